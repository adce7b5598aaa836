// A wanted skill's level through the routes a player takes in the running program: levels set by a
// click on a chooser card's pips, then two restarts through Settings › App language (to Korean,
// which also takes the newer data set the stand-in serves into use, and back to English). After
// each restart the search page's level lines and the chooser's show the levels the search asks for.
#include <QtCore/QCoreApplication>
#include <QtCore/QRegularExpression>

#include <map>

#include "app/views/register_views.h"
#include "base/sdk/core/config_manager.h"
#include "base/sdk/data/data_path_type.h"
#include "build_fixture.h"
#include "domain/gamedata/local.h"
#include "features/pages/build/options/build_option.h"
#include "features/pages/build/page_build_searcher.h"
#include "features/pages/drawer/language_sheet.h"
#include "features/pages/drawer/setting_item.h"
#include "features/wiki/lists/page/page_wiki_list.h"
#include "game_rows.h"
#include "support/pointer_input.h"
#include "ui/flow/flow_widget.h"
#include "ui/game/widgets/gear/skill_point_line.h"
#include "ui/kit/outlined_text.h"
#include "ui/shell/global_state.h"
#include "ui/shell/notify.h"
#include "ui/shell/root_host.h"

namespace {

namespace fs = std::filesystem;

class WantedLevelRoutes : public BuildFixture {
 protected:
  void SetUp() override {
    BuildFixture::SetUp();
    registerProgramViews();
    language = "en";
    // The newer set that tools/run.sh's stand-in serves.
    StandInProcess::Options options;
    options.dataFolder = (fs::path(OLLARO_BUILD_ROOT) / "standin-data" / "download").string();
    ASSERT_TRUE(fs::exists(fs::path(options.dataFolder) / "version")) << options.dataFolder;
    standIn = std::make_unique<StandInProcess>(options);
    ASSERT_TRUE(standIn->running()) << standIn->error();
  }
  void TearDown() override {
    BuildFixture::TearDown();
    standIn.reset();
  }

  static std::string skillName(std::int64_t id) { return Local::getSkillName(id); }
  static QString label(std::int64_t id, std::int64_t level) {
    return QString::fromStdString(skillName(id)) + " " + QString::number(level);
  }
  // The label beside each level line of a part of a page: (label, pips shown).
  static std::map<QString, int> shownLevels(QWidget* part, const char* labelName) {
    std::map<QString, int> out;
    if (!part) return out;
    for (SkillPointLine* line : part->findChildren<SkillPointLine*>()) {
      if (!line->isVisible()) continue;
      for (QWidget* cell = line->parentWidget(); cell && cell != part; cell = cell->parentWidget()) {
        if (auto* text = cell->findChild<OutlinedText*>(labelName)) {
          out[text->text()] = line->shownLevel();
          break;
        }
      }
    }
    return out;
  }
  // The search page's wanted-skills card, built.
  QWidget* skillsCard() {
    go("app://build/searcher");
    auto* page = shown<PageBuildSearcher>();
    if (!page) return nullptr;
    settle();
    auto* view = static_cast<FlowWidget*>(page->cardView(0));
    return view ? view->child() : nullptr;
  }
  // The skill chooser opened on a skill, as a tap on its label on the search page opens it; its
  // page once the card of the skill shows.
  PageWikiList* chooserOn(std::int64_t id) {
    Nav::navigate("app://sub/choose/simulator/skillcommondata?highlight=" + std::to_string(id));
    PageWikiList* page = nullptr;
    (void)QTest::qWaitFor([&] {
      PageNavigator* sub = stack("sub");
      QWidget* view =
          sub && sub->currentPage() && !sub->animating() ? sub->viewOf(*sub->currentPage()) : nullptr;
      page = view ? view->findChild<PageWikiList*>() : nullptr;
      if (!page && view) page = qobject_cast<PageWikiList*>(view);
      return page && cardLine(page, id) != nullptr;
    });
    settle();
    return page;
  }
  // The level line of the chooser card named after the skill (with or without a level).
  static SkillPointLine* cardLine(PageWikiList* page, std::int64_t id) {
    const QRegularExpression named("^" + QRegularExpression::escape(QString::fromStdString(skillName(id))) +
                                   "( \\d+)?$");
    for (OutlinedText* text : page->findChildren<OutlinedText*>("listName")) {
      if (!text->isVisible() || !named.match(text->text()).hasMatch()) continue;
      for (QWidget* card = text->parentWidget(); card && card != page; card = card->parentWidget()) {
        if (auto* line = card->findChild<SkillPointLine*>()) return line;
      }
    }
    return nullptr;
  }
  // A click on pip `pip` (from 1) of the line.
  static void clickPip(SkillPointLine* line, int pip) {
    sendTap(line, QPointF(2 + SkillPointLine::kPipStep * (pip - 1) + 12.5, line->height() / 2.0));
  }
  void closeChooser() {
    stack("sub")->pop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !stack("sub")->currentPage() && !stack("sub")->animating(); }));
    settle();
  }
  // Settings › App language › the language at `index`, and the restart it ends in.
  void changeAppLanguage(int index) {
    const int before = RootHost::current()->restarts();
    Nav::navigate(std::string("app://drawer/settings"));
    SettingItem* row = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          PageNavigator* drawer = stack("drawer");
          QWidget* page = drawer && drawer->currentPage() ? drawer->viewOf(*drawer->currentPage()) : nullptr;
          row = nullptr;
          if (page) {
            for (SettingItem* item : page->findChildren<SettingItem*>("appLanguageRow"))
              if (item->isVisible()) row = item;
          }
          return row != nullptr;
        },
        15000));
    settle();
    tap(row);
    settle();
    LanguageSheet* sheet = nullptr;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (sheet = root()->overlay()->findChild<LanguageSheet*>()) != nullptr; }));
    settle();
    tap(sheet->actions().at(static_cast<std::size_t>(index)));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return RootHost::current()->restarts() > before && !GlobalState::instance().loading.value; },
        60000));
    settle();
  }

  std::unique_ptr<StandInProcess> standIn;
};

