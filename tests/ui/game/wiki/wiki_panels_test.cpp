/*
 * Tests the wiki panel builders against small in-memory game tables. It covers list rows and their
 * tap targets, armour and gear cards with their skill links, set-skill part pictures, monster
 * reward and drop rows, the skill level text, bow coating colours, and the empty views built for
 * missing rows. Each test first fills the tables its builder reads, using the fixture's data and
 * link helpers, and then builds a widget through shared_wiki_widgets. It reads the widget back by
 * object name, by the entryUrl property of its InkWell children, or by the names of the pictures
 * it shows. Most tests loop over a table of cases, building a fresh view for each case and tagging
 * failures with it.
 */
#include <gtest/gtest.h>

#include "domain/gamedata/armor_row.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/local_texts.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/html_text_view.h"
#include "ui/kit/outlined_text.h"
#include "ui/kit/standard_icons.h"
#include "ui/kit/theme_colors.h"
#include "wiki_test_support.h"

namespace {

// Fixture with table-filling helpers and finders; a test calls the helpers whose tables its
// builder reads, before it builds.
class WikiPanels : public WikiTest {
 protected:
  // Skills 1–7 with two levels each; armour 30 with skills 1–7 at levels 1–7, series rarity 5.
  void addArmour() {
    // Skill ids 1 to 7 must exist because armour 30 below names all seven; only skill 1 gets level
    // rows (101 and 102), which the set-skill test reads back as levels "1" and "2".
    data.add(
        "skillcommondata", {{"id", "INT"}, {"_SkillIconType", "INT"}},
        {{I(1), I(1)}, {I(2), I(1)}, {I(3), I(1)}, {I(4), I(1)}, {I(5), I(1)}, {I(6), I(1)}, {I(7), I(1)}});
    data.add("skilldata",
             {{"id", "INT"}, {"rel_skill_id", "INT"}, {"_SkillLv", "INT"}, {"_skillName", "STR"}},
             {{I(101), I(1), I(1), S("lv_name_1")}, {I(102), I(1), I(2), S("lv_name_2")}});
    // Relates skilldata.rel_skill_id to skillcommondata so level rows are reached through their
    // skill; it runs after both tables are added.
    link("skilldata", {{"rel_skill_id", "skillcommondata"}});
    // Series 9 holds the _Rare value 13 that armour 30 reaches through rel_series_id.
    data.add("armorseriesdata", {{"id", "INT"}, {"_Rare", "INT"}}, {{I(9), I(13)}});
    // Armour 30: _SlotLevel {1, 2, 0} gives three slot cells, and skill_id and _SkillLevel pair up
    // by index, so skill n sits at level n.
    data.add("armordata",
             {{"id", "INT"},
              {"_Name", "STR"},
              {"_PartsType", "INT"},
              {"rel_series_id", "INT"},
              {"_SlotLevel", "[]INT"},
              {"skill_id", "[]INT"},
              {"_SkillLevel", "[]INT"}},
             {{I(30), S(""), I(2), I(9), L({1, 2, 0}), L({1, 2, 3, 4, 5, 6, 7}), L({1, 2, 3, 4, 5, 6, 7})}});
    link("armordata", {{"rel_series_id", "armorseriesdata"}});
  }
  void addItems() {
    // The only item row is id 5; no row 99 exists, which the missing-rows test relies on.
    data.add("itemdata", {{"id", "INT"}, {"_IconType", "INT"}, {"_IconColor", "INT"}}, {{I(5), I(3), I(0)}});
  }
  // Reward 70 of monster 8: low band count `lowNum` at `lowProb`, high band 2 at `highProb`.
  void addReward(std::int64_t lowNum, std::int64_t lowProb, std::int64_t highProb, std::int64_t source = 2) {
    // Monster 8 is present in both monsters and enemydata, and reward 70 points at it through
    // mon_id.
    data.add("monsters", {{"id", "INT"}, {"icon_name", "INT"}}, {{I(8), I(1)}});
    data.add("enemydata", {{"id", "INT"}}, {{I(8)}});
    // The story count and probability form the low band; the one-entry Ex lists form the high band
    // with count 2. source_id 2 has a source name, and 0 is used for the unnamed case.
    data.add("monster_rewards",
             {{"id", "INT"},
              {"mon_id", "INT"},
              {"source_id", "INT"},
              {"_RewardNumStory", "INT"},
              {"_probabilityStory", "INT"},
              {"_RewardNumEx", "[]INT"},
              {"_probabilityEx", "[]INT"}},
             {{I(70), I(8), I(source), I(lowNum), I(lowProb), L({2}), L({highProb})}});
  }
  // Collects entryUrl values from root and every InkWell below it, with root first because
  // findChildren skips root itself; wells without the property are left out, so only linked
  // entries are listed.
  static QStringList urls(const QWidget* root) {
    QStringList list;
    QList<InkWell*> wells = all<InkWell>(root);
    // The const_cast only lets root join the non-const list; nothing is written through it.
    if (auto* self = qobject_cast<const InkWell*>(root)) wells.prepend(const_cast<InkWell*>(self));
    for (auto* w : wells)
      if (w->property("entryUrl").isValid()) list << w->property("entryUrl").toString();
    return list;
  }
  template <class T>
  static T* named(const QWidget* root, const char* name) {
    return root->findChild<T*>(QLatin1String(name));
  }
};

// Each case builds a 400x60 list title and taps the centre of one part; the tap and choose
// counters show which callback that part fires.
TEST_F(WikiPanels, ListRowTapsInAndOutOfChooseMode) {
  struct Case {
    bool chooseMode;
    bool withChoose;
    const char* target;
    int taps, chooses;
  };
  const Case cases[] = {
      {true, true, "listTile", 0, 1},   // the tile chooses
      {true, true, "bookCell", 1, 0},   // the book opens
      {false, false, "listTile", 1, 0}  // a plain list row opens
  };
  for (const Case& c : cases) {
    int taps = 0, chooses = 0;
    std::function<void()> onChoose;
    // With no withChoose the onChoose stays empty, as for a plain list row.
    if (c.withChoose) onChoose = [&] { ++chooses; };
    auto view = shown(shared_wiki_widgets::buildListTitle(
                          new QWidget(), "Name", "app://x", [&] { ++taps; }, onChoose, c.chooseMode, false),
                      QSize(400, 60));
    EXPECT_EQ(view->height(), 60);
    // A bookCell is built only in choose mode.
    EXPECT_EQ(named<QWidget>(view.get(), "bookCell") != nullptr, c.chooseMode);
    auto* target = named<QWidget>(view.get(), c.target);
    ASSERT_NE(target, nullptr) << c.target;
    // The centre is mapped into view coordinates, so the tap reaches whatever covers that point in
    // the view.
    tapAt(view.get(), target->mapTo(view.get(), target->rect().center()));
    EXPECT_EQ(taps, c.taps) << c.target << c.chooseMode;
    EXPECT_EQ(chooses, c.chooses) << c.target << c.chooseMode;
  }
}

// The armour card links only skills 3 to 7 of its seven, while the related-gear card for the same
// row links all seven.
TEST_F(WikiPanels, ArmourCardShowsOwnSkillsAndGearCardAllSeven) {
  addArmour();
  // Keeps only skill links, dropping the armour's own link.
  const auto skillUrls = [](const QWidget* card) {
    QStringList list = urls(card);
    return list.filter(QStringLiteral("skillcommondata"));
  };
  const auto expected = [](std::initializer_list<int> ids) {
    QStringList list;
    for (int id : ids) list << QStringLiteral("app://enddrawer/detail/skillcommondata?id=%1").arg(id);
    return list;
  };
  auto armour = std::unique_ptr<QWidget>(shared_wiki_widgets::buildWikiSetArmor(30));
  EXPECT_EQ(skillUrls(armour.get()), expected({3, 4, 5, 6, 7}));
  EXPECT_TRUE(urls(armour.get()).contains(QStringLiteral("app://enddrawer/detail/armordata?id=30")));
  // One cell per _SlotLevel entry, the 0 included, so there are three direct children under
  // "slots".
  EXPECT_EQ(named<QWidget>(armour.get(), "slots")->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(),
            3);

  // Only value is set; with no slotsFunc the gear card builds no slots row.
  RelatedSkillGearsOptions o;
  o.value = QStringLiteral("+3");
  auto gear = std::unique_ptr<QWidget>(shared_wiki_widgets::buildRelatedSkillGears(
      30, "armordata", 7, &ArmorRow::skillId, &ArmorRow::skillLevel, o));
  EXPECT_EQ(skillUrls(gear.get()), expected({1, 2, 3, 4, 5, 6, 7}));
  // The "+3" value is drawn with a fixed outline fill colour.
  EXPECT_EQ(named<OutlinedText>(gear.get(), "gearValue")->fillColor().rgba(), 0xFFFF9800u);
  EXPECT_EQ(named<QWidget>(gear.get(), "slots"), nullptr);  // no slots without slotsFunc
  QStringList levels;
  for (auto* t : all<AutoSizeText>(gear.get()))
    if (t->objectName() == QLatin1String("skillLevel")) levels << t->text();
  // The level texts follow skill order, one per skill, and skill 1 is at level 1.
  EXPECT_EQ(levels.first(), QStringLiteral("Lv 1"));
  EXPECT_EQ(levels.size(), 7);
}

// With 5, only the head and arm parts show their filled pictures; with -1, all five parts do.
TEST_F(WikiPanels, SetSkillFillsThePartsOfItsBits) {
  addArmour();
  const DataTDRow& skill = Cache::getTableRowByID("skillcommondata", 1);
  const auto partPictures = [](const QWidget* card) {
    QStringList list;
    for (const QString& n : pictureNames(card))
      if (n.startsWith(QLatin1String("base/icon_series_"))) list << n.mid(17);
    return list;
  };
  // Shown at 420x139, and the view must keep that height.
  auto five = shown(shared_wiki_widgets::buildWikiSetSkill(skill, 5), QSize(420, 139));
  EXPECT_EQ(five->height(), 139);
  EXPECT_EQ(partPictures(five.get()), (QStringList{"head_filled", "chest", "arm_filled", "wrist", "legs"}));
  auto full = std::unique_ptr<QWidget>(shared_wiki_widgets::buildWikiSetSkill(skill, -1));
  EXPECT_EQ(partPictures(full.get()),
            (QStringList{"head_filled", "chest_filled", "arm_filled", "wrist_filled", "legs_filled"}));
  // One detail line per level, with its level number.
  QStringList levels;
  // One text per skilldata row of skill 1: rows 101 and 102 at levels 1 and 2.
  for (auto* t : full->findChildren<AutoSizeText*>("setSkillLevel")) levels << t->text();
  EXPECT_EQ(levels, (QStringList{"1", "2"}));
}

// The band comes from comparing the probabilities. When they are equal the high band (hr=1) is
// chosen; when the low probability is higher, the low band (hr=0) is chosen.
TEST_F(WikiPanels, MonsterMaterialBandCountRateAndAddress) {
  struct Case {
    std::int64_t lowNum, lowProb, highProb;
    std::vector<int> bands;
    int band;
    const char* rate;
  };
  const Case cases[] = {
      {1, 30, 30, {0, 1}, 1, "30%"},  // equal: the high band
      {1, 40, 30, {0, 1}, 0, "40%"},  // low ahead: the low band
      {0, 0, 30, {0}, 0, "-"},        // count 0 shows no count, probability 0 shows "-"
  };
  for (const Case& c : cases) {
    // Each case writes reward 70 with its own numbers before building.
    addReward(c.lowNum, c.lowProb, c.highProb);
    auto view = std::unique_ptr<QWidget>(shared_wiki_widgets::buildWikiMonsterMat(70, c.bands));
    EXPECT_EQ(
        urls(view.get()),
        QStringList{QStringLiteral("app://enddrawer/detail/monsters?id=8&rewardId=70&hr=%1").arg(c.band)});
    EXPECT_EQ(named<OutlinedText>(view.get(), "rate")->text(), QLatin1String(c.rate));
    // The high band always shows count 2. The low band shows lowNum as "x1", or no count when
    // lowNum is 0.
    const QString count = c.band == 1     ? QStringLiteral("x2")
                          : c.lowNum == 0 ? QString()
                                          : QStringLiteral("x1");
    // The expected text is the name of source 2, followed by a space and the count when there is
    // one.
    const QString source = QString::fromStdString(Local::getMonsterRewardSource(2));
    EXPECT_EQ(named<AutoSizeText>(view.get(), "sourceCount")->text(),
              count.isEmpty() ? source : source + QStringLiteral(" ") + count);
  }
  // A source without a name of its own shows nothing, not its fallback marker.
  addReward(1, 30, 30, 0);
  auto unnamed = std::unique_ptr<QWidget>(shared_wiki_widgets::buildWikiMonsterMat(70, {0, 1}));
  EXPECT_EQ(named<AutoSizeText>(unnamed.get(), "sourceCount")->text(), QStringLiteral("x2"));
}

// Item 5 drop rows: the suffix is "x<count>" except for count 1, and a rate of 0 shows "-". A rate
// of 100 uses the active colour at weight 400; other rates use the primary colour at weight 800.
TEST_F(WikiPanels, DropMaterialCountsAndRateStyles) {
  addItems();
  struct Case {
    std::int64_t count, rate;
    const char* suffix;
    const char* rateText;
    QRgb colour;
    int weight;
  };
  // Defaults are assigned before the expected colours are read, so they match what the builder
  // reads.
  SharedColor::assignDefaults();
  const QRgb active = SharedColor::primaryColorActive.rgba();
  const QRgb primary = SharedColor::primaryColor.rgba();
  const Case cases[] = {
      {1, 100, "", "100%", active, 400},
      {2, 5, "x2", "5%", primary, 800},
      {3, 0, "x3", "-", primary, 800},
  };
  for (const Case& c : cases) {
    auto view = std::unique_ptr<QWidget>(shared_wiki_widgets::buildDropMaterial(5, c.count, c.rate));
    EXPECT_EQ(named<AutoSizeText>(view.get(), "itemSuffix")->text(), QLatin1String(c.suffix));
    auto* right = named<AutoSizeText>(view.get(), "itemRight");
    EXPECT_EQ(right->text(), QLatin1String(c.rateText));
    EXPECT_EQ(right->color().rgba(), c.colour) << c.rate;
    EXPECT_EQ(right->options().style.weight, std::optional<int>(c.weight)) << c.rate;
    EXPECT_EQ(urls(view.get()), QStringList{"app://enddrawer/detail/itemdata?id=5"});
  }
  // An extra suffix follows the count: count 2 with "+" gives "x2+".
  auto withSuffix =
      std::unique_ptr<QWidget>(shared_wiki_widgets::buildDropMaterial(5, 2, 50, QStringLiteral("+")));
  EXPECT_EQ(named<AutoSizeText>(withSuffix.get(), "itemSuffix")->text(), QStringLiteral("x2+"));
}

// Skill 4 at level 3: the default HTML starts with the level and then a span coloured with the
// primary colour; a localised format text replaces the whole layout.
TEST_F(WikiPanels, SkillLevelLineFormatsSafely) {
  addArmour();
  LocalTexts texts;
  // name(HexRgb) gives "#rrggbb"; dropping the '#' and upper-casing matches the form the builder
  // writes.
  const QString hex = SharedColor::primaryColor.name(QColor::HexRgb).mid(1).toUpper();
  EXPECT_TRUE(shared_wiki_widgets::wikiSkillLevelHtml(4, 3, false)
                  .startsWith(QStringLiteral("<span style=\"font-size:14px;\">Lv3<br><span class=\"indent\" "
                                             "style=\"color:#") +
                              hex + QStringLiteral(";\">")));
  auto view = std::unique_ptr<QWidget>(shared_wiki_widgets::buildWikiSkillLevelText(4, 3, nullptr, false));
  EXPECT_TRUE(
      named<HtmlTextView>(view.get(), "skillLevelText")->plainText().startsWith(QStringLiteral("Lv3")));

  // A localised text with fewer conversions ignores the rest; with more, the missing ones print
  // nothing.
  texts.current("loc_qyrn_skill_details_level_text", "%s|%s");
  // The two-placeholder result shows the arguments in order: "Lv3" first, then the colour hex.
  EXPECT_EQ(shared_wiki_widgets::wikiSkillLevelHtml(4, 3, false), QStringLiteral("Lv3|") + hex);
  texts.current("loc_qyrn_skill_details_level_text", "%s-%s-%s-%s-%s");
  // The three placeholders past the two arguments print empty, which leaves "---".
  EXPECT_EQ(shared_wiki_widgets::wikiSkillLevelHtml(4, 3, false), QStringLiteral("Lv3-") + hex + "---");
}

// An unusable coating is drawn in a fixed colour and gets no icon. A usable one takes the primary
// colour, and a usable, boosted one takes the active colour.
TEST_F(WikiPanels, BowCoatingColoursAndIcon) {
  SharedColor::assignDefaults();
  struct Case {
    bool usable, boosted;
    QRgb colour;
  };
  const Case cases[] = {
      {false, false, 0xFF646464u},
      {true, false, SharedColor::primaryColor.rgba()},
      {true, true, SharedColor::primaryColorActive.rgba()},
  };
  for (const Case& c : cases) {
    auto view = std::unique_ptr<QWidget>(shared_wiki_widgets::buildWikiBowAmmo(2, c.usable, c.boosted));
    EXPECT_EQ(named<AutoSizeText>(view.get(), "ammoName")->color().rgba(), c.colour);
    EXPECT_EQ(named<QWidget>(view.get(), "ammoIcon") != nullptr, c.usable);
  }
}

// Every build here has a missing id or table and gives a widget with no children. Id 0 logs
// nothing; each of the five later builds logs exactly one line.
TEST_F(WikiPanels, MissingRowsGiveEmptyViewsAndOneLogLine) {
  addItems();
  LogCapture log;
  const auto isEmpty = [](QWidget* view) {
    // Takes ownership so the returned widget is deleted once it has been checked.
    std::unique_ptr<QWidget> owner(view);
    return view->findChildren<QWidget*>().isEmpty();
  };
  EXPECT_TRUE(isEmpty(shared_wiki_widgets::buildWikiItem(0, "1", "", {})));
  EXPECT_TRUE(log.messages.empty());  // id 0 is no error
  EXPECT_TRUE(isEmpty(shared_wiki_widgets::buildWikiItem(99, "1", "", {})));
  EXPECT_TRUE(isEmpty(shared_wiki_widgets::buildWikiSetArmor(30)));         // no armour table
  EXPECT_TRUE(isEmpty(shared_wiki_widgets::buildWikiMonsterMat(70, {0})));  // no reward table
  EXPECT_TRUE(isEmpty(shared_wiki_widgets::buildRelatedSkillGears(99, "itemdata", 0, nullptr, nullptr)));
  EXPECT_TRUE(isEmpty(shared_wiki_widgets::buildWikiSkillLevelText(4, 1, nullptr, true)));  // no skill table
  EXPECT_EQ(log.messages.size(), 5u);

  // An armour piece whose series row is missing cannot give its rarity: empty too.
  log.messages.clear();
  // Row 31 has only an id and a parts type, with no series column, so no series row can give its
  // rarity.
  data.add("armordata", {{"id", "INT"}, {"_PartsType", "INT"}}, {{I(31), I(0)}});
  EXPECT_TRUE(isEmpty(shared_wiki_widgets::buildWikiSetArmor(31)));
  EXPECT_EQ(log.messages.size(), 1u);
}

}  // namespace
