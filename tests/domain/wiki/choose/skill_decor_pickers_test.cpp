// The wanted-skill chooser (level pips, title ticks, keyword submission by name, pinyin, initials
// and zhuyin) and the decoration-limit chooser.
#include <algorithm>

#include "base/buildsim/records/simulator_preset.h"
#include "base/sdk/core/config_manager.h"
#include "base/sdk/data/data_set_inputs.h"
#include "chooser_env.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/skill_row.h"
#include "domain/gamedata/transcription.h"
#include "domain/wiki/choose/my_decor_choose_delegate.h"
#include "domain/wiki/choose/simulator_skill_choose_delegate.h"

namespace {

using Wanted = std::vector<std::pair<std::int64_t, std::int64_t>>;

// Each test starts with the wanted-skill chooser opened on the skill table.
class SkillAndDecorPickers : public ChooserTest {
 protected:
  void SetUp() override {
    ChooserTest::SetUp();
    // A skipped test has no environment, so the chooser is not made.
    if (IsSkipped()) return;
    skills = make<SimulatorSkillChooseDelegate>();
    open(*skills, "skillcommondata");
  }
  // The wanted skills in memory, in list order, as (skill id, level) pairs.
  Wanted wanted() const {
    Wanted out;
    for (const auto& c : preset().skill) out.emplace_back(c->skillId, c->level);
    return out;
  }
  Wanted storedWanted() const {
    Wanted out;
    const auto stored = storedPreset();
    // The stored "skill" array holds [id, level] pairs; at() throws if it is missing.
    for (const auto& pair : stored.at("skill")) out.emplace_back(pair.at(0), pair.at(1));
    return out;
  }
  // A skill with at least `levels` levels whose name no other skill shares.
  static const DataTDRow* skillWithLevels(std::int64_t levels) {
    std::map<std::string, int> names;
    const auto rows = Cache::getTableRows("skillcommondata");
    for (const DataTDRow* row : rows) ++names[Local::getSkillName(EntryRow(*row).id())];
    for (const DataTDRow* row : rows) {
      const std::int64_t id = EntryRow(*row).id();
      // A unique name keeps the name-based keyword checks from matching another skill, and a
      // pinyin that differs from the name keeps the transcription cases apart from the plain-name
      // case.
      if (SkillRow::levelActivateNum(*row) >= levels && names[Local::getSkillName(id)] == 1 &&
          toPinyin(Local::getSkillName(id)) != Local::getSkillName(id))
        return row;
    }
    // The tests assert on nullptr, so a data set without such a skill fails there.
    return nullptr;
  }
  std::shared_ptr<SimulatorSkillChooseDelegate> skills;
};

TEST_F(SkillAndDecorPickers, PipsReplaceTheConditionAndMoveItToTheEnd) {
  const DataTDRow* row = skillWithLevels(3);
  ASSERT_NE(row, nullptr);
  const std::int64_t id = EntryRow(*row).id();
  // Any skill other than `id`: the first row, or the second when the first is `id`.
  const std::int64_t other = EntryRow(*Cache::getTableRows("skillcommondata").at(0)).id() == id
                                 ? EntryRow(*Cache::getTableRows("skillcommondata").at(1)).id()
                                 : EntryRow(*Cache::getTableRows("skillcommondata").at(0)).id();
  skills->choose(id, true, 1);
  skills->choose(other, true, 1);
  // The stored level is the skill's show level for 3 pips, not the pip count.
  const std::int64_t third = SkillRow::getActivateSkillShowLevel(*row, 3);
  // Choosing id again replaces its condition and moves it behind other, so the list stays at two
  // entries.
  skills->choose(id, true, 3);
  ASSERT_EQ(wanted().size(), 2u);
  EXPECT_EQ(wanted().back(), std::make_pair(id, third));
  // The stored form orders by skill id.
  Wanted sorted = wanted();
  std::sort(sorted.begin(), sorted.end());
  // Memory keeps the order of the choices, while the stored form is sorted by skill id.
  EXPECT_EQ(storedWanted(), sorted);
  EXPECT_EQ(skills->isChosen(id), 1);
  // isChosen gives id's index, 1, and selection of that index returns the show level.
  EXPECT_EQ(skills->selection(1), third);
  // Zero pips keep the skill, excluded.
  skills->choose(id, true, 0);
  // The skill other keeps its level, and id stays last with level 0.
  EXPECT_EQ(wanted(), (Wanted{{other, wanted().front().second}, {id, 0}}));
  EXPECT_EQ(storedWanted().size(), 2u);
}

TEST_F(SkillAndDecorPickers, ATitleTickWantsTheTopLevelAndASecondRemovesIt) {
  const DataTDRow* row = skillWithLevels(2);
  ASSERT_NE(row, nullptr);
  const std::int64_t id = EntryRow(*row).id();
  // A tick without pips wants the skill at the show level of its highest pip count.
  skills->choose(id, true);
  ASSERT_EQ(storedWanted().size(), 1u);
  EXPECT_EQ(storedWanted()[0].second,
            SkillRow::getActivateSkillShowLevel(*row, SkillRow::levelActivateNum(*row)));
  skills->choose(id, false);
  EXPECT_TRUE(storedWanted().empty());
}

TEST_F(SkillAndDecorPickers, ClearDropsEveryWantedSkillShownOrNot) {
  const auto rows = Cache::getTableRows("skillcommondata");
  skills->choose(EntryRow(*rows.at(0)).id(), true);
  skills->choose(EntryRow(*rows.at(1)).id(), true, 1);
  skills->applyKeywordFilter(Local::getSkillName(EntryRow(*rows.at(0)).id()));
  // "clear" drops every wanted skill, including the one the keyword filter hides; "clean" below
  // does the same.
  skills->onSubmitKeywordFilter("clear");
  EXPECT_TRUE(wanted().empty());
  EXPECT_TRUE(storedWanted().empty());
  skills->choose(EntryRow(*rows.at(2)).id(), true);
  skills->onSubmitKeywordFilter("clean");
  EXPECT_TRUE(storedWanted().empty());
}

TEST_F(SkillAndDecorPickers, KeywordSubmission) {
  const DataTDRow* row = skillWithLevels(2);
  ASSERT_NE(row, nullptr);
  const std::int64_t id = EntryRow(*row).id();
  const std::string name = Local::getSkillName(id);
  const std::int64_t second = SkillRow::getActivateSkillShowLevel(*row, 2);

  // Digits only: nothing is filtered out, so nothing is chosen.
  skills->applyKeywordFilter("2");
  ASSERT_GT(skills->rows.size(), 1u);
  skills->onSubmitKeywordFilter("2");
  EXPECT_TRUE(wanted().empty());
  // A level beyond the skill's, and one that would overflow, choose nothing.
  skills->applyKeywordFilter(name + "99");
  skills->onSubmitKeywordFilter(name + "99");
  // Digits that overflow a 64-bit level, with or without a known name, choose nothing as well.
  skills->onSubmitKeywordFilter("skill99999999999");
  skills->onSubmitKeywordFilter(name + "99999999999999999999999");
  EXPECT_TRUE(wanted().empty());
  // No digits: nothing.
  skills->onSubmitKeywordFilter(name);
  EXPECT_TRUE(wanted().empty());

  const std::string pinyin = toPinyin(name);
  std::string initials = toPinyinInitials(name);
  // The initials are compared without spaces.
  std::erase(initials, ' ');
  const struct {
    std::string lang, text;
  } cases[] = {
      {"chs", name + "2"}, {"chs", pinyin + " 2"}, {"chs", initials + "2"}, {"cht", toZhuyin(name) + "2"}};
  // The data language is a global setting, so it is saved here and restored after the cases.
  const std::string before = ConfigManager::inputs.dataLang;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ConfigManager::inputs.dataLang = c.lang;
    // Clearing before each case makes each check see only that case's choice.
    preset().skill.clear();
    // The whole list is shown: the name (or its transcription) picks the skill.
    skills->applyKeywordFilter("");
    skills->onSubmitKeywordFilter(c.text);
    EXPECT_EQ(wanted(), (Wanted{{id, second}}));
  }
  ConfigManager::inputs.dataLang = "en";
  preset().skill.clear();
  // With English data, the pinyin no longer names the skill.
  skills->onSubmitKeywordFilter(pinyin + "2");
  EXPECT_TRUE(wanted().empty());
  ConfigManager::inputs.dataLang = before;

