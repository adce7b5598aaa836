/*
 * Builds a skill's detail page. The basic group takes one of two forms, keyed on the skill's group
 * id. Groups 1 and 2 get the set-skill card; other skills get name, category and description rows.
 * Both forms are followed by one line per related "skilldata" row and the extra-information text.
 * All HTML goes through skillStyleBuilder, which wraps the shared skill style minus what Qt rich
 * text cannot draw. Armour, talisman and decoration cards are built lazily in deferred columns.
 * Group 3 also gets a related-weapons region, whose pointer is kept for relatedWeapons().
 */
#include "features/wiki/pages/equipment/skill_detail_delegate.h"

#include <QtWidgets/QVBoxLayout>

#include <algorithm>

#include "base/sdk/formats/data_td_row.h"
#include "domain/gamedata/amulet_row.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/armor_row.h"
#include "domain/gamedata/decor_row.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/skill_row.h"
#include "domain/wiki/pages/blocks/related_weapons.h"
#include "domain/wiki/pages/equipment/skill_text_style.h"
#include "domain/wiki/values/slot_values.h"
#include "features/wiki/pages/blocks/deferred_column.h"
#include "features/wiki/pages/blocks/detail_body.h"
#include "features/wiki/pages/blocks/detail_style.h"
#include "features/wiki/pages/blocks/related_weapons_group.h"
#include "features/wiki/pages/equipment/equipment_rows.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/theme_colors.h"
#include "ui/shell/global_state.h"

using equipment_rows::text;
using equipment_rows::viewRow;

namespace {

// The skill text style without what Qt's rich text cannot draw: it has no shadows and no
// collapsed borders, and reads no rem sizes (a rem size would be a guess at the page's root).
QString skillStyle(const HtmlElementInfo& element) {
  // The style reads the tag, whether the element is the first child of a "tr", and its class. The
  // colour passed is the active primary colour as 0xRRGGBB with the alpha byte masked off.
  CssDeclarations declarations = skillTextStyle(
      element.tag.toStdString(), element.firstChild && element.parentTag == QLatin1String("tr"),
      element.classAttr.toStdString(), SharedColor::primaryColorActive.rgb() & 0xFFFFFFu);
  // A declaration is dropped when its value contains "rem" anywhere. For example, "margin-left:
  // 1.5rem" goes while "margin-left: 12px" stays.
  std::erase_if(declarations, [](const auto& declaration) {
    return declaration.first == "box-shadow" || declaration.first == "border-collapse" ||
           declaration.second.find("rem") != std::string::npos;
  });
  return QString::fromStdString(cssText(declarations));
}

// A null cell, or a cell that does not hold an integer, reads 0. For example, a missing group id
// yields group 0, which takes the plain-skill branch.
std::int64_t cellInt(StoredCell cell) {
  const auto* value = cell == nullptr ? nullptr : std::get_if<std::int64_t>(cell);
  return value == nullptr ? 0 : *value;
}

// Only the first three entries of the armour's slot list are used, each narrowed to int, for the
// card's slot icons.
std::array<int, 3> armorSlots(const DataTDRow& armor) {
  const std::vector<std::int64_t> slots = SlotValues::fetchSlots(SlotValues::armor(armor));
  return {static_cast<int>(slots[0]), static_cast<int>(slots[1]), static_cast<int>(slots[2])};
}

// The gear cards of the related rows of `table`, in relation order, in a column that builds the
// first few at once and the rest on the next turns of the event loop (the skill carried by the
// most armour has over a hundred cards); null without any.
QWidget* gearCards(const DataTDRow& skill, const std::string& table, int skillCount, RowIntAtGetter skillId,
                   RowIntAtGetter skillLevel, const RelatedSkillGearsOptions& options = {}) {
  // No related rows of `table` means no column. The caller then leaves that whole group off the
  // page.
  const std::vector<DataTDRow*>* related = skill.related(table);
  if (related == nullptr) return nullptr;
  // Ids, not rows: a card built later looks its row up again.
  std::vector<std::int64_t> ids;
  for (const DataTDRow* gear : *related) {
    // Rows whose id is not an integer are skipped, so `count` can be smaller than the related
    // list.
    if (const auto* gearId = std::get_if<std::int64_t>(&gear->id())) ids.push_back(*gearId);
  }
  if (ids.empty()) return nullptr;
  const std::size_t count = ids.size();
  // The builder captures the ids, table name, getters and options by value. Cards built on later
  // event-loop turns therefore do not depend on this call's locals or on `related`.
  return new DeferredColumn(
      count, [ids = std::move(ids), table, skillCount, skillId, skillLevel, options](std::size_t i) {
        return shared_wiki_widgets::buildRelatedSkillGears(ids[i], table, skillCount, skillId, skillLevel,
                                                           options);
      });
}

}  // namespace

// The saved weapon-type choice is clamped into [0, kWeaponTypeCount - 1]. A missing or negative
// value becomes type 0, and a value past the end becomes the last type. The result is written to
// the shared global state, not to this delegate.
SkillDetailDelegate::SkillDetailDelegate() : skillStyleBuilder(&skillStyle) {
  GlobalState::instance().relatedWeaponType = static_cast<int>(
      std::clamp<std::int64_t>(AppPersist::readInt("related_weapon_selected_type"), 0, kWeaponTypeCount - 1));
}

// weapons_ is a QPointer. Once the region widget is destroyed, this returns null rather than a
// dangling pointer.
RelatedWeaponsGroup* SkillDetailDelegate::relatedWeapons() const {
  return weapons_.data();
}

