/*
 * Builds the detail page of an NPC mission, made of a basic-information group and an objectives
 * group that walks the mission chain. buildDetail fills the basic group from the delegate's id
 * (description) and from the row (chapter). It then builds the objectives group through
 * detail_blocks::guarded from buildObjectives. buildObjectives takes each step from
 * MissionWalk::walk and lays it out in order: an arrow, a numbered caption tab, a prerequisite
 * panel, one panel per objective, and the step's unlock panel after the objective that unlockAfter
 * names. The helpers share the metrics of kNpcMissionStyle, and each call creates new widgets.
 */
#include "features/wiki/pages/quest/npc_mission_detail_delegate.h"

#include <QtCore/QMargins>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include "base/sdk/data/i18n_manager.h"
#include "base/sdk/formats/data_td_row.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/mission_row.h"
#include "domain/wiki/pages/blocks/related_weapons.h"
#include "domain/wiki/pages/quest/mission_walk.h"
#include "features/wiki/pages/blocks/detail_body.h"
#include "features/wiki/pages/blocks/related_weapons_group.h"
#include "features/wiki/pages/equipment/equipment_rows.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/standard_icons.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_tokens.h"
#include "ui/shell/init.h"

using equipment_rows::text;

namespace {

// An NPC mission's page: the steps with the arrows between them, the panels of guide lines.
struct NpcMissionStyle {
  QMargins stepArrowPadding{0, 4, 0, 4};
  int stepArrow = 32;
  QMargins entryIndent{15, 0, 0, 0};  // an entry under a sub-heading
  int lineGap = 2;                    // between a panel's lines
  // A guide line: a filled dot in a box beside the text.
  int guideDot = 10;
  // guideDotBox equals guideDot plus the left and right padding of guideDotPadding (3 + 10 + 3 =
  // 16), so the dot fits its box exactly.
  int guideDotBox = 16;
  QMargins guideDotPadding{3, 2, 3, 0};
  int guideTextPx = tok::textLarge;
};
constexpr NpcMissionStyle kNpcMissionStyle{};

// A row counts as having no chapter only when the chapter cell holds the integer -1. Any other
// integer, 0 included, and any non-integer value count as a chapter: -1 gives false and 3 gives
// true. Both title and buildDetail use this to decide whether to show the mission number name.
bool hasChapter(const DataTDRow& row) {
  const TdValue chapter = MissionRow::missionChapter(row, 0);
  const auto* parent = std::get_if<std::int64_t>(&chapter);
  return parent == nullptr || *parent != -1;
}

// The two equal stretches keep the arrow centred whatever the row's width.
QWidget* downArrow() {
  QWidget* row = kit_detail::plainBox();
  row->setObjectName("stepArrow");
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(kNpcMissionStyle.stepArrowPadding);
  layout->addStretch(1);
  layout->addWidget(
      new StandardIconView(StandardIcon::arrowDown, kNpcMissionStyle.stepArrow, SharedColor::primaryColor));
  layout->addStretch(1);
  return row;
}

QWidget* subHeading(const QString& caption) {
  return shared_widgets::buildHorizontalDivider(SharedGame::buildText(caption));
}

// This overwrites any margins the child already had. It returns the same pointer so that it can be
// used inline in push_back.
QWidget* indented(QWidget* child) {
  child->setContentsMargins(kNpcMissionStyle.entryIndent);
  return child;
}

// Null children are skipped, so callers can pass entries that came back null.
QWidget* missionColumn(const std::vector<QWidget*>& children) {
  QWidget* column = kit_detail::plainBox();
  auto* layout = new QVBoxLayout(column);
  kit_detail::noMargins(layout);
  layout->setSpacing(kNpcMissionStyle.lineGap);
  for (QWidget* child : children)
    if (child != nullptr) layout->addWidget(child);
  return column;
}

QWidget* missionPanel(const QString& title, const std::vector<QWidget*>& lines, const char* name) {
  QWidget* p = SharedGame::buildGroupPanel(SharedGame::buildText(title), missionColumn(lines));
  p->setObjectName(name);
  return p;
}

// One guide line: a dot beside the localised guide text with its tags expanded (twice: guide
// texts name other texts that name further ones).
QWidget* guideLine(const std::string& key) {
  const std::string once = Local::replaceRef(I18nManager::localize(key));
  const NpcMissionStyle& st = kNpcMissionStyle;
  const std::string html = "<p style=\"font-size:" + std::to_string(st.guideTextPx) +
                           "px;text-align:center\">" + Local::replaceRef(once) + "</p>";
  QWidget* line = kit_detail::plainBox();
  auto* layout = new QHBoxLayout(line);
  kit_detail::noMargins(layout);
  // A filled circle in a box a little wider, near the top so that it stands by the first line.
  auto* dot = new QLabel;
  dot->setFixedSize(st.guideDot, st.guideDot);
  // A radius of half the edge (10 / 2 = 5) turns the square label into a circle.
  dot->setStyleSheet(QStringLiteral("background:%1;border-radius:%2px;")
                         .arg(SharedColor::primaryColor.name())
                         .arg(st.guideDot / 2));
  QWidget* dotBox = kit_detail::plainBox();
  dotBox->setFixedWidth(st.guideDotBox);
  auto* dotLayout = new QVBoxLayout(dotBox);
  // The top padding of 2, with the stretch added below the dot, pins the dot to the top of its box
  // instead of centring it against text that runs over several lines.
  dotLayout->setContentsMargins(st.guideDotPadding);
  dotLayout->addWidget(dot);
  dotLayout->addStretch(1);
  layout->addWidget(dotBox);
  // Stretch factor 1 gives the text all the width left after the fixed-width dot box.
  layout->addWidget(SharedGame::buildRubyText(QString::fromStdString(html)), 1);
  return line;
}

// Returns empty when the objective row lacks the guide field or when the field holds something
// other than a text list. Each key becomes one guide line.
std::vector<std::string> guideKeys(const DataTDRow& objective) {
  const TdValue* cell = objective.getField("_AchievedObjectiveList_AchievedObjectiveGuide");
  if (cell == nullptr) return {};
  if (const auto* texts = std::get_if<TdTextList>(cell)) return *texts;
  return {};
}

// Lines are added in a fixed order: guide lines, then related quests under their sub-heading, then
// the hunter-rank hint as a sub-heading followed by the mission it names. objective.row is
// dereferenced, so it must be non-null. The panel is returned even when it has no lines.
QWidget* objectivePanel(const MissionObjective& objective) {
  std::vector<QWidget*> lines;
  for (const std::string& key : guideKeys(*objective.row)) lines.push_back(guideLine(key));
  if (!objective.quests.empty()) {
    lines.push_back(subHeading(text("loc_qyrn_related_quests", "相关任务")));
    for (std::int64_t quest : objective.quests)
      lines.push_back(indented(SharedGame::buildRelatedQuest(quest)));
  }
  if (objective.hunterRank) {
    const std::string hint =
        Local::tr("loc_qyrn_unlocked_when_hr_reached_N",
                  {.args = FormatArgs{objective.hunterRank->rank}, .def = "当HR达到%d时解锁"});
    lines.push_back(subHeading(QString::fromStdString(hint)));
    lines.push_back(indented(SharedGame::buildRelatedMission(objective.hunterRank->mission.first,
                                                             objective.hunterRank->mission.second)));
  }
  std::string title = Local::tr("loc_qyrn_objective_N",
                                {.args = FormatArgs{std::int64_t{objective.number}}, .def = "目标%d"});
  // In debug mode the title also carries the objective row's asset name part read under "udid".
  if (Init::debugMode()) title += " [" + rowread::assetNamePart(*objective.row, "udid") + "]";
  return missionPanel(QString::fromStdString(title), lines, "objectivePanel");
}

// Collects groups in a fixed order (quests, missions, armors, amulets, weapons). Returns null when
// none of them has an entry, and buildObjectives then adds nothing for the unlocks.
QWidget* unlockPanel(const MissionUnlocks& unlocks) {
  std::vector<QWidget*> lines;
  if (!unlocks.quests.empty()) {
    lines.push_back(subHeading(text("loc_qyrn_related_quests", "相关任务")));
    for (std::int64_t quest : unlocks.quests) lines.push_back(indented(SharedGame::buildRelatedQuest(quest)));
  }
  if (!unlocks.missions.empty()) {
    lines.push_back(subHeading(text("loc_qyrn_related_missions", "相关使命")));
    for (const MissionRef& m : unlocks.missions)
      lines.push_back(indented(SharedGame::buildRelatedMission(m.first, m.second)));
  }
  if (!unlocks.armors.empty()) {
    lines.push_back(subHeading(text("loc_qyrn_related_armors", "相关防具")));
    for (std::int64_t id : unlocks.armors)
      lines.push_back(indented(SharedGame::buildRelatedEntry(id, "armordata", {})));
  }
  if (!unlocks.amulets.empty()) {
    lines.push_back(subHeading(text("loc_qyrn_related_amulets", "相关护石")));
    for (std::int64_t id : unlocks.amulets)
      lines.push_back(indented(SharedGame::buildRelatedEntry(id, "amuletdata", {})));
  }
  if (unlocks.mission != nullptr) {
    RelatedWeaponRows weapons = relatedWeaponRows(*unlocks.mission, "recipe");
    // Weapons are shown only when the related rows count at least one weapon. The rows are then
    // moved into the group, so weapons is not read afterwards.
    if (relatedWeapons(weapons, 0).total() > 0) {
      lines.push_back(subHeading(text("loc_qyrn_related_weapons", "相关武器")));
      lines.push_back(new RelatedWeaponsGroup(std::move(weapons)));
    }
  }
  if (lines.empty()) return nullptr;
  return missionPanel(text("loc_qyrn_unlock", "解锁"), lines, "unlockPanel");
}

}  // namespace

