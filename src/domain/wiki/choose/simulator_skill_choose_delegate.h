// The search's wanted skills: every skill, grouped by category, each card with a level line. A
// title tap wants the skill at its top level or, when it is wanted, drops it; the line sets the
// level (0: the skill is excluded). A changed level moves the skill to the end of the list. The
// page stays open.
//
// The keyword field filters by the keyword without its digits, so "attack boost 3" still shows the
// skill; submitting it chooses: "clear" (or "clean") drops every wanted skill, otherwise the one
// skill shown, or the first shown whose name (in Chinese also its pinyin, initials or zhuyin) is
// the digit-free text, is wanted at the level the digits give.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "domain/wiki/lists/choose_delegate.h"

class SimulatorSkillChooseDelegate : public ChooseDelegate {
 public:
  std::string title() const override;
  std::string filterKey() const override { return "sim_choose_skill_dialog_filter_cur_index"; }
  // The skill entry and every skill, whichever of its two tables an address names.
  std::shared_ptr<DataEntryBase> handler() const override;
  ListRows data() const override;
  // Searchable name, then the id.
  std::string processor(const EntryRow& row, const ListDelegate& filtering) const override;
  // As every list, with the keyword's digits left out while filtering.
  void applyFilters() override;
  void organize(ListRows& rows) const override;
  std::optional<ListGroups> countGroups(const ListRows& rows) const override;
  std::string_view viewKind() const override { return "skills"; }
  bool multiSelect() const override { return true; }
  bool numMode() const override { return true; }

  // The index of the skill's first condition, or −1.
  std::int64_t isChosen(std::int64_t id) const override;
  // The wanted level of the condition at `index`.
  std::int64_t selection(std::int64_t index) const override;
  // Drops the skill's condition; on a tick appends a new one: at the level row `data` pips show
  // (0 pips: level 0), or without `data` the skill's top level.
  void choose(std::int64_t id, bool chosen, std::optional<std::int64_t> data = std::nullopt) override;
  void onSubmitKeywordFilter(const std::string& text) override;

  // The text without its decimal digits.
  static std::string withoutDigits(std::string_view text);
  // All decimal digits of the text read as one number, saturating at the largest int64; none
  // for a text without digits.
  static std::optional<std::int64_t> digitsValue(std::string_view text);

 protected:
  void afterWrite() override;

 private:
  // The skill a submitted keyword names: the one shown skill, or the first shown whose name (or
  // transcription) equals `name` (lower case, without digits); none otherwise.
  std::optional<std::int64_t> submittedSkill(const std::string& name) const;
};
