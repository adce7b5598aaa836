#include "features/pages/build/options/option_slider.h"

#include <QtWidgets/QSlider>
#include <QtWidgets/QWidget>

#include "ui/kit/theme_colors.h"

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
  const QColor track = SharedColor::primaryColor;
  container->setStyleSheet(
      QStringLiteral("QSlider { min-height: 24px; background: transparent; }"
                     "QSlider::groove:horizontal { height: 4px; border-radius: 2px;"
                     " background: rgba(%1, %2, %3, 90); }"
                     "QSlider::sub-page:horizontal { height: 4px; border-radius: 2px;"
                     " background: %4; }"
                     "QSlider::handle:horizontal { width: 16px; height: 16px; margin: -6px 0;"
                     " border-radius: 8px; background: %4; border: 2px solid white; }")
          .arg(track.red())
          .arg(track.green())
          .arg(track.blue())
          .arg(SharedColor::primaryColorActive.name()));
}

}  // namespace option_slider
