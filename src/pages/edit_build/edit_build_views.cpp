#include "pages/edit_build/edit_build_views.h"

#include "app/kit/auto_size_text.h"
#include "app/kit/shared_image.h"
#include "app/kit/shared_widgets.h"
#include "app/kit/theme.h"
#include "app/kit/theme_colors.h"

namespace edit_build {

QWidget* buildDivider(const QString& title) {
  AutoSizeText::Options options;
  options.style = AppTheme::cur().groupTitle.withColor(SharedColor::primaryColor);
  options.maxLines = 1;
  options.minFontSize = 8;
  options.alignment = Qt::AlignCenter;
  options.textAlign = TextAlign::center;
  auto* label = new AutoSizeText(title, options);
  QWidget* divider = shared_widgets::buildHorizontalDivider(label, std::nullopt, QMargins(15, 10, 15, 10));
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
