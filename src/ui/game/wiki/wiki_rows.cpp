// Parameter chips, the sub-item line, headings, the footer button and the separator.
#include <QtCore/QMargins>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>

#include "ui/game/wiki/wiki_blocks.h"
#include "ui/game/wiki/wiki_layout.h"
#include "ui/game/wiki/wiki_style.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/controls_push_button.h"
#include "ui/kit/fit_box.h"
#include "ui/kit/image_views.h"
#include "ui/kit/outlined_text.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_image.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/stack_box.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"

using wiki_detail::boxLayout;
using wiki_detail::fixedBox;
using wiki_detail::lineBox;

namespace {

// The sub-item line: a small icon and an outlined label over a stroke band.
struct SubItemStyle {
  int height = 16;
  QMargins padding{0, 1, 0, 1};
  // Width and height of the square icon at the line's start.
  int icon = 16;
  int bandTop = 2;  // the stroke band, from the line's top
  // The band spans 100 by 14 from x 0, y 2, so inside the 16-high area it leaves 2 above and none
  // below.
  int bandWidth = 100;
  int bandHeight = 14;
  // The label starts 10 in, over the band, and is at least 90 wide: a label whose hint is 40 gets
  // 90, one whose hint is 120 keeps 120.
  int labelIndent = 10;
  int labelMinWidth = 90;
  qreal labelStroke = tok::thickOutline;
};
constexpr SubItemStyle kSubItemStyle{};

// The group heading, the footer button and the separator.
struct WikiRowPartsStyle {
  QMargins groupPadding{0, 5, 0, 5};      // around a group heading
  int footerIconGap = 4;                  // a footer button's label clear of its icon
  QMargins separatorPadding{3, 3, 3, 3};  // around the gradient separator line
  int separatorLine = 1;                  // the gradient line's height
};
constexpr WikiRowPartsStyle kWikiRowPartsStyle{};

// The small stroke background with the icon centred on it.
QWidget* paramIconCell(QWidget* icon) {
  // The icon is forced to the chip's icon size and the stack to the cell size, with both layers
  // centred, so every chip's icon column has the same width whatever size the icon widget had.
  auto* stack = new StackBox();
  stack->addBackground(SharedGame::strokeSubIconBg());
  icon->setFixedSize(st::paramChip.icon);
  stack->addLayer(icon, Qt::AlignCenter);
  stack->setFixedSize(st::paramChip.iconCell);
  return stack;
}

// The gradient line of buildHorizonSeparator.
class GradientLine : public QWidget {
 public:
  GradientLine() {
    // With a translucent background, only the gradient fill is painted.
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedHeight(kWikiRowPartsStyle.separatorLine);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // From the top-left corner (fraction −1, −1) to the bottom-right (1, 1) of the line.
    QLinearGradient g(QPointF(0, 0), QPointF(width(), height()));
    // Both ends take the edge colour and the midpoint the centre colour, so the line is brightest
    // in its middle; PadSpread repeats the end colours beyond the gradient's span.
    g.setColorAt(0, palette::lineGlowEdge);
    g.setColorAt(0.5, palette::lineGlowCentre);
    g.setColorAt(1, palette::lineGlowEdge);
    g.setSpread(QGradient::PadSpread);
    p.fillRect(rect(), g);
  }
};

// A view filled with one colour behind its child.
QWidget* filledBar(QWidget* child, const QColor& fill) {
  // Only the fill is set; every other decoration field keeps its default.
  BoxDecoration d;
  d.fill = fill;
  return new DecoratedBox(child, d);
}

}  // namespace

