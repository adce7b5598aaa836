#include "features/wiki/pages/weapon/weapon_slider_row.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>

#include "ui/kit/kit_helpers.h"
#include "ui/kit/theme_colors.h"

namespace weapon_views {

QLabel* sliderLabel(const QString& text) {
  auto* label = new QLabel(text);
  label->setStyleSheet(QStringLiteral("font-size:12px;color:%1").arg(SharedColor::primaryColor.name()));
  return label;
}

QSlider* buildSlider(int positions, int position, std::function<void(int)> onMove, bool tracking) {
  auto* slider = new QSlider(Qt::Horizontal);
  slider->setRange(0, positions);
  slider->setPageStep(1);
  slider->setValue(position);
  slider->setTracking(tracking);
  slider->setMinimumWidth(100);
  slider->setStyleSheet(
      QStringLiteral("QSlider::groove:horizontal{height:4px;background:%2;border-radius:2px;}"
                     "QSlider::handle:horizontal{background:%1;width:12px;margin:-4px 0;border-radius:6px;}"
                     "QSlider::sub-page:horizontal{background:%1;border-radius:2px;}")
          .arg(SharedColor::primaryColorActive.name(),
               kit_detail::withAlpha(SharedColor::primaryColor, 60).name(QColor::HexArgb)));
  QObject::connect(slider, &QSlider::valueChanged, slider,
                   [onMove = std::move(onMove)](int value) { onMove(value); });
  return slider;
}

QWidget* buildSliderRow(const std::vector<QWidget*>& leading, QSlider* slider) {
  QWidget* row = kit_detail::plainBox();
  row->setFixedHeight(22);
  row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(5, 0, 0, 0);
  layout->setSpacing(4);
  for (QWidget* view : leading) {
    if (view != nullptr) layout->addWidget(view);
  }
  layout->addWidget(slider, 1);
  return row;
}

}  // namespace weapon_views
