/*
 * Paints the floor switcher from two cached button images and turns presses, and drags with the
 * left button held, into floor choices. The widget keeps the current floor and the count it was
 * built with. A choice only goes out through onChanged_ and current_ never changes here, so the
 * highlighted button moves only when the owner builds a new switcher with the new floor.
 */
#include "features/wiki/pages/map/map_layer_widget.h"

#include <QtCore/QSize>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

#include "domain/wiki/pages/map_math.h"
#include "ui/kit/asset_image_cache.h"
#include "ui/kit/asset_paths.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"

namespace {

// The floor switcher: up to three stacked floor buttons, each overlapping the one below.
struct MapFloorsStyle {
  QSize size{80, 89};
  int buttonStep = 25;  // from one button's top to the next; MapMath's hit bands follow it
  int buttonHeight = 24;
  int textPx = tok::textBody;
};
constexpr MapFloorsStyle kMapFloorsStyle{};

}  // namespace

MapLayerWidget::MapLayerWidget(std::function<void(int)> onChanged, int current, int count, QWidget* parent)
    : QWidget(parent), onChanged_(std::move(onChanged)), current_(current), count_(count) {
  // The box is fixed at the size sizeHint also reports, so a layout cannot stretch the button
  // bands that the hit test assumes.
  setFixedSize(kMapFloorsStyle.size);
}

int MapLayerWidget::globalToIndex(double y) const {
  // y is in the widget's own coordinates, since both mouse handlers pass event->position().
  return MapMath::floorIndexAt(y, count_);
}

void MapLayerWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QImage active = AssetImageCache::load(AssetPaths::pngPath("ui/ui_maplayer_active"));
  const QImage inactive = AssetImageCache::load(AssetPaths::pngPath("ui/ui_maplayer_inactive"));
  const MapFloorsStyle& st = kMapFloorsStyle;
  QFont font = painter.font();
  font.setPixelSize(st.textPx);
  font.setWeight(QFont::Medium);
  painter.setFont(font);
  // At least one button is always drawn and never more than three: a count of 0 draws one, a count
  // of 5 draws three.
  const int shown = std::clamp(count_, 1, 3);
  // From the bottom up, so "1" lies on top of the others.
  for (int i = shown - 1; i >= 0; --i) {
    // Button i starts i * 25 down and is 24 high, so button index 2 covers 50 to 74 of the 89-high
    // box.
    const QRect button(0, i * st.buttonStep, width(), st.buttonHeight);
    const QImage& face = i == current_ ? active : inactive;
    // A missing image skips only the face; the floor number is still drawn.
    if (!face.isNull()) painter.drawImage(button, face);
    painter.setPen(palette::outlineDark);
    painter.drawText(button, Qt::AlignCenter, QString::number(i + 1));
  }
}

void MapLayerWidget::choose(double y) {
  const int index = globalToIndex(y);
  // Choosing the floor that is already current reports nothing, which keeps a drag inside one band
  // from firing on every move.
  if (index != current_ && onChanged_) onChanged_(index);
}

void MapLayerWidget::mousePressEvent(QMouseEvent* event) {
  // Accepting the press keeps it from reaching the parent, such as a map underneath.
  event->accept();
  choose(event->position().y());
}

void MapLayerWidget::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  if (event->buttons() & Qt::LeftButton) choose(event->position().y());
}

#include "moc_map_layer_widget.cpp"
