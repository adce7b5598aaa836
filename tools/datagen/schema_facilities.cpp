// Facility tables: shop, support ship, exchange, grill, trading, collection.
#include "describe.h"
#include "gamedata_ids.h"
#include "schema.h"

namespace {

// Picks one random material item with the cell's rng. Most item columns in this file draw through
// it.
std::int64_t material(ColCtx& c) {
  return c.rng.pick(c.w.materialItems());
}

// Returns a fresh column each call so every table can list its own copy.
Col<Idx> idCol() {
  return {"id", ColType::Int, [](const Idx& r, ColCtx&) { return I(r.id); }};
}
// Ignores the row, so item ids depend only on rng state and may repeat across rows.
Col<Idx> itemCol() {
  return {"item_id", ColType::Int, [](const Idx&, ColCtx& c) { return I(material(c)); }};
}

// The three trading tables: ids stay below 100 (the page adds 100 and 200 to tell them apart).
TableDef tradingTable(const char* name) {
  // All three trading tables share the row count sizes.trading and the same columns. _Rate is 100
  // with chance 0.3, and otherwise falls between 5 and 95.
  return defineTable<Idx>(
      name, [](const World& w) { return indexRows(w.sizes.trading); },
      {idCol(),
       itemCol(),
       {"_ItemNum", ColType::Int, [](const Idx&, ColCtx& c) { return I(c.rng.range(1, 10)); }},
       {"_Rate", ColType::Int,
        [](const Idx&, ColCtx& c) { return I(c.rng.chance(0.3) ? 100 : c.rng.range(5, 95)); }}});
}

// Makes n independent range(lo, hi) draws. The barter, grill and collection lists use it so their
// lengths match the matching item lists.
IntList listOf(ColCtx& c, int n, std::int64_t lo, std::int64_t hi) {
  IntList v(n);
  for (auto& x : v) x = c.rng.range(lo, hi);
  return v;
}

}  // namespace

