// The sizes of the shell's, the dialogs' and the page frame's own parts, as style structs with
// their defaults.
//
// Like theme_metrics.h for the kit's controls: the tab bar, the drawers, the toast, the dialogs and
// the full-screen card read "a tab's icon" or "the confirmation's message margin" from here instead
// of writing pixels where they lay themselves out. The defaults are the usual look; the named
// instances in `st` are what the call sites read. Everything is constexpr data.
#pragma once

#include <QtCore/QMargins>
#include <QtCore/QPoint>
#include <QtCore/QPointF>
#include <QtCore/QSize>
#include <QtGui/QColor>

#include "ui/kit/theme_palette.h"

// The main window: the least size it may be made, within the screen's free area.
struct MainWindowStyle {
  QSize minimum{400, 400};
};

// The bar of the four main tabs under the pages: an icon over each tab's label.
struct ShellTabBarStyle {
  int height = 60;
  int icon = 24;
  int iconTop = 8;   // from the tab's top
  int labelGap = 4;  // between the icon and the label
  int textPx = 12;
  int selectedTextPx = 14;
  int badge = 12;             // the spinner or dot over a tab's icon
  QPoint badgeOffset{5, -7};  // the badge's top right from the icon's top right
  int focusRadius = 6;        // the focus ring's corners
};

// The round progress shown while something takes a while (the saving cover's).
struct CircularProgressStyle {
  int side = 36;
  qreal lineWidth = 4;
  qreal inset = 3;  // the arc inside the view's box
};

// A side drawer: as wide as a share of the window, up to a bound.
struct DrawerStyle {
  int maxWidth = 300;
  qreal windowShare = 0.9;
};

// The bottom band of a page that holds its navigation buttons.
struct NavigatorSliverStyle {
  int height = 48;
};

// The page shown for an address no view answers: a card with an icon, a title, a line of text and
// the address, centred over the page, and the back button below.
struct UnknownAddressStyle {
  int cardWidth = 420;  // the card's widest
  QMargins cardPadding{20, 20, 20, 20};
  int lineGap = 10;  // between the card's lines
  int icon = 40;
  int titleMinTextPx = 12;
  int addressMinWidth = 40;
  QMargins pageMargin{10, 10, 10, 10};
};

// The toast: a message banner sliding in from the window's top.
struct ToastStyle {
  QMargins margin{5, 5, 5, 5};           // around the message
  QMargins textPadding{10, 10, 10, 15};  // around the message's text
  int textPx = 14;
  qreal shadowBlur = 16;
  QPointF shadowOffset{0, 4};
  int hideOvershoot = 20;  // beyond the window's top when it slides away, so its shadow goes too
};

// The cover over the window while changes are saved before quitting.
struct SavingCoverStyle {
  QMargins padding{24, 24, 24, 24};
  int gap = 16;  // between the spinner and the text
  int textPx = 16;
};

// The chooser's popup: a rounded panel at the bottom of the window.
struct ChoosePopupStyle {
  QColor fill = palette::popupPanel;
  QColor outline = palette::popupPanelLine;
  qreal outlineWidth = 1;
  int margin = 8;  // from the window's edges
  qreal radius = 10;
};

// The main-style dialog: a panel with a title, children placed by their top, and a button row.
struct MainStyleDialogStyle {
  int width = 320;
  int height = 220;
  int titleTop = 20;  // from the panel's top
};

// The multi-line text dialog: a main-style dialog holding a text field.
struct MultilineDialogStyle {
  int width = 320;
  int height = 220;
  int fieldWidth = 300;
  int fieldHeight = 100;
  int fieldTop = 60;
  int clearGlyph = 16;
};

// The confirmation dialog: a title over a scrolling message, as wide as a share of the window
// within bounds.
struct ConfirmDialogStyle {
  int titleTop = 10;
  int titleTextPx = 18;
  int titleWeight = 700;
  int textPx = 15;
  int textWeight = 400;
  int messageSide = 20;   // the message from the panel's sides
  int messageAbove = 50;  // and from its top and bottom, where the title and buttons are
  int windowRoom = 20;    // of the window's width the panel leaves free
  int minWidth = 480;     // narrower windows give the panel all but the room
  int maxWidth = 640;
  qreal widthShare = 0.8;
  qreal heightShare = 0.8;  // the panel's tallest, of the window's height
};

// The common selection dialog: a title over rows of a check box, an icon and a name.
struct SelectionDialogStyle {
  int width = 320;
  int height = 480;
  int titleTop = 10;
  int check = 20;
  QMargins checkPadding{10, 10, 10, 10};
  int icon = 20;
  QMargins rowMargin{1, 1, 1, 1};       // between a row's tinted fill and its neighbours'
  QMargins listMargin{15, 55, 15, 10};  // the rows' list inside the panel, below the title
  int minTextPx = 12;
};

// The group selector: the groups' names one under another.
struct GroupSelectorStyle {
  int gap = 8;
};

// The page frame: a band with the drawer and star buttons and the title between them, and the
// body below it.
struct PageFrameStyle {
  int titleRoom = 150;           // of the window's width, left to the band's buttons
  int titleFallbackWidth = 100;  // the title's width when the window leaves it none
  int titleGap = 10;             // the band's height less the title's
  int titleBottom = 5;           // the title's bottom above the band's
  int titleSlot = 24;            // room before and after the title in its centred row
  int titleMinTextPx = 10;
  int bodyMargin = 10;  // the body from the page's sides and bottom
  QPoint badge{30, 3};  // the update badge's top-left
};

// The plain shell's own dialog and toast, used before the game-styled shell is up.
struct BasicShellStyle {
  int dialogRoom = 20;  // of the window's width, left around the dialog
  int dialogMaxWidth = 450;
  int dialogMinWidth = 100;
  int toastMargin = 10;
};

// A card shown full screen, which the user can pan and zoom.
struct FullScreenCardStyle {
  int margin = 8;
  qreal radius = 16;
};

// The stand-ins of views that are not built yet.
struct StubViewStyle {
  QMargins padding{16, 16, 16, 16};
  int scrollRoom = 2000;  // the empty height below the stub's lines, to scroll
  QSize card{640, 360};   // the stand-in build card's canvas, scaled to the asked size
  int cardFrame = 6;      // the card's frame line, inside its edge
  int cardPadding = 30;   // the text and the square mark from the card's edges
  int cardMark = 100;
  int cardTextPx = 36;
  QSize artianBar{256, 128};
};

namespace st {
inline constexpr MainWindowStyle mainWindow{};
inline constexpr ShellTabBarStyle shellTabBar{};
inline constexpr CircularProgressStyle circularProgress{};
inline constexpr DrawerStyle drawer{};
inline constexpr DrawerStyle endDrawer{.maxWidth = 600};
inline constexpr NavigatorSliverStyle navigatorSliver{};
inline constexpr UnknownAddressStyle unknownAddress{};
inline constexpr ToastStyle toast{};
inline constexpr SavingCoverStyle savingCover{};
inline const ChoosePopupStyle choosePopup{};
inline constexpr MainStyleDialogStyle mainStyleDialog{};
inline constexpr MultilineDialogStyle multilineDialog{};
inline constexpr ConfirmDialogStyle confirmDialog{};
inline constexpr SelectionDialogStyle selectionDialog{};
inline constexpr GroupSelectorStyle groupSelector{};
inline constexpr PageFrameStyle pageFrame{};
inline constexpr BasicShellStyle basicShell{};
inline constexpr FullScreenCardStyle fullScreenCard{};
inline constexpr StubViewStyle stubView{};
}  // namespace st