// The icon comes from equipment_rows::entryIcon, given this delegate and the row.
QWidget* NpcMissionDetailDelegate::buildIcon(const DataTDRow& row) {
  return equipment_rows::entryIcon(*this, row);
}

// The name comes from the delegate's id. When the row has a chapter, its mission number name and a
// space are put in front.
QString NpcMissionDetailDelegate::title(const DataTDRow& row) {
  const QString name = QString::fromStdString(Local::getNPCMissionName(id));
  if (!hasChapter(row)) return name;
  return QString::fromStdString(MissionRow::missionNumberName(row)) + " " + name;
}

std::vector<QWidget*> NpcMissionDetailDelegate::buildObjectives(const DataTDRow& row) {
  std::vector<QWidget*> views;
  // A step with nothing to show (no mission to do first and no objective with a guide text) would
  // be an empty caption: it is left out, and the steps shown are numbered in order.
  std::int64_t shown = 0;
  for (const MissionStep& step : MissionWalk::walk(row)) {
    if (step.prerequisites.empty() && step.objectives.empty()) continue;
    // shown counts only the kept steps, so the captions have no gaps, and an arrow goes before
    // every kept step except the first. Example: of steps A (empty), B and C, B becomes step 1
    // with no arrow and C becomes step 2 with an arrow before it.
    if (++shown > 1) views.push_back(downArrow());
    std::string caption = Local::tr("loc_qyrn_step_N", {.args = FormatArgs{shown}, .def = "阶段%d"});
    // In debug mode the caption also shows the step's mission id.
    if (Init::debugMode()) caption += " [" + std::to_string(step.missionId) + "]";
    QWidget* tab = SharedGame::buildCaptionTab(QString::fromStdString(caption));
    tab->setObjectName("stepCaption");
    views.push_back(tab);
    if (!step.prerequisites.empty()) {
      std::vector<QWidget*> lines = {subHeading(text("loc_qyrn_related_missions", "相关使命"))};
      for (const MissionRef& m : step.prerequisites)
        lines.push_back(indented(SharedGame::buildRelatedMission(m.first, m.second)));
      views.push_back(missionPanel(text("loc_qyrn_precondition", "前置条件"), lines, "prerequisitePanel"));
    }
    for (std::size_t i = 0; i < step.objectives.size(); ++i) {
      views.push_back(objectivePanel(step.objectives[i]));
      // The unlock panel goes right after the objective whose index equals unlockAfter. When no
      // index matches, which includes a step with no objectives, the step's unlocks are not shown.
      if (step.unlockAfter == i) {
        QWidget* unlock =
            detail_blocks::guarded("mission unlocks", [&] { return unlockPanel(step.unlocks); });
        if (unlock != nullptr) {
          // An extra arrow goes before the unlock panel only when the step unlocks quests.
          if (!step.unlocks.quests.empty()) views.push_back(downArrow());
          views.push_back(unlock);
        }
      }
    }
  }
  return views;
}

// The context widget is not used. The description row is always present, and the chapter row only
// when hasChapter holds. The objectives group comes through guarded, so it may be null, and it is
// passed to buildDetailBody as it is.
QWidget* NpcMissionDetailDelegate::buildDetail(QWidget*, const DataTDRow& row) {
  std::vector<QWidget*> basic = {equipment_rows::viewRow(
      text("loc_qyrn_exp", "说明"),
      SharedGame::buildPropertyRubyText(QString::fromStdString(Local::getNPCMissionExp(id))))};
  if (hasChapter(row))
    basic.push_back(equipment_rows::textRow(text("loc_qyrn_chapters", "章节"),
                                            QString::fromStdString(MissionRow::missionNumberName(row))));
  QWidget* objectives = detail_blocks::guarded("mission objectives", [&] {
    return buildGroup(text("loc_qyrn_objectives", "达成目标"), buildObjectives(row),
                      "detail_npcmissions_group_objectives");
  });
  return detail_blocks::buildDetailBody(
      {buildGroup(text("loc_qyrn_base_information", "基础信息"), basic, "detail_npcmissions_group_basic"),
       objectives});
}
