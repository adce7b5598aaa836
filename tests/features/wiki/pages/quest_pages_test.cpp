// The quest and NPC-mission pages in the running shell over the default data set.
#include <QtWidgets/QSlider>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/skill_row.h"
#include "domain/wiki/pages/quest/mission_walk.h"
#include "domain/wiki/pages/quest/quest_params.h"
#include "features/wiki/pages/blocks/related_weapons_group.h"
#include "features/wiki/pages/equipment/skill_detail_delegate.h"
#include "features/wiki/pages/quest/quest_detail_delegate.h"
#include "ui/flow/flow_widget.h"
#include "ui/kit/controls_radio_group.h"
#include "ui/kit/decorated_box.h"
#include "ui/kit/html_text_view.h"
#include "ui/kit/shared_game.h"
#include "wiki_shell_fixture.h"

namespace {

// Runs the quest and NPC-mission pages in the shell over the default data set and checks their
// widget trees by object name. The fixture finds quests that have a target table and looks up the
// target region afresh, since each go() builds a new page body. Build counts show whether a change
// rebuilt only one region or the whole page. Choices saved through AppPersist (the hunter count,
// the chosen weapon type) are checked on the next page that reads them. Each test depends on rows
// of the default set and fails at its ASSERT when the set lacks them.
class QuestPage : public WikiShellFixture {
 protected:
  // The ids of the first two quests with a target table.
  std::vector<std::int64_t> questsWithTables() const {
    // Each quest is added at most once, because the inner loop breaks at its first target with a
    // layout. The outer loop stops at two ids, so a data set with fewer such quests gives a
    // shorter vector.
    std::vector<std::int64_t> ids;
    for (const DataTDRow* quest : Cache::getTableRows("quests")) {
      for (const QuestTarget& target : QuestParams::targets(*quest)) {
        if (target.layout == nullptr) continue;
        ids.push_back(std::get<std::int64_t>(quest->id()));
        break;
      }
      if (ids.size() == 2) break;
    }
    return ids;
  }
  FlowWidget* targetRegion() const { return shownDetail()->body()->findChild<FlowWidget*>("targetRegion"); }
};

TEST_F(QuestPage, TheSliderRebuildsOnlyTheTargetPanelAndTheNextQuestKeepsTheCount) {
  startProgram();
  const std::vector<std::int64_t> quests = questsWithTables();
  ASSERT_EQ(quests.size(), 2u);
  go(detailUrl("quests", quests[0]));
  ASSERT_NE(shownDetail(), nullptr);
  auto& delegate = dynamic_cast<QuestDetailDelegate&>(shownDetail()->delegate());
  ASSERT_NE(targetRegion(), nullptr);
  EXPECT_NE(targetRegion()->findChild<QWidget*>("targetCard"), nullptr);
  // The count is set to 1 first, so moving the slider to 3 below is a real change and must trigger
  // a rebuild.
  const int firstBuilds = targetRegion()->buildCount();
  delegate.setHunterNumber(1);
  ASSERT_TRUE(processEventsUntil([&] { return targetRegion()->buildCount() > firstBuilds; }));

  // Both counts are taken here: the slider must rebuild the target region, while the page's own
  // build count stays the same.
  const int pageBuilds = shownDetail()->buildCount();
  const int regionBuilds = targetRegion()->buildCount();
  auto* slider = targetRegion()->findChild<QSlider*>("hunterNumber");
  ASSERT_NE(slider, nullptr);
  slider->setValue(3);
  ASSERT_TRUE(processEventsUntil([&] { return targetRegion()->buildCount() > regionBuilds; }));
  EXPECT_EQ(delegate.hunterNumber, 3);
  // The count is stored under this key, which is how the next quest page starts at 3.
  EXPECT_EQ(AppPersist::readInt("wiki_detail_monster_hr_number"), 3);
  EXPECT_EQ(shownDetail()->buildCount(), pageBuilds);

  go(detailUrl("quests", quests[1]));
  // The new page's target region may only appear after events are processed, so the test waits for
  // it before reading the slider.
  ASSERT_TRUE(processEventsUntil([&] { return targetRegion() != nullptr; }));
  auto* next = targetRegion()->findChild<QSlider*>("hunterNumber");
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->value(), 3);
}

