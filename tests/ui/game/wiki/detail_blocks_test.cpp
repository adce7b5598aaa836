/*
 * Checks the shared wiki detail blocks from SharedGame against small in-memory tables. Each test
 * adds only the tables it needs through the fixture helpers, builds a widget, and reads back its
 * named children: entry names, arrow icons, outlined numbers and star images. In the collapse
 * test, groups share one persisted key and are tapped through a shown window, so the order of
 * build, tap and rebuild matters. Missing rows and tables must give views with no text or picture,
 * and the test counts their log lines.
 */
#include <gtest/gtest.h>

#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/outlined_text.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/standard_icons.h"
#include "ui/kit/theme_colors.h"
#include "wiki_test_support.h"

namespace {

class DetailBlocks : public WikiTest {
 protected:
  // Item ids 1, 2, 3 and 100 and monster 7; any other item id, such as 999, matches no row.
  void addItems() {
    data.add("itemdata", {{"id", "INT"}}, {{I(1)}, {I(2)}, {I(3)}, {I(100)}});
    data.add("monsters", {{"id", "INT"}}, {{I(7)}});
  }
  // Activity 50 (parent chapter 2, child 3) with objectives of missions 11, 11, 12, 13, 14, 14.
  void addMissions(std::int64_t parent = 2) {
    // The parent chapter is a parameter so that a later call with -1 can replace the activity with
    // one that has no chapter.
    data.add(
        "activities",
        {{"id", "INT"}, {"_ParentChapterId", "INT"}, {"_ChildChapterId", "INT"}, {"_IsSideMission", "INT"}},
        {{I(50), I(parent), I(3), I(0)}});
    // Missions 11 and 14 appear twice, so counting a mission once per objective would give
    // different positions.
    data.add("activities_objectives", {{"id", "INT"}, {"activity_id", "INT"}, {"mission_id", "INT"}},
             {{I(1), I(50), I(11)},
              {I(2), I(50), I(11)},
              {I(3), I(50), I(12)},
              {I(4), I(50), I(13)},
              {I(5), I(50), I(14)},
              {I(6), I(50), I(14)}});
    // Only 14 and 15 have mission rows; 11, 12 and 13 exist only in the objectives.
    data.add("missions", {{"id", "INT"}}, {{I(14)}, {I(15)}});
    link("activities_objectives", {{"activity_id", "activities"}, {"mission_id", "missions"}});
  }
  // Texts of every AutoSizeText named entryName under root, in the order all() yields them; the
  // tests compare these lists in that order.
  static QStringList entryNames(const QWidget* root) {
    QStringList names;
    for (auto* t : all<AutoSizeText>(root))
      if (t->objectName() == QLatin1String("entryName")) names << t->text();
    return names;
  }
};

TEST_F(DetailBlocks, CollapseFlagRoundTripAndSharedKeys) {
  const std::string key = "detail_items_group_related_weapons";
  std::vector<bool> changes;
  const auto build = [&] {
    return SharedGame::buildDetailGroup("Group", {new QWidget()}, key, [&](bool c) { changes.push_back(c); });
  };
  const auto arrowOf = [](QWidget* g) { return g->findChild<StandardIconView*>("arrow")->icon(); };

  auto group = std::unique_ptr<QWidget>(build());
  EXPECT_EQ(arrowOf(group.get()), StandardIcon::arrowDown);  // absent is open
  // While open, the group has two direct children; once collapsed, it has only one.
  EXPECT_EQ(group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 2);

  // The well is found before release hands the group to shown, and the pointer stays valid while
  // that window lives.
  auto* well = group->findChild<InkWell*>();
  auto shownGroup = shown(group.release(), QSize(480, 200));
  // A tap at 10,10 inside the header's well collapses the group, stores true under the key and
  // calls back with true.
  tapAt(shownGroup.get(), well->mapTo(shownGroup.get(), QPoint(10, 10)));
  EXPECT_EQ(persist::getBool(key), std::optional<bool>(true));
  EXPECT_EQ(changes, std::vector<bool>{true});

  // After the caller's rebuild both groups under the key show collapsed, children hidden.
  auto again = std::unique_ptr<QWidget>(build());
  // A second group built with the same key reads the same stored flag, so the key is shared and
  // not tied to one widget.
  auto other = std::unique_ptr<QWidget>(build());
  EXPECT_EQ(arrowOf(again.get()), StandardIcon::arrowUp);
  EXPECT_EQ(arrowOf(other.get()), StandardIcon::arrowUp);
  EXPECT_EQ(again->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 1);

  auto shownAgain = shown(again.release(), QSize(480, 200));
  auto* well2 = shownAgain->findChild<InkWell*>();
  // Tapping the rebuilt group opens it again: the flag turns false and the callback receives its
  // second call.
  tapAt(shownAgain.get(), well2->mapTo(shownAgain.get(), QPoint(10, 10)));
  EXPECT_EQ(persist::getBool(key), std::optional<bool>(false));
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(DetailBlocks, GroupColumnIs420AtMostAndMeasuredAtItsWidth) {
  // 600 is wider than the 420 cap and 300 is narrower, so both sides of the min are covered: 600
  // gives a 420-wide text, 300 a 300-wide one.
  for (const int width : {600, 300}) {
    SCOPED_TRACE(width);
    AutoSizeText::Options options;
    options.minFontSize = 14;
    options.style = TextStyle{}.withSize(14);
    // Sixty repeats of a word wrap at either width, so measuring at too wide a width would cut off
    // lines.
    auto* text = new AutoSizeText(QString("word ").repeated(60), options);
    auto* group = SharedGame::buildDetailGroup("Group", {text}, "detail_width_test", {});
    // The group is shown at the height it asks for at that width.
    auto owner = shown(group, QSize(width, group->heightForWidth(width)));
    EXPECT_EQ(text->width(), std::min(width, 420));
    // Measured at 420, not at the group's width: every wrapped line is there.
    EXPECT_GE(text->height(), text->heightForWidth(text->width()));
  }
}

TEST_F(DetailBlocks, RarityShowsRarePlusOneInTheLightenedColour) {
  // Rarity 0 reads RARE 1 and rarity 9 reads RARE 10, because the label is one above the index.
  for (const int rarity : {0, 9}) {
    auto view = std::unique_ptr<QWidget>(SharedGame::buildRarityProperty(rarity));
    auto* text = view->findChild<OutlinedText*>("rarity");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QStringLiteral("RARE %1").arg(rarity + 1));
    QColor expected = *shared_wiki_widgets::getRarityColor(rarity);
    float h, s, l, a;
    expected.getHslF(&h, &s, &l, &a);
    // Lightness rises by 0.2 and is capped at 1, so a light rarity colour stays inside the HSL
    // range.
    expected = QColor::fromHslF(h, s, std::min(1.0F, l + 0.2F), a);
    EXPECT_EQ(text->fillColor().rgba(), expected.rgba()) << rarity;
    EXPECT_EQ(text->options().strokeWidth, 4);
  }
}

TEST_F(DetailBlocks, QuestLevelColoursAndRates) {
  EXPECT_EQ(SharedColors::getQuestLevelColor(3).rgba(), 0xFF30B5E8u);
  EXPECT_EQ(SharedColors::getQuestLevelColor(4).rgba(), 0xFFE87500u);
  // A rate of 100 and a rate of 99 take different colours, so the colour changes at the top rate.
  const std::pair<int, QRgb> cases[] = {{100, 0xFFFF9800u}, {99, 0xFFFFD479u}};
  for (const auto& [rate, colour] : cases) {
    auto view = std::unique_ptr<QWidget>(SharedGame::buildRate(rate));
    // The rate view is itself the OutlinedText, not a parent of one, so the cast is made on the
    // view.
    auto* text = qobject_cast<OutlinedText*>(view.get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QStringLiteral("%1%").arg(rate));
    EXPECT_EQ(text->fillColor().rgba(), colour);
  }
}

TEST_F(DetailBlocks, StarsOverlapWithStarZeroOnTop) {
  // With no stars, the view still has a 6 by 12 size but no images.
  auto none = std::unique_ptr<QWidget>(SharedGame::buildStars(0));
  EXPECT_EQ(none->size(), QSize(6, 12));
  EXPECT_TRUE(none->findChildren<ImageView*>().isEmpty());

  auto three = std::unique_ptr<QWidget>(SharedGame::buildStars(3));
  // Each star is 12 wide and starts 6 after the previous one, so they overlap by half: three stars
  // end at 2 × 6 + 12 = 24.
  EXPECT_EQ(three->size(), QSize(24, 12));
  const auto stars = three->findChildren<ImageView*>(Qt::FindDirectChildrenOnly);
  ASSERT_EQ(stars.size(), 3);
  for (int i = 0; i < 3; ++i) {
    auto* star = three->findChild<ImageView*>(QStringLiteral("star%1").arg(i));
    EXPECT_EQ(star->geometry(), QRect(6 * i, 0, 12, 12));
  }
  // Children later in the list paint on top: star 0 is last.
  EXPECT_EQ(stars.last()->objectName(), QStringLiteral("star0"));
}

TEST_F(DetailBlocks, ItemMixSkipsZeroIdsWithTheirCounts) {
  addItems();
  std::vector<std::pair<bool, int>> asked;
  ItemMixOptions o;
  // Records each value request: whether it is an input or an output, and its index in the original
  // list, zeros included.
  o.valueBuilder = [&](bool input, int i) -> QWidget* {
    asked.emplace_back(input, i);
    return nullptr;
  };
  // Inputs 1, 0, 2 with counts 5, 6, 7 and outputs 0, 3 with counts 8, 9: the zero ids are dropped
  // together with counts 6 and 8.
  auto view = std::unique_ptr<QWidget>(SharedGame::buildItemMix({1, 0, 2}, {5, 6, 7}, {0, 3}, {8, 9}, o));
  EXPECT_EQ(entryNames(view->findChild<QWidget*>("inputs")), (QStringList{"name1", "name2"}));
  EXPECT_EQ(entryNames(view->findChild<QWidget*>("outputs")), (QStringList{"name3"}));
  QStringList nums;
  for (auto* t : all<OutlinedText>(view.get()))
    if (t->objectName() == QLatin1String("iconNum")) nums << t->text();
  EXPECT_EQ(nums, (QStringList{"5", "7", "9"}));
  // Indexes keep their place in the original lists: input 2 is asked as index 2, and output 3 as
  // index 1.
  EXPECT_EQ(asked, (std::vector<std::pair<bool, int>>{{true, 0}, {true, 2}, {false, 1}}));
}

TEST_F(DetailBlocks, UnlockGroupOfNothingIsEmptyAndListsInOrder) {
  // With all three ids zero, the group has no entries at all.
  auto empty = std::unique_ptr<QWidget>(SharedGame::buildUnlockGroup(0, 0, 0));
  EXPECT_EQ(empty->layout()->count(), 0);

  addItems();
  addMissions();
  data.add("quests", {{"id", "INT"}, {"_Level", "INT"}, {"_Source", "INT"}}, {{I(15), I(4), I(1)}});
  // The activity entry for mission 14 comes first, then name2 and name7.
  auto group = std::unique_ptr<QWidget>(SharedGame::buildUnlockGroup(2, 7, 14));
  EXPECT_EQ(entryNames(group.get()), (QStringList{" 2-3 name50 [4]", "name2", "name7"}));
  // 15 is a row in the quests table added above and in no objective, and it shows by its plain
  // name.
  auto quest = std::unique_ptr<QWidget>(SharedGame::buildUnlockGroup(0, 0, 15));
  EXPECT_EQ(entryNames(quest.get()), (QStringList{"name15"}));
}

TEST_F(DetailBlocks, MissionNamesAndPositions) {
  addMissions();
  const DataTDRow& activity = Cache::getTableRowByID("activities", 50);
  struct Case {
    std::int64_t mission;
    int position;
  };
  // Positions count distinct missions in objective order, giving 11, 12, 13, 14 positions 1 to 4;
  // 99, which is in no objective, also gives 4.
  for (const Case& c : {Case{11, 1}, Case{12, 2}, Case{14, 4}, Case{99, 4}}) {
    EXPECT_EQ(SharedGame::missionPosition(activity, c.mission), c.position) << c.mission;
  }
  // The entry is a leading space, the parent and child chapter, the activity name, and the
  // mission's position in brackets.
  auto named = std::unique_ptr<QWidget>(SharedGame::buildRelatedMission(50, 14));
  EXPECT_EQ(entryNames(named.get()), QStringList{" 2-3 name50 [4]"});

  // Adding the activity again with parent -1 drops the chapter and the position, leaving only the
  // name.
  addMissions(-1);
  auto plain = std::unique_ptr<QWidget>(SharedGame::buildRelatedMission(50, 14));
  EXPECT_EQ(entryNames(plain.get()), QStringList{"name50"});
}

TEST_F(DetailBlocks, RelatedEntryNameUrlAndDeveloperMode) {
  addItems();
  // Entry 100 links to a detail address built from its table and id.
  auto normal = std::unique_ptr<QWidget>(SharedGame::buildRelatedEntry(100, "itemdata", {}));
  EXPECT_EQ(entryNames(normal.get()), QStringList{"name100"});
  EXPECT_EQ(normal->findChild<InkWell*>()->property("entryUrl").toString(),
            QStringLiteral("app://enddrawer/detail/itemdata?id=100"));

  Init::setDebugMode(true);
  // Written to this test's own store: a shared settings file would leak the switch into tests
  // running at the same time.
  EXPECT_EQ(persist::getBool("app_debug_mode"), std::optional<bool>(true));
  auto debug = std::unique_ptr<QWidget>(SharedGame::buildRelatedEntry(100, "itemdata", {}));
  // Developer mode adds the id in brackets after the name.
  EXPECT_EQ(entryNames(debug.get()), QStringList{"name100 [100]"});
  // Switched back off so that the flag ends this test cleared.
  Init::setDebugMode(false);
}

TEST_F(DetailBlocks, MissingRowsAndTablesGiveEmptyViewsAndOneLogLine) {
  addItems();
  // Captures log lines from here on, so only the builds below are counted.
  LogCapture log;
  const auto isEmpty = [](QWidget* view) {
    // Owning the view here deletes each one once it has been checked.
    std::unique_ptr<QWidget> owner(view);
    // Nothing shown: no text and no picture.
    return view->findChildren<AutoSizeText*>().isEmpty() && view->findChildren<ImageView*>().isEmpty() &&
           view->findChildren<OutlinedText*>().isEmpty();
  };
  EXPECT_TRUE(isEmpty(SharedGame::buildRelatedEntry(999, "itemdata", {})));
  EXPECT_TRUE(isEmpty(SharedGame::buildRelatedQuest(5)));              // no quests table
  EXPECT_TRUE(isEmpty(SharedGame::buildRelatedMission(5, 1)));         // no activities table
  EXPECT_TRUE(isEmpty(SharedGame::buildRelatedEntry(1, "maps", {})));  // no descriptor
  EXPECT_TRUE(isEmpty(SharedGame::buildUnlockGroup(999, 0, 77)));
  // Five builds give six lines, so at least one of them logs more than once.
  EXPECT_EQ(log.messages.size(), 6u);
}

}  // namespace
