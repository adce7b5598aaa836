// What the collection pages and the starred page decide without a display: where a dropped row
// lands and which sort ids change, the select-all rule, and the grouping of starred addresses with
// the user's order of groups.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "domain/pages/me/collection_order.h"
#include "domain/pages/me/collection_selection.h"
#include "domain/pages/stars/star_groups.h"

namespace {

struct Record {
  std::int64_t id;
  std::int64_t sortID;
};
using Records = std::vector<std::shared_ptr<Record>>;

constexpr std::int64_t M = Reorder::maxint;

Records records(const std::vector<std::pair<std::int64_t, std::int64_t>>& idsAndSortIds) {
  Records out;
  for (const auto& [id, sortId] : idsAndSortIds) out.push_back(std::make_shared<Record>(Record{id, sortId}));
  return out;
}

std::vector<std::int64_t> idsOf(const Records& list) {
  std::vector<std::int64_t> ids;
  for (const auto& r : list) ids.push_back(r->id);
  return ids;
}

TEST(CollectionPageOrder, ADropTakesTheMidpointOfItsNewNeighbours) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::int64_t, std::int64_t>> stored;  // id, sort id
    bool reversed;
    std::size_t from, to;
    std::int64_t movedId, sortId;
  };
  const Case cases[] = {
      // (300, M): the first of two rows moved below the second.
      {"first below second", {{1, 100}, {2, 300}}, false, 0, 2, 1, 1073741974},
      {"one place down", {{1, 100}, {2, 200}, {3, 300}}, false, 0, 2, 1, 250},
      {"to the top", {{1, 100}, {2, 200}, {3, 300}}, false, 2, 0, 3, 50},
      // Descending: the top counts as M, the bottom as 0.
      {"reversed to the top", {{1, 100}, {2, 300}}, true, 1, 0, 1, Reorder::_calcSortID(M, 300)},
      {"reversed to the bottom", {{1, 100}, {2, 300}}, true, 0, 2, 2, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Records stored = records(c.stored);
    Records shown = sortedForDisplay(stored, c.reversed);
    const SortIdChange change = reorderBySortId(shown, c.from, c.to, c.reversed);
    EXPECT_FALSE(change.respaced);
    ASSERT_EQ(change.pairs.size(), 1u);
    EXPECT_EQ(change.pairs[0], std::make_pair(c.movedId, c.sortId));
    // The stored record itself changed, and sorting again keeps the row where it was dropped.
    EXPECT_EQ(idsOf(sortedForDisplay(stored, c.reversed)), idsOf(shown));
  }
}

TEST(CollectionPageOrder, WithoutRoomTheCollectionIsRespacedInTheShownOrder) {
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "descending" : "ascending");
    // The first shown row sits at the very edge (1, or M − 1 descending): nothing fits above it.
    Records stored =
        reversed ? records({{1, M - 1}, {2, 500}, {3, 7}}) : records({{1, 1}, {2, 500}, {3, 900}});
    Records shown = sortedForDisplay(stored, reversed);
    const SortIdChange change = reorderBySortId(shown, 2, 0, reversed);
    EXPECT_TRUE(change.respaced);
    ASSERT_EQ(change.pairs.size(), 3u);
    // The dragged row stands first, and the others keep their order behind it.
    EXPECT_EQ(idsOf(sortedForDisplay(stored, reversed)), (std::vector<std::int64_t>{3, 1, 2}));
    const std::int64_t step = M / 4;
    for (const auto& r : stored) EXPECT_EQ(r->sortID % step, 0) << r->id;
    EXPECT_EQ(change.pairs.size(), stored.size());
  }
}

TEST(CollectionPageOrder, DropsThatMoveNothingChangeNothing) {
  Records stored = records({{1, 100}, {2, 200}});
  Records shown = sortedForDisplay(stored, false);
  for (const auto& [from, to] :
       std::vector<std::pair<std::size_t, std::size_t>>{{0, 0}, {0, 1}, {1, 2}, {5, 0}, {0, 9}}) {
    EXPECT_TRUE(reorderBySortId(shown, from, to, false).pairs.empty()) << from << "→" << to;
  }
  EXPECT_EQ(stored[0]->sortID, 100);
  EXPECT_EQ(stored[1]->sortID, 200);
  std::vector<int> plain{10, 20, 30};
  EXPECT_TRUE(moveListItem(plain, 2, 0));
  EXPECT_EQ(plain, (std::vector<int>{30, 10, 20}));
  EXPECT_TRUE(moveListItem(plain, 0, 3));
  EXPECT_EQ(plain, (std::vector<int>{10, 20, 30}));
  EXPECT_FALSE(moveListItem(plain, 1, 2));
}

