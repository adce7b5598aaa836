// The search-option cards on the default set, in the program's shell: open flags and their
// store, resets, that every edit is saved, each kind's controls and the choosers they open, and
// the buttons' captions whole at every width.
#include <QtWidgets/QSlider>

#include "build_fixture.h"
#include "domain/buildsim/coordinator/build_branch_caches.h"
#include "domain/gamedata/local.h"
#include "domain/pages/build/skill_option_model.h"
#include "features/pages/build/options/build_option_decor_limit.h"
#include "features/pages/build/options/build_option_empty_slots.h"
#include "features/pages/build/options/build_option_exclude.h"
#include "features/pages/build/options/build_option_locked_gear.h"
#include "features/pages/build/options/build_option_max_results.h"
#include "features/pages/build/options/build_option_skills.h"
#include "features/pages/build/options/build_option_weapon.h"
#include "features/pages/build/options/build_option_widget.h"
#include "features/pages/build/page_build_searcher.h"
#include "game_rows.h"
#include "support/whole_names.h"
#include "ui/flow/flow_widget.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/controls_push_button.h"
#include "ui/kit/controls_radio_group.h"
#include "ui/kit/outlined_text.h"

namespace {

enum Card { kSkills, kWeapon, kLocks, kArmorOut, kTalismanOut, kWeaponOut, kDecor, kSlots, kRank, kMax };

const char* const kExpandKeys[] = {"build_option_skills",           "build_option_weapons",
                                   "build_option_lock_gears",       "build_option_armors_exclude",
                                   "build_option_talisman_exclude", "build_option_weapon_exclude",
                                   "build_option_decor_limit",      "build_option_empty_slots",
                                   "build_option_hunter_rank",      "build_option_max_results"};

class SearchOptionCards : public BuildFixture {
 protected:
  void open() {
    startProgram();
    go("app://build/searcher");
    page = shown<PageBuildSearcher>();
    ASSERT_NE(page, nullptr);
  }
  template <class T = BuildOption>
  T& option(Card c) {
    return dynamic_cast<T&>(*page->options()[c]);
  }
  BuildOptionWidget* card(Card c) {
    settle();
    auto* view = static_cast<FlowWidget*>(page->cardView(c));
    return dynamic_cast<BuildOptionWidget*>(view->child());
  }
  void expand(Card c) {
    if (!option(c).expanded()) option(c).onExpanded(true);
    settle();
  }
  // The names shown by the gear lines of a card, in order.
  std::vector<QString> gearNames(Card c) {
    std::vector<QString> names;
    for (auto* select : card(c)->findChildren<QWidget*>("gearSelect")) {
      auto* name = select->findChild<OutlinedText*>("gearName");
      names.push_back(name ? name->text() : QString());
    }
    return names;
  }
  std::vector<QString> texts(Card c) {
    std::vector<QString> out;
    for (auto* t : card(c)->findChildren<AutoSizeText*>()) out.push_back(t->text());
    return out;
  }
  bool showsText(Card c, const QString& text) {
    const auto all = texts(c);
    return std::find(all.begin(), all.end(), text) != all.end();
  }
  SimulatorPreset& preset() { return BuildOption::preset(); }

