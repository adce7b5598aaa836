/*
 * Tests how TdOp::loadRelations links rows of a source table to target rows whose id matches a
 * column's value. A link fills both the source row's related list for the target and the target
 * row's list for the source. The TableRelations fixture owns tables in a map keyed by "name.td"
 * and hands out a lookup over that map. TDRelation resolves its columns and target tables through
 * the lookup when it is built, and loadRelations looks the source up again when linking. SetUp
 * installs a data-incomplete hook that records warnings, and TearDown puts the previous hook back.
 * The last test checks packing three slot sizes into one key.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "base/sdk/core/errors.h"
#include "base/sdk/formats/td_op.h"
#include "base/sdk/formats/td_text_writer.h"
#include "format_test_util.h"

namespace {

// Tables by load id ("name.td"), the way the data-set loader's load cache hands them out.
class TableRelations : public ::testing::Test {
 protected:
  // The hook gets a key and a message, joined with "|" so each warning is compared as one string.
  void SetUp() override {
    previousHook_ = TdOp::setDataIncompleteHook(
        [this](const std::string& key, const std::string& text) { warnings.push_back(key + "|" + text); });
  }
  // Putting the previous hook back keeps this lambda, which captures this, from outliving the
  // fixture.
  void TearDown() override { TdOp::setDataIncompleteHook(std::move(previousHook_)); }

  // Replaces any table already stored under the same name, destroying the old one, so earlier
  // references to it must not be used.
  DataTD& add(const std::string& name, std::string_view text) {
    auto& slot = tables_[name + ".td"];
    slot = tableFromText(text);
    return *slot;
  }
  // The lookup captures this and reads the map at each call, so tables added or removed later are
  // seen; an unknown id gives nullptr.
  TdTableLookup lookup() {
    return [this](std::string_view id) -> DataTD* {
      auto it = tables_.find(std::string(id));
      return it == tables_.end() ? nullptr : it->second.get();
    };
  }
  // Removing a table after its relations are built makes the next loadRelations fail for that
  // source.
  void remove(const std::string& name) { tables_.erase(name + ".td"); }
  void link(std::vector<TDRelation> relations) { TdOp::loadRelations(relations, lookup()); }

  // Row ids of a related-rows list, for readable expectations.
  static std::vector<std::int64_t> ids(const DataTDRow& row, std::string_view table) {
    std::vector<std::int64_t> out;
    const auto* list = row.related(table);
    // -999 marks a row with no list at all, which an empty list does not.
    if (list == nullptr) return {-999};
    // Column 0 is read as an INT id; std::get throws for any other kind of cell.
    for (const DataTDRow* r : *list) out.push_back(std::get<std::int64_t>(r->values[0]));
    return out;
  }

  std::vector<std::string> warnings;

 private:
  std::map<std::string, std::unique_ptr<DataTD>, std::less<>> tables_;
  TdOp::WarningHook previousHook_;
};

TEST_F(TableRelations, ListCellsLinkEveryIdInOrderBothWays) {
  // a has rows with id 1, holding the list 20|10, and id 2, holding 30; b has three rows with ids
  // 10, 20 and 20.
  DataTD& a = add("a", "2\t4\tid\tb_ids\tINT\t[]INT\t1\t20|10\t2\t30");
  DataTD& b = add("b", "2\t5\tid\tv\tINT\tINT\t10\t0\t20\t0\t20\t1");
  LogCapture log;
  link({TDRelation("a", {{"b_ids", "b"}}, lookup())});
  // Row 1 names 20 (two rows share it, both listed, in table order) then 10; 30 is absent.
  EXPECT_EQ(ids(a[0], "b"), (std::vector<std::int64_t>{20, 20, 10}));
  // Row 2 names only 30, which b lacks, so it gets an empty list rather than none.
  EXPECT_EQ(ids(a[1], "b"), std::vector<std::int64_t>{});
  // Related entries are b's own rows, not copies: the first 20 is b's row 1 and the second is b's
  // row 2.
  EXPECT_EQ(&(*a[0].related("b"))[0]->values[1], &b[1].values[1]);
  EXPECT_EQ(&(*a[0].related("b"))[1]->values[1], &b[2].values[1]);
  // Each b row, including both id-20 rows, gets a single back link to a's row 1.
  for (std::size_t i = 0; i < b.size(); ++i) EXPECT_EQ(ids(b[i], "a"), std::vector<std::int64_t>{1});
  // A relation that loads logs one FINE line naming its source.
  EXPECT_EQ(log.records, std::vector<std::string>{"FINE Relation Loaded: a"});
  EXPECT_TRUE(warnings.empty());
}

TEST_F(TableRelations, TwoColumnsIntoOneTargetAddToTheSameLists) {
  // Row 1 has x=10 and y=20|10; row 2 has x=20 and an empty list.
  DataTD& a = add("a", "3\t4\tid\tx\ty\tINT\tINT\t[]INT\t1\t10\t20|10\t2\t20\t");
  DataTD& b = add("b", "1\t4\tid\tINT\t10\t20");
  link({TDRelation("a", {{"x", "b"}, {"y", "b"}}, lookup())});
  // The x link comes first, then y's values in order, all in the one list for b.
  EXPECT_EQ(ids(a[0], "b"), (std::vector<std::int64_t>{10, 20, 10}));
  EXPECT_EQ(ids(a[1], "b"), std::vector<std::int64_t>{20});
  // Row 1 names b's id 10 once through each column, so b's back list holds it twice.
  EXPECT_EQ(ids(b[0], "a"), (std::vector<std::int64_t>{1, 1}));
  EXPECT_EQ(ids(b[1], "a"), (std::vector<std::int64_t>{1, 2}));
}

TEST_F(TableRelations, IdsLinkOnlyToIdsOfTheSameKind) {
  // Column n is INT and s is STR, both holding 5; t's id is the text "5" while i's is the integer
  // 5.
  DataTD& a = add("a", "3\t3\tid\tn\ts\tINT\tINT\tSTR\t1\t5\t5");
  DataTD& texts = add("t", "1\t3\tid\tSTR\t5");
  DataTD& ints = add("i", "1\t3\tid\tINT\t5");
  link({TDRelation("a", {{"n", "t"}, {"s", "i"}}, lookup())});
  // Text and integer 5 never match, so the lists exist on both sides but stay empty.
  EXPECT_EQ(a[0].related("t")->size(), 0u);
  EXPECT_EQ(a[0].related("i")->size(), 0u);
  EXPECT_EQ(texts[0].related("a")->size(), 0u);
  EXPECT_EQ(ints[0].related("a")->size(), 0u);
  // Pairing the INT column with the INT-keyed table does link.
  link({TDRelation("a", {{"n", "i"}}, lookup())});
  EXPECT_EQ(ids(a[0], "i"), std::vector<std::int64_t>{5});
}

TEST_F(TableRelations, MissingTablesAndColumnsAreLoggedAndPassedOver) {
  DataTD& a = add("a", "2\t3\tid\tb_id\tINT\tINT\t1\t10");
  DataTD& b = add("b", "1\t3\tid\tINT\t10");
  LogCapture log;
  std::vector<TDRelation> relations;
  // The target table "gone" is unknown, so this relation keeps no targets.
  relations.emplace_back("a", std::vector<std::pair<std::string, std::string>>{{"c_id", "gone"}}, lookup());
  // "nope" is not a column of a, so only b_id, column 1, survives as a target.
  relations.emplace_back("a", std::vector<std::pair<std::string, std::string>>{{"nope", "b"}, {"b_id", "b"}},
                         lookup());
  // The source "nothing" is not in the map.
  relations.emplace_back("nothing", std::vector<std::pair<std::string, std::string>>{{"x", "b"}}, lookup());
  EXPECT_TRUE(relations[0].targets.empty());
  ASSERT_EQ(relations[1].targets.size(), 1u);
  EXPECT_EQ(relations[1].targets[0].first, 1);
  TdOp::loadRelations(relations, lookup());

  EXPECT_EQ(ids(a[0], "b"), std::vector<std::int64_t>{10});
  EXPECT_EQ(ids(b[0], "a"), std::vector<std::int64_t>{1});
  // Missing tables and columns log at SEVERE and are passed over; only the relation with a
  // surviving target logs FINE.
  EXPECT_EQ(log.records, (std::vector<std::string>{
                             "SEVERE Table not found! [gone]", "SEVERE Field not find! [a]-[nope]",
                             "SEVERE Source Table not found! [nothing]", "FINE Relation Loaded: a"}));
  // Two relations came out empty: one warning.
  EXPECT_EQ(warnings, std::vector<std::string>{
                          "loc_common_app_data_need_update|数据不完整，请在菜单中点击数据版本更新!"});
}

TEST_F(TableRelations, ManyRelationsOfOneSourceLeaveOneLineWithACount) {
  // Three relations from a, the first and third identical.
  add("a", "3\t3\tid\tb_id\tc_id\tINT\tINT\tINT\t1\t10\t20");
  add("b", "1\t3\tid\tINT\t10");
  add("c", "1\t3\tid\tINT\t20");
  std::vector<TDRelation> relations;
  relations.emplace_back("a", std::vector<std::pair<std::string, std::string>>{{"b_id", "b"}}, lookup());
  relations.emplace_back("a", std::vector<std::pair<std::string, std::string>>{{"c_id", "c"}}, lookup());
  relations.emplace_back("a", std::vector<std::pair<std::string, std::string>>{{"b_id", "b"}}, lookup());
  LogCapture log;
  TdOp::loadRelations(relations, lookup());
  // Repeated FINE lines for one source become the first line plus a count of the others.
  EXPECT_EQ(log.records,
            (std::vector<std::string>{"FINE Relation Loaded: a", "FINE Relation Loaded: a (2 more times)"}));
}

TEST_F(TableRelations, SourceGoneAtLinkTimeFailsThatRelationOnly) {
  add("a", "2\t3\tid\tb_id\tINT\tINT\t1\t10");
  DataTD& b = add("b", "1\t3\tid\tINT\t10");
  DataTD& c = add("c", "2\t3\tid\tb_id\tINT\tINT\t7\t10");
  std::vector<TDRelation> relations;
  relations.emplace_back("a", std::vector<std::pair<std::string, std::string>>{{"b_id", "b"}}, lookup());
  relations.emplace_back("c", std::vector<std::pair<std::string, std::string>>{{"b_id", "b"}}, lookup());
  // a is gone after its relation was built, so only that relation fails and c's still loads.
  remove("a");
  LogCapture log;
  TdOp::loadRelations(relations, lookup());
  // A source missing at link time logs at FINE, not SEVERE, and raises no incomplete-data warning.
  EXPECT_EQ(log.records, (std::vector<std::string>{"FINE Relation Failed: a", "FINE Relation Loaded: c"}));
  EXPECT_EQ(ids(b[0], "c"), std::vector<std::int64_t>{7});
  // b gets no list for a at all, since a's relation never ran.
  EXPECT_EQ(b[0].related("a"), nullptr);
  EXPECT_EQ(ids(c[0], "b"), std::vector<std::int64_t>{10});
  EXPECT_TRUE(warnings.empty());
}

TEST_F(TableRelations, AddExtFieldKeepsExistingLists) {
  DataTD& b = add("b", "1\t4\tid\tINT\t10\t20");
  // Gives row 0 an existing link before addExtField runs.
  b[0].extMap()["a"].push_back(&b[1]);
  TdOp::addExtField(b, "a");
  // addExtField keeps the existing entry and gives row 1 an empty list.
  EXPECT_EQ(b[0].related("a")->size(), 1u);
  EXPECT_EQ(b[1].related("a")->size(), 0u);
}

TEST_F(TableRelations, GeneratedTablesLinkLikeTheLiteralWalk) {
  // The fixed seed makes the generated tables the same on every run.
  std::mt19937 rng(7);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  TdTextWriter target({{"id", "INT"}});
  // 300 ids drawn from 0 to 200 must repeat, so one value can match several target rows.
  for (int i = 0; i < 300; ++i) target.addRow({TdValue(std::int64_t{pick(0, 200)})});  // repeats ids
  TdTextWriter source({{"id", "INT"}, {"one", "INT"}, {"many", "[]INT"}});
  for (int i = 0; i < 500; ++i) {
    TdIntList many;
    // Values from -5 to 220 include ids the target lacks, and lengths 0 to 4 include empty lists.
    for (int k = pick(0, 4); k > 0; --k) many.push_back(pick(-5, 220));
    source.addRow({TdValue(std::int64_t{i}), TdValue(std::int64_t{pick(-5, 220)}), TdValue(many)});
  }
  DataTD& s = add("s", source.text());
  DataTD& t = add("t", target.text());
  link({TDRelation("s", {{"one", "t"}, {"many", "t"}}, lookup())});

  // Fresh copies loaded from the same text keep the reference walk apart from the linked tables;
  // rows are compared by index, not address.
  auto expectedS = tableFromText(source.text());
  auto expectedT = tableFromText(target.text());
  // The literal walk over fresh copies: for every source row, each column in order, each value,
  // every target row in table order.
  std::map<const DataTDRow*, std::vector<const DataTDRow*>> forward, back;
  for (std::size_t r = 0; r < expectedS->size(); ++r) {
    for (int col : {1, 2}) {
      std::vector<TdValue> values;
      const auto& cell = (*expectedS)[r].values[static_cast<std::size_t>(col)];
      if (const auto* list = std::get_if<TdIntList>(&cell)) {
        for (auto v : *list) values.emplace_back(v);
      } else {
        values.push_back(cell);
      }
      for (const auto& v : values) {
        for (const DataTDRow* row : expectedT->rows()) {
          if (row->values[0] == v) {
            forward[&(*expectedS)[r]].push_back(row);
            back[row].push_back(&(*expectedS)[r]);
          }
        }
      }
    }
  }
  // Finds a row's index by address with a linear search, or -1.
  auto indexIn = [](const DataTD& table, const DataTDRow* row) {
    for (std::size_t i = 0; i < table.size(); ++i)
      if (&table[i] == row) return static_cast<int>(i);
    return -1;
  };
  std::size_t links = 0;
  for (std::size_t r = 0; r < s.size(); ++r) {
    std::vector<int> got, want;
    for (const DataTDRow* x : *s[r].related("t")) got.push_back(indexIn(t, x));
    for (const DataTDRow* x : forward[&(*expectedS)[r]]) want.push_back(indexIn(*expectedT, x));
    EXPECT_EQ(got, want) << "source row " << r;
    links += got.size();
  }
  for (std::size_t r = 0; r < t.size(); ++r) {
    std::vector<int> got, want;
    for (const DataTDRow* x : *t[r].related("s")) got.push_back(indexIn(s, x));
    for (const DataTDRow* x : back[&(*expectedT)[r]]) want.push_back(indexIn(*expectedS, x));
    EXPECT_EQ(got, want) << "target row " << r;
  }
  // Makes sure enough links formed for the comparison to be meaningful.
  EXPECT_GT(links, 500u);
}

TEST(SlotKey, PacksThreeSizesOfThreeBits) {
  struct Case {
    TdIntList sizes;
    int key;
    int l1;
    int l2;
  };
  // The key is the first size plus 8 times the second plus 64 times the third: {3,2,0} gives
  // 3+16=19, {1,1,1} gives 73 and {4,4,4} gives 292.
  const Case cases[] = {
      {{3, 2, 0}, 19, 2, 0}, {{4, 1, 0}, 12, 1, 1},  {{0, 0, 0}, 0, 0, 0},
      {{1, 1, 1}, 73, 3, 0}, {{4, 4, 4}, 292, 0, 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TdOp::toSlotKey(c.sizes), c.key);
    const auto levels = TdOp::getSlotLevels(c.key);
    EXPECT_EQ(TdIntList(levels.begin(), levels.end()), c.sizes);
    EXPECT_EQ(TdOp::getSlotNumL1(c.key), c.l1);
    EXPECT_EQ(TdOp::getSlotNumL2(c.key), c.l2);
  }
  // Two sizes instead of three throw RangeError.
  EXPECT_THROW(TdOp::toSlotKey(TdIntList{1, 2}), RangeError);
}

}  // namespace