  // A keyword that leaves one skill shown chooses it whatever the name.
  skills->applyKeywordFilter(std::to_string(id));
  // The id keyword may match more than one row, so the check runs only when it leaves exactly one.
  if (skills->rows.size() == 1) {
    skills->onSubmitKeywordFilter("x1");
    EXPECT_EQ(wanted().size(), 1u);
  }
}

TEST_F(SkillAndDecorPickers, LimitsUntickedAndTickedAgainStartAtZero) {
  auto d = make<MyDecorChooseDelegate>();
  open(*d, "accessorydata");
  ASSERT_FALSE(d->rows.empty());
  const std::int64_t id = d->rows.front().id();
  Fired limits(ud().decorsChanged);
  // The count 3 is kept as the selection at the row's index.
  d->choose(id, true, 3);
  EXPECT_EQ(d->selection(d->isChosen(id)), 3);
  d->choose(id, false);
  EXPECT_EQ(d->isChosen(id), -1);
  // Ticking again without a count starts the limit at 0, not at the earlier 3.
  d->choose(id, true);
  flow.drain();
  EXPECT_EQ(ud().decors.size(), 1u);
  EXPECT_EQ(ud().decors[0].num, 0);
  // Each of the three chooses fires decorsChanged once.
  EXPECT_EQ(limits.count(), 3);
  EXPECT_EQ(userdata::decorDelayRequest().state, 1);
}

}  // namespace
