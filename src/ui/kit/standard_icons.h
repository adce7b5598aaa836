// The kit's own small icon set: one SVG picture per icon, painted in any colour and size.
//
// The pictures are masks on a 24-unit grid (src/ui/kit/icons, compiled in under ":/icons/"): every
// pixel they cover is painted in the tint, so their strokes and fills say currentColor and the
// caller's colour decides. The table in standard_icons.cpp holds one line per icon: its picture and
// the palette role that tints it when the caller names no colour. A picture is drawn in device
// pixels (the painter's scale and the screen's pixel ratio) and kept per icon, pixel size, colour
// and where it starts inside a pixel, so a repaint draws one image; its shape is kept too, so
// another colour only fills it. Icons are painted on the interface thread, like every view.
#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <span>

#include "ui/kit/theme_colors.h"

class QPainter;

enum class StandardIcon {
  menu,         // three bars
  starRounded,  // five-pointed star with soft corners
  close,        // a cross
  backChevron,  // curved-stroke left chevron, soft corners
  male,         // circle with an arrow up-right
  female,       // circle with a cross below
  checkCircle,  // a tick in a circle
  book,         // an open book
  arrowUp,
  arrowDown,
  arrowLeft,
  arrowRight,
  clear,         // a cross in a filled circle
  removeCircle,  // a bar across a filled circle
  pushPin,       // a pin: lock in place
  syncAlt,       // two arrows in opposite directions: pin one choice onto all
  refresh,       // a circular arrow
  done,          // a plain tick
  error,         // an exclamation mark in a circle
  brokenImage,   // a framed picture with a crack: a picture that did not load
  envelope,      // a letter
  lock,          // a padlock
  person,        // head and shoulders
  eye,           // an open eye
  eyeCrossed,    // an eye struck through
  warning,       // an exclamation mark in a triangle
  chevronRight,  // a thin right chevron
  copy,          // two overlapping sheets
  dropDown,      // a small filled triangle pointing down
  dropUp,        // the same pointing up
  listAlt,       // a rounded frame with three bulleted lines: a list of results
  search,        // a magnifier
  info,          // an "i" in a circle
  filterAlt,     // a funnel
  accountTree,   // three boxes joined as a tree
  share,         // three dots joined by two lines
  save,          // a floppy disk
  chat,          // a speech bubble
  zoomIn,        // a magnifier with a plus
  edit,          // a pencil
  // The drawer's rows.
  accountCircle,     // a person in a circle
  systemUpdate,      // a phone with a down arrow
  systemUpdateAlt,   // a tray with a down arrow
  settings,          // a cog
  questionAnswer,    // two speech bubbles
  celebration,       // a party popper
  developerMode,     // a phone with angle brackets
  textsms,           // a speech bubble with three dots
  fontDownload,      // a framed letter A
  looksTwo,          // a framed figure 2
  verticalAlignTop,  // a bar with an arrow up to it
  joinLeft,          // two rings, the left one filled
  joinRight,         // two rings, the right one filled
  queryStats,        // a chart line under a magnifier
  powerOff,          // the power sign
  settingsRemote,    // a remote control with waves
  dashboard,         // four tiles of two sizes
  alarmOn,           // a clock with a tick
  palette,           // a painter's palette
  trash,             // a waste bin
  layersClear,       // stacked layers struck through
  link,              // two chain links
  qrScanner,         // the four corners of a frame around a bar: scan a code
  radioChecked,      // a ring with a dot: pick items
  noteAdd,           // a sheet with a folded corner and a plus: a new item
  deleteOutline,     // an outlined bin
  dragHandle,        // two bars: grip to drag a row
  sort,              // three bars of falling length
  addLink,           // two chain links and a plus
  locate,            // a target: a ring with four ticks and a dot
  plusOne,           // a plus and a figure 1: add one more
};

// The number of icons: plusOne stays the last.
inline constexpr int kStandardIconCount = static_cast<int>(StandardIcon::plusOne) + 1;

// One line of the icon table.
struct StandardIconEntry {
  StandardIcon icon;
  const char* file;  // the picture's resource path
  PaletteRole tint;  // its colour where the caller names none
};

// Every icon, in the order of the enum.
std::span<const StandardIconEntry> standardIconTable();
// The colour of `icon`'s palette role, as the palette is now.
QColor standardIconTint(StandardIcon icon);

// Paints `icon` into `box` (square, centred) in `color`, or in its role's colour.
void paintStandardIcon(QPainter& painter, const QRectF& box, StandardIcon icon, const QColor& color);
void paintStandardIcon(QPainter& painter, const QRectF& box, StandardIcon icon);
// Drops every drawn picture, so the next paint of each icon draws it anew (the benchmark of a
// first paint).
void forgetStandardIconPictures();

// A view of one icon at a fixed size, in `color` or in its role's colour as the palette is when the
// view is made.
class StandardIconView : public QWidget {
  Q_OBJECT

 public:
  StandardIconView(StandardIcon icon, int size, const QColor& color, QWidget* parent = nullptr);
  StandardIconView(StandardIcon icon, int size, QWidget* parent = nullptr);
  StandardIcon icon() const { return icon_; }
  QColor color() const { return color_; }
  QSize sizeHint() const override { return {size_, size_}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  StandardIcon icon_;
  int size_;
  QColor color_;
};
