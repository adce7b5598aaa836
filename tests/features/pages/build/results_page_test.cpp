// The results page over a recording coordinator on the default set: its comments, its first
// button per state, sorting, a fresh state per visit, cards built for the lines in view only and
// kept on their results; the result card: the pin, folding, exclusions, locks, the addresses of
// save and of template decorations, its figures drawn whole at three window widths and its
// free-slot icons; and the result filter's tile names and the cards' skill and decoration names
// whole at three window widths.
#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtWidgets/QScrollBar>

#include <set>

#include "build_fixture.h"
#include "domain/buildsim/summaries/gear_build_summary.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/user_build.h"
#include "features/pages/build/options/build_option.h"
#include "features/pages/build/results/page_build_results.h"
#include "features/pages/build/results/result_card.h"
#include "features/pages/build/results/result_card_view.h"
#include "features/pages/build/results/stat_cell_picture.h"
#include "game_rows.h"
#include "result_card_probe.h"
#include "support/pointer_input.h"
#include "support/whole_names.h"
#include "ui/game/widgets/results/shared_dialog_build_result_filter.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/controls_push_button.h"
#include "ui/kit/dynamic_grid.h"
#include "ui/kit/outlined_text.h"

namespace {

class ResultsPageTest : public BuildFixture {
 protected:
  void open(QSize size = {1280, 800}) {
    if (!started) startProgram(size);
    started = true;
    go("app://build/searchresults");
    page = shown<PageBuildResults>();
    ASSERT_NE(page, nullptr);
  }
  QString text(const char* name) {
    settle();
    auto* view = page->findChild<AutoSizeText*>(name);
    return view ? view->text() : QString();
  }
  QString firstCaption() {
    settle();
    QWidget* first = page->firstButton();
    auto* caption = first ? first->findChild<AutoSizeText*>() : nullptr;
    return caption ? caption->text() : QString();
  }
  // Results as a search finds them, each one's defence its index, all passing the filter.
  static GearBuildSummaryList results(int count, int from = 0) {
    GearBuildSummaryList list;
    for (int i = 0; i < count; ++i) {
      auto s = std::make_shared<GearBuildSummary>(GearBuild{});
      s->summary();
      s->defence = from + i;
      list.push_back(s);
    }
    return list;
  }
  static void arrive(const GearBuildSummaryList& batch) {
    CacheSimulator& sim = CacheSimulator::instance();
    sim.searchResults().insert(sim.searchResults().end(), batch.begin(), batch.end());
    sim.applySkillFilterOnResults(batch);
    sim.simUpdate().rebuild();
  }
  int builtCards() const {
    return static_cast<int>(page->grid()->findChildren<QWidget*>("resultCard").size());
  }