namespace shared_wiki_widgets {

QWidget* buildParamValue(QWidget* icon, const QString& text, const QColor& color, std::optional<int> length) {
  const ParamChipStyle& st = st::paramChip;
  auto* chip = lineBox(QBoxLayout::LeftToRight, st.frame);
  chip->setFixedHeight(st.height);
  boxLayout(chip)->addWidget(paramIconCell(icon));
  QWidget* value = shared_widgets::buildOutlinedFixedText(
      text, SharedColor::primaryColor, AppTheme::cur().caption.withWeight(700).withColor(color),
      st.valueStroke, Qt::AlignLeft | Qt::AlignVCenter);
  value->setObjectName(QStringLiteral("paramText"));
  auto* valueBox = lineBox(QBoxLayout::LeftToRight, st.valuePadding);
  boxLayout(valueBox)->addWidget(value);
  boxLayout(chip)->addWidget(valueBox);
  // Without a length, the chip keeps its size-hint width.
  chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // With a length, the chip ignores its hint horizontally, takes exactly that width (120 in the
  // samples) and is returned bare. Without one, it is wrapped in a line whose trailing stretch
  // pins it left while the line expands across the row.
  if (length) {
    chip->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    chip->setFixedWidth(*length);
    return chip;
  }
  auto* line = lineBox(QBoxLayout::LeftToRight);
  boxLayout(line)->addWidget(chip);
  boxLayout(line)->addStretch(1);
  line->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  return line;
}

QWidget* buildParamWidget(QWidget* icon, QWidget* value) {
  const ParamChipStyle& st = st::paramChip;
  // The row has the fixed widgetWidth, and the trailing stretch keeps the icon and value at the
  // left when they are narrower.
  auto* line = lineBox(QBoxLayout::LeftToRight, st.frame);
  boxLayout(line)->addWidget(paramIconCell(icon));
  auto* valueBox = lineBox(QBoxLayout::LeftToRight, st.widgetValuePadding);
  boxLayout(valueBox)->addWidget(value, 0, Qt::AlignLeft);
  boxLayout(line)->addWidget(valueBox);
  boxLayout(line)->addStretch(1);
  line->setFixedWidth(st.widgetWidth);
  return line;
}

QWidget* buildEmptyValue() {
  // It has the same width as a buildParamWidget row and shows nothing, so it keeps a column's
  // width where no value exists.
  return fixedBox(st::paramChip.widgetWidth, st::paramChip.emptyHeight);
}

QWidget* buildSubItem(QWidget* icon, const QString& text, const std::optional<QColor>& color) {
  const SubItemStyle& st = kSubItemStyle;
  // Without an icon, the result is an empty padded line of the normal height, so an absent sub
  // item still takes up one row.
  if (icon == nullptr) {
    auto* empty = lineBox(QBoxLayout::LeftToRight, st.padding);
    empty->setFixedHeight(st.height);
    return empty;
  }
  auto* line = lineBox(QBoxLayout::LeftToRight, st.padding);
  icon->setFixedSize(st.icon, st.icon);
  boxLayout(line)->addWidget(icon);
  // The area has no layout: the band and the label are children placed with setGeometry. The label
  // is parented after the band, so it paints above it.
  auto* area = kit_detail::plainBox();
  area->setFixedHeight(st.height);
  auto* bg = SharedGame::strokeSubLineBg();
  bg->setParent(area);
  bg->setGeometry(0, st.bandTop, st.bandWidth, st.bandHeight);
  OutlinedText::Options o;
  o.style = AppTheme::cur().bodyLight;
  // The colour replaces only the colour of the bodyLight style; without one, the style's own
  // colour stays.
  if (color) o.style = o.style.withColor(*color);
  o.strokeColor = SharedColor::primaryColor;
  o.strokeWidth = st.labelStroke;
  o.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  auto* label = shared_widgets::buildOutlinedText(text, o);
  label->setObjectName(QStringLiteral("subItemText"));
  label->setParent(area);
  label->setGeometry(st.labelIndent, 0, std::max(label->sizeHint().width(), st.labelMinWidth), st.height);
  // Stretch factor 1 gives the area all the width left after the icon.
  boxLayout(line)->addWidget(area, 1);
  return line;
}

QWidget* buildWikiGroupWidget(const QString& title) {
  auto* stack = new StackBox();
  stack->addBackground(SharedImage::imgTableSection());
  AutoSizeText::Options o;
  o.style = AppTheme::cur().name.withColor(SharedColor::contrastColor);
  // The minimum font size is taken from the style's own size, falling back to 16 when the style
  // sets none.
  o.minFontSize = o.style.size.value_or(16);
  o.maxLines = 1;
  o.alignment = Qt::AlignCenter;
  o.textAlign = TextAlign::center;
  stack->addLayer(new AutoSizeText(title, o), Qt::AlignCenter);
  auto* line = lineBox(QBoxLayout::TopToBottom, kWikiRowPartsStyle.groupPadding);
  boxLayout(line)->addWidget(stack);
  return line;
}

QWidget* buildWikiSubGroupWidget(const QString& title, QWidget* child) {
  // With no child, the title becomes centred one-line text; when a child is given, the title is
  // not used.
  if (child == nullptr) {
    AutoSizeText::Options o;
    o.style = AppTheme::cur().bodyLight;
    o.minFontSize = o.style.size.value_or(12);
    o.maxLines = 1;
    o.alignment = Qt::AlignCenter;
    o.textAlign = TextAlign::center;
    child = new AutoSizeText(title, o);
  }
  auto* holder = lineBox(QBoxLayout::TopToBottom);
  boxLayout(holder)->addWidget(child, 0, Qt::AlignCenter);
  // The holder centres the child, and the bar behind it is filled with the primary colour.
  return filledBar(holder, SharedColor::primaryColor);
}

QWidget* buildFooterButton(QWidget* label, std::function<void()> onPressed, const QColor& color,
                           QWidget* icon) {
  auto* content = lineBox(QBoxLayout::LeftToRight);
  // Stretches on both sides centre the icon and label in the button; the gap is added only when
  // there is an icon.
  boxLayout(content)->addStretch(1);
  if (icon != nullptr) {
    boxLayout(content)->addWidget(icon, 0, Qt::AlignVCenter);
    boxLayout(content)->addSpacing(kWikiRowPartsStyle.footerIconGap);
  }
  boxLayout(content)->addWidget(label, 0, Qt::AlignVCenter);
  boxLayout(content)->addStretch(1);
  MainStylePushButton::Options o;
  o.normalButtonColor = color;
  auto* button = new MainStylePushButton(std::move(onPressed), content, o);
  // The button is sized to its hint before the FitBox wraps it in contain mode, centred.
  button->adjustSize();
  return new FitBox(button, FitBox::Mode::contain, Qt::AlignCenter);
}

QWidget* buildHorizonSeparator() {
  // Padding of 3 on every side surrounds the 1-high gradient line.
  auto* line = lineBox(QBoxLayout::TopToBottom, kWikiRowPartsStyle.separatorPadding);

  boxLayout(line)->addWidget(new GradientLine());
  return line;
}

}  // namespace shared_wiki_widgets