  PageBuildSearcher* page = nullptr;
};

TEST_F(SearchOptionCards, OpenFlagsAreStoredAndResetsRefreshEverything) {
  open();
  // First start: the wanted skills alone.
  for (int c = kSkills; c <= kMax; ++c) EXPECT_EQ(option(Card(c)).expanded(), c == kSkills) << kExpandKeys[c];
  // A stored 0 or 2 reads closed; 1 open.
  for (const std::int64_t stored : {0, 2, 1}) {
    AppPersist::write("build_option_weapons", stored);
    BuildOptionWeapon fresh;
    fresh.init();
    EXPECT_EQ(fresh.expanded(), stored == 1);
  }
  // Opening and closing go to the store and survive a restart of the page.
  option(kDecor).onExpanded(true);
  option(kSkills).onExpanded(false);
  settle();
  EXPECT_TRUE(card(kDecor)->expanded());
  ASSERT_TRUE(persist::sp->flush(std::chrono::seconds(10)));
  JsonPreferencesStore reread(prefsFile);
  EXPECT_EQ(std::get<std::int64_t>(*reread.value("build_option_decor_limit")), 1);
  EXPECT_EQ(std::get<std::int64_t>(*reread.value("build_option_skills")), 0);
  stack("build")->pop();
  go("app://build/searcher");
  page = shown<PageBuildSearcher>();
  EXPECT_TRUE(option(kDecor).expanded());
  EXPECT_FALSE(option(kSkills).expanded());

  // The reset link of a closed card resets it without opening it, saves, and every card is built
  // again against the conditions (a replaced list shows at once).
  preset().max = 700;
  preset().hr = SharedList<std::int64_t>{2};
  preset().applyChanges();
  const int rankBuilds = static_cast<FlowWidget*>(page->cardView(kRank))->buildCount();
  ASSERT_FALSE(option(kMax).expanded());
  tap(card(kMax)->resetLink());
  settle();
  EXPECT_FALSE(option(kMax).expanded());
  EXPECT_EQ(storedPreset().max, 100);
  EXPECT_GT(static_cast<FlowWidget*>(page->cardView(kRank))->buildCount(), rankBuilds);
  // A tap on the header elsewhere opens it.
  tap(card(kMax)->header());
  settle();
  EXPECT_TRUE(option(kMax).expanded());
}

TEST_F(SearchOptionCards, WantedSkillsOrderLabelsAndLevelLines) {
  open();
  // Two skills of one group, the higher id added first, and one of a higher group.
  std::vector<std::int64_t> group0;
  std::int64_t higherGroup = 0;
  for (const std::int64_t id : game_rows::ids("skillcommondata")) {
    if (game_rows::skillLevels(id) < 3) continue;
    const std::int64_t g = game_rows::skillGroup(id);
    if (g == 0 && group0.size() < 2) group0.push_back(id);
    if (g == 3 && higherGroup == 0) higherGroup = id;
  }
  ASSERT_EQ(group0.size(), 2u);
  ASSERT_NE(higherGroup, 0);
  const std::int64_t low = std::min(group0[0], group0[1]), high = std::max(group0[0], group0[1]);

  // With none: the tip line asking for one.
  EXPECT_NE(card(kSkills)->findChild<QWidget*>("skillsTip"), nullptr);
  preset().skill = {std::make_shared<SkillCondition>(high, 1), std::make_shared<SkillCondition>(low, 2),
                    std::make_shared<SkillCondition>(higherGroup, 1), std::make_shared<SkillCondition>(0, 1)};
  option(kSkills).refresher().rebuild();
  EXPECT_EQ(card(kSkills)->findChild<QWidget*>("skillsTip"), nullptr);
  std::vector<QString> labels;
  for (auto* label : card(kSkills)->findChildren<OutlinedText*>("skillLabel"))
    labels.push_back(label->text());
  const auto name = [](std::int64_t id, int level) {
    return QString::fromStdString(Local::getSkillName(id)) + " " + QString::number(level);
  };
  // Group 3 first, then the group-0 skills by id; the condition of skill 0 is an empty cell.
  EXPECT_EQ(labels, (std::vector<QString>{name(higherGroup, 1), name(low, 2), name(high, 1)}));

  // Setting the level line of `low` to 0 pips keeps the skill at level 0: grey name alone, the
  // cover over the line, and the exclusion warning in the bubble.
  auto& skills = option<BuildOptionSkills>(kSkills);
  skills.setPips(low, 0);
  settle();
  // Saved: the stored pairs hold [low, 0].
  const nlohmann::ordered_json stored = storedPreset().toJson()["skill"];
  EXPECT_NE(std::find(stored.begin(), stored.end(), nlohmann::ordered_json::array({low, 0})), stored.end());
  const auto levelOf = [&](std::int64_t id) {
    for (const auto& c : preset().skill)
      if (c->skillId == id) return c->level;
    return std::int64_t{-1};
  };
  EXPECT_EQ(levelOf(low), 0);
  EXPECT_EQ(preset().skill.back()->skillId, low);  // moved to the end by the chooser's rule
  OutlinedText* excluded = nullptr;
  for (auto* label : card(kSkills)->findChildren<OutlinedText*>("skillLabel"))
    if (label->text() == QString::fromStdString(Local::getSkillName(low))) excluded = label;
  ASSERT_NE(excluded, nullptr);
  EXPECT_EQ(excluded->fillColor().rgba(), 0xCCBFBFBFu);
  EXPECT_EQ(card(kSkills)->findChildren<QWidget*>("excludedCover").size(), 1);
  EXPECT_TRUE(BuildOptionSkills::bubbleHtml(low, -1).contains("将排除此技能"));
  EXPECT_TRUE(BuildOptionSkills::bubbleHtml(low, 0).contains("Lv.1"));

  // The label colours.
  using skill_option::Label;
  EXPECT_EQ(skill_option::labelFor(0, 5, 5), Label::excluded);
  EXPECT_EQ(skill_option::labelFor(6, 5, 5), Label::over);
  EXPECT_EQ(skill_option::labelFor(5, 5, 5), Label::highest);
  EXPECT_EQ(skill_option::labelFor(3, 5, 5), Label::normal);

  // The icon removes the skill at once; the name opens the chooser on it.
  skills.removeSkill(high);
  settle();
  EXPECT_EQ(levelOf(high), -1);
  EXPECT_EQ(levelOf(-1), -1);
  tap(card(kSkills)->findChildren<QWidget*>("skillLabel").front()->parentWidget());
  settle();
  EXPECT_EQ(currentUrl("sub"),
            "app://sub/choose/simulator/skillcommondata?highlight=" + std::to_string(higherGroup));
}

TEST_F(SearchOptionCards, WeaponModesTypesAndTemplates) {
  open();
  expand(kWeapon);
  auto& weapon = option<BuildOptionWeapon>(kWeapon);
  // Default: no weapon, the long-sword placeholder; its name opens the long-sword list.
  EXPECT_EQ(gearNames(kWeapon), std::vector<QString>{"[空位]"});
  tap(card(kWeapon)->findChild<QWidget*>("gearSelect"));
  settle();
  EXPECT_EQ(currentUrl("sub"), "app://sub/choose/simulator-lock/weapons/longsword");

  // A bow chosen while the type says long sword: its name opens the bow list on it.
  ASSERT_FALSE(game_rows::ids("bow").empty());
  const std::int64_t bow = game_rows::ids("bow").front();
  *preset().weapon = {0, bow, 0};
  weapon.refresher().rebuild();
  EXPECT_EQ(gearNames(kWeapon), std::vector<QString>{QString::fromStdString(Local::getWeaponName(bow, 13))});
  tap(card(kWeapon)->findChild<QWidget*>("gearSelect"));
  settle();
  EXPECT_EQ(currentUrl("sub"),
            "app://sub/choose/simulator-lock/weapons/bow?highlight=" + std::to_string(bow));

  // A type tap sets the type; a tap on the selected "自选武器" starts over: no weapon, long sword.
  auto* types = card(kWeapon)->findChild<SharedRadioGroup*>("weaponTypes");
  types->tap(4);
  settle();
  EXPECT_EQ(*storedPreset().weapon, (std::vector<std::int64_t>{0, bow, 4}));
  card(kWeapon)->findChild<SharedRadioGroup*>("weaponModes")->tap(0);
  settle();
  EXPECT_EQ(*storedPreset().weapon, (std::vector<std::int64_t>{0, 0, 0}));

  // Template mode: [1, 0, 0], a long-sword template without slots.
  card(kWeapon)->findChild<SharedRadioGroup*>("weaponModes")->tap(1);
  settle();
  EXPECT_EQ(*storedPreset().weapon, (std::vector<std::int64_t>{1, 0, 0}));
  EXPECT_TRUE(gearNames(kWeapon).front().contains("武器通用模板") ||
              gearNames(kWeapon).front().contains("template"));
  // The template dialog: picking (3, 2, 1) stores its index 14; closing it stores 0.
  tap(card(kWeapon)->findChild<QWidget*>("gearSelect"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return selectionDialog() != nullptr; }));
  ASSERT_EQ(selectionDialog()->rows().size(), 20u);
  EXPECT_EQ(BuildOptionWeapon::unpackSlots((*BuildBranchCaches::cachedWeaponSlotCombos)[14]),
            (std::array<int, 3>{3, 2, 1}));
  tap(selectionDialog()->rows()[14]);
  ASSERT_TRUE(QTest::qWaitFor([&] { return selectionDialog() == nullptr; }));
  settle();
  EXPECT_EQ(*storedPreset().weapon, (std::vector<std::int64_t>{1, 0, 14}));
  tap(card(kWeapon)->findChild<QWidget*>("gearSelect"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return selectionDialog() != nullptr; }));
  tap(selectionDialog()->closeMark());
  ASSERT_TRUE(QTest::qWaitFor([&] { return selectionDialog() == nullptr; }));
  settle();
  EXPECT_EQ(*storedPreset().weapon, (std::vector<std::int64_t>{1, 0, 0}));
  // The template line's tick removes nothing.
  tap(card(kWeapon)->findChild<QWidget*>("gearRemove"));
  settle();
  EXPECT_EQ(*storedPreset().weapon, (std::vector<std::int64_t>{1, 0, 0}));
}