  bool started = false;
  PageBuildResults* page = nullptr;
};

using ResultsPage = ResultsPageTest;

TEST_F(ResultsPage, CommentsAndTheFirstButtonFollowTheSearch) {
  open();
  BuildOption::preset().max = 3;
  search->elapsed = 61000;
  search->set(BuildSimulatorState::Working, -1);
  arrive(results(2));
  EXPECT_EQ(text("searchComment"), "搜索中..找到结果: 2 个, 搜索时间: 00:01:01 秒");
  EXPECT_EQ(firstCaption(), "停止搜索");
  EXPECT_TRUE(text("filterComment").isEmpty());

  // A stop by the user with fewer than the limit, then the limit reached.
  search->set(BuildSimulatorState::Ended, -1);
  EXPECT_EQ(text("searchComment"), "搜索结束。找到结果: 2 个, 搜索时间: 00:01:01 秒");
  EXPECT_EQ(firstCaption(), "搜索配装");
  arrive(results(1, 2));
  EXPECT_EQ(text("searchComment"), "搜索因达到设置上限数目停止。找到结果: 3 个, 搜索时间: 00:01:01 秒");

  // One filter entry: the filtered count.
  CacheSimulator& sim = CacheSimulator::instance();
  sim.filterSkills.insert_or_assign(-1, 1);
  sim.applySkillFilter();
  EXPECT_EQ(text("filterComment"), "技能过滤后结果: 0 个");

  struct Row {
    BuildSimulatorState state;
    const char* caption;
  };
  for (const Row& r :
       {Row{BuildSimulatorState::Idle, "停止搜索"}, Row{BuildSimulatorState::Preparing, "停止中…"}}) {
    search->set(r.state, -1);
    EXPECT_EQ(firstCaption(), r.caption);
  }
  // Idle's red stop restarts the workers; nothing while preparing.
  const int before = search->resets;
  page->stop();
  EXPECT_EQ(search->resets, before);
  search->set(BuildSimulatorState::Idle, -1);
  page->stop();
  EXPECT_EQ(search->resets, before + 1);

  // Search again starts from an empty store and stays on the page.
  search->set(BuildSimulatorState::Ended, -1);
  page->searchAgain();
  ASSERT_EQ(search->searches.size(), 1u);
  EXPECT_TRUE(sim.searchResults().empty());
  EXPECT_TRUE(sim.filterSkills.empty());
  EXPECT_EQ(currentUrl("build"), "app://build/searchresults");
}

TEST_F(ResultsPage, TheSearchTimeIsRedrawnOnItsWholeSeconds) {
  open();
  search->elapsed = 61999;  // the next whole second is 1 ms away
  search->set(BuildSimulatorState::Working, -1);
  EXPECT_EQ(text("searchComment"), "搜索中..找到结果: 0 个, 搜索时间: 00:01:01 秒");
  search->elapsed = 62000;
  EXPECT_TRUE(QTest::qWaitFor([&] {
    auto* view = page->findChild<AutoSizeText*>("searchComment");
    return view && view->text() == "搜索中..找到结果: 0 个, 搜索时间: 00:01:02 秒";
  }));
  search->set(BuildSimulatorState::Ended, -1);
}

TEST_F(ResultsPage, SortingHoldsUntilNewResultsAndEachVisitStartsAfresh) {
  open();
  arrive(results(4));
  page->sorter()->comparators[0]->checked = true;  // defence, descending
  page->applySorter(page->sorter());
  settle();
  std::vector<std::int64_t> order;
  for (const auto& r : page->shownResults()) order.push_back(r->defence);
  EXPECT_EQ(order, (std::vector<std::int64_t>{3, 2, 1, 0}));
  // A later batch is appended unsorted.
  arrive(results(1, 9));
  settle();
  EXPECT_EQ(page->shownResults().back()->defence, 9);

  // A second visit: no pin, nothing ticked.
  page->togglePin(page->shownResults().front());
  stack("build")->pop();
  settle();
  open();
  EXPECT_FALSE(page->syncWeapon());
  for (const auto& c : page->sorter()->comparators) EXPECT_FALSE(c->checked);
}

TEST_F(ResultsPage, AFilterKeepsTheChosenSort) {
  open();
  // Found in this order; every other one has skill 7 at level 1.
  const std::vector<std::int64_t> found = {5, 9, 1, 7, 3, 8};
  GearBuildSummaryList batch;
  for (std::size_t i = 0; i < found.size(); ++i) {
    auto s = std::make_shared<GearBuildSummary>(GearBuild{});
    s->summary();
    s->defence = found[i];
    if (found[i] != 9 && found[i] != 3) s->skills[7] = 1;
    batch.push_back(s);
  }
  arrive(batch);
  page->sorter()->comparators[0]->checked = true;  // defence, descending
  page->applySorter(page->sorter());
  settle();
  const auto shownOrder = [&] {
    std::vector<std::int64_t> order;
    for (const auto& r : page->shownResults()) order.push_back(r->defence);
    return order;
  };
  ASSERT_EQ(shownOrder(), (std::vector<std::int64_t>{9, 8, 7, 5, 3, 1}));

  // What the filter dialog's tiles and reset do: the list is filtered again from the search's
  // order, and the page lays its order over it.
  CacheSimulator& sim = CacheSimulator::instance();
  const struct {
    const char* step;
    std::map<std::int64_t, std::int64_t> filter;
    std::vector<std::int64_t> shown;
  } steps[] = {
      {"filtered by the skill", {{7, 1}}, {8, 7, 5, 1}},
      {"a level nobody has", {{7, 2}}, {}},
      {"reset", {}, {9, 8, 7, 5, 3, 1}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.step);
    sim.filterSkills.clear();
    for (const auto& [key, level] : step.filter) sim.filterSkills[key] = level;
    sim.applySkillFilter();
    settle();
    EXPECT_EQ(shownOrder(), step.shown);
  }
  // Ascending, then a filter: still ascending.
  page->sorter()->ascending = true;
  page->applySorter(page->sorter());
  sim.filterSkills[7] = 1;
  sim.applySkillFilter();
  settle();
  EXPECT_EQ(shownOrder(), (std::vector<std::int64_t>{1, 5, 7, 8}));
  sim.filterSkills.clear();
  sim.applySkillFilter();
}

TEST_F(ResultsPage, BuildsCardsInViewOnlyAndKeepsThemOnTheirResults) {
  open();
  arrive(results(2000));
  settle();
  EXPECT_EQ(page->shownResults().size(), 2000u);
  const int built = builtCards();
  EXPECT_GT(built, 0);
  EXPECT_LT(built, 40);

  // The store's lists are rebuilt (a new search): the page's copy still holds every result its
  // cards were built from until its next rebuild.
  const std::weak_ptr<GearBuildSummary> first = page->shownResults().front();
  CacheSimulator& sim = CacheSimulator::instance();
  sim.searchResults().clear();
  sim.filterResults.clear();
  EXPECT_FALSE(first.expired());
  page->refreshCards();
  settle();
  sim.simUpdate().rebuild();
  settle();
  EXPECT_TRUE(page->shownResults().empty());
  EXPECT_EQ(builtCards(), 0);
}

TEST_F(ResultsPage, ANewBatchKeepsTheCardsInView) {
  open();
  arrive(results(6));
  settle();
  std::vector<QPointer<QWidget>> before;
  for (QWidget* card : page->grid()->findChildren<QWidget*>("resultCard")) before.emplace_back(card);
  ASSERT_EQ(before.size(), 6u);
  arrive(results(3, 6));
  settle();
  EXPECT_EQ(page->grid()->gridCells().itemCount(), 9);
  // The full first line stays built; a partly filled last line may be built again with its new
  // cards.
  int kept = 0;
  for (const QPointer<QWidget>& card : before) kept += card ? 1 : 0;
  EXPECT_GE(kept, page->grid()->columns());

  // A sort is no batch: every card is built again.
  page->sorter()->comparators[0]->checked = true;
  page->applySorter(page->sorter());
  settle();
  for (const QPointer<QWidget>& card : before) EXPECT_TRUE(card.isNull());
}

// Counts the cards the grid builds: each is parented to its viewport.
class ChildCounter : public QObject {
 public:
  int added = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::ChildAdded) ++added;
    return false;
  }
};

