// shared_widgets: slot, whetstone and sex icons, dividers and group boxes.
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include "ui/kit/asset_image_cache.h"
#include "ui/kit/asset_paths.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/decorated_box.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_image.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/stack_box.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_metrics.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"
#include "ui/kit/wiki_assets.h"

namespace {

using kit_detail::plainBox;
using kit_detail::withAlpha;

// shared_widgets' group box; boxes stacked as one group round only the group's outer corners.
struct GroupBoxStyle {
  // Hairline border drawn in the fill colour by buildGroupWidget, so it reads as part of the fill
  // and not as a separate edge.
  qreal borderWidth = tok::hairline;
  qreal radius = tok::cornerLarge;
  int gap = tok::gap;  // below a box that stands alone or ends a group
  int joinedGap = 3;   // below a box that a box of its group follows
};
// One shared instance; buildGroupWidget reads every measure from it.
constexpr GroupBoxStyle kGroupBox{};

// The male and female signs' side.
constexpr int kSexIconSide = 32;

// Maps slot levels 0–8 to the number in the slot picture's name; levels 5–8 reuse the pictures of
// 1–4, so levels 2 and 6 both give icon_slot2.
constexpr int kSlotPicture[9] = {0, 1, 2, 3, 4, 1, 2, 3, 4};

// A line painted with a gradient from `from` to `to`, its end points at (−1, −1) and
// (1, 1) of the line's box in fractions of its size.
class GradientLine : public QWidget {
 public:
  // Fixed at the divider's line height and expanding sideways only up to maxWidth, so a row gives
  // it spare width just up to that cap.
  GradientLine(const QColor& from, const QColor& to, int maxWidth) : from_(from), to_(to) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedHeight(st::divider.line);
    setMaximumWidth(maxWidth);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  QColor from() const { return from_; }
  QColor to() const { return to_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // The widget covers only the second half of this axis: its top left corner lies at t = 0.5 and
    // its bottom right at t = 1, so the line shows the half-way blend at its left and `to` at its
    // right.
    QLinearGradient g(QPointF(-width(), -height()), QPointF(width(), height()));
    g.setColorAt(0, from_);
    g.setColorAt(1, to_);
    p.fillRect(rect(), g);
  }

 private:
  QColor from_, to_;
};

}  // namespace

