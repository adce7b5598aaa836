// shared_widgets: outlined texts, tags and buttons.
#include <QtCore/QMargins>
#include <QtCore/QPointer>
#include <QtCore/QSize>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QHBoxLayout>

#include "ui/kit/auto_size_text.h"
#include "ui/kit/back_button_overrider.h"
#include "ui/kit/decorated_box.h"
#include "ui/kit/fit_box.h"
#include "ui/kit/ink_well.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/kit_seams.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/stack_box.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_metrics.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"

namespace {

// shared_widgets' single tag: one line in a translucent box with a thin border, as on header
// text buttons.
struct OutlinedTagStyle {
  int textPx = tok::textBody;
  int minTextPx = tok::textMin;
  qreal borderWidth = tok::thinLine;
  qreal radius = tok::cornerSmall;
  QMargins padding{5, 0, 5, 0};  // inside the border
  QMargins margin{5, 5, 5, 5};   // outside it
  // Sizes inside the margin; buildSingleTag grows them by st.margin, giving a least size of 90×32.
  int minWidth = 80;             // the box's least size, inside the margin
  int minHeight = 22;
};
constexpr OutlinedTagStyle kOutlinedTag{};

// The icon before a header text button's tag.
constexpr int kHeaderTextButtonIcon = 20;

}  // namespace