TEST_F(ResultsPage, ABatchBelowTheViewBuildsNothingAndKeepsTheRows) {
  open();
  arrive(results(40));
  settle();
  QPointer<AutoSizeText> comment = page->findChild<AutoSizeText*>("searchComment");
  QPointer<QWidget> first = page->firstButton();
  ASSERT_TRUE(comment && first);
  ChildCounter counter;
  page->grid()->viewport()->installEventFilter(&counter);
  arrive(results(8, 40));
  settle();
  // Neither the comments nor the buttons are laid out anew (the grid would briefly grow into
  // their room and build a line of cards), and the batch, below the view, builds no card.
  EXPECT_EQ(counter.added, 0);
  ASSERT_TRUE(comment && first);
  EXPECT_EQ(comment->text(), "搜索结束。找到结果: 48 个, 搜索时间: 00:00:00 秒");
  page->grid()->viewport()->removeEventFilter(&counter);

  // The build tab's refresh-all (language, theme) builds both rows again.
  page->refresh();
  settle();
  EXPECT_TRUE(comment.isNull());
  EXPECT_TRUE(first.isNull());
  EXPECT_EQ(text("searchComment"), "搜索结束。找到结果: 48 个, 搜索时间: 00:00:00 秒");
}

class ResultCard : public ResultsPageTest {
 protected:
  void SetUp() override {
    ResultsPageTest::SetUp();
    startProgram();
    started = true;
    armour = game_rows::ids("armordata");
    weapons = game_rows::ids("longsword");
    talismans = game_rows::ids("amuletdata");
    ASSERT_GE(armour.size(), 2u);
    ASSERT_GE(weapons.size(), 2u);
    ASSERT_FALSE(talismans.empty());
  }
  std::shared_ptr<GearData> gear(std::int64_t part, std::int64_t id) {
    auto g = std::make_shared<GearData>();
    g->part = part;
    g->gearId = id;
    if (part == 6) g->gearDataType = GearData::kWeapon;
    return g;
  }
  std::shared_ptr<GearBuildSummary> result(std::int64_t armourId, std::int64_t weaponId) {
    GearBuild build;
    build.gears[0] = gear(0, armourId);
    build.gears[5] = gear(5, talismans.front());
    build.gears[6] = gear(6, weaponId);
    return std::make_shared<GearBuildSummary>(std::move(build));
  }
  ResultCardView* cardOf(int index) { return result_card_probe::cardOf(page, index); }
  static QString gearName(ResultCardView* card, int position) {
    return result_card_probe::gearName(card, position);
  }
  static void tapPiece(ResultCardView* card, const QString& name) { result_card_probe::tapPiece(card, name); }
  void tapControl(ResultCardView* card, int position, const char* control) {
    // A toggle lies on its row, whose own tap it takes.
    ASSERT_NE(card, nullptr);
    const auto* row = card->find(QStringLiteral("gear%1").arg(position));
    const auto* toggle = card->find(QStringLiteral("gear%1/%2").arg(position).arg(control));
    ASSERT_TRUE(row && toggle) << control;
    EXPECT_TRUE(row->rect.contains(toggle->rect));
    tapPiece(card, QStringLiteral("gear%1/%2").arg(position).arg(control));
  }