// A prerequisite the data names but does not hold (a "missions" row with neither a quest nor an
// NPC mission behind it) is left out with its group: no caption over an empty section.
TEST_F(QuestPage, APrerequisiteTheDataDoesNotHoldShowsNoGroup) {
  startProgram();
  const auto captions = [&] {
    QStringList out;
    for (const auto* caption : shownDetail()->body()->findChildren<AutoSizeText*>("caption"))
      out << caption->text();
    return out;
  };
  const QString pre = QString::fromStdString(Local::tr("loc_qyrn_precondition", {.def = "前置条件"}));
  // Only quests whose premission_id is at least 1 and names a "missions" row without objectives
  // are kept. Missions with objectives are NPC missions, which are skipped. Of the rest, the
  // prerequisite counts as held if the quests table has the same id, and as missing otherwise.
  // Only the first quest of each kind is kept.
  std::int64_t held = 0, missing = 0;
  for (const DataTDRow* quest : Cache::getTableRows("quests")) {
    const TdValue* cell = quest->getField("premission_id");
    const auto* id = cell != nullptr ? std::get_if<std::int64_t>(cell) : nullptr;
    if (id == nullptr || *id < 1) continue;
    const DataTDRow* mission = Cache::getTableRowByIDSafely("missions", *id);
    const auto* objectives = mission != nullptr ? mission->related("activities_objectives") : nullptr;
    if (mission == nullptr || (objectives != nullptr && !objectives->empty())) continue;
    // The reference picks which of the two ids to fill, so one check serves both cases.
    std::int64_t& slot = Cache::getTableRowByIDSafely("quests", *id) != nullptr ? held : missing;
    if (slot == 0) slot = std::get<std::int64_t>(quest->id());
  }
  ASSERT_NE(missing, 0) << "the default set has a quest whose prerequisite names no quest";
  go(detailUrl("quests", missing));
  ASSERT_NE(shownDetail(), nullptr);
  // The caption list is printed on failure, so it is clear which groups were shown.
  EXPECT_FALSE(captions().contains(pre)) << captions().join(", ").toStdString();
  ASSERT_NE(held, 0) << "the default set has a quest whose prerequisite is a quest";
  go(detailUrl("quests", held));
  EXPECT_TRUE(captions().contains(pre)) << captions().join(", ").toStdString();
}

TEST_F(QuestPage, AnNpcMissionPageShowsItsStepsAndObjectives) {
  startProgram();
  const std::int64_t activity = firstId("activities");
  ASSERT_NE(activity, 0);
  go(detailUrl("activities", activity));
  ASSERT_NE(shownDetail(), nullptr);
  EXPECT_FALSE(shownDetail()->body()->findChildren<QWidget*>("stepCaption").isEmpty());
}

// A step with nothing to show (its objectives have no guide text and no mission comes before it)
// is left out rather than shown as an empty caption; the steps shown are numbered in order.
TEST_F(QuestPage, NoStepOfAnNpcMissionIsEmpty) {
  startProgram();
  const DataTDRow* activity = nullptr;
  std::size_t shown = 0;
  for (const DataTDRow* row : Cache::getTableRows("activities")) {
    // A step counts as empty when it has neither prerequisites nor objectives. The search wants a
    // mission whose first step is empty, so the test proves that at least one step is left out.
    const std::vector<MissionStep> steps = MissionWalk::walk(*row);
    const auto empty = [](const MissionStep& step) {
      return step.prerequisites.empty() && step.objectives.empty();
    };
    if (steps.empty() || !empty(steps.front())) continue;
    activity = row;
    // For example, steps [empty, A, B] give 2 captions, numbered 1 and 2. Numbering runs over the
    // steps shown, not over the positions in the walk.
    shown = static_cast<std::size_t>(std::count_if(steps.begin(), steps.end(), std::not_fn(empty)));
    break;
  }
  ASSERT_NE(activity, nullptr) << "the default set has an NPC mission whose first step shows nothing";
  go(detailUrl("activities", std::get<std::int64_t>(activity->id())));
  const QList<QWidget*> captions = shownDetail()->body()->findChildren<QWidget*>("stepCaption");
  ASSERT_EQ(static_cast<std::size_t>(captions.size()), shown);
  for (int i = 0; i < captions.size(); ++i) {
    auto* text = captions[i]->findChild<AutoSizeText*>();
    ASSERT_NE(text, nullptr);
    // The expected text is the localised "step N" string with N = i + 1, so the shown captions
    // must be numbered without gaps.
    EXPECT_EQ(text->text().toStdString(),
              Local::tr("loc_qyrn_step_N", {.args = FormatArgs{std::int64_t{i + 1}}, .def = "阶段%d"}));
  }
}

