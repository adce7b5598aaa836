// The map page's model over small in-memory tables: relations, layers, markers, the loot list,
// drop lines, selections and the bar text.
#include <gtest/gtest.h>

#include "domain/gamedata/cache.h"
#include "domain/gamedata/game_tables.h"
#include "domain/wiki/pages/map_page_model.h"

namespace {

// Map 100 carries markers 1, 2, 3 and 5, and map 200 carries marker 4. The markers use loot types
// 7, 9 and 2000, each with a map_loot_data row.
class MapPage : public ::testing::Test {
 protected:
  void SetUp() override {
    // Map 100 has map_id 12, offset (10.5, -20) and three layers. Its scale of 2048 is read as a
    // layerScale of 2.0.
    data.add("maps",
             {{"id", "INT"},
              {"map_id", "INT"},
              {"offsetx", "DOUBLE"},
              {"offsety", "DOUBLE"},
              {"scale", "INT"},
              {"layers", "INT"}},
             {{I(100), I(12), D(10.5), D(-20), I(2048), I(3)}, {I(200), I(3), D(0), D(0), I(1024), I(2)}});
    const std::vector<TdColumn> markerColumns = {
        {"id", "INT"},      {"map_id", "INT"},        {"loot_type_id", "INT"}, {"pos", "[]DOUBLE"},
        {"icon_id", "INT"}, {"icon_color_id", "INT"}, {"floor", "INT"}};
    // Each pos list holds three values. The model uses only the first and third, so marker 1's 99
    // never shows.
    data.add("map_markers", markerColumns,
             {
                 {I(1), I(100), I(7), DL({1, 99, 2}), I(12), I(3), I(0)},
                 {I(2), I(100), I(2000), DL({5, 0, 6}), I(2000), I(4), I(1)},
                 {I(3), I(100), I(7), DL({8, 0, 9}), I(12), I(3), I(2)},
                 {I(4), I(200), I(9), DL({0, 0, 0}), I(1500), I(0), I(0)},  // an icon id without a name
                 {I(5), I(100), I(9), DL({3, 0, 4}), I(3001), I(5), I(0)},
             });
    const std::vector<TdColumn> lootColumns = {
        {"id", "INT"},           {"loot_namekey", "STRING"}, {"lr_itemids", "[]INT"}, {"lr_num", "[]INT"},
        {"lr_prob", "[]INT"},    {"hr_itemids", "[]INT"},    {"hr_num", "[]INT"},     {"hr_prob", "[]INT"},
        {"mr_itemids", "[]INT"}, {"mr_num", "[]INT"},        {"mr_prob", "[]INT"}};
    // Each rank has its own three lists of ids, counts and probabilities: lr is rank 0, hr is rank
    // 1 and mr is rank 2. Type 2000 has a row, but as a built-in type it yields no lines.
    data.add("map_loot_data", lootColumns,
             {
                 {I(7), S("Loot_7"), L({11, 12, 13, 14, 15}), L({1, 2, 1, 3, 1}), L({50, 30, 20, 60, 40}),
                  L({}), L({}), L({}), L({21}), L({2}), L({100})},
                 {I(9), S("Loot_9"), L({31}), L({1}), L({0}), L({41, 42}), L({1, 1}), L({70, 30}), L({}),
                  L({}), L({})},
                 {I(2000), S(""), L({1}), L({1}), L({100}), L({}), L({}), L({}), L({}), L({}), L({})},
             });
    // Runs after all three tables are added, so the relations see every row.
    Cache::preloadRelations();
  }

  const DataTDRow& map(std::int64_t id) { return *Cache::getTableRowByIDSafely("maps", id); }