void addFacilityTables(std::vector<TableDef>& out) {
  // Rows follow the order of kFacilityIds. Each row's position is the number of rows pushed so
  // far, so the first id gets position 0. Names come from facilityKey, not textId.
  out.push_back(
      defineTable<Idx>("facilitydata",
                       [](const World&) {
                         std::vector<Idx> rows;
                         for (std::int64_t id : kFacilityIds)
                           rows.push_back({id, static_cast<int>(rows.size())});
                         return rows;
                       },
                       {idCol(),
                        {"_Name", ColType::Str, [](const Idx& r, ColCtx&) { return S(facilityKey(r.id)); }},
                        {"_Caption", ColType::Str,
                         [](const Idx& r, ColCtx&) { return S(textId("Facility", "EXP", r.id)); }}}));
  // Shop rows hold only an id and a random material item.
  out.push_back(defineTable<Idx>("itemshopdata", [](const World& w) { return indexRows(w.sizes.shop); },
                                 {idCol(), itemCol()}));
  // Pugee rows add a rate drawn from 1 to 30.
  out.push_back(defineTable<Idx>("pugeeitemdata", [](const World& w) { return indexRows(w.sizes.pugee); },
                                 {idCol(), itemCol(), {"_Rate", ColType::Int, [](const Idx&, ColCtx& c) {
                                                         return I(c.rng.range(1, 30));
                                                       }}}));
  // The three trading tables differ only by name; tradingTable gives them identical columns.
  out.push_back(tradingTable("moriversharingdata"));
  out.push_back(tradingTable("moriverswoprequire"));
  out.push_back(tradingTable("moriverswopreward"));

  // Support ship: categories in runs, one category appearing in two separate runs; rows with item
  // 0 offer a weapon instead.
  out.push_back(defineTable<Idx>(
      "supportshipdata", [](const World& w) { return indexRows(w.sizes.supportShip); },
      {idCol(),
       {"_Category", ColType::Int,
        [](const Idx& r, ColCtx& c) {
          // n is the support ship row count; the max(n, 1) in the divisor keeps it from being
          // zero.
          const int n = static_cast<int>(c.w.sizes.supportShip);
          static const int runs[] = {1, 2, 3, 1};
          // The position is scaled into quarters and capped at 3. With n 10, rows 0-2 give
          // category 1, rows 3-4 give 2, rows 5-7 give 3, and rows 8-9 give 1 again.
          return I(runs[std::min(3, r.i * 4 / std::max(n, 1))]);
        }},
       {"item_id", ColType::Int, [](const Idx& r, ColCtx& c) { return I(r.i % 5 == 4 ? 0 : material(c)); }},
       {"weapon_id", ColType::Int,
        [](const Idx& r, ColCtx& c) {
          if (r.i % 5 != 4) return I(0);
          // A weapon type is drawn first, then a weapon of that type, so each c.w.weapons list
          // must be non-empty.
          const int t = static_cast<int>(c.rng.range(0, kWeaponTypes - 1));
          const auto& list = c.w.weapons[t];
          return I(list[c.rng.index(list.size())].id);
        }},
       {"_StockNum", ColType::Int, [](const Idx&, ColCtx& c) { return I(c.rng.range(1, 20)); }},
       {"_Point", ColType::Int,
        [](const Idx&, ColCtx& c) { return I(c.rng.chance(0.2) ? 0 : c.rng.range(1, 50) * 10); }}}));

  // Exchange: runs of traders (trader 4 among them) per stage and environment.
  out.push_back(defineTable<Idx>(
      "barterdata", [](const World& w) { return indexRows(w.sizes.barter); },
      {idCol(),
       {"_NpcId", ColType::Int,
        [](const Idx& r, ColCtx& c) {
          // Runs of one trader each; trader 4 has the second run.
          static const int traders[] = {1, 4, 2, 5, 3, 6, 7, 8};
          // The run length is the barter size / 6, but at least 2, and runs cycle through the
          // eight traders. With 30 rows the run is 5: rows 0-4 go to trader 1, 5-9 to trader 4,
          // and 10-14 to trader 2.
          const int run = std::max(2, c.w.sizes.barter / 6);
          return I(traders[(r.i / run) % 8]);
        }},
       {"_Stage", ColType::Int,
        [](const Idx& r, ColCtx& c) { return I(c.w.maps[r.i % c.w.maps.size()].stage); }},
       {"request_item_id", ColType::Int, [](const Idx&, ColCtx& c) { return I(material(c)); }},
       {"_RequestNum", ColType::Int, [](const Idx&, ColCtx& c) { return I(c.rng.range(1, 5)); }},
       {"reward_item_ids", ColType::IntList,
        [](const Idx& r, ColCtx& c) {
          // The reward list has 1, 2 or 3 entries by r.i % 3. _RewardNum and _BonusAddNum use the
          // same length, so the three lists line up in each row.
          IntList v(1 + r.i % 3);
          for (auto& x : v) x = material(c);
          return L(v);
        }},
       {"_RewardNum", ColType::IntList,
        [](const Idx& r, ColCtx& c) { return L(listOf(c, 1 + r.i % 3, 1, 5)); }},
       {"_BonusAddNum", ColType::IntList,
        [](const Idx& r, ColCtx& c) { return L(listOf(c, 1 + r.i % 3, 0, 2)); }},
       {"_Environment", ColType::Int,
        [](const Idx&, ColCtx& c) { return I(c.rng.pick(kBarterEnvironments)); }}}));

  // The first row always asks for kGrillFoodItem; the other rows ask for a random material.
  out.push_back(defineTable<Idx>(
      "grilldata", [](const World& w) { return indexRows(w.sizes.grill); },
      {idCol(),
       {"item_id", ColType::Int,
        [](const Idx& r, ColCtx& c) { return I(r.i == 0 ? kGrillFoodItem : material(c)); }},
       {"_FoodNum", ColType::Int, [](const Idx&, ColCtx& c) { return I(c.rng.range(1, 5)); }},
       {"reward_item_ids", ColType::IntList,
        [](const Idx&, ColCtx& c) {
          // Each of the four slots is 0 with chance 0.25, or a material.
          IntList v(4);
          for (auto& x : v) x = c.rng.chance(0.25) ? 0 : material(c);
          // Slot 0 is then redrawn from the materials even if its first draw gave 0, which uses
          // one more rng draw per row.
          v[0] = material(c);
          return L(v);
        }},
       {"_RewardItemNum", ColType::IntList, [](const Idx&, ColCtx& c) { return L(listOf(c, 4, 1, 3)); }},
       {"_RewardItemRate", ColType::IntList, [](const Idx&, ColCtx& c) { return L(listOf(c, 4, 5, 80)); }},
       {"_RandomItemNum", ColType::Int,
        [](const Idx&, ColCtx& c) { return I(c.rng.chance(0.3) ? 0 : c.rng.range(1, 3)); }}}));

  // Collection: count levels by time of day, count tables by type and level, bonus tables.
  out.push_back(defineTable<Idx>(
      "collectionitemdata", [](const World& w) { return indexRows(w.sizes.collection); },
      {idCol(),
       itemCol(),
       {"_NumType", ColType::Int, [](const Idx&, ColCtx& c) { return I(c.rng.range(1, 3)); }},
       {"_FertilityLevel", ColType::IntList, [](const Idx&, ColCtx& c) { return L(listOf(c, 5, 0, 4)); }},
       {"_RuinLevel", ColType::IntList, [](const Idx&, ColCtx& c) { return L(listOf(c, 5, 0, 4)); }},
       {"_AbnormalLevel", ColType::IntList, [](const Idx&, ColCtx& c) { return L(listOf(c, 5, 0, 4)); }}}));
  // Fifteen rows: NumType is 1 + i / 5, giving 1 to 3, and _Level is i % 5, giving 0 to 4, so each
  // type and level pair appears once.
  out.push_back(
      defineTable<Idx>("collection_table_nums", [](const World&) { return indexRows(15); },
                       {idCol(),
                        {"NumType", ColType::Int, [](const Idx& r, ColCtx&) { return I(1 + r.i / 5); }},
                        {"_Level", ColType::Int, [](const Idx& r, ColCtx&) { return I(r.i % 5); }},
                        {"_Data_Num", ColType::IntList, [](const Idx& r, ColCtx& c) {
                           // lo is 1 + level. Row 7, for example, has type 2, level 2 and lo 3,
                           // and yields [3] or [3, x] with x from 4 to 6.
                           const std::int64_t lo = 1 + r.i % 5;
                           return L(c.rng.chance(0.5) ? IntList{lo} : IntList{lo, lo + c.rng.range(1, 3)});
                         }}}));
  out.push_back(defineTable<Idx>("collection_table_bonus", [](const World&) { return indexRows(3); },
                                 {idCol(), {"_Data_Probability", ColType::IntList, [](const Idx& r, ColCtx&) {
                                              // Star levels 1 to 3: fewer failures, more great successes.
                                              const std::int64_t fail = 40 - 15 * r.i, great = 10 + 10 * r.i;
                                              // The three entries always sum to 100. Row 0 gives
                                              // 40, 50, 10; row 1 gives 25, 55, 20; row 2 gives
                                              // 10, 60, 30.
                                              return L({fail, 100 - fail - great, great});
                                            }}}));
  // Nine rows cycle the three table types, so each type has three rows. The five probabilities are
  // drawn on their own from 5 to 60 and are not scaled to any total.
  out.push_back(defineTable<Idx>(
      "collectionbonusitemdata", [](const World&) { return indexRows(9); },
      {idCol(),
       {"_TableType", ColType::Int, [](const Idx& r, ColCtx&) { return I(kCollectionTableTypes[r.i % 3]); }},
       {"reward_item_ids", ColType::IntList,
        [](const Idx&, ColCtx& c) {
          IntList v(5);
          for (auto& x : v) x = material(c);
          return L(v);
        }},
       {"_ItemNum", ColType::IntList, [](const Idx&, ColCtx& c) { return L(listOf(c, 5, 1, 3)); }},
       {"_Probability", ColType::IntList, [](const Idx&, ColCtx& c) { return L(listOf(c, 5, 5, 60)); }}}));
}
