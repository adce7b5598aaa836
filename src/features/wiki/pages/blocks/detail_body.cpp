/*
 * Lays out a detail page body as a padded column of the given groups. It also supplies the
 * placeholder the page header uses for an icon it cannot read.
 */
#include "features/wiki/pages/blocks/detail_body.h"

#include <QtCore/QMargins>
#include <QtWidgets/QVBoxLayout>

#include "ui/kit/kit_helpers.h"
#include "ui/kit/theme_tokens.h"
#include "ui/kit/wiki_assets.h"

namespace {

// The bottom room lets the last group scroll clear of the floating back button.
constexpr QMargins kDetailBodyPadding{tok::gap, tok::gap, tok::gap, 120};
constexpr int kDetailBodyGroupGap = 4;

}  // namespace

namespace detail_blocks {

QWidget* buildDetailBody(const std::vector<QWidget*>& groups) {
  QWidget* column = kit_detail::plainBox();
  column->setObjectName("detailBody");
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(kDetailBodyPadding);
  layout->setSpacing(kDetailBodyGroupGap);
  for (QWidget* group : groups) {
    if (group != nullptr) layout->addWidget(group);
  }
  // The trailing stretch takes any spare height, so a short page keeps its groups packed at the
  // top instead of spread apart.
  layout->addStretch(1);
  return column;
}

QWidget* unknownIcon() {
  return shared_wiki_widgets::getAssetImage(QString());
}

}  // namespace detail_blocks
