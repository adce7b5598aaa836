// The talisman editor's plain decisions over the default data set: the skills it offers, skill
// picks with the jump to the slots, slot sizes and kinds, reset, the working copy it opens, and
// what a save reply changes in the saved talismans.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "domain/gamedata/cache.h"
#include "domain/gamedata/reorder.h"
#include "domain/gamedata/skill_row.h"
#include "domain/gamedata/user_talisman.h"
#include "domain/pages/edit_talisman/talisman_edit_state.h"
#include "domain/pages/edit_talisman/talisman_save_record.h"
#include "domain/wiki/lists/skills_list_mix.h"
#include "support/default_data_set.h"

namespace {

using State = PageSubEditTalismanState;
using Slots = std::vector<std::int64_t>;

// Reads the skill ids in entry order, so an empty entry shows as 0 in the expected vectors below.
std::vector<std::int64_t> skillIds(const UserTalisman& t) {
  std::vector<std::int64_t> ids;
  for (const auto& s : t.skills) ids.push_back(s.skillId);
  return ids;
}

// The first `n` skills the skills group offers.
std::vector<std::int64_t> someSkills(std::size_t n) {
  std::vector<std::int64_t> ids;
  // Walks the offered list in its own order and skips captions (skill id 0). With fewer than n
  // skills it returns fewer, which callers check with ASSERT_EQ.
  for (const auto& e : State::skillEntries()) {
    if (e.skillId != 0 && ids.size() < n) ids.push_back(e.skillId);
  }
  return ids;
}

// Builds an editor over a fresh talisman from plain sizes; both vectors need at least three
// entries.
State stateWith(Slots slots, std::vector<bool> weapon = {false, false, false}) {
  auto t = std::make_shared<UserTalisman>();
  // A weapon-kind slot stores its size plus 4, and an empty slot stays 0 whatever its kind: sizes
  // {2, 1, 0} with weapon {true, false, false} store {6, 1, 0}.
  for (std::size_t i = 0; i < 3; ++i) t->slots[i] = slots[i] > 0 && weapon[i] ? slots[i] + 4 : slots[i];
  return State(t);
}

TEST(TalismanEditorModel, TheSkillsGroupListsEveryTalismanSkillByCategoryWithACaptionEach) {
  REQUIRE_DEFAULT_DATA_SET();
  // Entries with skill id 0 are captions; the rest are skills, each tagged with its category.
  const auto entries = State::skillEntries();
  ASSERT_FALSE(entries.empty());
  std::size_t skills = 0;
  // Counts every common skill row whose minimum level cap is above 0; the list must hold exactly
  // that many skills.
  for (const DataTDRow* row : Cache::getTableRows("skillcommondata"))
    skills += SkillRow::levelCapMin(*row) > 0;
  std::vector<std::int64_t> captions;
  std::size_t listed = 0;
  const auto& order = SkillsListDelegateMix::groupOrder;
  // Gives a category's position in the group order; a category absent from it gets order.size()
  // and so sorts after every listed one.
  auto place = [&](std::int64_t c) { return std::find(order.begin(), order.end(), c) - order.begin(); };
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].skillId == 0) {
      captions.push_back(entries[i].category);
      // A caption cannot close the list, and the entry after it must share its category.
      ASSERT_LT(i + 1, entries.size());
      EXPECT_EQ(entries[i + 1].category, entries[i].category) << "a caption heads its skills";
      continue;
    }
    ++listed;
    // Only neighbouring skills are compared here; across a caption, the order of the captions
    // themselves is checked at the end.
    if (i > 0 && entries[i - 1].skillId != 0) {
      const auto& prev = entries[i - 1];
      EXPECT_TRUE(place(prev.category) < place(entries[i].category) ||
                  (prev.category == entries[i].category && prev.skillId < entries[i].skillId));
    }
  }
  EXPECT_EQ(listed, skills);
  EXPECT_EQ(captions.front(), 3) << "weapon skills first";
  EXPECT_TRUE(std::is_sorted(captions.begin(), captions.end(),
                             [&](std::int64_t a, std::int64_t b) { return place(a) < place(b); }));
}