  std::vector<std::int64_t> armour, weapons, talismans;
};

TEST_F(ResultCard, ThePinShowsOneWeaponOnEveryCardAndTravelsIntoSaves) {
  open();
  const auto a = result(armour[0], weapons[0]);
  const auto b = result(armour[1], weapons[1]);
  arrive({a, b});
  ResultCardView* cardA = cardOf(0);
  ASSERT_NE(cardA, nullptr);
  const QString weaponA = gearName(cardA, 6);
  const QString weaponB = gearName(cardOf(1), 6);
  ASSERT_NE(weaponA, weaponB);

  tapControl(cardA, 6, "pin");
  EXPECT_TRUE(page->syncWeapon());
  EXPECT_EQ(gearName(cardOf(1), 6), weaponA);
  EXPECT_EQ(gearName(cardOf(1), 0), QString::fromStdString(Local::getArmorName(armour[1])));
  EXPECT_NE(cardOf(1)->find("pinnedBand"), nullptr);
  EXPECT_EQ(cardOf(1)->find("gear6/pin")->level, 1);
  // Saving card B carries B's armour with A's weapon.
  const std::string url = result_card::saveUrl(*page->getCombinedBuild(b), 0);
  const std::string code = url.substr(url.find("code=") + 5, url.find("&tid=") - url.find("code=") - 5);
  const auto decoded = UserBuild::decode(code);
  ASSERT_TRUE(decoded.build);
  EXPECT_EQ(decoded.build->gears[0]->gearId, armour[1]);
  EXPECT_EQ(decoded.build->gears[UserBuild::kMainWeapon]->gearId, weapons[0]);
  EXPECT_NE(url.find("&tid=" + std::to_string(talismans.front()) + "&aid=0,0,0,0,0"), std::string::npos)
      << url;

  // Released from the other card.
  tapControl(cardOf(1), 6, "pin");
  EXPECT_FALSE(page->syncWeapon());
  EXPECT_EQ(gearName(cardOf(1), 6), weaponB);
  EXPECT_EQ(cardOf(1)->find("pinnedBand"), nullptr);
}

TEST_F(ResultCard, FoldsExclusionsAndLocksChangeTheConditions) {
  open();
  arrive({result(armour[0], weapons[0]), result(armour[0], weapons[1])});
  SimulatorPreset& preset = BuildOption::preset();

  // Folding the skills on one card folds them on all, and is kept.
  ASSERT_NE(cardOf(1)->find("otherSkills"), nullptr);
  tapPiece(cardOf(0), "build_result_group_state_skills");
  EXPECT_FALSE(AppPersist::readBool("build_result_group_state_skills"));
  EXPECT_EQ(cardOf(1)->find("otherSkills"), nullptr);
  EXPECT_EQ(cardOf(1)->find("otherSkills/entry"), nullptr);
  EXPECT_NE(cardOf(1)->find("stats"), nullptr);

  // The same armour excluded from two cards toggles out again.
  tapControl(cardOf(0), 0, "exclude");
  EXPECT_EQ(*preset.excludeArmor, std::vector<std::int64_t>{armour[0]});
  tapControl(cardOf(1), 0, "exclude");
  EXPECT_TRUE(preset.excludeArmor->empty());

  // Talisman lock: its key, then 0. Weapon lock: mode 0 with the id, then id 0.
  tapControl(cardOf(0), 5, "lock");
  EXPECT_EQ((*preset.lockGear)[5], talismans.front());
  tapControl(cardOf(0), 5, "lock");
  EXPECT_EQ((*preset.lockGear)[5], 0);
  *preset.weapon = {1, 5, 0};
  tapControl(cardOf(0), 6, "lock");
  EXPECT_EQ(*preset.weapon, (std::vector<std::int64_t>{0, weapons[0], 0}));
  tapControl(cardOf(0), 6, "lock");
  EXPECT_EQ(*preset.weapon, (std::vector<std::int64_t>{0, 0, 0}));
}