TEST_F(WantedLevelRoutes, TwoLanguageRestartsAndANewerDataSetKeepTheWantedLevels) {
  startProgram({1280, 800}, standIn.get());
  // The newer set downloaded in the background, to be taken into use at the next start.
  ASSERT_TRUE(QTest::qWaitFor([] { return Notify::restartNeeded; }, 60000));
  // The skill of the first level row of the installed set, at its first pip, and another skill of
  // three levels or more at its third.
  const std::int64_t first = game_rows::column("skilldata", "rel_skill_id").front();
  std::int64_t third = 0;
  for (const std::int64_t id : game_rows::ids("skillcommondata")) {
    if (id != first && game_rows::skillLevels(id) >= 3) {
      third = id;
      break;
    }
  }
  ASSERT_NE(third, 0);
  const struct Wanted {
    std::int64_t id;
    int pips;
  } wanted[] = {{first, 1}, {third, 3}};
  std::map<std::int64_t, std::int64_t> levels;
  for (const Wanted& w : wanted) {
    PageWikiList* chooser = chooserOn(w.id);
    ASSERT_NE(chooser, nullptr) << w.id;
    clickPip(cardLine(chooser, w.id), w.pips);
    settle();
    ASSERT_TRUE(QTest::qWaitFor([&] {
      SkillPointLine* line = cardLine(chooser, w.id);
      return line && line->shownLevel() == w.pips;
    }));
    for (const auto& c : BuildOption::preset().skill)
      if (c->skillId == w.id) levels[w.id] = c->level;
    ASSERT_TRUE(levels.count(w.id)) << w.id;
    closeChooser();
  }

  const struct Restart {
    const char* name;
    int language;  // in the settings' interface list
  } restarts[] = {{"to Korean, onto the newer set", 4}, {"back to English", 1}};
  for (const Restart& r : restarts) {
    SCOPED_TRACE(r.name);
    changeAppLanguage(r.language);
    EXPECT_EQ(ConfigManager::dataSetInUse, DataPathType::STABLE);
    EXPECT_EQ(ConfigManager::dataVersion, 8);

    std::map<QString, int> expected;
    for (const Wanted& w : wanted) expected[label(w.id, levels[w.id])] = w.pips;
    EXPECT_EQ(shownLevels(skillsCard(), "skillLabel"), expected);
    for (const Wanted& w : wanted) {
      PageWikiList* chooser = chooserOn(w.id);
      ASSERT_NE(chooser, nullptr) << w.id;
      SkillPointLine* line = cardLine(chooser, w.id);
      ASSERT_NE(line, nullptr);
      EXPECT_EQ(line->shownLevel(), w.pips) << skillName(w.id);
      closeChooser();
    }
    // The search asks for the same levels.
    QWidget* card = skillsCard();
    ASSERT_NE(card, nullptr);
    QWidget* button = nullptr;
    for (QWidget* b : shown<PageBuildSearcher>()->findChildren<QWidget*>("searchButton"))
      if (b->isVisible()) button = b;
    ASSERT_NE(button, nullptr);
    const std::size_t searches = search->searches.size();
    tap(button);
    ASSERT_TRUE(QTest::qWaitFor([&] { return search->searches.size() > searches; }));
    std::map<std::int64_t, std::int64_t> asked;
    for (const auto& c : search->searches.back().conditions.skillConditions) asked[c->skillId] = c->level;
    EXPECT_EQ(asked, levels);
    search->set(BuildSimulatorState::Ended, -1);
    settle();
  }
}

}  // namespace