TEST(TalismanEditorModel, PicksMoveHeldSkillsAndJumpOnlyWhenTheLastEntryCompletesTheTalisman) {
  REQUIRE_DEFAULT_DATA_SET();
  const auto ids = someSkills(4);
  ASSERT_EQ(ids.size(), 4u);
  const auto [a, b, c, d] = std::tuple(ids[0], ids[1], ids[2], ids[3]);
  const DataTDRow& rowA = Cache::getTableRowByID("skillcommondata", a);

  State s(std::make_shared<UserTalisman>());
  // A first pick into an empty talisman fills entry 0 at SkillRow::levelCapMin, marks the copy
  // modified, selects entry 1 and returns false, so there is no jump.
  EXPECT_FALSE(s.pickSkill(a));
  EXPECT_EQ(s.talisman()->skills[0].level, SkillRow::levelCapMin(rowA));
  EXPECT_TRUE(s.talisman()->modified);
  EXPECT_EQ(s.selectedSkill(), 1);
  EXPECT_FALSE(s.pickSkill(b));
  EXPECT_EQ(s.selectedSkill(), 2);
  // True here because the pick fills the last entry with no entry left empty; the cases below
  // return false.
  EXPECT_TRUE(s.pickSkill(c)) << "the third pick completes the talisman";
  EXPECT_EQ(skillIds(*s.talisman()), (std::vector<std::int64_t>{a, b, c}));
  EXPECT_EQ(s.selectedSkill(), 2) << "all set: the last entry stays selected";
  EXPECT_FALSE(s.pickSkill(d)) << "the last entry was not empty";

  // A held skill moves to the selected entry; the gap it leaves is selected next, and filling the
  // last entry then does not jump.
  s.selectSkill(2);
  // Skill a, held at entry 0, moves to the selected entry 2 rather than being duplicated; entry 0
  // empties and is selected.
  EXPECT_FALSE(s.pickSkill(a));
  EXPECT_EQ(skillIds(*s.talisman()), (std::vector<std::int64_t>{0, b, a}));
  EXPECT_EQ(s.selectedSkill(), 0);
  // Clearing an entry selects it, so the next pick refills it.
  s.clearSkill(2);
  EXPECT_EQ(s.selectedSkill(), 2);
  EXPECT_FALSE(s.pickSkill(b)) << "picked into the last entry, but entry 0 is empty";
  EXPECT_EQ(skillIds(*s.talisman()), (std::vector<std::int64_t>{0, 0, b}));

  // Picking into an earlier empty entry never jumps.
  State t(std::make_shared<UserTalisman>());
  // After two picks entry 2 is selected; clearing entry 0 moves the selection to that gap, where c
  // lands.
  t.pickSkill(a);
  t.pickSkill(b);
  t.clearSkill(0);
  EXPECT_FALSE(t.pickSkill(c));
  EXPECT_EQ(skillIds(*t.talisman()), (std::vector<std::int64_t>{c, b, 0}));

  // A level leaves the selection on the empty entry, so the next pick does not replace the skill.
  ASSERT_EQ(s.selectedSkill(), 0);
  // Setting a level changes only that entry's level and keeps the selection on entry 0.
  s.setSkillLevel(2, 1);
  EXPECT_EQ(s.talisman()->skills[2].level, 1);
  EXPECT_EQ(s.selectedSkill(), 0);
}

TEST(TalismanEditorModel, SlotSizesNeverRiseFromSlotToSlotAndKeepTheirKind) {
  // One size choice: the stored values and weapon kinds before, the slot and size chosen, and the
  // stored values after.
  const struct {
    Slots before;
    std::vector<bool> weapon;
    int slot;
    int size;
    Slots after;
  } cases[] = {
      {{3, 2, 1}, {false, false, false}, 0, 1, {1, 1, 1}},
      {{1, 1, 0}, {false, false, false}, 0, 3, {3, 1, 0}},
      {{3, 3, 2}, {false, true, true}, 0, 2, {2, 6, 6}},
      {{3, 3, 3}, {true, false, true}, 1, 1, {7, 1, 5}},
      {{2, 2, 2}, {false, false, false}, 0, 0, {0, 0, 0}},
      {{3, 2, 0}, {false, true, false}, 2, 2, {3, 6, 2}},
  };
  // Lowering a slot caps the later slots at the new size, raising it leaves them alone, and capped
  // slots keep their weapon marker: {3, 3, 2} with slots 1 and 2 weapon-kind and slot 0 set to 2
  // gives {2, 2+4, 2+4} = {2, 6, 6}.
  for (const auto& c : cases) {
    // Names the failing case in the output, since every case shares the same assertions.
    SCOPED_TRACE(::testing::PrintToString(c.before) + " slot " + std::to_string(c.slot) + " size " +
                 std::to_string(c.size));
    State s = stateWith(c.before, c.weapon);
    EXPECT_TRUE(s.chooseSlotSize(c.slot, c.size));
    EXPECT_EQ(s.talisman()->slots, c.after);
    EXPECT_TRUE(s.talisman()->modified);
  }
}

