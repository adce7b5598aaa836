/*
 * Builds the themed slider rows of the weapon pages. sliderLabel makes a leading caption,
 * buildSlider makes a horizontal slider over integer stops that passes each new value to a
 * callback, and buildSliderRow puts the leading views and the slider in one fixed-height line.
 * Every size and colour comes from the single constant style below, so changing it restyles all
 * slider rows together.
 */
#include "features/wiki/pages/weapon/weapon_slider_row.h"

#include <QtCore/QMargins>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>

#include "ui/kit/kit_helpers.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_tokens.h"

namespace {

// A slider row: its leading views, then the slider with a round-ended groove and a round handle.
struct WeaponSliderRowStyle {
  int sliderRowHeight = 22;
  // Only the left edge is inset, so the slider runs to the row's right edge.
  QMargins sliderRowPadding{tok::gapSmall, 0, 0, 0};
  int sliderRowGap = 4;
  int sliderLabelTextPx = tok::textBody;
  int sliderMinWidth = 100;
  int sliderGroove = 4;   // the groove's height; its ends are round
  int sliderHandle = 12;  // the round handle's side, centred on the groove
};
constexpr WeaponSliderRowStyle kWeaponSliderRowStyle{};

}  // namespace

namespace weapon_views {

QLabel* sliderLabel(const QString& text) {
  auto* label = new QLabel(text);
  label->setStyleSheet(QStringLiteral("font-size:%1px;color:%2")
                           .arg(kWeaponSliderRowStyle.sliderLabelTextPx)
                           .arg(SharedColor::primaryColor.name()));
  return label;
}

QSlider* buildSlider(int positions, int position, std::function<void(int)> onMove, bool tracking) {
  auto* slider = new QSlider(Qt::Horizontal);
  // The range includes both ends, so a `positions` of 4 gives five stops, 0 to 4.
  slider->setRange(0, positions);
  slider->setPageStep(1);
  // The value is set before the signal is connected, so the starting position never reaches
  // `onMove`.
  slider->setValue(position);
  // With tracking off, Qt emits valueChanged only when a drag is released, not at each step.
  slider->setTracking(tracking);
  // With the defaults the groove is 4 px high with radius 2. The 12 px handle gets margin -4px, so
  // it stands 4 px above and below the groove, and radius 6 makes it round. The first arg fills %1
  // and %2; each later arg takes the lowest placeholder left, %3 to %7 in order.
  const WeaponSliderRowStyle& st = kWeaponSliderRowStyle;
  slider->setMinimumWidth(st.sliderMinWidth);
  // The handle stands out of the groove as much above as below it.
  slider->setStyleSheet(
      QStringLiteral("QSlider::groove:horizontal{height:%3px;background:%2;border-radius:%4px;}"
                     "QSlider::handle:horizontal{background:%1;width:%5px;margin:-%6px 0;border-radius:%7px;}"
                     "QSlider::sub-page:horizontal{background:%1;border-radius:%4px;}")
          .arg(SharedColor::primaryColorActive.name(),
               kit_detail::withAlpha(SharedColor::primaryColor, 60).name(QColor::HexArgb))
          .arg(st.sliderGroove)
          .arg(st.sliderGroove / 2)
          .arg(st.sliderHandle)
          .arg((st.sliderHandle - st.sliderGroove) / 2)
          .arg(st.sliderHandle / 2));
  // The slider is the connection's context, so the connection ends when the slider is destroyed.
  QObject::connect(slider, &QSlider::valueChanged, slider,
                   [onMove = std::move(onMove)](int value) { onMove(value); });
  return slider;
}

QWidget* buildSliderRow(const std::vector<QWidget*>& leading, QSlider* slider) {
  QWidget* row = kit_detail::plainBox();
  row->setFixedHeight(kWeaponSliderRowStyle.sliderRowHeight);
  row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(kWeaponSliderRowStyle.sliderRowPadding);
  layout->setSpacing(kWeaponSliderRowStyle.sliderRowGap);
  for (QWidget* view : leading) {
    // Null leading views are skipped, so an optional icon can be passed as null.
    if (view != nullptr) layout->addWidget(view);
  }
  layout->addWidget(slider, 1);
  return row;
}

}  // namespace weapon_views
