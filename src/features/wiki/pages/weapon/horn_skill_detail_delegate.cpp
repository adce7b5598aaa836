#include "features/wiki/pages/weapon/horn_skill_detail_delegate.h"

#include <QtWidgets/QVBoxLayout>

#include "domain/gamedata/local.h"
#include "features/wiki/pages/blocks/detail_body.h"
#include "features/wiki/pages/blocks/detail_style.h"
#include "features/wiki/pages/equipment/equipment_rows.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_widgets.h"

namespace {

constexpr int kHornSkillBodyMaxWidth = 420;  // a body of one group, as wide as the other pages' groups

}  // namespace

QWidget* HornSkillDetailDelegate::buildIcon(const DataTDRow& row) {
  return equipment_rows::entryIcon(*this, row);
}

// The melody's name only: melody names have no second-language suffix.
QString HornSkillDetailDelegate::title(const DataTDRow&) {
  return QString::fromStdString(Local::getMelodySkillName(id));
}

QWidget* HornSkillDetailDelegate::buildDetail(QWidget*, const DataTDRow&) {
  QWidget* text = SharedGame::buildRubyText(
      QStringLiteral("<p style=\"font-size:%1px\">").arg(st::wikiDetailBody.paragraphTextPx) +
      QString::fromStdString(Local::getMelodySkillName(id)) + QStringLiteral("</p>"));
  text->setObjectName(QStringLiteral("melodyText"));
  // As wide as the other pages' groups at most.
  auto* column = new QWidget();
  column->setMaximumWidth(kHornSkillBodyMaxWidth);
  auto* layout = new QVBoxLayout(column);
  kit_detail::noMargins(layout);
  layout->addWidget(shared_wiki_widgets::buildWikiGroupWidget(
      equipment_rows::text("loc_qyrn_horn_skill_info", "旋律效果")));
  layout->addWidget(text);
  layout->addWidget(shared_widgets::buildSeparator());
  return detail_blocks::buildDetailBody({column});
}
