/*
 * Two small helpers shared by the editor's sections: a titled divider and a square check-mark
 * image of the given size, each given a fixed object name.
 */
#include "features/pages/edit_build/edit_build_views.h"

#include "ui/kit/auto_size_text.h"
#include "ui/kit/shared_image.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"

namespace edit_build {

QWidget* buildDivider(const QString& title) {
  QWidget* divider = shared_widgets::buildTitleDivider(title);
  divider->setObjectName("sectionDivider");
  return divider;
}

QWidget* buildCheckMark(int size) {
  QWidget* mark = SharedImage::getAssetImage("common/icon_checked");
  mark->setFixedSize(size, size);
  mark->setObjectName("checkMark");
  return mark;
}

}  // namespace edit_build