  GameTables data;
};

TEST_F(MapPage, RelationsLinkMapsToMarkersAndMarkersToLoot) {
  EXPECT_EQ(relatedIds(map(100), "map_markers"), (std::vector<std::int64_t>{1, 2, 3, 5}));
  EXPECT_EQ(relatedIds(map(200), "map_markers"), (std::vector<std::int64_t>{4}));
  const DataTDRow& marker = *Cache::getTableRowByIDSafely("map_markers", 1);
  EXPECT_EQ(relatedIds(marker, "map_loot_data"), (std::vector<std::int64_t>{7}));
  EXPECT_EQ(relatedIds(*Cache::getTableRowByIDSafely("map_markers", 5), "map_loot_data"),
            (std::vector<std::int64_t>{9}));
}

TEST_F(MapPage, ThreeFloorsNameTheirPictures) {
  // params reads offsetx and offsety into offset, and the scale column into layerScale.
  const MapPageModel::MapParams p = MapPageModel::params(map(100));
  EXPECT_EQ(p.mapId, 12);
  EXPECT_DOUBLE_EQ(p.offset.x, 10.5);
  EXPECT_DOUBLE_EQ(p.offset.y, -20);
  EXPECT_DOUBLE_EQ(p.layerScale, 2.0);
  const auto layers = MapPageModel::floorLayers(p);
  ASSERT_EQ(layers.size(), 3u);
  // The map id is zero-padded to three digits. Floor n after the first adds "_" and n + 1 before
  // "_IAM.png".
  EXPECT_EQ(layers[0].frameName, "map_012_IAM.png");
  EXPECT_EQ(layers[1].frameName, "map_012_2_IAM.png");
  EXPECT_EQ(layers[2].frameName, "map_012_3_IAM.png");
  EXPECT_EQ(layers[2].id, 3);
  EXPECT_EQ(layers[2].floor, 2);
  EXPECT_DOUBLE_EQ(layers[2].scale, 2.0);
  EXPECT_EQ(MapPageModel::floorFrameName(3, 1), "map_003_2_IAM.png");
}

TEST_F(MapPage, MarkersTakeTheOffsetTheirColourAndTheirIcon) {
  std::vector<std::int64_t> asked;
  // The callback receives each marker's icon_color_id and returns an ARGB colour. It answers
  // 0xFF000000 plus the position, so marker 1's colour 3 becomes 0xFF000003.
  const auto markers = MapPageModel::markers(map(100), {10, 20}, [&asked](std::int64_t position) {
    asked.push_back(position);
    return 0xFF000000u + static_cast<std::uint32_t>(position);
  });
  ASSERT_EQ(markers.size(), 4u);
  EXPECT_EQ(markers[0].id, 1);
  EXPECT_EQ(markers[0].lootId, 7);
  EXPECT_DOUBLE_EQ(markers[0].pos.x, 11);  // pos[0] + offset
  EXPECT_DOUBLE_EQ(markers[0].pos.y, 22);  // pos[2] + offset
  EXPECT_EQ(markers[0].frameName, "item_icon_12.png");
  EXPECT_EQ(markers[0].color, 0xFF000003u);
  EXPECT_DOUBLE_EQ(markers[0].scale, 0.25);
  EXPECT_EQ(markers[1].frameName, "camp_main.png");
  EXPECT_EQ(markers[1].floor, 1);
  EXPECT_EQ(markers[3].frameName, "item_common_1.png");
  // The callback is called once per marker in marker order, and repeated positions are asked
  // again.
  EXPECT_EQ(asked, (std::vector<std::int64_t>{3, 4, 3, 5}));
  // An unnamed icon id draws nothing but stays a marker.
  const auto other = MapPageModel::markers(map(200), {0, 0}, nullptr);
  ASSERT_EQ(other.size(), 1u);
  EXPECT_EQ(other[0].frameName, "");
  EXPECT_EQ(other[0].color, 0xFFFFFFFFu);
}

TEST_F(MapPage, LootListHasOneEntryPerTypeLargestFirst) {
  // Map 100's markers use types 7 (markers 1 and 3), 2000 (marker 2) and 9 (marker 5). The entries
  // are ordered by largest type id first.
  const auto entries = MapPageModel::lootEntries(map(100));
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].lootType, 2000);
  EXPECT_EQ(entries[1].lootType, 9);
  EXPECT_EQ(entries[2].lootType, 7);
  // The first marker of its type stands for it.
  EXPECT_EQ(std::get<std::int64_t>(entries[2].marker->values[0]), 1);
}