TEST_F(SearchOptionCards, LocksAndExclusions) {
  open();
  expand(kLocks);
  expand(kWeaponOut);
  expand(kArmorOut);
  // Six empty lines; the body line of part 1 opens the lock list on part 1.
  EXPECT_EQ(gearNames(kLocks), std::vector<QString>(6, "[空位]"));
  tap(card(kLocks)->findChildren<QWidget*>("gearSelect")[1]);
  settle();
  EXPECT_EQ(currentUrl("sub"), "app://sub/choose/simulator-lock/armordata?part=1");
  stack("sub")->pop();
  settle();

  // A locked talisman of the user's own (−7) opens the user's list with 7 marked; its tick clears it.
  preset().lockGear[5] = -7;
  option(kLocks).refresher().rebuild();
  tap(card(kLocks)->findChildren<QWidget*>("gearSelect")[5]);
  settle();
  EXPECT_EQ(currentUrl("sub"), "app://sub/choose/simulator-lock/amuletdata?highlight=7&custom=1");
  stack("sub")->pop();
  settle();
  tap(card(kLocks)->findChildren<QWidget*>("gearRemove")[5]);
  settle();
  EXPECT_EQ(storedPreset().lockGear.at(5), 0);

  // Sixteen excluded weapons: fifteen lines and the note with 16; removing one leaves fifteen, no note.
  std::vector<std::int64_t> weapons = game_rows::ids("longsword");
  ASSERT_GE(weapons.size(), 16u);
  weapons.resize(16);
  *preset().excludeWeapon = weapons;
  option(kWeaponOut).refresher().rebuild();
  const QString note = "※ 数量过多，只显示前15件排除的装备。一共排除16件装备。";
  EXPECT_EQ(gearNames(kWeaponOut).size(), 15u);
  EXPECT_TRUE(showsText(kWeaponOut, note));
  tap(card(kWeaponOut)->findChildren<QWidget*>("gearRemove")[0]);
  settle();
  EXPECT_EQ(gearNames(kWeaponOut).size(), 15u);
  EXPECT_FALSE(showsText(kWeaponOut, note) ||
               showsText(kWeaponOut, "※ 数量过多，只显示前15件排除的装备。一共排除15件装备。"));
  EXPECT_EQ(storedPreset().excludeWeapon.size(), 15u);

  // A stale armour id and one of the user's own: empty lines that still remove.
  *preset().excludeArmor = {999999999, -3};
  option(kArmorOut).refresher().rebuild();
  EXPECT_EQ(gearNames(kArmorOut), (std::vector<QString>{"", ""}));
  tap(card(kArmorOut)->findChildren<QWidget*>("gearRemove")[0]);
  settle();
  EXPECT_EQ(*storedPreset().excludeArmor, std::vector<std::int64_t>{-3});
  tap(card(kArmorOut)->findChild<QWidget*>("gearSelect"));
  settle();
  EXPECT_EQ(currentUrl("sub"), "app://sub/choose/simulator-exclude/armordata?highlight=3&custom=1");
}

