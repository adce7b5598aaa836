#include "features/wiki/pages/blocks/detail_body.h"

#include <QtWidgets/QVBoxLayout>

#include "ui/kit/kit_helpers.h"
#include "ui/kit/theme_wiki_page_metrics.h"
#include "ui/kit/wiki_assets.h"

namespace detail_blocks {

QWidget* buildDetailBody(const std::vector<QWidget*>& groups) {
  QWidget* column = kit_detail::plainBox();
  column->setObjectName("detailBody");
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(st::wikiDetailBody.padding);
  layout->setSpacing(st::wikiDetailBody.groupGap);
  for (QWidget* group : groups) {
    if (group != nullptr) layout->addWidget(group);
  }
  layout->addStretch(1);
  return column;
}

QWidget* unknownIcon() {
  return shared_wiki_widgets::getAssetImage(QString());
}

}  // namespace detail_blocks
