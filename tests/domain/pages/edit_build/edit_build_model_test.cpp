// The build editor's plain decisions over the default data set: the gear rows with every chooser
// address, the summary tables, the two search actions, and the two ends of an editing session
// (the working copy it opens, and what a save reply changes).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "base/buildsim/records/artian_digits.h"
#include "base/sdk/core/parsed_uri.h"
#include "base/sdk/formats/td_value.h"
#include "domain/build_card/card_content.h"
#include "domain/buildsim/summaries/user_build_summary.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/decor_row.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/reorder.h"
#include "domain/gamedata/sample_builds.h"
#include "domain/gamedata/skill_row.h"
#include "domain/gamedata/user_talisman.h"
#include "domain/gamedata/weapon_type.h"
#include "domain/pages/edit_build/cell_reads.h"
#include "domain/pages/edit_build/editor_session.h"
#include "domain/pages/edit_build/gear_rows.h"
#include "domain/pages/edit_build/search_actions.h"
#include "domain/pages/edit_build/summary_tables.h"
#include "support/default_data_set.h"
#include "support/row_id.h"

namespace edit_build {
namespace {

// Takes the first three entries of the row's "_SlotLevel" list and zero-fills the rest; a missing
// field or one that is not an int list gives {0, 0, 0}.
std::array<std::int64_t, 3> slotsOf(const DataTDRow& row) {
  std::array<std::int64_t, 3> out{};
  const auto* s = std::get_if<TdIntList>(row.getField("_SlotLevel"));
  for (std::size_t i = 0; s && i < 3 && i < s->size(); ++i) out[i] = (*s)[i];
  return out;
}

// The first row of the table for which `wanted` holds, or 0.
std::int64_t firstRow(const std::string& table, const std::function<bool(const DataTDRow&)>& wanted) {
  // Rows are visited in the cache's table order, so the same data set always yields the same id.
  for (const DataTDRow* row : Cache::getTableRows(table)) {
    if (wanted(*row)) return idOf(*row);
  }
  // Zero means no row matched; tests that depend on a match assert the result is nonzero.
  return 0;
}

// Artian base ids are skipped, so the row built from the result is expected to show artian as
// false and a plain detail link.
std::int64_t weaponWithSlots(int type, std::array<std::int64_t, 3> slots) {
  return firstRow(std::string(weaponTypeName(type)),
                  [&](const DataTDRow& r) { return slotsOf(r) == slots && !isArtianBaseId(idOf(r)); });
}

// A decoration of the kind (1 armour, 0 weapon) that fits a slot of `size`.
std::int64_t decorationFitting(int kind, std::int64_t size) {
  // The default 9 is larger than any size asked for here, so a row without "_SlotLevelAcc" is
  // never picked.
  return firstRow("accessorydata", [&](const DataTDRow& r) {
    return DecorRow::decorType(r) == kind && intCellOr(r, "_SlotLevelAcc", 9) <= size;
  });
}

// The ownership check captures the list by value, so it stays valid after inputs() returns.
GearRowInputs inputs(int emptyWeaponType = 0, std::vector<std::int64_t> owned = {}) {
  return {emptyWeaponType,
          [owned](std::int64_t id) { return std::find(owned.begin(), owned.end(), id) != owned.end(); }};
}

// Every fixture alias below shares this SetUp, so each test needs the default data set to be
// present.
class EditorModel : public ::testing::Test {
 protected:
  void SetUp() override { REQUIRE_DEFAULT_DATA_SET(); }
};

using BuildEditorGearList = EditorModel;

TEST_F(BuildEditorGearList, WeaponRowsAndTheirAddresses) {
  UserBuild build;
  // The slot layout {3, 1, 0} gives two decoration rows and the size codes checked below.
  const std::int64_t weapon = weaponWithSlots(0, {3, 1, 0});
  ASSERT_NE(weapon, 0);
  const std::int64_t jewel = decorationFitting(0, 3);
  build.weapon(5).changeGear(weapon);
  build.weapon(5).gems = {jewel, 0, 0};
  const std::string type0(weaponTypeName(0));

  GearRow row = gearRow(build, 5, inputs());
  EXPECT_EQ(row.state, GearState::gear);
  EXPECT_EQ(row.name, Local::getWeaponName(weapon, 0));
  // Weapon slots are expected to take the slot size plus 4 as their code: 3 gives 7 and 1 gives 5,
  // while an empty slot stays 0.
  EXPECT_EQ(row.sizeCodes, (std::array<int, 3>{7, 5, 0}));
  EXPECT_EQ(row.boxUrl,
            "app://sub/choose/build/weapons/" + type0 + "?highlight=" + std::to_string(weapon) + "&part=5");
  EXPECT_EQ(row.nameLineUrl, row.boxUrl);
  EXPECT_EQ(row.detailLink, "app://enddrawer/detail/weapons?id=" + std::to_string(weapon));
  EXPECT_EQ(row.attributeEntry, "weapons");
  EXPECT_FALSE(row.artian);
  // Only slots of nonzero size get a decoration row, so the zero third slot has none.
  ASSERT_EQ(row.decorations.size(), 2u);
  EXPECT_EQ(row.decorations[0].kind, DecorationKind::decoration);
  EXPECT_EQ(row.decorations[0].text, Local::getDecorName(jewel));
  EXPECT_TRUE(row.decorations[0].checked);
  // The picker's `size` carries the slot's code (7), not its size (3).
  EXPECT_EQ(row.decorations[0].pickerUrl, "app://sub/choose/build/accessorydata?highlight=" +
                                              std::to_string(jewel) + "&part=5&idx=0&size=7");
  EXPECT_EQ(row.decorations[1].kind, DecorationKind::empty);
  EXPECT_FALSE(row.decorations[1].checked);
  EXPECT_EQ(row.decorations[1].pickerUrl, "app://sub/choose/build/accessorydata?part=5&idx=1&size=5");

  // An empty weapon slot opens the type last shown in the wiki's weapon list.
  row = gearRow(build, 6, inputs(13));
  EXPECT_EQ(row.state, GearState::empty);
  EXPECT_EQ(row.weaponType, 13);
  EXPECT_EQ(row.boxUrl, "app://sub/choose/build/weapons/bow?part=6");
  EXPECT_EQ(row.nameLineUrl, row.boxUrl);
  EXPECT_TRUE(row.decorations.empty());
  // An empty slot has no detail page, so the optional link is unset.
  EXPECT_FALSE(row.detailLink);

  // A template weapon of type 10 with a template decoration −(skill × 10 + 2).
  const std::int64_t skill = 16777220;
  UserWeaponData& templ = build.weapon(6);
  templ = UserWeaponData::templateOf(10);
  templ.part = 6;
  // A gear id of −1 together with set slots is what these tests use to mark a template piece.
  templ.gearId = -1;
  templ.slots = {2, 1, 0};
  templ.gems = {-(skill * 10 + 2), 0, 0};
  row = gearRow(build, 6, inputs(13));
  EXPECT_EQ(row.state, GearState::templ);
  EXPECT_EQ(row.colour, NameColour::templ);
  EXPECT_EQ(row.weaponType, 10);
  // Template slots {2, 1, 0} give codes {6, 5, 0}, the same size-plus-4 rule as a catalogue
  // weapon.
  EXPECT_EQ(row.sizeCodes, (std::array<int, 3>{6, 5, 0}));
  EXPECT_EQ(row.boxUrl, "app://sub/choose/build/weapons/rod?part=6");
  // The name line asks for the template's layout as 1 followed by the three sizes; the box keeps
  // the plain part address.
  EXPECT_EQ(row.nameLineUrl, "app://sub/choose/build/weapons/rod?slots=1,2,1,0&part=6");
  ASSERT_EQ(row.decorations.size(), 2u);
  EXPECT_EQ(row.decorations[0].kind, DecorationKind::templ);
  EXPECT_EQ(row.decorations[0].text, Local::getSkillName(skill) + " 2");
  EXPECT_EQ(row.decorations[0].gemSize, 4);
  const std::string keywordUrl = row.decorations[0].pickerUrl;
  // The keyword joins the name and level with no space, while the shown text puts a space between
  // them.
  EXPECT_EQ(keywordUrl, "app://sub/choose/build/accessorydata?keyword=" +
                            ParsedUri::encodeComponent(Local::getSkillName(skill) + "2") +
                            "&part=6&idx=0&size=6");
  // The keyword arrives as the skill's name followed directly by the level.
  EXPECT_EQ(*ParsedUri::make(keywordUrl).param("keyword"), Local::getSkillName(skill) + "2");

  // The second weapon is shown first; the main weapon is not listed then.
  EXPECT_EQ(shownSlots(false), (std::array<std::size_t, 7>{6, 0, 1, 2, 3, 4, 7}));
  EXPECT_EQ(shownSlots(true)[0], 5u);
}

TEST_F(BuildEditorGearList, ArmourAndTalismanRowsAndTheirAddresses) {
  UserBuild build;
  // The head is the first armour row of part type 0 with a single size-2 slot.
  const std::int64_t head = firstRow("armordata", [](const DataTDRow& r) {
    return slotsOf(r) == std::array<std::int64_t, 3>{2, 0, 0} && intCellOr(r, "_PartsType", -1) == 0;
  });
  ASSERT_NE(head, 0);
  build.armor(0).changeGear(head);
  GearRow row = gearRow(build, 0, inputs());
  // Armour sizes are expected as codes unchanged, unlike weapon slots.
  EXPECT_EQ(row.sizeCodes, (std::array<int, 3>{2, 0, 0}));
  ASSERT_EQ(row.decorations.size(), 1u);
  EXPECT_EQ(row.decorations[0].sizeCode, 2);
  EXPECT_EQ(row.boxUrl, "app://sub/choose/build/armordata?highlight=" + std::to_string(head) + "&part=0");
  EXPECT_EQ(row.nameLineUrl, row.boxUrl);
  EXPECT_EQ(row.detailLink, "app://enddrawer/detail/armordata?id=" + std::to_string(head));

  // A custom piece: the name line asks for custom gear of its part.
  build.armor(2).gearId = head;
  build.armor(2).custom = true;
  build.armor(2).part = 2;
  row = gearRow(build, 2, inputs());
  EXPECT_EQ(row.colour, NameColour::customArmour);
  EXPECT_EQ(row.boxUrl, "app://sub/choose/build/armordata?highlight=" + std::to_string(head) + "&part=2");
  // Only the name line gets `&custom=1`; the box still opens the plain list.
  EXPECT_EQ(row.nameLineUrl,
            "app://sub/choose/build/armordata?highlight=" + std::to_string(head) + "&custom=1&part=2");

  // A template and an empty piece.
  build.armor(1).gearId = -1;
  build.armor(1).slots = {3, 2, 1};
  build.armor(1).part = 1;
  row = gearRow(build, 1, inputs());
  EXPECT_EQ(row.name, "防具通用模板");
  EXPECT_EQ(row.boxUrl, "app://sub/choose/build/armordata?part=1");
  // As with the weapon template, the layout {3, 2, 1} goes out as "1,3,2,1".
  EXPECT_EQ(row.nameLineUrl, "app://sub/choose/build/armordata?slots=1,3,2,1&part=1");
  EXPECT_EQ(row.sizeCodes, (std::array<int, 3>{3, 2, 1}));
  row = gearRow(build, 3, inputs());
  EXPECT_EQ(row.name, "[空位]");
  EXPECT_EQ(row.boxUrl, "app://sub/choose/build/armordata?part=3");
  EXPECT_EQ(row.nameLineUrl, row.boxUrl);

  // Talismans: empty, template with a weapon-type slot, catalogue.
  row = gearRow(build, 7, inputs());
  EXPECT_EQ(row.state, GearState::empty);
  EXPECT_EQ(row.boxUrl, "app://sub/choose/build/amuletdata");
  EXPECT_EQ(row.nameLineUrl, row.boxUrl);
  UserTalismanData& talisman = build.talisman();
  talisman.gearId = -1;
  talisman.slots = {3, 2, 1};
  // A slot marked in slotType counts as a weapon-type slot, so its size 3 shows as code 7 while
  // the other two stay 2 and 1.
  talisman.slotType = {1, 0, 0};
  row = gearRow(build, 7, inputs());
  EXPECT_EQ(row.state, GearState::templ);
  EXPECT_EQ(row.sizeCodes, (std::array<int, 3>{7, 2, 1}));
  EXPECT_EQ(row.boxUrl, "app://sub/choose/build/amuletdata");
  EXPECT_EQ(row.nameLineUrl, "app://sub/choose/build/amuletdata?slots=1,3,2,1&custom=1");
  const std::int64_t amulet = idOf(*Cache::getTableRows("amuletdata").front());
  // The reset clears the template's slots and slot types before the catalogue talisman is set, so
  // none of them carry over.
  talisman.reset();
  talisman.changeGear(amulet);
  row = gearRow(build, 7, inputs());
  EXPECT_EQ(row.boxUrl, "app://sub/choose/build/amuletdata?highlight=" + std::to_string(amulet));
  EXPECT_EQ(row.nameLineUrl, row.boxUrl);
  EXPECT_EQ(row.detailLink, "app://enddrawer/detail/amuletdata?id=" + std::to_string(amulet));
  EXPECT_EQ(row.sizeCodes, (std::array<int, 3>{}));
  EXPECT_TRUE(row.decorations.empty());  // no slots and no stored decoration
}

TEST_F(BuildEditorGearList, CustomTalismansAndArtianWeapons) {
  const auto full = SampleBuilds::full();
  // The user owns talisman 42: it links to its editor.
  GearRow row = gearRow(*full, 7, inputs(0, {SampleBuilds::kCustomTalismanId}));
  EXPECT_TRUE(row.custom);
  EXPECT_FALSE(row.talismanWarning);
  EXPECT_EQ(row.detailLink, "app://sub/edit/talisman?id=42");
  EXPECT_EQ(row.attributeEntry, "customamulet");
  // Not owned, with content: the warning, no link, and OK copies it into a new talisman.
  row = gearRow(*full, 7, inputs());
  EXPECT_TRUE(row.talismanWarning);
  EXPECT_FALSE(row.detailLink);
  // The expected copy is the build's talisman with its id set to 0, so OK opens the editor on a
  // new talisman.
  UserTalisman copy;
  copy.fromGear(full->talisman());
  copy.id = 0;
  EXPECT_EQ(row.talismanCopyUrl,
            "app://sub/edit/talisman?id=0&data=" + ParsedUri::encodeComponent(copy.exportData()));
  // Decoding `data` must give back the exported text exactly, which shows the encoding
  // round-trips.
  EXPECT_EQ(*ParsedUri::make(row.talismanCopyUrl).param("data"), copy.exportData());

  // Both weapons of the full build are artian weapons.
  for (const std::size_t slot : {std::size_t{5}, std::size_t{6}}) {
    row = gearRow(*full, slot, inputs());
    EXPECT_TRUE(row.artian);
    // The artian parts are encoded as one integer and passed in the detail link together with
    // `fromeditor=1`.
    const std::string digits = std::to_string(encodeArtianIds(full->weapon(slot).artianIds));
    EXPECT_EQ(row.detailLink,
              "app://enddrawer/detail/weapons?id=" + std::to_string(full->weapon(slot).gearId) +
                  "&artian=" + digits + "&fromeditor=1");
    // `editbuild` is 1 for the main weapon and 2 for the second.
    EXPECT_EQ(row.artianBarUrl, slot == 5 ? "app://sub/artian_weapon?editbuild=1&fixweapon=1"
                                          : "app://sub/artian_weapon?editbuild=2&fixweapon=1");
  }
}

TEST_F(BuildEditorGearList, IdsTheTablesLackShowNoNameAndNoLink) {
  UserBuild build;
  // Each id is set well beyond the rows of its table, so no lookup finds it.
  build.weapon(5).gearId = firstWeaponId(3) + 999999;
  build.armor(0).gearId = 41943040 + 999999;
  build.armor(0).gems = {33554432 + 999999, 0, 0};
  build.talisman().gearId = 999999;
  for (const std::size_t slot : {std::size_t{5}, std::size_t{0}, std::size_t{7}}) {
    SCOPED_TRACE(slot);
    const GearRow row = gearRow(build, slot, inputs());
    EXPECT_TRUE(row.missingRow);
    EXPECT_EQ(row.name, "");
    EXPECT_FALSE(row.detailLink);
    // The picker address is still built, so the user can replace the missing piece.
    EXPECT_FALSE(row.boxUrl.empty());
  }
  const GearRow head = gearRow(build, 0, inputs());
  ASSERT_EQ(head.decorations.size(), 1u);
  EXPECT_TRUE(head.decorations[0].missingRow);
  EXPECT_EQ(head.decorations[0].text, "");
}

using BuildEditorSummary = EditorModel;

TEST_F(BuildEditorSummary, AnEmptyBuildShowsBlankRows) {
  // The summary is built for the main weapon.
  const UserBuildSummary summary(SampleBuilds::empty(), true);
  const SummaryTables t = summaryTables(summary);
  EXPECT_TRUE(t.skills.empty());
  ASSERT_EQ(t.resistances.size(), 6u);
  // The expected tables have six resistance rows, defence last, and eight slot-count rows.
  ASSERT_EQ(t.slots.size(), 8u);
  for (const auto* rows : {&t.resistances, &t.slots}) {
    for (const SummaryRow& row : *rows) {
      EXPECT_EQ(row.total, 0) << row.name;
      EXPECT_EQ(row.cells, SummaryCells{}) << row.name;
      EXPECT_TRUE(row.link.empty());
    }
  }
  EXPECT_EQ(t.resistances[0].name, "火耐性");
  EXPECT_EQ(t.resistances[5].name, "防御力");
  EXPECT_EQ(t.slots[0].name, "防具插槽数【1】");
  EXPECT_EQ(t.slots[7].name, "武器插槽数【4】");
  // The last slot row is the weapon's size-4 count, with icon 8.
  EXPECT_EQ(t.slots[7].iconId, 8);
  EXPECT_TRUE(t.decorations.empty());
}

TEST_F(BuildEditorSummary, TheShownWeaponAloneCounts) {
  auto build = std::make_shared<UserBuild>(*SampleBuilds::full());
  build->weapon(5).changeGear(weaponWithSlots(0, {3, 1, 0}));
  // The second weapon gets a single size-1 or size-2 slot and a fitting decoration, so its column
  // differs from the main weapon's {3, 1, 0}.
  build->weapon(6).changeGear(firstRow(std::string(weaponTypeName(1)), [](const DataTDRow& r) {
    return slotsOf(r) == std::array<std::int64_t, 3>{1, 0, 0} ||
           slotsOf(r) == std::array<std::int64_t, 3>{2, 0, 0};
  }));
  build->weapon(6).gems = {decorationFitting(0, 1), 0, 0};
  const SummaryTables main = summaryTables(UserBuildSummary(build, true));
  const SummaryTables second = summaryTables(UserBuildSummary(build, false));
  ASSERT_EQ(main.slots.size(), second.slots.size());
  bool weaponCellsDiffer = false;
  // Cell 0 is the weapon column, and cells 1 to 7 must match between the two views. Each total
  // minus its weapon cell must also match, so the other weapon is not counted.
  const auto compare = [&](const std::vector<SummaryRow>& a, const std::vector<SummaryRow>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
      for (std::size_t c = 1; c < 8; ++c)
        EXPECT_EQ(a[i].cells[c], b[i].cells[c]) << a[i].name << " cell " << c;
      EXPECT_EQ(a[i].total - a[i].cells[0], b[i].total - b[i].cells[0]) << a[i].name;
      weaponCellsDiffer |= a[i].cells[0] != b[i].cells[0];
    }
  };
  compare(main.resistances, second.resistances);
  compare(main.slots, second.slots);
  // This guards against a vacuous pass: at least one weapon cell must actually change.
  EXPECT_TRUE(weaponCellsDiffer);
}

// Four armour pieces with skill 111 and a template piece, as the search finds builds: the editor
// shows every other skill of the armour one level up by the series bonus (as the found-build
// summary does, so a found build that needs the bonus shows its wanted levels once opened or
// saved), marked on its row, and its defence as the least the build has; the card picture too.
TEST_F(BuildEditorSummary, SeriesBonusAndATemplatePiece) {
  auto build = std::make_shared<UserBuild>();
  // Parts 0 to 3 each take the first armour row of that part listing skill 111.
  for (std::int64_t part = 0; part < 4; ++part) {
    const std::int64_t id = firstRow("armordata", [&](const DataTDRow& r) {
      if (intCellOr(r, "_PartsType", -1) != part) return false;
      const auto* skills = std::get_if<TdIntList>(r.getField("skill_id"));
      return skills && std::find(skills->begin(), skills->end(), 111) != skills->end();
    });
    ASSERT_NE(id, 0) << "part " << part;
    build->armor(static_cast<std::size_t>(part)).changeGear(id);
  }
  // The fifth piece is a template with one size-1 slot, so the build has an open piece.
  build->armor(4).gearId = -1;
  build->armor(4).slots = {1, 0, 0};
  const UserBuildSummary summary(build, true);
  const SummaryTables t = summaryTables(summary);
  std::size_t raised = 0;
  for (const SummaryRow& row : t.skills) {
    SCOPED_TRACE(row.name);
    const std::int64_t fromParts = std::accumulate(row.cells.begin(), row.cells.end(), std::int64_t{0});
    // Skill 111 comes from all four pieces, so its level is 4 and it gets no bonus.
    if (row.iconId == 111) {
      EXPECT_EQ(row.seriesBonus, 0);
      EXPECT_EQ(fromParts, 4);
      continue;
    }
    // Every other skill here comes from the armour.
    EXPECT_EQ(row.seriesBonus, 1);
    const std::int64_t cap = SkillRow::levelCapMin(Cache::getTableRowByID("skillcommondata", row.iconId));
    // For example, two points from the parts and a cap of 3 give 3, while three points and a cap
    // of 3 also stay at 3.
    EXPECT_EQ(row.total, std::min(fromParts + 1, cap));
    ++raised;
  }
  EXPECT_GT(raised, 0u);
  const SummaryRow& defence = t.resistances.back();
  // Because the template piece has no defence of its own, the total is marked as a minimum, and
  // the card adds "+".
  EXPECT_TRUE(defence.atLeast);
  EXPECT_GT(defence.total, 0);
  EXPECT_EQ(build_card::cardStats(summary).defence, std::to_string(summary.defence) + "+");
  // Without the template piece nothing is open.
  build->armor(4).reset();
  EXPECT_FALSE(summaryTables(UserBuildSummary(build, true)).resistances.back().atLeast);
}

TEST_F(BuildEditorSummary, DecorationsTemplatesFreeSlotsAndBadges) {
  // Order: templates first, then by size descending, then by id.
  struct Case {
    // Negative ids are templates and come first, with −40 before −30. Real decorations follow,
    // larger sizes first, and equal sizes go by ascending id, so 2 comes before 5.
    std::int64_t a, aSize, b, bSize;
    bool before;
  } cases[] = {
      {5, 3, 2, 1, true},   {2, 1, 5, 3, false},   {2, 2, 5, 2, true},     {5, 2, 2, 2, false},
      {-30, 1, 2, 4, true}, {2, 4, -30, 1, false}, {-40, 1, -30, 1, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decorationBefore(c.a, c.aSize, c.b, c.bSize), c.before) << c.a << " vs " << c.b;
  }

  // An empty size-2 slot on the head.
  auto build = std::make_shared<UserBuild>();
  build->armor(0).changeGear(firstRow("armordata", [](const DataTDRow& r) {
    return slotsOf(r) == std::array<std::int64_t, 3>{2, 0, 0} && intCellOr(r, "_PartsType", -1) == 0;
  }));
  SummaryTables t = summaryTables(UserBuildSummary(build, true));
  ASSERT_EQ(t.decorations.size(), 1u);
  EXPECT_EQ(t.decorations[0].name, "防具空插槽【2】");
  // The empty slot is counted in cell 1, the head column, because cell 0 belongs to the weapon.
  EXPECT_EQ(t.decorations[0].cells, (SummaryCells{0, 1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(t.decorations[0].total, 1);
  EXPECT_TRUE(t.decorations[0].link.empty());

  // The full build: decorations in order, templates first and without a link; skills by
  // category, descending.
  t = summaryTables(UserBuildSummary(SampleBuilds::full(), true));
  std::vector<std::int64_t> seen;
  for (const SummaryRow& row : t.decorations) {
    // Once a real decoration has been seen, any later template fails the check.
    if (row.icon == SummaryRow::Icon::templateDecor) {
      EXPECT_TRUE(seen.empty()) << "a template after a decoration";
      EXPECT_TRUE(row.link.empty());
    } else if (row.icon == SummaryRow::Icon::decoration) {
      seen.push_back(row.iconId);
      EXPECT_EQ(row.link, "app://enddrawer/detail/accessorydata?id=" + std::to_string(row.iconId));
    }
  }
  EXPECT_GE(seen.size(), 2u);
  ASSERT_FALSE(t.skills.empty());
  const auto category = [](const SummaryRow& r) {
    // A skill row without a category counts as category 0.
    return intCellOr(Cache::getTableRowByID("skillcommondata", r.iconId), "_skillCategory", 0);
  };
  for (std::size_t i = 1; i < t.skills.size(); ++i)
    EXPECT_GE(category(t.skills[i - 1]), category(t.skills[i]));

  // A series skill shows the level its points activate; other skills no badge.
  UserBuildSummary summary(SampleBuilds::empty(), true);
  for (const auto& [id, points] :
       {std::pair<std::int64_t, std::int64_t>{16777218, 4}, {16777231, 1}, {6, 3}}) {
    SkillSourceData s(Cache::getTableRowByID("skillcommondata", id));
    s.level = points;
    summary.skills.push_back(s);
  }
  t = summaryTables(summary);
  ASSERT_EQ(t.skills.size(), 3u);
  EXPECT_EQ(t.skills[0].badge, 4);  // series, 4 points
  EXPECT_EQ(t.skills[1].badge, 0);  // series, 1 point activates nothing
  EXPECT_EQ(t.skills[2].badge, 0);  // an equipment skill
  EXPECT_EQ(t.skills[0].background, 0x80F2BBAAu);
  EXPECT_EQ(t.skills[2].background, 0x80BBDEFBu);
  EXPECT_EQ(t.skills[2].link, "app://enddrawer/detail/skillcommondata?id=6");
  // Category 4 has no background; the optional is empty.
  EXPECT_EQ(skillCategoryBackground(2), 0x80AAF1F2u);
  EXPECT_EQ(skillCategoryBackground(3), 0x80FFCDD2u);
  EXPECT_FALSE(skillCategoryBackground(4));
}

using EditorSearchActions = EditorModel;

TEST_F(EditorSearchActions, SearchFromThisBuild) {
  SimulatorPreset current;
  // The current preset's sex list is expected to be copied into the result, not shared with it.
  current.sex = SharedList<std::int64_t>{1};
  current.max = 7;
  current.lockGear[0] = 99;
  // This skill condition is not carried over; the result's skills come from the build alone.
  current.skill.push_back(std::make_shared<SkillCondition>(6, 1));

  UserBuild build;
  // A weapon without skills of its own (those would be wanted too, as skills of the build).
  const std::int64_t weapon = firstRow(std::string(weaponTypeName(2)), [](const DataTDRow& r) {
    const auto* skills = std::get_if<TdIntList>(r.getField("skill_id"));
    const bool none =
        skills == nullptr || std::all_of(skills->begin(), skills->end(), [](auto id) { return id == 0; });
    return slotsOf(r) == std::array<std::int64_t, 3>{3, 1, 0} && none && !isArtianBaseId(idOf(r));
  });
  ASSERT_NE(weapon, 0);
  build.weapon(5).changeGear(weapon);
  // A custom talisman whose three skills activate levels 3, 2 and 0.
  build.talisman().custom = true;
  build.talisman().rarity = 5;
  // Per the comment above, the three talisman skills activate levels 3, 2 and 0, so the level-0
  // one adds no condition.
  build.talisman().skills = {{16777220, 3}, {16777221, 2}, {16777218, 1}};
  SimulatorPreset p = searchFromBuild(build, true, current);
  // A catalogue weapon is expected as {0, id, type}.
  EXPECT_EQ(p.weapon.get(), (std::vector<std::int64_t>{0, weapon, 2}));
  ASSERT_EQ(p.skill.size(), 2u);
  EXPECT_EQ(*p.skill[0], SkillCondition(16777220, 3));
  EXPECT_EQ(*p.skill[1], SkillCondition(16777221, 2));
  EXPECT_EQ(p.sex.get(), std::vector<std::int64_t>{1});
  EXPECT_FALSE(p.sex.sharesWith(current.sex));
  // Max, gear locks and decorations are expected to reset to a fresh preset's values rather than
  // follow the current preset.
  const SimulatorPreset defaults;
  EXPECT_EQ(p.max, defaults.max);
  EXPECT_EQ(p.lockGear, defaults.lockGear);
  EXPECT_EQ(p.decor, defaults.decor);

  // The second weapon: a template [3, 1, 0] of type 10 searches by its layout.
  build.weapon(6) = UserWeaponData::templateOf(10);
  build.weapon(6).part = 6;
  build.weapon(6).gearId = -1;
  build.weapon(6).slots = {3, 1, 0};
  p = searchFromBuild(build, false, current);
  // A template weapon is expected as {1, type, …}; the third value comes from its slot layout.
  EXPECT_EQ(p.weapon.get(), (std::vector<std::int64_t>{1, 10, 11}));
  // A size-4 slot is none of the 20 layouts: the weapon condition stays at its default.
  build.weapon(6).slots = {4, 0, 0};
  p = searchFromBuild(build, false, current);
  EXPECT_EQ(p.weapon.get(), defaults.weapon.get());
  EXPECT_EQ(weaponCondition(build, 6), std::nullopt);
}

TEST_F(EditorSearchActions, LockGearsInSearch) {
  const std::int64_t weapon = weaponWithSlots(4, {3, 1, 0});
  const std::int64_t head = idOf(*Cache::getTableRows("armordata").front());
  SimulatorPreset p;
  // Index 5 holds the talisman lock, as the −42 below shows, and index 6 starts at 0.
  p.lockGear.get() = {1, 2, 3, 4, 5, 6, 0};
  UserBuild build;
  build.armor(0).changeGear(head);
  build.weapon(5).changeGear(weapon);
  lockGearsInSearch(p, build, true);
  EXPECT_EQ(p.weapon.get(), (std::vector<std::int64_t>{0, weapon, 4}));
  // The head replaces lock 0, the empty armour parts keep their locks, the empty talisman's lock
  // becomes 0, and the weapon goes into the weapon condition.
  EXPECT_EQ(p.lockGear.get(), (std::vector<std::int64_t>{head, 2, 3, 4, 5, 0, 0}));

  // The user's own talisman 42 locks as −42; a template talisman leaves the lock alone; a
  // template weapon leaves the weapon condition alone.
  build.talisman().changeGear(42, true);
  build.talisman().custom = true;
  lockGearsInSearch(p, build, true);
  EXPECT_EQ(p.lockGear[5], -42);
  build.talisman().reset();
  build.talisman().gearId = -1;
  build.weapon(5) = UserWeaponData::templateOf(3);
  build.weapon(5).gearId = -1;
  build.weapon(5).slots = {1, 0, 0};
  // With a template talisman and a template weapon, neither the talisman lock nor the weapon
  // condition changes.
  lockGearsInSearch(p, build, true);
  EXPECT_EQ(p.lockGear[5], -42);
  EXPECT_EQ(p.weapon.get(), (std::vector<std::int64_t>{0, weapon, 4}));
}

using EditorSession = EditorModel;

TEST_F(EditorSession, TheWorkingCopyOfEachWayIn) {
  auto saved = SampleBuilds::full();
  saved->id = 77;
  saved->name = "Saved";
  const std::vector<std::shared_ptr<UserBuild>> list{saved};

  // Without an id or a code, the copy is a new empty build that is not marked modified.
  const auto fresh = openWorkingCopy({}, list);
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->id, 0);
  EXPECT_TRUE(fresh->gears[5]->isEmpty());
  EXPECT_FALSE(fresh->modified);

  const auto copy = openWorkingCopy({.id = 77}, list);
  ASSERT_TRUE(copy);
  // A separate object is returned, so edits do not reach the saved build until a save.
  EXPECT_NE(copy, saved);
  EXPECT_EQ(copy->id, 77);
  EXPECT_EQ(copy->name, "Saved");
  // Opening with saveas clears the id, so saving makes a new build; the saved one keeps 77.
  EXPECT_EQ(openWorkingCopy({.id = 77, .saveas = true}, list)->id, 0);
  EXPECT_EQ(saved->id, 77);

  const std::string code = SampleBuilds::secondWeapon()->encode(5);
  // A non-negative tid replaces the talisman decoded from the code, while −1 keeps the decoded
  // one.
  const auto coded = openWorkingCopy({.code = code, .tid = 9}, list);
  ASSERT_TRUE(coded);
  EXPECT_EQ(coded->talisman().gearId, 9);
  EXPECT_EQ(openWorkingCopy({.code = code, .tid = -1}, list)->talisman().gearId,
            SampleBuilds::secondWeapon()->talisman().gearId);

  // An undecodable code, an empty code and an id not in the list each give no working copy.
  EXPECT_FALSE(openWorkingCopy({.code = "not a code"}, list));
  EXPECT_FALSE(openWorkingCopy({.code = ""}, list));
  EXPECT_FALSE(openWorkingCopy({.id = 78}, list));
}

TEST_F(EditorSession, ASaveReplyUpdatesTheSavedList) {
  using Json = nlohmann::ordered_json;
  auto first = std::make_shared<UserBuild>();
  first->id = 1;
  first->sortID = 1000;
  std::vector<std::shared_ptr<UserBuild>> saved{first};

  // A new build: after the last one, halfway to the top.
  auto build = std::make_shared<UserBuild>();
  build->modified = true;
  auto pairs =
      recordSavedBuild(saved, build, Json{{"id", 5}, {"createTime", "c"}, {"lastModifiedTime", "m"}});
  ASSERT_TRUE(pairs);
  // A new build is placed halfway between the last sort id and the top, for example (1000 + maxint
  // + 1) / 2; the returned pairs list it with its new sort id.
  const std::int64_t expected = (1000 + Reorder::maxint + 1) / 2;
  EXPECT_EQ(*pairs, (std::vector<std::pair<std::int64_t, std::int64_t>>{{5, expected}}));
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[1], build);
  EXPECT_EQ(build->id, 5);
  EXPECT_EQ(build->sortID, expected);
  EXPECT_EQ(build->createTime, "c");
  EXPECT_EQ(build->lastModifiedTime, "m");
  EXPECT_FALSE(build->modified);

  // A saved build keeps its place and sort id; only its fields change.
  auto edited = std::make_shared<UserBuild>(*first);
  edited->name = "Edited";
  edited->modified = true;
  pairs = recordSavedBuild(saved, edited, Json{{"id", 1}, {"createTime", "x"}, {"lastModifiedTime", "m2"}});
  ASSERT_TRUE(pairs);
  EXPECT_TRUE(pairs->empty());
  EXPECT_EQ(saved[0], edited);
  EXPECT_EQ(edited->sortID, 1000);
  EXPECT_EQ(edited->lastModifiedTime, "m2");
  EXPECT_TRUE(edited->createTime.is_null());

  // No gap after the last build: every build is respaced.
  saved[1]->sortID = Reorder::maxint - 1;
  auto third = std::make_shared<UserBuild>();
  pairs = recordSavedBuild(saved, third, Json{{"id", 9}});
  ASSERT_TRUE(pairs);
  const std::int64_t step = Reorder::maxint / 4;
  EXPECT_EQ(*pairs,
            (std::vector<std::pair<std::int64_t, std::int64_t>>{{1, step}, {5, 2 * step}, {9, 3 * step}}));
  EXPECT_EQ(third->sortID, 3 * step);

  // A reply without a usable id changes nothing.
  auto fourth = std::make_shared<UserBuild>();
  fourth->modified = true;
  // A missing id, a string id, 0 and a negative id are each rejected, leaving the list, the id and
  // the modified flag unchanged.
  for (const Json& reply : {Json::object(), Json{{"id", "7"}}, Json{{"id", 0}}, Json{{"id", -3}}}) {
    EXPECT_FALSE(recordSavedBuild(saved, fourth, reply)) << reply.dump();
  }
  EXPECT_EQ(saved.size(), 3u);
  EXPECT_TRUE(fourth->modified);
  EXPECT_EQ(fourth->id, 0);
}

}  // namespace
}  // namespace edit_build