TEST_F(ResultCard, SkillEntriesAndFiguresShowTheBuildAndOpenTheirChoosers) {
  open();
  const std::vector<std::int64_t> skills = game_rows::ids("skillcommondata");
  ASSERT_GE(skills.size(), 2u);
  GearBuild build;
  auto helm = gear(0, armour[0]);
  helm->skills.insert_or_assign(skills[0], 2);
  helm->skills.insert_or_assign(skills[1], 1);
  helm->resists = {1, -2, 3, 0, 5};
  build.gears[0] = helm;
  build.gears[6] = gear(6, weapons[0]);
  const auto r = std::make_shared<GearBuildSummary>(std::move(build));
  r->summary();
  arrive({r});
  ResultCardView* card = cardOf(0);
  ASSERT_NE(card, nullptr);

  // One entry per skill of the armour side, with the level the build reaches.
  std::vector<std::pair<QString, int>> expected;
  for (const GemNumberSelection& entry : r->getSkillDetails(false)) {
    if (entry.defineId != 0)
      expected.emplace_back(QString::fromStdString(Local::getSkillName(entry.defineId)), entry.number);
  }
  ASSERT_FALSE(expected.empty());
  const auto* box = card->find("otherSkills");
  ASSERT_NE(box, nullptr);
  std::vector<std::pair<QString, int>> shown;
  for (const auto* entry : card->findAll("otherSkills/entry")) {
    EXPECT_TRUE(box->rect.contains(entry->rect));
    shown.emplace_back(entry->text, entry->level);
  }
  EXPECT_EQ(shown, expected);
  tapPiece(card, "otherSkills/entry");
  const std::int64_t first = r->getSkillDetails(false).front().defineId;
  EXPECT_TRUE(QTest::qWaitFor([&] {
    return currentUrl("sub") ==
           "app://sub/choose/simulator/skillcommondata?highlight=" + std::to_string(first);
  })) << currentUrl("sub");

  // The stats: five resistances, then free slots of sizes 1-4 and defence, then the
  // decoration-skill slots; a slot figure opens the skill chooser for that size.
  stack("sub")->pop();
  settle();
  card = cardOf(0);
  const auto* stats = card->find("stats");
  ASSERT_NE(stats, nullptr);
  const std::vector<const ResultCardView::Piece*> figures = card->findAll("stats/figure");
  ASSERT_EQ(figures.size(), 15u);
  for (const auto* figure : figures) EXPECT_TRUE(stats->rect.contains(figure->rect));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(figures[i]->text, QString::number(r->resists[i]));
  EXPECT_EQ(figures[9]->text, QString::number(r->defence));
  EXPECT_EQ(figures[14]->text, QString());
  // A press on one figure released on another opens nothing.
  const std::string before = currentUrl("sub");
  const QPoint from = figures[6]->rect.center();
  const QPoint to = figures[7]->rect.center();
  sendMouse(card, QEvent::MouseButtonPress, from);
  sendMouse(card, QEvent::MouseButtonRelease, to);
  settle();
  EXPECT_EQ(currentUrl("sub"), before);
  // A free-slot figure is a figure like the others: a press names its kind and size, a tap
  // opens nothing (the skill chooser has no filter for slots).
  for (int cell = 1; cell <= 8; ++cell) {
    const auto* figure = figures[cell <= 4 ? 4 + cell : 5 + cell];
    EXPECT_EQ(figure->tooltip,
              QString::fromStdString(Local::getEmptySlotName(cell) + Local::getDecorSizeName(cell)));
    EXPECT_FALSE(static_cast<bool>(figure->action)) << cell;
  }
  tapAt(card, figures[6]->rect.center());  // size 2 of the first kind
  settle();
  EXPECT_EQ(currentUrl("sub"), before);
}

// A template piece counts the highest defence of the pieces it stands for: the card shows the
// defence as what the build has at most (the build editor shows the least, without the piece).
TEST_F(ResultCard, DefenceWithATemplatePieceIsMarkedAsAtMost) {
  open();
  GearBuild build;
  build.gears[0] = gear(0, armour[0]);
  auto slotOnly = std::make_shared<GearTemplateData>(1, 90, -1);
  slotOnly->slotLevel = {1, 0, 0};
  build.gears[1] = slotOnly;
  const auto withTemplate = std::make_shared<GearBuildSummary>(build);
  withTemplate->summary();
  build.gears[1] = nullptr;
  const auto plain = std::make_shared<GearBuildSummary>(build);
  plain->summary();
  arrive({withTemplate, plain});
  // The cards in whatever order the page sorts them.
  QStringList shown;
  for (int index = 0; index < 2; ++index) {
    ResultCardView* card = cardOf(index);
    ASSERT_NE(card, nullptr);
    const std::vector<const ResultCardView::Piece*> figures = card->findAll("stats/figure");
    ASSERT_EQ(figures.size(), 15u);
    shown.push_back(figures[9]->text);
  }
  shown.sort();
  QStringList expected{QString::number(plain->defence), QStringLiteral("≤") + QString::number(withTemplate->defence)};
  expected.sort();
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(withTemplate->defence, plain->defence + 90);
}