TEST(CollectionPageSelection, SelectAllCoversTheWholeCollection) {
  CollectionSelection s;
  // An empty collection: never checked, and a tap selects nothing.
  EXPECT_FALSE(s.allSelected(0));
  s.toggleAll({});
  EXPECT_TRUE(s.empty());
  // Some selected: all of them, in collection order.
  s.toggle(7);
  s.toggleAll({3, 5, 7});
  EXPECT_EQ(s.ids(), (std::vector<std::int64_t>{3, 5, 7}));
  EXPECT_TRUE(s.allSelected(3));
  // As many as the collection holds: cleared.
  s.toggleAll({3, 5, 7});
  EXPECT_TRUE(s.empty());
  // Selection order is kept; a second tap removes.
  s.toggle(5);
  s.toggle(3);
  s.toggle(9);
  s.toggle(5);
  EXPECT_EQ(s.ids(), (std::vector<std::int64_t>{3, 9}));
  EXPECT_EQ(s.take(), (std::vector<std::int64_t>{3, 9}));
  EXPECT_TRUE(s.empty());
}

TEST(StarredPageGroups, AddressesGroupByTableInFirstStarringOrder) {
  const std::string weaponOfType0 =
      "app://enddrawer/detail/weapons?id=" + std::to_string(std::int64_t{48} << 20);
  const std::string weaponOfType13 =
      "app://enddrawer/detail/weapons?id=" + std::to_string(std::int64_t{61} << 20);
  const std::vector<std::string> starred = {
      "app://enddrawer/detail/monsters?id=12",
      "app://sub/edit/talisman?id=1",
      weaponOfType13,
      "app://sub/edit/talisman?id=12",
      "app://enddrawer/detail/itemdata",  // no id: 0
      "app://enddrawer/detail/monsters?id=3",
      weaponOfType0,
      "app://enddrawer/detail/itemdata?id=abc",  // not a number: 0
      "app://x",                                 // no table
      "app://enddrawer/detail/monsters?id=12",   // starred twice
      "not a url:99999999999999999999",
  };
  std::vector<StarGroup> groups = star_groups::group(starred);
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].table, "monsters");
  EXPECT_EQ(groups[0].ids, (std::vector<std::int64_t>{12, 3, 12}));
  EXPECT_EQ(groups[1].table, "weapons");
  EXPECT_EQ(groups[1].urls, (std::vector<std::string>{weaponOfType13, weaponOfType0}));
  EXPECT_EQ(groups[2].table, "itemdata");
  EXPECT_EQ(groups[2].ids, (std::vector<std::int64_t>{0, 0}));

  std::vector<std::string> order;
  star_groups::arrange(groups, order);
  EXPECT_EQ(groups[0].ids, (std::vector<std::int64_t>{3, 12, 12}));
  // Each id keeps the address it was read from.
  EXPECT_EQ(groups[0].urls[0], "app://enddrawer/detail/monsters?id=3");
  EXPECT_EQ(groups[1].ids.front(), std::int64_t{48} << 20);
  EXPECT_EQ(groups[1].urls.front(), weaponOfType0);
}

TEST(StarredPageGroups, TheGroupOrderFollowsNewAndVanishedTables) {
  const auto groupsOf = [](std::vector<std::string> tables) {
    std::vector<StarGroup> g;
    for (auto& t : tables) g.push_back({std::move(t), {1}, {"u"}});
    return g;
  };
  // A missing order starts empty: groups follow first starring.
  std::vector<std::string> order;
  EXPECT_TRUE(star_groups::cleanOrder(order, groupsOf({"monsters", "itemdata"})));
  EXPECT_EQ(order, (std::vector<std::string>{"monsters", "itemdata"}));
  // The user's order; a new table joins last, a table without stars leaves.
  order = {"itemdata", "monsters", "quests"};
  EXPECT_TRUE(star_groups::cleanOrder(order, groupsOf({"monsters", "weapons", "itemdata"})));
  EXPECT_EQ(order, (std::vector<std::string>{"itemdata", "monsters", "weapons"}));
  EXPECT_FALSE(star_groups::cleanOrder(order, groupsOf({"weapons", "monsters", "itemdata"})));
  std::vector<StarGroup> groups = groupsOf({"monsters", "weapons", "itemdata"});
  star_groups::arrange(groups, order);
  EXPECT_EQ(groups[0].table, "itemdata");
  EXPECT_EQ(groups[2].table, "weapons");
}

}  // namespace