TEST_F(QuestPage, AWeaponTypeChosenOnAMissionPageShowsOnTheSkillPage) {
  startProgram();
  RelatedWeaponsGroup* weapons = nullptr;
  // NPC mission pages are opened one after another until one holds a related-weapons group.
  for (const DataTDRow* activity : Cache::getTableRows("activities")) {
    go(detailUrl("activities", std::get<std::int64_t>(activity->id())));
    weapons = shownDetail()->body()->findChild<RelatedWeaponsGroup*>();
    if (weapons != nullptr) break;
  }
  ASSERT_NE(weapons, nullptr) << "the default set has an NPC mission that unlocks weapons";
  // Adding 1 modulo the type count always gives a type other than the stored one, so the save
  // below is seen as a change. A stored last index wraps to 0.
  const int chosen =
      static_cast<int>((AppPersist::readInt("related_weapon_selected_type") + 1) % kWeaponTypeCount);
  const int builds = weapons->buildCount();
  weapons->select(chosen);
  ASSERT_TRUE(processEventsUntil([&] { return weapons->buildCount() > builds; }));
  EXPECT_EQ(AppPersist::readInt("related_weapon_selected_type"), chosen);

  std::int64_t skill = 0;
  for (const DataTDRow* row : Cache::getTableRows("skillcommondata")) {
    const TdValue* group = SkillRow::groupId(*row);
    // The first skill whose group id equals 3 is taken, which the assertion message calls a weapon
    // skill.
    if (group != nullptr && *group == TdValue(std::int64_t{3})) {
      skill = std::get<std::int64_t>(row->id());
      break;
    }
  }
  ASSERT_NE(skill, 0) << "the default set has a weapon skill";
  go(detailUrl("skillcommondata", skill));
  RelatedWeaponsGroup* shown = dynamic_cast<SkillDetailDelegate&>(shownDetail()->delegate()).relatedWeapons();
  ASSERT_NE(shown, nullptr);
  // On the skill page the chosen segment's fill must be the contrast colour, so the choice made on
  // the mission page carries over through the stored setting.
  EXPECT_EQ(static_cast<DecoratedBox*>(shown->selector()->segment(chosen))->decoration().fill,
            SharedColor::contrastColor);
}

// Labels 13 and 14 fall back on a default that names a skill by tag: without their keys'
// texts the label still reads as the skill's name and the limit word.
TEST_F(QuestPage, TheSkillLimitLabelDefaultsReadAsTheSkillNames) {
  startProgram();
  // Each case pairs a label index with the id of the skill its default text should name.
  const std::pair<int, std::int64_t> cases[] = {{13, 16777362}, {14, 16777407}};
  for (const auto& [k, skill] : cases) {
    SCOPED_TRACE(k);
    ASSERT_NE(Cache::getTableRowByIDSafely("skillcommondata", skill), nullptr);
    // The built widget has no parent, so unique_ptr owns it and deletes it at the end of each
    // case.
    std::unique_ptr<QWidget> label(
        SharedGame::buildPropertyRubyText(QString::fromUtf8(QuestParams::labelDefault(k))));
    auto* view = qobject_cast<HtmlTextView*>(label.get());
    ASSERT_NE(view, nullptr);
    const QString shown = view->plainText();
    const QString name = QString::fromStdString(Local::getSkillName(skill));
    ASSERT_FALSE(name.isEmpty());
    // The plain text must contain the skill's localised name and end with the limit word. It must
    // not contain "WIKI", so a tag the default could not resolve makes the test fail.
    EXPECT_TRUE(shown.contains(name)) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("累积上限"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("WIKI"))) << shown.toStdString();
  }
}

}  // namespace