QWidget* SkillDetailDelegate::buildIcon(const DataTDRow& row) {
  return detail_blocks::guardedIcon("skill icon",
                                    [&] { return shared_wiki_widgets::assetRefImage(SkillRow::icon(row)); });
}

QString SkillDetailDelegate::title(const DataTDRow& row) {
  return getTitleText(row, &Local::getSkillName);
}

QWidget* SkillDetailDelegate::buildDetail(QWidget*, const DataTDRow& row) {
  const std::int64_t group = cellInt(SkillRow::groupId(row));
  // Groups 1 and 2 take the set-skill branch. Group 3 is checked further down for the
  // related-weapons region.
  const bool setSkill = group == 1 || group == 2;
  const std::vector<DataTDRow*>* levels = row.related("skilldata");
  // The number of level lines equals the number of related "skilldata" rows. Without any, there
  // are no level lines.
  const std::int64_t count = levels == nullptr ? 0 : static_cast<std::int64_t>(levels->size());

  std::vector<QWidget*> basic;
  if (setSkill) {
    basic.push_back(viewRow(QString::fromStdString(Local::getSkillGroupName(group)),
                            shared_wiki_widgets::buildWikiSetSkill(row)));
  } else {
    basic.push_back(equipment_rows::textRow(text("loc_qyrn_skill_name", "技能名称"),
                                            QString::fromStdString(Local::getSkillName(id))));
    basic.push_back(equipment_rows::textRow(text("loc_qyrn_skill_category", "技能分类"),
                                            QString::fromStdString(Local::getSkillGroupName(group))));
    // The description is centred at the detail body's paragraph size and drawn through the same
    // style hook as every other skill text.
    QWidget* detail = SharedGame::buildRubyText(
        QStringLiteral("<p style=\"text-align:center;font-size:%1px\">")
                .arg(st::wikiDetailBody.paragraphTextPx) +
            QString::fromStdString(Local::getSkillInfo(id)) + QStringLiteral("</p>"),
        skillStyleBuilder);
    detail->setObjectName("skillDetail");
    basic.push_back(viewRow(text("loc_qyrn_skill_detail", "技能详情"), detail));
  }
  QWidget* lines = kit_detail::plainBox();
  lines->setObjectName("skillLevels");
  auto* linesLayout = new QVBoxLayout(lines);
  kit_detail::flush(linesLayout);
  // Levels are numbered from 1. For example, three related rows give lines for levels 1, 2 and 3.
  // The set-skill flag goes to each line builder.
  for (std::int64_t level = 1; level <= count; ++level) {
    linesLayout->addWidget(
        shared_wiki_widgets::buildWikiSkillLevelText(id, level, skillStyleBuilder, setSkill));
  }
  basic.push_back(viewRow(text("loc_qyrn_skill_level_info", "技能等级明细"), lines));
  // The extra information is formatted into the "loc_qyrn_skill_details_value_text" template. If
  // the key has no translation, the default wraps it in a 14px span.
  QWidget* extra = SharedGame::buildRubyText(
      QString::fromStdString(Local::tr("loc_qyrn_skill_details_value_text",
                                       {.args = FormatArgs{Local::getSkillExtInfo(id)},
                                        .def = "<span style=\"font-size:14px\">%s</span>"})),
      skillStyleBuilder);
  extra->setObjectName("skillExtra");
  basic.push_back(viewRow(text("loc_qyrn_skill_data", "技能数值"), extra));

  std::vector<QWidget*> groups{
      buildGroup(text("loc_qyrn_base_information", "基础信息"), basic, "detail_skills_group_basic")};

  RelatedSkillGearsOptions armorOptions;
  armorOptions.slotsFunc = &armorSlots;
  if (QWidget* armour =
          gearCards(row, "armordata", 7, &ArmorRow::skillId, &ArmorRow::skillLevel, armorOptions)) {
    groups.push_back(buildGroup(text("loc_qyrn_related_armors", "相关防具"), {armour},
                                "detail_related_armors_group_basic"));
  }
  if (QWidget* talismans = gearCards(row, "amuletdata", 3, &AmuletRow::skillId, &AmuletRow::skillLevel)) {
    groups.push_back(buildGroup(text("loc_qyrn_related_amulets", "相关护石"), {talismans},
                                "detail_related_amulets_group_basic"));
  }
  // Cleared before every build so that relatedWeapons() never returns the region of a previous
  // skill when this one has none.
  weapons_ = nullptr;
  if (group == 3) {
    // The region is built from relatedWeaponRows(row), and its pointer is saved before it is
    // handed to buildGroup.
    auto* weapons = new RelatedWeaponsGroup(relatedWeaponRows(row));
    weapons_ = weapons;
    groups.push_back(buildGroup(text("loc_qyrn_related_weapons", "相关武器"), {weapons},
                                "detail_items_group_related_weapons"));
  }
  if (QWidget* decorations = gearCards(row, "accessorydata", 2, &DecorRow::skillId, &DecorRow::skillLevel)) {
    groups.push_back(buildGroup(text("loc_qyrn_related_decors", "相关装饰品"), {decorations},
                                "detail_related_decors_group_basic"));
  }
  // Group order on the page: basic, armour, talismans, weapons (group 3 only), decorations. Any
  // gear group without cards is left out.
  return detail_blocks::buildDetailBody(groups);
}
