/*
 * Lets the user pick wanted skills for the search conditions. Each card maps to a condition in the
 * preset's `skill` list: choose passes the edit to simulator_skill_choice::choose, rebuilds the
 * card and calls written(), whose afterWrite stores the preset. Rows come from the skill table and
 * are sorted and grouped by SkillsListDelegateMix. The keyword field has two paths: applyFilters
 * hides the typed digits only while the base filtering runs, and onSubmitKeywordFilter splits the
 * submitted text into a name (digits removed) and a level (digits joined) before choosing.
 */
#include "domain/wiki/choose/simulator_skill_choose_delegate.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "base/buildsim/records/simulator_preset.h"
#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/fuzzy_match.h"
#include "base/sdk/data/data_set_inputs.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/simulator_skill_choice.h"
#include "domain/gamedata/skill_row.h"
#include "domain/gamedata/transcription.h"
#include "domain/wiki/choose/choose_targets.h"
#include "domain/wiki/lists/keyword_filter.h"
#include "domain/wiki/lists/skills_list_mix.h"

namespace {

constexpr std::string_view kSkillTable = "skillcommondata";

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string withoutSpaces(std::string_view text) {
  std::string out(text);
  std::erase(out, ' ');
  return out;
}

std::u16string folded(std::string_view text) {
  return fuzzy::fold(fuzzy::utf16(text));
}

}  // namespace

std::string SimulatorSkillChooseDelegate::title() const {
  return Local::tr("loc_qyrn_choose_simulator_skills", {.def = "选择配装技能"});
}

std::shared_ptr<DataEntryBase> SimulatorSkillChooseDelegate::handler() const {
  // Returns null when the cache has no handler for the skill table, instead of asking for one that
  // is absent.
  return Cache::hasEntryHandler(kSkillTable) ? Cache::getEntryHandler(kSkillTable) : nullptr;
}

ListRows SimulatorSkillChooseDelegate::data() const {
  return tableRows(kSkillTable);
}

std::string SimulatorSkillChooseDelegate::processor(const EntryRow& row, const ListDelegate&) const {
  const std::int64_t id = row.id();
  return Local::getSearchableName(id, &Local::getSkillName) + std::to_string(id);
}

void SimulatorSkillChooseDelegate::applyFilters() {
  // The keyword is swapped for its digit-free form only around the base filtering and then
  // restored, so the field keeps what was typed; e.g. "attack boost 3" filters as "attack boost ".
  if (!filterKeyword) return ListDelegate::applyFilters();
  const std::string typed = filterKeyword->keyword;
  filterKeyword->keyword = withoutDigits(typed);
  ListDelegate::applyFilters();
  filterKeyword->keyword = typed;
}

void SimulatorSkillChooseDelegate::organize(ListRows& rows) const {
  SkillsListDelegateMix::organize(rows);
}

std::optional<ListGroups> SimulatorSkillChooseDelegate::countGroups(const ListRows& rows) const {
  return SkillsListDelegateMix::countGroups(rows);
}

std::int64_t SimulatorSkillChooseDelegate::isChosen(std::int64_t id) const {
  const SimulatorPreset* p = choose_targets::preset();
  // With no preset every card shows unchosen.
  if (!p) return -1;
  const auto& skills = p->skill;
  const auto it = std::find_if(skills.begin(), skills.end(),
                               [id](const SkillConditionPtr& c) { return c && c->skillId == id; });
  // The answer is the condition's position in `skill`, which selection reads back for the card's
  // level; null entries are passed over.
  return it == skills.end() ? -1 : it - skills.begin();
}

std::int64_t SimulatorSkillChooseDelegate::selection(std::int64_t index) const {
  const SimulatorPreset* p = choose_targets::preset();
  // No preset, or an index outside `skill`, shows level 0.
  if (!p || index < 0 || index >= static_cast<std::int64_t>(p->skill.size())) return 0;
  const SkillConditionPtr& condition = p->skill[static_cast<std::size_t>(index)];
  return condition ? condition->level : 0;
}

