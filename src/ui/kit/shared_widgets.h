// Plain view builders of the kit: outlined texts, tags, buttons, the build presets, slot and
// sex icons, dividers and group boxes. Every builder returns a new view.
#pragma once

#include <QtCore/QFuture>
#include <QtCore/QList>
#include <QtCore/QMargins>
#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtGui/QColor>

#include <functional>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "ui/kit/outlined_text.h"
#include "ui/kit/standard_icons.h"
#include "ui/kit/text_style.h"
#include "ui/kit/theme_metrics.h"

class QPainter;
class QWidget;

namespace shared_widgets {

// --- Texts ---------------------------------------------------------------------------------
// Defaults: centred, one line, white outline 2 wide, black 12-pixel text, aligned to the start.
OutlinedText::Options defaultOutline();
OutlinedText* buildOutlinedText(const QString& text, const OutlinedText::Options& options = defaultOutline());
// Exactly one line; every argument given.
OutlinedText* buildOutlinedFixedText(const QString& text, const QColor& strokeColor, const TextStyle& style,
                                     qreal strokeWidth, Qt::Alignment alignment = Qt::AlignCenter,
                                     TextAlign textAlign = TextAlign::start);
// A small bordered tag, at least 80 × 22.
QWidget* buildSingleTag(const QString& text, const std::optional<QColor>& colorFg = std::nullopt);

// --- Buttons -------------------------------------------------------------------------------
// A 20-high row of the icon and a single tag; the whole row answers taps.
QWidget* buildHeaderTextButton(std::function<void()> onPressed, QWidget* icon, const QString& caption);
// A row of the views, tappable with the ripple.
QWidget* buildSelectionButton(std::function<void()> onPressed, const QList<QWidget*>& children);
// Named options of buildNavigateButton.
struct NavigateButtonOptions {
  std::optional<QColor> buttonColor;  // contrast
  bool enabled = true;
  QWidget* icon = nullptr;             // an empty box
  std::optional<TextStyle> textStyle;  // the theme's button style
};
// A framed push button that takes its share of the row's free width: a 20-high row of the icon
// and the caption.
QWidget* buildNavigateButton(const QString& caption, std::function<void()> onPressed,
                             const NavigateButtonOptions& options = {});
// A framed push button of the icon over a dark bold caption.
QWidget* buildBottomButton(QWidget* icon, const QString& caption, std::function<void()> onPressed);
// A 60-wide framed button of the back picture; while it is shown the back and Escape keys press it.
QWidget* buildBackButton(std::function<void()> onPressed);
// A circular floating button with the icon at 32 in contrast (on primaryActive by default). With a
// tooltip, pressing and holding it shows that text in a bubble.
QWidget* buildFloatingButton(StandardIcon icon, std::function<void()> onPressed,
                             const std::optional<QColor>& bgColor = std::nullopt,
                             const std::optional<QString>& tooltip = std::nullopt);
// The same with a face of the caller's own, shown 32 × 32 (an animated icon, say).
QWidget* buildFloatingButton(QWidget* face, std::function<void()> onPressed,
                             const std::optional<QColor>& bgColor = std::nullopt,
                             const std::optional<QString>& tooltip = std::nullopt);

// What the back handler of buildBackFloatingButton answers: nothing (stay), whether to leave the
// page, or a pending answer (a confirmation, say) that completes with whether to leave or nothing.
using LeaveAnswer = std::variant<std::monostate, bool, QFuture<std::optional<bool>>>;
// A crimson circular floating button with a back chevron. A press, and the back or Escape key
// while it is shown, run `onBack` and leave the page when it answers true (at once or once its
// pending answer completes): popPage(context). A null `context` means the button itself, where
// it is placed.
QWidget* buildBackFloatingButton(QWidget* context, std::function<LeaveAnswer()> onBack);
// Goes back one page, without sliding, in the nearest page stack above `context`; nothing when
// none encloses it.
void popPage(QWidget* context);
// Puts `buttons` after the first item (the back button) of a page's floating button row, in place
// of the ones there, and sizes the row anew: the frame placed the row at its size when it was
// shown, and the row keeps its place.
void replaceFloatingButtons(QWidget* row, const std::vector<QWidget*>& buttons);

// --- Build presets and game colours --------------------------------------------------------
// Colour presets in table order (1–8, then 20–38) and icon presets (1–84).
const std::vector<std::pair<int, QRgb>>& colorPresetNames();
const std::vector<std::pair<int, QString>>& iconPresetNames();
std::optional<QColor> getColorById(int id);
QString getIconNameById(int id);
QWidget* buildBuildIcon(int iconId, int colorId);
// Row `id` (position from 0) of the game's colour table, parsed; white for a missing row or an
// unreadable text (logged once per id), as white leaves a multiplied picture unchanged.
QColor getGameColorById(int id);

// --- Slots, whetstone, sexes ---------------------------------------------------------------
int slotPictureIndex(int slotLevel);
QWidget* buildSlotIcon(int slotLevel, int size = 14);
QWidget* buildFilledSlot(int slotLevel, const std::optional<QColor>& color = std::nullopt, int gemSize = 0,
                         int size = 32);
// The pictures of a filled slot in a 32 × 32 box, bottom first: the slot, and with a decoration its
// filled slot and jewel (those take the colour), then the kind badge (drawn as it is).
struct SlotLayer {
  QString name;
  QRectF rect;
  bool tinted = true;
};
std::vector<SlotLayer> filledSlotLayers(int slotLevel, int gemSize);
// The same slot painted into `box` (the picture views' fallbacks aside).
void paintFilledSlot(QPainter& painter, const QRectF& box, int slotLevel,
                     const std::optional<QColor>& color = std::nullopt, int gemSize = 0);
QWidget* buildEmptySlotIcon(int slotLevel, const std::optional<QColor>& color = std::nullopt, int size = 32);
QWidget* buildWetstoneIcon();
QWidget* buildSexIcon(int sex);

// --- Dividers and boxes ----------------------------------------------------------------------
QWidget* buildHorizontalDivider(QWidget* child, const std::optional<QColor>& dividerColor = std::nullopt,
                                const QMargins& padding = st::divider.padding);
// A section's title on that divider: the group-title style, centred, one line.
QWidget* buildTitleDivider(const QString& title);
QWidget* buildSeparator();
// Shape 0: all corners round, gap 10; 1: top corners, gap 3; 2: none, gap 3; 3: bottom, gap 10.
QWidget* buildGroupWidget(QWidget* child, const std::optional<QColor>& color = std::nullopt,
                          bool padding = true, int shape = 0);

// --- Options, titles and prompts ------------------------------------------------------------
// A labelled check option. A tap outside the check box calls `onChanged` with !value; a tap on the
// 16 × 16 check box calls it with the value the box reports (`value`). It keeps no state: the
// caller builds it again with the new value. `style` defaults to checkLabel.
QWidget* buildCheckOption(const QString& label, bool value, std::function<void(bool)> onChanged,
                          const std::optional<TextStyle>& style = std::nullopt);
// A check box showing `value` and the localised "select all", without a handler: the caller makes
// the row tappable.
QWidget* buildSelectAll(bool value);
// A member's nickname: an outline copy (stroke 3 in primary) under a shimmering copy.
QWidget* buildMemberTitle(const QString& text, bool bold = false, qreal fontSize = 20);
// The prompt shown instead of the user's collections while nobody is signed in; a tap anywhere on
// it opens the account dialog (KitAccount). Defined in app_kit_editor (it uses the wiki's centred
// paragraph).
QWidget* buildNotLogin();

}  // namespace shared_widgets
