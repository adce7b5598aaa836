// Helpers of the controls' tests, with the pointer input they share with every test.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtGui/QColor>

#include "support/pointer_input.h"

namespace controls_test {

inline void settleControls() {
  QCoreApplication::processEvents();
}

inline QColor alphaOf(QColor c, int alpha) {
  c.setAlpha(alpha);
  return c;
}

}  // namespace controls_test
