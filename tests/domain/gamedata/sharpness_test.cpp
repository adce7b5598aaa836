// The sharpness bar at a handicraft level, with and without extra points, and the plain entry id
// that the list filters read.
#include <gtest/gtest.h>

#include "base/sdk/formats/data_td_row.h"
#include "domain/gamedata/delegate_bases.h"
#include "domain/gamedata/sharpness.h"
#include "domain/gamedata/user_talisman.h"

namespace {

using Bar = std::vector<std::int64_t>;

// One row of the table below. The two bars, the handicraft level and the addition go into
// calcSharpness in that order, and the segments and the level are what the result must hold.
struct SharpnessCase {
  const char* what;
  Bar base;
  Bar max;
  std::int64_t skill;
  std::int64_t addition;
  Bar segments;
  std::int64_t level;
};

// Each handicraft level is worth 10 points of the gap between the max and the base bar, cut from
// the top of the full bar. With a gap of 50, level 3 falls 20 short, so the last 15 and 5 of the
// 35 go. A gap of 25 holds only 2 whole levels, so asking for level 5 reports 2.
TEST(AttributeValuesSharpness, HandicraftLevelsAndAdditions) {
  const Bar base{50, 60, 80, 60, 40, 0, 0};    // sum 290
  const Bar full{50, 60, 80, 60, 40, 35, 15};  // gap 50
  // An addition is paid for in tens, each taken from the lowest colour still holding 10, and is
  // then added whole to the highest colour with any length. Example: 15 on {15,20,30,0} takes 10
  // from the 15 and 10 from the 20, then puts 15 on the 30, giving {5,10,45,0}.
  const SharpnessCase cases[] = {
      {"level 0 keeps the base bar", base, full, 0, 0, base, 0},
      {"a negative level counts as none", base, full, -2, 0, base, 0},
      {"equal bars: the base and no level", base, base, 5, 0, base, 0},
      {"a max bar shorter than the base counts as equal", base, Bar{10}, 5, 0, base, 0},
      {"level 5 on a gap of 50 reaches the full bar", base, full, 5, 0, full, 5},
      {"level 3 on a gap of 50 takes 20 off the top: the last 15 and 5 of the white", base, full, 3, 0,
       Bar{50, 60, 80, 60, 40, 30}, 3},
      {"level 5 on a gap of 25 counts two levels and shows the full bar", Bar{50, 60, 80, 60, 40, 0, 0},
       Bar{50, 60, 80, 60, 40, 25, 0}, 5, 0, Bar{50, 60, 80, 60, 40, 25, 0}, 2},
      {"level 1 cuts through two empty top colours and part of the white", Bar{10, 10, 10, 0, 0, 0, 0},
       Bar{10, 10, 10, 30, 0, 0, 0}, 1, 0, Bar{10, 10, 10, 10}, 1},
      {"an addition of 20 takes 20 from a red of 30 and adds 20 on top", Bar{30, 20, 0}, Bar{30, 20, 0}, 0,
       20, Bar{10, 40, 0}, 0},
      {"an addition of 15 takes two tens from the low end and adds 15 on top", Bar{15, 20, 30, 0},
       Bar{15, 20, 30, 0}, 0, 15, Bar{5, 10, 45, 0}, 0},
      {"a red under 10 is passed over", Bar{5, 20, 30}, Bar{5, 20, 30}, 0, 10, Bar{5, 10, 40}, 0},
      {"the taking stops when no colour holds 10; the addition still goes on top", Bar{9, 12, 0},
       Bar{9, 12, 0}, 0, 30, Bar{9, 32, 0}, 0},
      {"an addition after handicraft works on the handicraft bar", base, full, 5, 10,
       Bar{40, 60, 80, 60, 40, 35, 25}, 5},
      {"an empty bar stays empty", Bar{}, Bar{}, 5, 10, Bar{}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SharpnessResult r = calcSharpness(c.base, c.max, c.skill, c.addition);
    EXPECT_EQ(r.segments, c.segments);
    EXPECT_EQ(r.level, c.level);
  }
}

TEST(AttributeValuesSharpness, EntryIdIsTheFirstCellOrTheTalismansId) {
  const DataEntryBase entry;
  DataTDRow row(nullptr, nullptr, {TdValue(std::int64_t{1234}), TdValue(std::int64_t{7})});
  EXPECT_EQ(entry.entryId(row), 1234);
  // A first cell holding text rather than an integer yields 0.
  DataTDRow textId(nullptr, nullptr, {TdValue(std::string("x"))});
  EXPECT_EQ(entry.entryId(textId), 0);
  // The talisman overload reads the record's id field, not a table cell.
  UserTalisman talisman;
  talisman.id = 88;
  EXPECT_EQ(entry.entryId(talisman), 88);
}

}  // namespace