// The eight free-slot icons read apart and stand out from the card: each is drawn differently,
// and its middle is far darker than the card's light ground (a light slot picture on it was not).
TEST_F(ResultCard, FreeSlotIconsAreDistinctAndStandOut) {
  open();
  arrive({result(armour[0], weapons[0])});
  ResultCardView* card = cardOf(0);
  ASSERT_NE(card, nullptr);
  // The card as it shows, on its group box's ground.
  QWidget* box = card;
  while (box && box->objectName() != "resultCard") box = box->parentWidget();
  ASSERT_NE(box, nullptr);
  const QImage shot = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const qreal ratio = shot.devicePixelRatio();
  const auto at = [&](QPoint p) {
    const QPoint q = card->mapTo(box, p);
    return shot.pixelColor(QPoint(qRound(q.x() * ratio), qRound(q.y() * ratio)));
  };
  const std::vector<const ResultCardView::Piece*> figures = card->findAll("stats/figure");
  ASSERT_EQ(figures.size(), 15u);
  // The icon: the 24 × 24 square at the cell's left, in its middle from top to bottom.
  const auto iconOf = [&](const ResultCardView::Piece* figure) {
    const QRect cell = figure->anchor;
    return QRect(cell.x(), cell.y() + (cell.height() - 24) / 2, 24, 24);
  };
  const auto middleLightness = [&](const QRect& icon) {
    double sum = 0;
    int n = 0;
    for (int y = icon.center().y() - 5; y <= icon.center().y() + 5; ++y) {
      for (int x = icon.center().x() - 5; x <= icon.center().x() + 5; ++x, ++n)
        sum += at({x, y}).lightnessF();
    }
    return sum / n;
  };
  const QRect stats = card->find("stats")->rect;
  const double ground = at(QPoint(stats.right() - 2, stats.bottom() - 2)).lightnessF();
  std::vector<QImage> icons;
  for (int cell = 1; cell <= 8; ++cell) {
    const QRect icon = iconOf(figures[cell <= 4 ? 4 + cell : 5 + cell]);
    EXPECT_GT(ground - middleLightness(icon), 0.3) << "slot icon " << cell << " on a ground of " << ground;
    icons.push_back(shot.copy(QRect(card->mapTo(box, icon.topLeft()) * ratio, icon.size() * ratio)));
  }
  for (std::size_t a = 0; a < icons.size(); ++a) {
    for (std::size_t b = a + 1; b < icons.size(); ++b)
      EXPECT_TRUE(icons[a] != icons[b]) << a + 1 << " and " << b + 1;
  }
}

// Every figure of the stats block is drawn whole at a narrow, a common and a wide window: each
// cell is at least as wide as its value, which never ends in "…"; where the cell is too narrow for
// its icon as well, the icon gives way.
TEST_F(ResultCard, FiguresStayWholeAtEveryWidth) {
  open();
  GearBuildSummaryList list;
  for (int i = 0; i < 6; ++i) {
    auto r = result(armour[i % 2], weapons[i % 2]);
    r->summary();
    r->defence = 200 + 37 * i;  // three digits, as a real build has
    r->resists = {-12, 120, -3 - i, 0, 15};
    r->emptySlots = {0, 3, 1, 0, 2, 1, 0, 0, 10};
    list.push_back(r);
  }
  arrive(list);
  for (const int width : {700, 1366, 1920}) {
    SCOPED_TRACE(width);
    window->resize(width, 800);
    settle();
    int checked = 0;
    for (int index = 0; ResultCardView* card = cardOf(index); ++index) {
      for (const auto* figure : card->findAll("stats/figure")) {
        if (figure->text.isEmpty()) continue;
        const StatCellPicture cell(QImage(24, 24, QImage::Format_ARGB32_Premultiplied), figure->text);
        EXPECT_LE(cell.valueWidth(), cell.valueRoom(figure->anchor.width()))
            << figure->text.toStdString() << " in a cell " << figure->anchor.width() << " wide";
        ++checked;
      }
    }
    EXPECT_GE(checked, 14) << "a whole card's figures at least";
  }
}

// The result filter grows with the window as far as its tiles need: every tile's name (the long
// English ones of free slots among them) shows whole at a narrow, a common and a wide window, and
// the panel stays inside the window and no smaller than 320 × 480.
class EnglishResults : public ResultsPageTest {
 protected:
  void SetUp() override {
    ResultsPageTest::SetUp();
    language = "en";
  }
};

