// The build editor's decoration chooser: one decoration place (`idx` 0–2) of one gear slot
// (`part` 0–7) of the build being edited, listing the decorations that fit it (size at most the
// place's, of the kind its slot takes). A tick puts the decoration in, an untick empties the
// place; the other places of the slot are left alone and the page closes after either.
#pragma once

#include <optional>

#include "domain/wiki/choose/editing_build_ref.h"
#include "domain/wiki/lists/choose_delegate.h"

class BuildDecorChooseDelegate : public ChooseDelegate {
 public:
  // The build being edited when the chooser opened, and the place, from "part", "idx" and
  // "size" (a size above 4 codes a weapon-type slot of that size − 4).
  EditingBuildRef build;
  std::int64_t part = 0;
  std::int64_t idx = 0;
  std::int64_t size = 0;

  // Weapon or armour decorations, by the kind of decorations the place takes.
  std::string title() const override;
  std::string filterKey() const override { return "build_choose_decor_dialog_filter_cur_index"; }
  void parseDelegateParams(const ListQuery& query) override;
  // The decorations that fit the place; none without a build or for a place that is none.
  ListRows data() const override;
  std::string processor(const EntryRow& row, const ListDelegate& filtering) const override;
  void organize(ListRows& rows) const override;
  std::optional<ListGroups> countGroups(const ListRows& rows) const override;
  std::string_view viewKind() const override { return "decors"; }
  // 0 when the place holds the id, else −1.
  std::int64_t isChosen(std::int64_t id) const override;
  // The place's decoration id, whatever the index.
  std::int64_t selection(std::int64_t index) const override;
  void choose(std::int64_t id, bool chosen, std::optional<std::int64_t> data = std::nullopt) override;

  // The decoration kind a place takes (0 weapon, 1 armour decorations): armour slots 0–4 take
  // armour decorations, weapon slots 5 and 6 weapon ones, the talisman (7) by the slot type of
  // the place (1: a weapon-type slot). None for a part or place outside the build.
  static std::optional<std::int64_t> placeKind(std::int64_t part, std::int64_t idx, const UserBuild& build);
  // Whether a decoration of `decorSize` and `decorKind` (−1: neither kind) fits a place of
  // `placeSize` taking `kind`.
  static bool fits(std::int64_t decorSize, std::int64_t decorKind, std::int64_t placeSize, std::int64_t kind);

 protected:
  void afterWrite() override;

 private:
  // The place's decoration id, or null without a build or for a place outside it.
  std::int64_t* place() const;
};
