// The item detail page in the running shell over the default data set: facility rows that open
// their page on the row, monster tiles, and the related-weapons group (left out without weapons,
// a region of its own with them).
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/monster_row.h"
#include "domain/wiki/pages/blocks/related_weapons.h"
#include "features/wiki/pages/blocks/related_weapons_group.h"
#include "features/wiki/pages/detail/indexed_scroll_list.h"
#include "features/wiki/pages/facility/page_end_drawer_facility.h"
#include "features/wiki/pages/item/item_detail_delegate.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/controls_radio_group.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/decorated_box.h"
#include "ui/kit/standard_icons.h"
#include "ui/shell/global_state.h"
#include "wiki_shell_fixture.h"

namespace {

// Item ids are read as the 64-bit alternative of the row id, and std::get throws
// std::bad_variant_access when a row's id holds another alternative.
std::int64_t itemIdOf(const DataTDRow* row) {
  return std::get<std::int64_t>(row->id());
}

// Scans itemdata in the cache's order and returns the first id the predicate accepts. 0 stands for
// no match, so every caller asserts a non-zero result before using it.
std::int64_t firstItem(const std::function<bool(const DataTDRow&)>& wanted) {
  for (const DataTDRow* row : Cache::getTableRows("itemdata")) {
    if (wanted(*row)) return itemIdOf(row);
  }
  return 0;
}

// A missing related list (null) and an empty one both count as no relation, so callers need no
// null check of their own.
bool hasRelated(const DataTDRow& row, std::string_view table) {
  const auto* related = row.related(table);
  return related != nullptr && !related->empty();
}

// The total of the related-weapons model built from the weapon rows that reach the item through
// "recipe". The weapons test takes 0 to mean that no weapon lists the item.
int weaponRecipes(const DataTDRow& item) {
  return relatedWeapons(relatedWeaponRows(item, "recipe"), 0).total();
}

class ItemPage : public WikiShellFixture {
 protected:
  // The weapons test writes relatedWeaponType into the process-wide GlobalState. It is put back to
  // 0 before the base teardown so that later tests open the group on the same type.
  void TearDown() override {
    GlobalState::instance().relatedWeaponType = 0;
    WikiShellFixture::TearDown();
  }
  QWidget* body() const { return shownDetail()->body(); }
  // The reference dynamic_cast throws std::bad_cast when the shown page has another delegate, so a
  // wrong page fails the test instead of dereferencing a bad pointer.
  ItemDetailDelegate& delegate() const {
    return dynamic_cast<ItemDetailDelegate&>(shownDetail()->delegate());
  }
};

TEST_F(ItemPage, AnExchangeRowOpensTheExchangePageOnThatRow) {
  startProgram();
  const std::int64_t item = firstItem([](const DataTDRow& row) { return hasRelated(row, "barterdata"); });
  ASSERT_NE(item, 0) << "the default set has an item in the exchange";
  go(detailUrl("itemdata", item));
  QWidget* exchange = body()->findChild<QWidget*>("exchange");
  ASSERT_NE(exchange, nullptr);
  TapArea* link = exchange->findChild<TapArea*>("facilityLink");
  ASSERT_NE(link, nullptr);
  const QString url = link->property("url").toString();
  // The id after "id=" is reused below as the object name of the row that should be coloured.
  EXPECT_TRUE(url.startsWith("app://enddrawer/exchange_items?id=")) << url.toStdString();
  // The book at the row's end (the offer's middle holds items with their own links).
  auto* book = link->findChild<StandardIconView*>();
  ASSERT_NE(book, nullptr);
  // Tapping the book follows the row's own link, not the links of the items in the middle of the
  // offer.
  tap(book);
  ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<PageEndDrawerFacility*>(shownIn("enddrawer")); }));
  auto* page = qobject_cast<PageEndDrawerFacility*>(shownIn("enddrawer"));
  // The highlight is cleared once the page has consumed it, so the row colours are only checked
  // after that point.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !page->highlight().has_value(); }));
  const std::string tag = url.section('=', 1).toStdString();
  bool coloured = false;
  // Rows are found by object name, and any one coloured box with that name is enough.
  for (auto* box : page->list()->findChildren<DecoratedBox*>(QString::fromStdString(tag)))
    coloured = coloured || box->decoration().fill == SharedColor::selectColor;
  EXPECT_TRUE(coloured);
}

TEST_F(ItemPage, WeaponsGroupOnlyWithWeaponsAndATapRebuildsOnlyItsRegion) {
  startProgram();
  const std::int64_t unused = firstItem([](const DataTDRow& row) { return weaponRecipes(row) == 0; });
  ASSERT_NE(unused, 0);
  go(detailUrl("itemdata", unused));
  // A null group means the page left the related-weapons region out entirely.
  EXPECT_EQ(delegate().relatedWeapons(), nullptr);

  // An item some weapon types use and others not, opened on a type that does not use it.
  std::int64_t used = 0;
  // -1 marks a type not found yet.
  int emptyType = -1;
  int usedType = -1;
  for (const DataTDRow* row : Cache::getTableRows("itemdata")) {
    const RelatedWeaponsModel model = relatedWeapons(relatedWeaponRows(*row, "recipe"), 0);
    if (model.total() == 0) continue;
    // Each type goes to emptyType when its count is zero and to usedType otherwise, so each
    // variable ends at the last type of its kind. For example, counts {0, 3, 0} give emptyType 2
    // and usedType 1.
    for (int t = 0; t < kWeaponTypeCount; ++t) (model.counts[t] == 0 ? emptyType : usedType) = t;
    if (emptyType >= 0 && usedType >= 0) {
      used = itemIdOf(row);
      break;
    }
    // Both are reset so that each row is judged only on its own counts.
    emptyType = usedType = -1;
  }
  ASSERT_NE(used, 0);
  // The type is set before the page is built, so the group opens on a type that lists nothing, as
  // checked below.
  GlobalState::instance().relatedWeaponType = emptyType;
  go(detailUrl("itemdata", used));
  RelatedWeaponsGroup* weapons = delegate().relatedWeapons();
  ASSERT_NE(weapons, nullptr);
  EXPECT_TRUE(weapons->model().listed.empty());
  // The page's build count is recorded here so the tap can be shown not to rebuild the whole page.
  const int pageBuilds = shownDetail()->buildCount();
  tap(weapons->selector()->segment(usedType));
  // A build count of 2 is the group's first build plus the rebuild caused by the tap.
  ASSERT_TRUE(QTest::qWaitFor([&] { return weapons->buildCount() == 2; }));
  settle();
  // An unchanged page count proves that only the group's region was rebuilt.
  EXPECT_EQ(shownDetail()->buildCount(), pageBuilds);
  EXPECT_FALSE(weapons->model().listed.empty());
  EXPECT_EQ(AppPersist::readInt("related_weapon_selected_type"), usedType);
  // The persisted choice is written back to 0 so the next test does not start on usedType.
  AppPersist::write("related_weapon_selected_type", std::int64_t{0});
}