TEST_F(EnglishResults, TheFilterDialogShowsEveryTileNameWhole) {
  open();
  CacheSimulator& store = CacheSimulator::instance();
  const std::vector<std::int64_t> skills = game_rows::ids("skillcommondata");
  ASSERT_GE(skills.size(), 12u);
  GearBuildSummaryList list;
  for (int i = 0; i < 4; ++i) {
    auto s = std::make_shared<GearBuildSummary>(GearBuild{});
    s->summarized = true;
    s->emptySlots = {0, 1, 1 + i, 1, 1, 1, 1, 1, 2};
    for (std::size_t k = 0; k < 12; ++k) {
      const std::int64_t id = skills[k];
      s->skills.insert_or_assign(id, 1 + i % 2);
      s->skillDetails.push_back(GemNumberSelection{id, 1 + i % 2});
    }
    list.push_back(s);
  }
  store.searchResults() = list;
  store.applySkillFilter();
  store.updateExtraSkills(BuildOption::preset().getNeedSp());
  for (const QSize size : {QSize(700, 800), QSize(1280, 800), QSize(1920, 1080)}) {
    SCOPED_TRACE(size.width());
    window->resize(size);
    settle();
    dialogs::showDialogBuildResultFilter([]() -> SimulatorPreset& { return BuildOption::preset(); });
    settle();
    auto* dialog = topDialog() ? qobject_cast<SharedDialogBuildResultFilter*>(topDialog()->view()) : nullptr;
    ASSERT_NE(dialog, nullptr);
    ASSERT_GE(dialog->codes().size(), 20u);
    const QRect panel = dialog->panel()->geometry();
    EXPECT_TRUE(dialog->rect().contains(panel));
    EXPECT_GE(panel.width(), 320);
    EXPECT_GE(panel.height(), 480);
    int names = 0;
    for (auto* name : dialog->grid()->findChildren<OutlinedText*>("name")) {
      if (!name->isVisible()) continue;
      EXPECT_EQ(name->shownText().toStdString(), name->text().toStdString()) << name->width() << " wide";
      ++names;
    }
    EXPECT_GE(names, 4);
    dialog->close();
    settle();
  }
}

// Every skill and every decoration of the data set on the cards, with their English names (the
// longest): a name wider than its entry wraps to a second line at the same size instead of ending
// in "…", its lines stay inside its entry, and the entries of a box (as tall as their lines) do not
// overlap, at a common, a wide and a narrow window. The cards are scrolled through, as only those
// in view are built.
TEST_F(EnglishResults, CardsShowEverySkillAndDecorationNameWhole) {
  open();
  const std::vector<std::int64_t> skills = game_rows::ids("skillcommondata");
  const std::vector<std::int64_t> decors = game_rows::ids("accessorydata");
  ASSERT_GE(skills.size(), 40u);
  ASSERT_GE(decors.size(), 40u);
  std::set<QString> skillNames;
  std::set<QString> decorNames;
  GearBuildSummaryList list;
  constexpr std::size_t kPerCard = 16;
  for (std::size_t first = 0; first < std::max(skills.size(), decors.size()); first += kPerCard) {
    auto s = std::make_shared<GearBuildSummary>(GearBuild{});
    s->summarized = true;
    for (std::size_t k = first; k < std::min(first + kPerCard, skills.size()); ++k) {
      s->skills.insert_or_assign(skills[k], 1);
      s->skillDetails.push_back(GemNumberSelection{skills[k], 1});
      skillNames.insert(QString::fromStdString(Local::getSkillName(skills[k])));
    }
    for (std::size_t k = first; k < std::min(first + kPerCard, decors.size()); ++k)
      s->build.gems.insert_or_assign(decors[k], 1);
    // Those a card shows: of the weapon's kind or the armour's.
    for (const bool weapon : {true, false}) {
      for (const auto& [id, count] : s->build.getGems(weapon))
        decorNames.insert(QString::fromStdString(Local::getDecorName(id)));
    }
    list.push_back(s);
  }
  ASSERT_GE(decorNames.size(), 40u);
  arrive(list);
  const QString boxes[] = {"weaponSkills", "otherSkills", "weaponDecors", "otherDecors"};
  for (const QSize size : {QSize(1280, 800), QSize(1920, 1080), QSize(700, 800)}) {
    SCOPED_TRACE(size.width());
    window->resize(size);
    settle();
    std::set<QString> seenSkills;
    std::set<QString> seenDecors;
    int wrapped = 0;
    QScrollBar* bar = page->grid()->verticalScrollBar();
    for (int at = 0;; at = std::min(bar->maximum(), at + bar->pageStep() / 2)) {
      bar->setValue(at);
      settle();
      for (int index = 0; ResultCardView* card = result_card_probe::cardOf(page, index); ++index) {
        for (const QString& box : boxes) {
          const auto* tint = card->find(box);
          if (!tint) continue;
          const std::vector<const ResultCardView::Piece*> entries = card->findAll(box + "/entry");
          for (std::size_t i = 0; i < entries.size(); ++i) {
            const ResultCardView::Piece& entry = *entries[i];
            ASSERT_TRUE(entry.shown) << entry.text.toStdString();
            const ResultCardView::ShownText shown = entry.shown(entry.rect);
            EXPECT_TRUE(whole_names::showsWhole(entry.text, shown.lines)) << entry.rect.width() << " wide";
            EXPECT_TRUE(whole_names::liesWithin(shown.box, entry.rect)) << entry.text.toStdString();
            EXPECT_TRUE(whole_names::liesWithin(entry.rect, tint->rect)) << entry.text.toStdString();
            for (std::size_t j = 0; j < i; ++j) {
              EXPECT_FALSE(entry.rect.intersects(entries[j]->rect))
                  << entry.text.toStdString() << " over " << entries[j]->text.toStdString();
            }
            wrapped += shown.lines.size() > 1;
            (box.endsWith("Skills") ? seenSkills : seenDecors).insert(entry.text);
          }
        }
      }
      if (at == bar->maximum()) break;
    }
    EXPECT_TRUE(whole_names::sawAll(skillNames, seenSkills));
    EXPECT_TRUE(whole_names::sawAll(decorNames, seenDecors));
    if (size.width() != 700) {
      EXPECT_GT(wrapped, 0) << "long names wrap at this width";
    }
  }
}

