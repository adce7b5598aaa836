/*
 * Turns a UserBuildSummary into four display tables: skills, resistances with defence, slot
 * counts, and decorations followed by empty slots. Each row's cells are per-part values. Its total
 * is their sum unless a summary figure is used instead. summaryTables fills the tables in that
 * fixed order, reading only game tables and localised names.
 */
#include "domain/pages/edit_build/summary_tables.h"

#include <algorithm>
#include <numeric>
#include <string_view>

#include "domain/buildsim/summaries/skill_source_data.h"
#include "domain/buildsim/summaries/user_build_summary.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/skill_row.h"
#include "domain/gamedata/user_build.h"
#include "domain/pages/edit_build/cell_reads.h"

namespace edit_build {
namespace {

// One tint for each of the five element resistance rows, in the summary's element order.
constexpr std::array<std::uint32_t, 5> kResistTints = {0xFFD15D5D, 0xFF5BA3C6, 0xFFBEC651, 0xFF7AD7E4,
                                                       0xFFA346C4};

SummaryCells cellsOf(const UserBuildSummary::PartRow& row) {
  SummaryCells out{};
  // Copies each part value into the same position of the cells.
  std::copy(row.begin(), row.end(), out.begin());
  return out;
}

std::int64_t sum(const SummaryCells& cells) {
  return std::accumulate(cells.begin(), cells.end(), std::int64_t{0});
}

// The slot size a decoration needs: its row's, or a template's source decoration's; 0 when
// neither is known.
std::int64_t decorationSize(std::int64_t id) {
  // Positive ids are real decorations; zero and negative ids go to UserBuild::decorationFit.
  if (id > 0) {
    const DataTDRow* row = Cache::getTableRowByIDSafely("accessorydata", id);
    return row != nullptr ? intCellOr(*row, "_SlotLevelAcc", 0) : 0;
  }
  const auto fit = UserBuild::decorationFit(id);
  return fit ? fit->size : 0;
}

void addSkills(SummaryTables& out, const UserBuildSummary& summary) {
  std::vector<const SkillSourceData*> skills;
  for (const SkillSourceData& s : summary.skills) skills.push_back(&s);
  // A missing category cell reads as 0.
  const auto category = [](const SkillSourceData* s) { return intCellOr(*s->skill, "_skillCategory", 0); };
  // Higher categories come first; the sort is stable, so equal categories keep the summary's
  // order.
  std::stable_sort(skills.begin(), skills.end(), [&](const SkillSourceData* a, const SkillSourceData* b) {
    return category(a) > category(b);
  });
  for (const SkillSourceData* s : skills) {
    SummaryRow row;
    const std::int64_t id = s->skillId();
    const std::int64_t group = category(s);
    row.icon = SummaryRow::Icon::skill;
    row.iconId = id;
    row.name = Local::getSkillName(id);
    // One cell for each source: the skill's level from that source.
    for (std::size_t i = 0; i < row.cells.size(); ++i) row.cells[i] = s->levels[i];
    row.total = s->level;
    row.seriesBonus = s->levels[SkillSourceData::kSeriesBonusSource];
    // Only categories 1 and 2 show the activated level as a badge.
    if (group == 1 || group == 2) row.badge = SkillRow::getActivateSkillLevel(*s->skill, s->level);
    row.background = skillCategoryBackground(group);
    row.link = "app://enddrawer/detail/skillcommondata?id=" + std::to_string(id);
    out.skills.push_back(std::move(row));
  }
}

void addResistances(SummaryTables& out, const UserBuildSummary& summary) {
  for (std::size_t e = 0; e < 5; ++e) {
    SummaryRow row;
    row.icon = SummaryRow::Icon::resistance;
    row.tint = kResistTints[e];
    row.name = Local::getElementResistName(static_cast<std::int64_t>(e));
    row.cells = cellsOf(summary.resistsByParts[e]);
    // Resistance totals are the sums of their cells, unlike defence below.
    row.total = sum(row.cells);
    out.resistances.push_back(std::move(row));
  }
  SummaryRow defence;
  defence.icon = SummaryRow::Icon::defence;
  defence.name = Local::tr("loc_qyrn_defence", {.def = "防御力"});
  defence.cells = cellsOf(summary.defs[0]);
  // Defence takes the summary's own total instead of summing its cells; atLeast follows the
  // summary's templateArmour flag.
  defence.total = summary.totalDefence3;
  defence.atLeast = summary.templateArmour;
  out.resistances.push_back(std::move(defence));
}

void addSlots(SummaryTables& out, const UserBuildSummary& summary) {
  for (const bool weapon : {false, true}) {
    const std::string caption = weapon ? Local::tr("loc_qyrn_weapon_slots_count", {.def = "武器插槽数"})
                                       : Local::tr("loc_qyrn_armor_slots_count", {.def = "防具插槽数"});
    for (std::int64_t n = 1; n <= 4; ++n) {
      // Weapon slots use codes 5–8, so weapon size 2 reads summary.slots[6].
      const std::int64_t code = weapon ? n + 4 : n;
      SummaryRow row;
      row.icon = SummaryRow::Icon::slot;
      row.iconId = code;
      row.name = caption + Local::getDecorSizeName(n);
      row.cells = cellsOf(summary.slots[static_cast<std::size_t>(code)]);
      row.total = sum(row.cells);
      out.slots.push_back(std::move(row));
    }
  }
}

void addDecorationRows(SummaryTables& out, const UserBuildSummary& summary) {
  std::vector<std::pair<std::int64_t, std::int64_t>> ids;  // id, size
  // Each size is looked up once before sorting, so the comparator does no table reads.
  for (const auto& [id, cells] : summary.decorsByParts) ids.emplace_back(id, decorationSize(id));
  std::sort(ids.begin(), ids.end(), [](const auto& a, const auto& b) {
    return decorationBefore(a.first, a.second, b.first, b.second);
  });
  for (const auto& [id, size] : ids) {
    SummaryRow row;
    row.cells = cellsOf(summary.decorsByParts.at(id));
    row.total = sum(row.cells);
    if (id < 0) {
      const std::int64_t code = -id;
      row.icon = SummaryRow::Icon::templateDecor;
      // Template decoration icons are chosen by size, not by id.
      row.iconId = size;
      // Minus the id holds skill × 10 + level: id −1234 names skill 123 at level 4.
      row.name = Local::getSkillName(code / 10) + " " + std::to_string(code % 10);
    } else {
      row.icon = SummaryRow::Icon::decoration;
      row.iconId = id;
      // Unknown decoration ids keep an empty name and no link.
      if (Cache::getTableRowByIDSafely("accessorydata", id) != nullptr) {
        row.name = Local::getDecorName(id);
        row.link = "app://enddrawer/detail/accessorydata?id=" + std::to_string(id);
      }
    }
    out.decorations.push_back(std::move(row));
  }
  std::vector<std::int64_t> codes;
  for (const auto& [code, cells] : summary.emptySlotsByParts) codes.push_back(code);
  // Empty slots follow the decorations, smallest code first.
  std::sort(codes.begin(), codes.end());
  for (const std::int64_t code : codes) {
    SummaryRow row;
    row.icon = SummaryRow::Icon::slot;
    row.iconId = code;
    row.name = Local::getEmptySlotName(code) + Local::getDecorSizeName(code);
    row.cells = cellsOf(summary.emptySlotsByParts.at(code));
    row.total = sum(row.cells);
    out.decorations.push_back(std::move(row));
  }
}

}  // namespace

// Background for each skill category; any other category has none.
std::optional<std::uint32_t> skillCategoryBackground(std::int64_t category) {
  switch (category) {
    case 0:
      return 0x80BBDEFB;
    case 1:
      return 0x80F2BBAA;
    case 2:
      return 0x80AAF1F2;
    case 3:
      return 0x80FFCDD2;
    default:
      return std::nullopt;
  }
}

bool decorationBefore(std::int64_t a, std::int64_t aSize, std::int64_t b, std::int64_t bSize) {
  // Templates (negative ids) come first, and among them the more negative id first: −2000, then
  // −1000, then 7.
  if (a < 0 || b < 0) return a < b;
  // Real decorations sort by larger size first, then by lower id.
  if (aSize != bSize) return aSize > bSize;
  return a < b;
}

SummaryTables summaryTables(const UserBuildSummary& summary) {
  SummaryTables out;
  addSkills(out, summary);
  addResistances(out, summary);
  addSlots(out, summary);
  addDecorationRows(out, summary);
  return out;
}

}  // namespace edit_build
