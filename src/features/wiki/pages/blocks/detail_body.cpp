#include "features/wiki/pages/blocks/detail_body.h"

#include <QtWidgets/QVBoxLayout>

#include "ui/kit/kit_helpers.h"
#include "ui/kit/wiki_assets.h"

namespace {

// Room under the last group, so that it scrolls clear of the floating back button.
constexpr int kBodyBottomRoom = 120;

}  // namespace

namespace detail_blocks {

QWidget* buildDetailBody(const std::vector<QWidget*>& groups) {
  QWidget* column = kit_detail::plainBox();
  column->setObjectName("detailBody");
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(10, 10, 10, kBodyBottomRoom);
  layout->setSpacing(4);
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