TEST(TalismanEditorModel, ASizeAboveAnEarlierSlotIsNotOffered) {
  // Stored {6, 1, 0}: slot 0 is weapon-kind size 2, so slot 1 may go up to 2 and slot 2 up to 1,
  // the size of the slot before it.
  State s = stateWith({2, 1, 0}, {true, false, false});
  const struct {
    int slot;
    std::vector<bool> enabled;  // sizes 0..3
  } cases[] = {
      {0, {true, true, true, true}},
      {1, {true, true, true, false}},
      {2, {true, true, false, false}},
  };
  for (const auto& c : cases) {
    for (int size = 0; size <= State::kMaxSize; ++size)
      EXPECT_EQ(s.sizeEnabled(c.slot, size), c.enabled[static_cast<std::size_t>(size)])
          << "slot " << c.slot << " size " << size;
  }
  // A size above the earlier slot is refused: the call returns false, the slots stay as they were
  // and the copy stays unmodified.
  EXPECT_FALSE(s.chooseSlotSize(2, 2));
  EXPECT_EQ(s.talisman()->slots, (Slots{6, 1, 0}));
  EXPECT_FALSE(s.talisman()->modified);
  // The choices show the value they would store, in the slot's kind.
  EXPECT_EQ(s.choiceValue(0, 3), 7);
  EXPECT_EQ(s.choiceValue(0, 0), 0);
  EXPECT_EQ(s.choiceValue(1, 3), 3);
}

TEST(TalismanEditorModel, FlippingTheKindMovesASlotToTheOtherKindAndAnEmptyOneOnlyItsMarker) {
  State s = stateWith({2, 0, 0});
  // Flipping adds or removes the 4 on a filled slot: 2 becomes 6 and then 2 again.
  s.flipKind(0);
  EXPECT_EQ(s.talisman()->slots[0], 6);
  EXPECT_TRUE(s.weaponKind(0));
  s.flipKind(0);
  EXPECT_EQ(s.talisman()->slots[0], 2);
  EXPECT_FALSE(s.weaponKind(0));
  // On an empty slot only the weapon marker flips and the stored 0 stays; the marker still decides
  // the kind of the next size chosen there.
  s.flipKind(2);
  EXPECT_EQ(s.talisman()->slots, (Slots{2, 0, 0}));
  EXPECT_TRUE(s.weaponKind(2));
  EXPECT_TRUE(s.talisman()->modified);
  // A new size in a weapon-kind slot is of the weapon kind.
  s.chooseSlotSize(1, 1);
  s.chooseSlotSize(2, 1);
  // Slot 2 was marked weapon-kind while empty, so it stores 1 + 4.
  EXPECT_EQ(s.talisman()->slots, (Slots{2, 1, 5}));
}

TEST(TalismanEditorModel, ResetKeepsTheThirdSkillAndTheMarkers) {
  REQUIRE_DEFAULT_DATA_SET();
  const auto ids = someSkills(3);
  // Slot 1 is weapon-kind, so after reset its marker must still be set even though its value is 0.
  State s = stateWith({3, 2, 1}, {false, true, false});
  for (const auto id : ids) s.pickSkill(id);
  s.chooseRarity(4);
  // The rarity passed to reset replaces the 4 chosen above. Skills 0 and 1 and all slots clear,
  // the selection returns to entry 0 and the copy reads as unmodified.
  s.reset(7);
  EXPECT_EQ(skillIds(*s.talisman()), (std::vector<std::int64_t>{0, 0, ids[2]}));
  EXPECT_EQ(s.talisman()->slots, (Slots{0, 0, 0}));
  EXPECT_EQ(s.talisman()->rarity, 7);
  EXPECT_EQ(s.selectedSkill(), 0);
  EXPECT_FALSE(s.talisman()->modified);
  EXPECT_TRUE(s.weaponKind(1));
}