TEST_F(ResultCard, KeysMoveThroughThePiecesAndAPressShowsATooltip) {
  open();
  arrive({result(armour[0], weapons[0])});
  ResultCardView* card = cardOf(0);
  ASSERT_NE(card, nullptr);
  const auto focused = [&] {
    settle();
    return card->focusedPiece() >= 0 ? card->piece(card->focusedPiece()).name : QString();
  };
  // Tab and Shift+Tab move the ring through the pieces that act, in order; Return runs one.
  card->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(focused(), "gear6");
  key(QEvent::KeyPress, Qt::Key_Tab);
  EXPECT_EQ(focused(), "gear6/pin");
  key(QEvent::KeyPress, Qt::Key_Backtab);
  EXPECT_EQ(focused(), "gear6");
  key(QEvent::KeyPress, Qt::Key_Tab);
  key(QEvent::KeyPress, Qt::Key_Return);
  EXPECT_TRUE(QTest::qWaitFor([&] { return page->syncWeapon(); }));

  // A press on a resistance shows its name in the kit's bubble; it goes a moment after the release.
  card = cardOf(0);
  ASSERT_NE(card, nullptr);
  const auto* fire = card->find("stats/figure");
  ASSERT_NE(fire, nullptr);
  ASSERT_FALSE(fire->tooltip.isEmpty());
  const auto bubbles = [&] {
    int shown = 0;
    for (QWidget* bubble : window->findChildren<QWidget*>("tooltipBubble"))
      shown += bubble->isVisible() ? 1 : 0;
    return shown;
  };
  const QPoint at = fire->rect.center();
  sendMouse(card, QEvent::MouseButtonPress, at);
  EXPECT_TRUE(QTest::qWaitFor([&] { return bubbles() == 1; }));
  sendMouse(card, QEvent::MouseButtonRelease, at);
  EXPECT_EQ(bubbles(), 1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return bubbles() == 0; }));
}

TEST_F(ResultCard, TemplatesAndMissingTalismansHaveTheirNamesAndAddresses) {
  open();
  const std::int64_t skill = game_rows::ids("skillcommondata").front();
  GearBuild build;
  auto custom = gear(5, 99999);
  custom->custom = true;
  custom->userId = 99999;  // not in the user's collection
  build.gears[5] = custom;
  build.gears[6] = std::make_shared<GearTemplateData>(6, 0, 3);
  build.gems.insert_or_assign(-(skill * 10 + 2), 1);
  const auto r = std::make_shared<GearBuildSummary>(std::move(build));
  arrive({r});
  ResultCardView* card = cardOf(0);
  ASSERT_NE(card, nullptr);
  ASSERT_NE(card->find("gear5/gearName"), nullptr);
  EXPECT_TRUE(gearName(card, 5).isEmpty());
  const QString skillName = QString::fromStdString(Local::getSkillName(skill));
  bool named = false;
  for (const char* box : {"weaponDecors/entry", "otherDecors/entry"}) {
    for (const auto* entry : card->findAll(box))
      named = named || (entry->text == skillName + " 2" && entry->level == 1);
  }
  EXPECT_TRUE(named);
  const std::string url = result_card::templateDecorUrl(-(skill * 10 + 2));
  EXPECT_NE(url.find("keyword=" + QUrl::toPercentEncoding(skillName + "2").toStdString() + "&size="),
            std::string::npos)
      << url;
  // A name holding "&" or "=" adds no query keys.
  EXPECT_EQ(QUrl::toPercentEncoding("a&b=c"), "a%26b%3Dc");
  // Template talisman: tid −1; none: 0.
  GearBuild templated;
  templated.gears[5] = std::make_shared<GearTemplateData>(5, 0, -1);
  EXPECT_NE(result_card::saveUrl(GearBuildSummary(templated), 0).find("&tid=-1&"), std::string::npos);
  EXPECT_NE(result_card::saveUrl(GearBuildSummary(GearBuild{}), 0).find("&tid=0&"), std::string::npos);
}

}  // namespace