TEST_F(ItemPage, AMonsterTileOpensTheMonsterAtItsReward) {
  startProgram();
  const std::int64_t item =
      firstItem([](const DataTDRow& row) { return hasRelated(row, "monster_rewards"); });
  ASSERT_NE(item, 0);
  go(detailUrl("itemdata", item));
  QWidget* grid = body()->findChild<QWidget*>("monsterMaterials");
  ASSERT_NE(grid, nullptr);
  QStringList urls;
  // Every descendant is checked, and widgets without an entryUrl property give an empty string
  // that is skipped.
  for (QWidget* view : grid->findChildren<QWidget*>()) {
    const QString url = view->property("entryUrl").toString();
    if (!url.isEmpty()) urls << url;
  }
  ASSERT_FALSE(urls.isEmpty());
  EXPECT_TRUE(urls.front().contains("detail/monsters?id=")) << urls.front().toStdString();
  EXPECT_TRUE(urls.front().contains("rewardId=")) << urls.front().toStdString();
  EXPECT_TRUE(urls.front().contains("hr=")) << urls.front().toStdString();
}

// What a player reads on the monster tiles: one tile per reward (a reward naming the item at both
// ranks hangs on it twice), the source the monster's page lists the reward under (a row of source
// 10 belongs to the source before it) and the rank names as words, with no key or list syntax.
TEST_F(ItemPage, MonsterTilesReadAsTextsForPlayers) {
  startProgram();
  const DataTDRow* reward = nullptr;
  // Looks for a reward of source 10 whose low-rank item is also the first high-rank item and which
  // has a listed source, so it hangs on the same item at both ranks.
  for (const DataTDRow* row : Cache::getTableRows("monster_rewards")) {
    const std::int64_t low = rowread::intOr0(*row, "item_id_lr");
    const auto* high = row->getField("item_ids_hr");
    // get_if yields null when the field is not an int list, and a missing field already gives
    // null.
    const auto* highs = high != nullptr ? std::get_if<TdIntList>(high) : nullptr;
    if (rowread::intOr0(*row, "source_id") == 10 && low != 0 && highs != nullptr && !highs->empty() &&
        highs->front() == low && MonsterRow::listedRewardSource(*row).has_value()) {
      reward = row;
      break;
    }
  }
  ASSERT_NE(reward, nullptr) << "the default set has a reward of source 10 at both ranks";
  const std::int64_t item = rowread::intOr0(*reward, "item_id_lr");
  go(detailUrl("itemdata", item));
  QWidget* grid = body()->findChild<QWidget*>("monsterMaterials");
  ASSERT_NE(grid, nullptr);
  QStringList urls;
  for (QWidget* view : grid->findChildren<QWidget*>()) {
    const QString url = view->property("entryUrl").toString();
    if (!url.isEmpty()) urls << url;
  }
  // removeDuplicates keeps the first of each URL, so equality with the original list means that no
  // tile repeats.
  QStringList distinct = urls;
  distinct.removeDuplicates();
  EXPECT_EQ(urls, distinct) << "each reward is one tile";
  // The trailing '&' keeps "rewardId=12" from also matching "rewardId=123".
  const QString rewardId = QStringLiteral("rewardId=%1&").arg(itemIdOf(reward));
  EXPECT_EQ(urls.filter(rewardId).size(), 1);

  // Dereferencing the optional is sound here because the search above required has_value().
  const QString listed =
      QString::fromStdString(Local::getMonsterRewardSource(*MonsterRow::listedRewardSource(*reward)));
  bool sourceShown = false;
  // The count follows the listed source name after " x", so only the prefix is compared.
  for (auto* text : grid->findChildren<AutoSizeText*>("sourceCount"))
    sourceShown = sourceShown || text->text().startsWith(listed + " x");
  EXPECT_TRUE(sourceShown) << listed.toStdString();
  for (auto* ranks : grid->findChildren<AutoSizeText*>("rankNames")) {
    EXPECT_FALSE(ranks->text().contains('[') || ranks->text().contains(']')) << ranks->text().toStdString();
  }
  // No text of the page is a key or a fallback marker.
  for (auto* text : body()->findChildren<AutoSizeText*>()) {
    EXPECT_FALSE(text->text().contains("#UnknownSource")) << text->text().toStdString();
    EXPECT_FALSE(text->text().startsWith("loc_")) << text->text().toStdString();
  }
}

}  // namespace
