/*
 * Small builders for the edit-build pages: a titled section divider and a square check mark of a
 * given size. Each is tagged with its own object name.
 */
#include "pages/edit_build/edit_build_views.h"

#include "app/kit/auto_size_text.h"
#include "app/kit/shared_image.h"
#include "app/kit/shared_widgets.h"
#include "app/kit/theme.h"
#include "app/kit/theme_colors.h"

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