TEST(TalismanEditorModel, TheWorkingCopyIsNeverTheSavedTalisman) {
  auto saved = std::make_shared<UserTalisman>();
  saved->id = 12;
  saved->slots = {6, 1, 0};
  saved->modified = true;
  const std::vector<std::shared_ptr<UserTalisman>> list{saved};
  // The arguments are the saved id to look up, the imported talisman, the saved list and the
  // rarity for a new talisman.
  const auto copy = State::openWorkingCopy(12, nullptr, list, 7);
  ASSERT_NE(copy, nullptr);
  // The copy is a separate object with the same slots, unmodified even though the saved one is
  // marked modified; slot 0's weapon kind is read from its stored 6.
  EXPECT_NE(copy, saved);
  EXPECT_EQ(copy->slots, saved->slots);
  EXPECT_FALSE(copy->modified);
  EXPECT_TRUE(State(copy).weaponKind(0));
  // An id that no saved talisman holds yields no copy.
  EXPECT_EQ(State::openWorkingCopy(13, nullptr, list, 7), nullptr);

  auto imported = std::make_shared<UserTalisman>();
  imported->importData("1,2,3,1,0,0,2,1,0,5");
  // With id 0, an imported talisman is copied too, keeping its own rarity and an id of 0.
  const auto fromData = State::openWorkingCopy(0, imported, list, 7);
  ASSERT_NE(fromData, nullptr);
  EXPECT_NE(fromData, imported);
  EXPECT_EQ(fromData->id, 0);
  EXPECT_EQ(fromData->skills[1].skillId, 3);
  EXPECT_EQ(fromData->rarity, 5);
  // With id 0 and nothing imported, a new talisman starts at the rarity given.
  EXPECT_EQ(State::openWorkingCopy(0, nullptr, list, 4)->rarity, 4);
}

TEST(TalismanEditorModel, ASaveReplyPlacesTheTalisman) {
  auto make = [](std::int64_t id, std::int64_t sortId) {
    auto t = std::make_shared<UserTalisman>();
    t->id = id;
    t->sortID = sortId;
    return t;
  };
  // New, with room after the last.
  std::vector<std::shared_ptr<UserTalisman>> saved{make(1, 1000)};
  auto fresh = make(0, 0);
  fresh->modified = true;
  // The return holds (id, sort id) pairs to store, using the reply's id.
  auto pairs = edit_talisman::recordSavedTalisman(saved, fresh, {{"id", 9}, {"lastModifiedTime", 5}});
  ASSERT_TRUE(pairs);
  // (1000 + maxint + 1) / 2 is the midpoint between the last sort id and the top, which places the
  // new talisman last.
  EXPECT_EQ(*pairs,
            (std::vector<std::pair<std::int64_t, std::int64_t>>{{9, (1000 + Reorder::maxint + 1) / 2}}));
  EXPECT_EQ(saved.back(), fresh);
  // The talisman itself is appended, no longer reads as modified and takes the reply's time.
  EXPECT_FALSE(fresh->modified);
  EXPECT_EQ(fresh->lastModifiedTime, 5);

  // New, without room: every talisman is respaced.
  saved = {make(1, Reorder::maxint - 1)};
  pairs = edit_talisman::recordSavedTalisman(saved, make(0, 0), {{"id", 10}});
  ASSERT_TRUE(pairs);
  EXPECT_EQ(pairs->size(), 2u);
  // Two talismans share the range in thirds, so the first lands at maxint / 3, and both get a
  // pair.
  EXPECT_EQ(saved[0]->sortID, Reorder::maxint / 3);

  // Saved before: replaced in place, keeping its sort id; nothing added when it is gone.
  saved = {make(1, 100), make(2, 200)};
  auto edited = make(1, 100);
  // Reply id 1 matches saved[0], which the edited object replaces. Its sort id stays, so there are
  // no pairs.
  pairs = edit_talisman::recordSavedTalisman(saved, edited, {{"id", 1}});
  ASSERT_TRUE(pairs);
  EXPECT_TRUE(pairs->empty());
  EXPECT_EQ(saved[0], edited);
  // Id 3 is not in the list, so the call succeeds but adds nothing.
  pairs = edit_talisman::recordSavedTalisman(saved, make(3, 300), {{"id", 3}});
  ASSERT_TRUE(pairs);
  EXPECT_EQ(saved.size(), 2u);

  // A reply without a usable id changes nothing.
  for (const auto& reply : {nlohmann::ordered_json::object(), nlohmann::ordered_json{{"id", "7"}},
                            nlohmann::ordered_json{{"id", 0}}, nlohmann::ordered_json::array()}) {
    auto t = make(0, 0);
    t->modified = true;
    EXPECT_FALSE(edit_talisman::recordSavedTalisman(saved, t, reply)) << reply.dump();
    // On failure the talisman stays modified and keeps id 0, and the list keeps its two entries.
    EXPECT_TRUE(t->modified);
    EXPECT_EQ(t->id, 0);
  }
  EXPECT_EQ(saved.size(), 2u);
}

}  // namespace
