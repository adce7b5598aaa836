#include "features/pages/build/options/option_slider.h"

#include <QtWidgets/QSlider>
#include <QtWidgets/QWidget>

#include "ui/kit/theme_colors.h"

namespace {

// The sliders of the option cards, stock sliders given the theme's look by a style sheet.
struct OptionSliderStyle {
  int minHeight = 24;
  int groove = 4;  // the groove's thickness
  int grooveRadius = 2;
  int handle = 16;  // the round handle's diameter
  int handleBorder = 2;
};
constexpr OptionSliderStyle kOptionSliderStyle{};

}  // namespace

namespace option_slider {

QSlider* make(int minimum, int maximum, int value) {
  auto* slider = new QSlider(Qt::Horizontal);
  slider->setRange(minimum, maximum);
  slider->setSingleStep(1);
  slider->setPageStep(1);
  slider->setValue(value);
  slider->setTracking(true);
  slider->setFocusPolicy(Qt::StrongFocus);
  return slider;
}

void style(QWidget* container) {
  // Stock controls used as they are: a style sheet gives them the theme's colours.
  const OptionSliderStyle& st = kOptionSliderStyle;
  const QColor track = SharedColor::primaryColor;
  // The handle overhangs the groove by as much above as below it.
  const int overhang = (st.handle - st.groove) / 2;
  container->setStyleSheet(
      QStringLiteral("QSlider { min-height: %5px; background: transparent; }"
                     "QSlider::groove:horizontal { height: %6px; border-radius: %7px;"
                     " background: rgba(%1, %2, %3, 90); }"
                     "QSlider::sub-page:horizontal { height: %6px; border-radius: %7px;"
                     " background: %4; }"
                     "QSlider::handle:horizontal { width: %8px; height: %8px; margin: -%9px 0;"
                     " border-radius: %10px; background: %4; border: %11px solid white; }")
          .arg(track.red())
          .arg(track.green())
          .arg(track.blue())
          .arg(SharedColor::primaryColorActive.name())
          .arg(st.minHeight)
          .arg(st.groove)
          .arg(st.grooveRadius)
          .arg(st.handle)
          .arg(overhang)
          .arg(st.handle / 2)
          .arg(st.handleBorder));
}

}  // namespace option_slider