namespace shared_widgets {

// A dark outline colour at body size; every other option keeps OutlinedText's defaults.
OutlinedText::Options defaultOutline() {
  OutlinedText::Options o;
  o.style.color = palette::outlineDark;
  o.style.size = tok::textBody;
  return o;
}

OutlinedText* buildOutlinedText(const QString& text, const OutlinedText::Options& options) {
  return new OutlinedText(text, options);
}

// Always one line; the stroke colour and width come from the caller, not from defaults.
OutlinedText* buildOutlinedFixedText(const QString& text, const QColor& strokeColor, const TextStyle& style,
                                     qreal strokeWidth, Qt::Alignment alignment, TextAlign textAlign) {
  OutlinedText::Options o;
  o.alignment = alignment;
  o.maxLines = 1;
  o.strokeColor = strokeColor;
  o.strokeWidth = strokeWidth;
  o.style = style;
  o.textAlign = textAlign;
  return new OutlinedText(text, o);
}

QWidget* buildSingleTag(const QString& text, const std::optional<QColor>& colorFg) {
  const OutlinedTagStyle& st = kOutlinedTag;
  // Without a colour, primaryColor; fg colours both the text and the border.
  const QColor fg = colorFg.value_or(SharedColor::primaryColor);
  AutoSizeText::Options o;
  o.style = AppTheme::cur().body.withColor(fg).withSize(st.textPx);
  o.maxLines = 1;
  o.minFontSize = st.minTextPx;
  o.alignment = Qt::AlignCenter;
  o.textAlign = TextAlign::center;
  auto* centred = new StackBox();
  // The text is centred in the StackBox, so it stays centred when the minimum size makes the box
  // wider than the text.
  centred->addLayer(new AutoSizeText(text, o), Qt::AlignCenter);
  BoxDecoration d;
  QColor fill = SharedColor::contrastColor;
  // Half opacity on setAlpha's 0–255 scale.
  fill.setAlpha(128);
  d.fill = fill;
  d.borderWidth = st.borderWidth;
  d.borderColor = fg;
  d.radii = BoxDecoration::all(st.radius);
  auto* box = new DecoratedBox(centred, d, st.padding, st.margin);
  box->setMinimumSize(QSize(st.minWidth, st.minHeight).grownBy(st.margin));
  return box;
}

QWidget* buildHeaderTextButton(std::function<void()> onPressed, QWidget* icon, const QString& caption) {
  auto* row = new QWidget();
  row->setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QHBoxLayout(row);
  kit_detail::flush(layout);
  // The stretches on both sides centre the icon and tag in whatever width the row gets.
  layout->addStretch();
  if (icon) {
    // The caller's icon is forced to 20×20.
    icon->setFixedSize(kHeaderTextButtonIcon, kHeaderTextButtonIcon);
    layout->addWidget(icon);
  }
  layout->addWidget(buildSingleTag(caption));
  layout->addStretch();
  // The whole row, empty parts included, answers taps; no ripple on this one.
  auto* tappable = new InkWell(row, std::move(onPressed));
  tappable->setRippleEnabled(false);
  return tappable;
}

// Children sit side by side with the flush layout, and the whole row is the tap target.
QWidget* buildSelectionButton(std::function<void()> onPressed, const QList<QWidget*>& children) {
  auto* row = new QWidget();
  row->setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QHBoxLayout(row);
  kit_detail::flush(layout);
  for (QWidget* child : children) layout->addWidget(child);
  return new InkWell(row, std::move(onPressed));
}

namespace {

// The circle of a floating button: the glyph in contrast on `fill`, the regular circle scaled down
// to the size it is shown at.
QWidget* floatingCircle(QWidget* glyph, const QColor& fill, std::function<void()> onPressed) {
  const FloatingButtonStyle& st = st::floatingButton;
  BoxDecoration d;
  d.fill = fill;
  d.circle = true;
  // The glyph is sized to st.glyph, and the circle and its InkWell to st.circle. FitBox then
  // scales that circle to fit the st.side square, keeping its proportions.
  glyph->setFixedSize(st.glyph, st.glyph);
  auto* centred = new StackBox();
  centred->addLayer(glyph, Qt::AlignCenter);
  auto* circle = new DecoratedBox(centred, d);
  circle->setFixedSize(st.circle, st.circle);
  auto* button = new InkWell(circle, std::move(onPressed));
  button->setRippleEnabled(false);
  button->setFixedSize(st.circle, st.circle);
  auto* fit = new FitBox(button, FitBox::Mode::contain);
  fit->setFixedSize(st.side, st.side);
  return fit;
}

QWidget* framedFloating(QWidget* circle, const QMargins& margins, QWidget* framed = nullptr) {
  // Reuses `framed` when it is given, so buildBackFloatingButton can create its frame before the
  // circle exists.
  if (!framed) framed = new QWidget();
  framed->setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QHBoxLayout(framed);
  layout->setContentsMargins(margins);
  layout->addWidget(circle);
  return framed;
}

void runLeavingRule(QWidget* context, const std::function<LeaveAnswer()>& onBack) {
  // onBack answers either at once with a bool or later through a future; without onBack a default
  // LeaveAnswer is used.
  const LeaveAnswer answer = onBack ? onBack() : LeaveAnswer{};
  if (const bool* leave = std::get_if<bool>(&answer)) {
    // true leaves the page and false stays; either way nothing more runs.
    if (*leave) popPage(context);
    return;
  }
  if (const auto* pending = std::get_if<QFuture<std::optional<bool>>>(&answer)) {
    // Bound to the context: once it is gone there is no page to leave, and nothing runs.
    // A pending answer that ends without a result, or fails, means stay.
    QFuture<std::optional<bool>>(*pending).then(context, [context](QFuture<std::optional<bool>> done) {
      if (done.isValid() && done.resultCount() > 0 && done.result().value_or(false)) popPage(context);
    });
  }
}

}  // namespace

QWidget* buildFloatingButton(StandardIcon icon, std::function<void()> onPressed,
                             const std::optional<QColor>& bgColor, const std::optional<QString>& tooltip) {
  // The glyph is drawn in contrastColor at the floating button's glyph size, as on the back
  // button.
  return buildFloatingButton(new StandardIconView(icon, st::floatingButton.glyph, SharedColor::contrastColor),
                             std::move(onPressed), bgColor, tooltip);
}

QWidget* buildFloatingButton(QWidget* face, std::function<void()> onPressed,
                             const std::optional<QColor>& bgColor, const std::optional<QString>& tooltip) {
  // Without bgColor the circle is primaryColorActive; the gap pads both sides, while the back
  // button pads only its right.
  QWidget* circle =
      floatingCircle(face, bgColor.value_or(SharedColor::primaryColorActive), std::move(onPressed));
  const int gap = st::floatingButton.gap;
  QWidget* framed = framedFloating(circle, QMargins(gap, 0, gap, 0));
  // A tooltip wraps the framed button; without one the frame itself is returned.
  return tooltip ? SharedGame::buildTooltip(framed, *tooltip) : framed;
}

QWidget* buildBackFloatingButton(QWidget* context, std::function<LeaveAnswer()> onBack) {
  // Created first so it can stand in as the context when none is given.
  auto* framed = new QWidget();
  // QPointer becomes null once the widget is destroyed, so a press after that does nothing.
  QPointer<QWidget> where = context ? context : framed;
  // One rule for both the press and the back/Escape keys; each holds its own copy, including
  // onBack.
  auto leaveRule = [where, onBack = std::move(onBack)] {
    if (where) runLeavingRule(where, onBack);
  };
  QWidget* circle = floatingCircle(
      new StandardIconView(StandardIcon::backChevron, st::floatingButton.glyph, SharedColor::contrastColor),
      SharedColor::primaryColorActive, leaveRule);
  framedFloating(circle, QMargins(0, 0, st::floatingButton.gap, 0), framed);
  // While shown, the back and Escape keys do what a press does.
  return new BackButtonOverrider(framed, [leaveRule] {
    leaveRule();
    // Answers true even when the rule decides to stay on the page.
    return true;
  });
}

void popPage(QWidget* context) {
  PageStackAccess::pop(context);
}

void replaceFloatingButtons(QWidget* row, const std::vector<QWidget*>& buttons) {
  // row must carry a QBoxLayout; item 0 is kept and every later item is removed.
  auto* layout = static_cast<QBoxLayout*>(row->layout());
  while (layout->count() > 1) {
    QLayoutItem* item = layout->takeAt(1);
    if (QWidget* old = item->widget()) {
      old->hide();
      // Hidden at once so it leaves the screen now, and deleted once control returns to the event
      // loop; deleting the layout item does not delete the widget.
      old->deleteLater();
    }
    delete item;
  }
  for (QWidget* button : buttons) {
    layout->addWidget(button);
    // Counted by the row at once, also when it is already shown.
    button->show();
  }
  // Activating the layout and resizing to the hint gives the row its new width at once, not at the
  // next layout pass.
  layout->activate();
  row->resize(row->sizeHint());
}

}  // namespace shared_widgets