namespace shared_widgets {

// Any level outside 0–8 gives -1, which the callers below turn into an empty asset name.
int slotPictureIndex(int slotLevel) {
  return slotLevel >= 0 && slotLevel <= 8 ? kSlotPicture[slotLevel] : -1;
}

QWidget* buildSlotIcon(int slotLevel, int size) {
  const int index = slotPictureIndex(slotLevel);
  QWidget* icon =
      SharedImage::getAssetImage(index < 0 ? QString() : "gameui/icon_slot" + QString::number(index));
  icon->setFixedSize(size, size);
  return icon;
}

// Layers in a 32×32 nominal box, bottom first. The slot picture comes first. For gemSize > 0 the
// filled slot and the jewel of that size follow. For levels 1–8 a badge comes last. For example,
// level 5 with gemSize 2 gives icon_slot1, icon_slot1_filled2, icon_jewel_filled2 and the
// img_icon_item_128 badge.
std::vector<SlotLayer> filledSlotLayers(int slotLevel, int gemSize) {
  const int index = slotPictureIndex(slotLevel);
  const QString slot = index < 0 ? QString() : "gameui/icon_slot" + QString::number(index);
  const QRectF full(0, 0, 32, 32);
  std::vector<SlotLayer> layers{{slot, full}};
  if (gemSize > 0) {
    const QString gem = QString::number(gemSize);
    layers.push_back({slot + "_filled" + gem, full});
    layers.push_back({"gameui/icon_jewel_filled" + gem, full});
  }
  // Level 0 gets no badge; levels 1–4 take one badge picture and 5–8 the other.
  if (slotLevel >= 1 && slotLevel <= 8) {
    const QString badge =
        slotLevel <= 4 ? "img_icon_item/img_icon_item_121" : "img_icon_item/img_icon_item_128";
    // 3 from the top, 2 beyond the right edge.
    layers.push_back({badge, {32 + 2 - 16, 3, 16, 16}, false});
  }
  return layers;
}

QWidget* buildFilledSlot(int slotLevel, const std::optional<QColor>& color, int gemSize, int size) {
  // The badge widens the layers' union to 34×32, so LayerBox scales by size / 34 and centres
  // vertically: at size 34 the scale is 1 and every layer moves down by 1.
  auto* box = new LayerBox({32, 32}, {size, size});
  for (const SlotLayer& layer : filledSlotLayers(slotLevel, gemSize)) {
    // Tinted layers get `color` multiplied in; the untinted badge goes through the wiki image
    // lookup instead.
    box->addLayer(layer.tinted ? SharedImage::getAssetImage(layer.name, color, TintMode::multiply)
                               : shared_wiki_widgets::getAssetImage(layer.name),
                  layer.rect);
  }
  box->setFixedSize(size, size);
  return box;
}

void paintFilledSlot(QPainter& painter, const QRectF& box, int slotLevel, const std::optional<QColor>& color,
                     int gemSize) {
  // This scales by the 32 px nominal width alone, not by the union: in a 64 px box the badge
  // covers x 36–68, 4 px past the box's right edge.
  const qreal scale = box.width() / 32;
  for (const SlotLayer& layer : filledSlotLayers(slotLevel, gemSize)) {
    const QImage image = AssetImageCache::loadTinted(AssetPaths::pngPath(AssetPaths::resolve(layer.name)),
                                                     layer.tinted ? color : std::nullopt, TintMode::multiply);
    // An image that loads as null is skipped and the remaining layers still draw.
    if (image.isNull()) continue;
    const QRectF r = layer.rect;
    painter.drawImage(
        QRectF(box.x() + r.x() * scale, box.y() + r.y() * scale, r.width() * scale, r.height() * scale),
        image);
  }
}

// gemSize 0 leaves only the slot picture and, for levels 1–8, the badge.
QWidget* buildEmptySlotIcon(int slotLevel, const std::optional<QColor>& color, int size) {
  return buildFilledSlot(slotLevel, color, 0, size);
}

QWidget* buildWetstoneIcon() {
  return SharedImage::getAssetImage("items/item_icon_6", getGameColorById(4), TintMode::multiply);
}

// Only 0 and 1 give a sign; any other value gives plainBox().
QWidget* buildSexIcon(int sex) {
  if (sex == 0) return new StandardIconView(StandardIcon::male, kSexIconSide, palette::male);
  if (sex == 1) return new StandardIconView(StandardIcon::female, kSexIconSide, palette::female);
  return plainBox();
}

QWidget* buildHorizontalDivider(QWidget* child, const std::optional<QColor>& dividerColor,
                                const QMargins& padding) {
  // Each line runs to c next to the child and towards withAlpha(c, 25) at its outer end.
  const QColor c = dividerColor.value_or(SharedColor::primaryColor);
  auto* row = plainBox();
  auto* layout = new QHBoxLayout(row);
  kit_detail::flush(layout);
  // Centred: the lines take up to their widest each, the rest stays empty on both sides.
  layout->addStretch(1);
  layout->addWidget(new GradientLine(withAlpha(c, 25), c, st::divider.lineMaxWidth), 1, Qt::AlignVCenter);
  auto* padded = plainBox();
  auto* inner = new QHBoxLayout(padded);
  inner->setContentsMargins(padding);
  // A null child still leaves the padded box between the lines, so they stay apart by the padding
  // alone.
  if (child) inner->addWidget(child);
  layout->addWidget(padded);
  layout->addWidget(new GradientLine(c, withAlpha(c, 25), st::divider.lineMaxWidth), 1, Qt::AlignVCenter);
  layout->addStretch(1);
  return row;
}

QWidget* buildTitleDivider(const QString& title) {
  AutoSizeText::Options options;
  options.style = AppTheme::cur().groupTitle.withColor(SharedColor::primaryColor);
  options.maxLines = 1;
  options.minFontSize = st::divider.titleMinTextPx;
  options.alignment = Qt::AlignCenter;
  options.textAlign = TextAlign::center;
  return buildHorizontalDivider(new AutoSizeText(title, options), std::nullopt, st::divider.titlePadding);
}

QWidget* buildSeparator() {
  const QColor c = withAlpha(SharedColor::primaryColor, 64);
  // Equal end colours give a flat line; no width cap, so it fills whatever width its row gives.
  auto* line = new GradientLine(c, c, QWIDGETSIZE_MAX);
  return line;
}

// shape 1 starts a group, 2 sits inside it, 3 ends it, and any other value stands alone; boxes
// followed by another box of their group (1 and 2) get joinedGap below.
QWidget* buildGroupWidget(QWidget* child, const std::optional<QColor>& color, bool padding, int shape) {
  const QColor fill = color.value_or(withAlpha(SharedColor::contrastColor, 96));
  const GroupBoxStyle& st = kGroupBox;
  BoxDecoration d;
  d.fill = fill;
  d.borderWidth = st.borderWidth;
  d.borderColor = fill;
  int gap = st.gap;
  switch (shape) {
    case 1:
      // Radii follow BoxDecoration's corner order: shape 1 rounds the first two, shape 3 the last
      // two.
      d.radii = {st.radius, st.radius, 0, 0};
      gap = st.joinedGap;
      break;
    case 2:
      d.radii = {0, 0, 0, 0};
      gap = st.joinedGap;
      break;
    case 3:
      d.radii = {0, 0, st.radius, st.radius};
      gap = st.gap;
      break;
    default:
      d.radii = BoxDecoration::all(st.radius);
      break;
  }
  auto* column = plainBox();
  auto* layout = new QVBoxLayout(column);
  kit_detail::flush(layout);
  layout->addWidget(new DecoratedBox(child, d));
  // The gap is added only when `padding` is set; otherwise the box touches whatever follows.
  if (padding) layout->addSpacing(gap);
  return column;
}

}  // namespace shared_widgets