TEST_F(SearchOptionCards, DecorationsSlotsRanksAndLimit) {
  open();
  for (const Card c : {kDecor, kSlots, kRank, kMax}) expand(c);
  auto& decor = option<BuildOptionDecorLimit>(kDecor);
  // Which rows show for [use, limit, default].
  struct Rows {
    std::vector<std::int64_t> decor;
    bool limitRow, defaultRow;
    const char* limitTag;
    const char* defaultTag;
  };
  for (const Rows& r : {Rows{{0, 1, 0}, true, false, "不限制数量", nullptr},
                        Rows{{0, 0, 0}, true, true, "使用我的装饰品", "默认为无限个"},
                        Rows{{0, 0, 1}, true, true, "使用我的装饰品", "默认为0个"},
                        Rows{{1, 0, 1}, false, false, nullptr, nullptr}}) {
    *preset().decor = r.decor;
    decor.refresher().rebuild();
    EXPECT_EQ(showsText(kDecor, "我的装饰品默认数量"), r.defaultRow);
    if (r.limitTag) {
      EXPECT_TRUE(showsText(kDecor, r.limitTag));
    }
    if (r.defaultTag) {
      EXPECT_TRUE(showsText(kDecor, r.defaultTag));
    }
    const std::vector<QString> shown = texts(kDecor);
    // The title, and the row's label when the row shows.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), QString("装饰品数量限制")) > 1, r.limitRow);
  }
  // Unticking keeps the other elements; a dialog closed without a choice stores 0.
  decor.toggleUseDecors();
  EXPECT_EQ(*storedPreset().decor, (std::vector<std::int64_t>{0, 0, 1}));
  decor.onChosen(2, -1);
  EXPECT_EQ(*storedPreset().decor, (std::vector<std::int64_t>{0, 0, 0}));
  decor.onChosen(1, 1);
  EXPECT_EQ(*storedPreset().decor, (std::vector<std::int64_t>{0, 1, 0}));

  // Slots: 0–9 on the left, 0–3 on the right, whole steps; the count follows.
  auto& slots = option<BuildOptionEmptySlots>(kSlots);
  settle();
  for (int cell = 0; cell < 8; ++cell) {
    QSlider* slider = slots.slider(cell);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), cell < 4 ? 9 : 3);
    EXPECT_EQ(slider->singleStep(), 1);
  }
  slots.slider(1)->setValue(9);
  slots.slider(4)->setValue(3);
  EXPECT_EQ(*storedPreset().emptyslot, (std::vector<std::int64_t>{0, 9, 0, 0, 3, 0, 0, 0}));

  // Ranks: tiers 0 and 1 off leaves [2]; tier 2 stays on; tier 0 again gives [2, 0].
  const auto ranks = [&] { return card(kRank)->findChild<SharedRadioGroup*>("hunterRanks"); };
  ranks()->tap(0);
  ranks()->tap(1);
  EXPECT_EQ(*storedPreset().hr, std::vector<std::int64_t>{2});
  ranks()->tap(2);
  EXPECT_EQ(*storedPreset().hr, std::vector<std::int64_t>{2});
  ranks()->tap(0);
  EXPECT_EQ(*storedPreset().hr, (std::vector<std::int64_t>{2, 0}));

  // Results: 100 to 2000 in steps of 100; the reset puts 100 back and the slider at its start.
  auto& max = option<BuildOptionMaxResults>(kMax);
  settle();
  EXPECT_EQ(max.slider()->minimum(), 1);
  EXPECT_EQ(max.slider()->maximum(), 20);
  max.slider()->setValue(20);
  EXPECT_EQ(storedPreset().max, 2000);
  max.slider()->setValue(7);
  EXPECT_EQ(storedPreset().max, 700);
  tap(card(kMax)->resetLink());
  settle();
  EXPECT_EQ(storedPreset().max, 100);
  EXPECT_EQ(max.slider()->value(), 1);
}