TEST_F(MapPage, DropLinesGroupBetweenSeparatorsAndFollowTheRank) {
  const auto entries = MapPageModel::lootEntries(map(100));
  // For type 7 at rank 0, each separator falls where the running probabilities reach 100. That is
  // 50 + 30 + 20 after the third line and 60 + 40 after the fifth.
  const auto low = MapPageModel::dropLines(entries[2], 0);
  ASSERT_EQ(low.size(), 5u);
  std::vector<bool> separators;
  for (const auto& line : low) separators.push_back(line.separatorAfter);
  EXPECT_EQ(separators, (std::vector<bool>{false, false, true, false, true}));
  EXPECT_EQ(low[3].itemId, 14);
  EXPECT_EQ(low[3].count, 3);
  EXPECT_EQ(low[3].probability, 60);
  // High rank of type 7 is empty: a header alone. Master rank has its own line.
  EXPECT_TRUE(MapPageModel::dropLines(entries[2], 1).empty());
  ASSERT_EQ(MapPageModel::dropLines(entries[2], 2).size(), 1u);
  // Switching to high rank shows the high-rank lists.
  const auto high = MapPageModel::dropLines(entries[1], 1);
  // Type 9's high-rank list is 70 + 30, so the separator follows the second line.
  ASSERT_EQ(high.size(), 2u);
  EXPECT_EQ(high[0].itemId, 41);
  EXPECT_TRUE(high[1].separatorAfter);
  // Built-in loot types have no lines, even with a loot row.
  EXPECT_TRUE(MapPageModel::dropLines(entries[0], 0).empty());
  for (std::int64_t t : {1106, 2000, 2001, 3001, 3002, 3005})
    EXPECT_TRUE(MapPageModel::isBuiltInLootType(t)) << t;
  EXPECT_FALSE(MapPageModel::isBuiltInLootType(3003));
  EXPECT_STREQ(MapPageModel::rankBadge(1), "HR");
}

TEST_F(MapPage, SelectionsToggleAndMarkerLinksAddTheirTypeOnce) {
  std::vector<int> selected;
  // Returns marker 3's loot type, 7, and adds it to selected only if it is absent.
  EXPECT_EQ(MapPageModel::addMarkerLink(selected, 3), 7);
  EXPECT_EQ(MapPageModel::addMarkerLink(selected, 3), 7);  // the page prepared again
  EXPECT_EQ(selected, std::vector<int>{7});
  MapPageModel::toggle(selected, 7);  // one tap deselects it
  EXPECT_TRUE(selected.empty());
  EXPECT_EQ(MapPageModel::addMarkerLink(selected, 999), std::nullopt);  // no such marker
  EXPECT_TRUE(selected.empty());
  // toggle appends a type that is not selected and removes one that is, so the selection keeps tap
  // order.
  MapPageModel::toggle(selected, 9);
  MapPageModel::toggle(selected, 2000);
  EXPECT_EQ(selected, (std::vector<int>{9, 2000}));
}

TEST_F(MapPage, BarTextNamesTheLastSelectedTypeAndCountsTwoOrMore) {
  EXPECT_EQ(MapPageModel::barText({}), "");
  EXPECT_EQ(MapPageModel::barText({3002}), "涌升风");
  // The name is taken from the last element of the list. A count follows when two or more types
  // are selected.
  EXPECT_EQ(MapPageModel::barText({2000, 1106, 3002}), "涌升风 (3)");
  EXPECT_EQ(MapPageModel::barText({3002, 2000}), "主营地 (2)");
}

}  // namespace