void SimulatorSkillChooseDelegate::choose(std::int64_t id, bool chosen, std::optional<std::int64_t> data) {
  SimulatorPreset* p = choose_targets::preset();
  if (!p) {
    choose_targets::nothingToWrite("wanted skill", id);
    return;
  }
  // An id of 0 is never ticked; it goes through as an untick.
  simulator_skill_choice::choose(*p, id, chosen && id != 0, data);
  state(id).rebuild();
  written();
}

void SimulatorSkillChooseDelegate::onSubmitKeywordFilter(const std::string& text) {
  // These two exact words are handled before any skill lookup.
  if (text == "clean" || text == "clear") {
    if (SimulatorPreset* p = choose_targets::preset()) {
      // The list is moved out first, so each dropped skill's card is rebuilt while `skill` is
      // already empty and shows unmarked; clear() puts the moved-from vector into a known empty
      // state.
      const std::vector<SkillConditionPtr> dropped = std::move(p->skill);
      p->skill.clear();
      for (const SkillConditionPtr& condition : dropped) {
        if (condition) state(condition->skillId).rebuild();
      }
      // One written() for the whole clear, even when nothing was wanted.
      written();
    }
    return;
  }
  // Name and level come from the same text: "attack boost 3" gives the name "attack boost " and
  // the level 3; without digits there is no level and nothing is chosen.
  const std::optional<std::int64_t> id = submittedSkill(withoutDigits(text));
  const std::optional<std::int64_t> number = digitsValue(text);
  if (!id || !number) return;
  const DataTDRow* skill = Cache::getTableRowByIDSafely(kSkillTable, *id);
  // Levels above SkillRow::levelActivateNum for that skill are rejected, as is a skill id the
  // table does not have.
  if (!skill || *number < 0 || *number > SkillRow::levelActivateNum(*skill)) return;
  choose(*id, true, *number);
}

std::optional<std::int64_t> SimulatorSkillChooseDelegate::submittedSkill(const std::string& name) const {
  // With exactly one row shown, that row is taken whatever the name.
  if (rows.size() == 1) return rowId(rows.front());
  const std::u16string wanted = folded(name);
  const std::string lang = ConfigManager::inputs.dataLang;
  // Transcriptions are tried only when the data language is "chs" or "cht"; other languages
  // compare the folded name alone.
  const bool chinese = lang == "chs" || lang == "cht";
  // Transcriptions are compared with the spaces removed, the plain name with them kept.
  const std::u16string wantedCompact = folded(withoutSpaces(name));
  for (const EntryRow& row : rows) {
    const std::int64_t id = rowId(row);
    const std::string skillName = Local::getSkillName(id);
    if (folded(skillName) == wanted) return id;
    if (!chinese) continue;
    // Tries per row, in order: name, full pinyin, spaceless pinyin initials, zhuyin; the first row
    // in list order that matches any of them wins.
    if (folded(toPinyin(skillName)) == wantedCompact ||
        folded(withoutSpaces(toPinyinInitials(skillName))) == wantedCompact ||
        folded(toZhuyin(skillName)) == wantedCompact)
      return id;
  }
  return std::nullopt;
}

// Only ASCII '0'–'9' are removed; UTF-8 bytes of other characters are never in that range, so
// "攻击3" keeps "攻击".
std::string SimulatorSkillChooseDelegate::withoutDigits(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (!isDigit(c)) out += c;
  }
  return out;
}

// Digits join wherever they sit: "a1b2" gives 12. The guard tests sofar*10+digit against the
// maximum before computing it, so a long digit run stops at the maximum instead of overflowing,
// and stays there.
std::optional<std::int64_t> SimulatorSkillChooseDelegate::digitsValue(std::string_view text) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  std::optional<std::int64_t> value;
  for (char c : text) {
    if (!isDigit(c)) continue;
    const std::int64_t digit = c - '0';
    const std::int64_t sofar = value.value_or(0);
    value = sofar > (kMax - digit) / 10 ? kMax : sofar * 10 + digit;
  }
  return value;
}

void SimulatorSkillChooseDelegate::afterWrite() {
  choose_targets::presetWritten();
}