// The English captions are the longest: the decoration limits' button ("Set how many decorations
// you own") does not fit one line of a button even at the least size, so it wraps to a second line
// at the full size and its button grows to hold both lines. Every caption of the page's buttons
// (every card open) shows whole inside its button, at a common, a wide and a narrow window.
TEST_F(SearchOptionCards, EveryButtonCaptionShowsWholeInEnglish) {
  language = "en";
  open();
  for (int c = kSkills; c <= kMax; ++c) expand(static_cast<Card>(c));
  for (const QSize size : {QSize(1280, 800), QSize(1920, 1080), QSize(700, 800)}) {
    SCOPED_TRACE(size.width());
    window->resize(size);
    settle();
    int captions = 0;
    for (auto* caption : page->findChildren<AutoSizeText*>("buttonCaption")) {
      if (!caption->isVisible()) continue;
      QWidget* button = caption->parentWidget();
      while (button && !qobject_cast<MainStylePushButton*>(button)) button = button->parentWidget();
      ASSERT_NE(button, nullptr) << caption->text().toStdString();
      EXPECT_TRUE(whole_names::viewShowsWhole(caption, button));
      ++captions;
    }
    EXPECT_GE(captions, 4) << "the tool buttons and the cards' buttons";
    auto* limits = card(kDecor)->findChild<QWidget*>("decorLimitsButton");
    ASSERT_NE(limits, nullptr);
    auto* caption = limits->findChild<AutoSizeText*>("buttonCaption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), "Set how many decorations you own");
    EXPECT_EQ(caption->shownBlock(caption->size(), false).lineCount, 2);
    // At the size of a one-line caption's start, not shrunk.
    EXPECT_EQ(caption->fittedPixelSize(), caption->startPixelSize());
    EXPECT_TRUE(whole_names::liesWithin(QRectF(limits->mapTo(card(kDecor), QPoint(0, 0)), limits->size()),
                                        QRectF(card(kDecor)->rect())));
  }
}

}  // namespace
