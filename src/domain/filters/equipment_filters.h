// The equipment filters: rarity, slot levels, armour part and number of skills.
//
// Each reads its tested value through an accessor chosen by the table the rows come from (a named
// constructor, and `changeType` when a picker switches between game and saved pieces).
#pragma once

#include <memory>

#include "domain/filters/filter.h"

// Keeps rows whose rarity (0–9, shown as 1–10) is one of the chosen.
class RarityFilter : public Filter {
 public:
  using Accessor = std::int64_t (*)(const EntryRow& row);

  static std::shared_ptr<RarityFilter> armor();
  static std::shared_ptr<RarityFilter> armorseries();
  static std::shared_ptr<RarityFilter> weapon();
  static std::shared_ptr<RarityFilter> amulet();
  static std::shared_ptr<RarityFilter> customamulet();
  static std::shared_ptr<RarityFilter> decor();
  static std::shared_ptr<RarityFilter> item();
  static std::shared_ptr<RarityFilter> otomoweapon();

  explicit RarityFilter(Accessor accessor) : accessor(accessor) {}
  ListRows apply(const ListRows& rows, const ListDelegateBase* delegate) const override;
  std::string showName() const override;
  std::string_view filterKey() const override { return "rare"; }
  // "armor", "armorseries", "weapon", "amulet", "customamulet", "decor", "otomoweapon",
  // "otomoarmor", "item"; any other type keeps the accessor.
  void changeType(std::string_view type) override;

  Accessor accessor;
};

// [comparator 0 "<=", 1 "=", 2 ">=", then the levels of slots 1–3]: keeps rows each of whose
// three slot levels compares true with the chosen level (index = comparator + 1). Reset [2, 0, 0, 0].
class SlotsFilter : public Filter {
 public:
  using Accessor = RowIntList (*)(const EntryRow& row);

  static std::shared_ptr<SlotsFilter> armor();
  static std::shared_ptr<SlotsFilter> weapon();
  // A saved talisman's weapon-type slot (stored as its size + 4) counts as its size.
  static std::shared_ptr<SlotsFilter> customamulet();

  explicit SlotsFilter(Accessor accessor) : Filter({2, 0, 0, 0}), accessor(accessor) {}
  ListRows apply(const ListRows& rows, const ListDelegateBase* delegate) const override;
  std::string showName() const override;
  std::string_view filterKey() const override { return "slots"; }
  // "armor", "weapon", "customamulet"; any other type keeps the accessor.
  void changeType(std::string_view type) override;

  Accessor accessor;
};

// Keeps armour pieces whose part (0–4) is one of the chosen.
class ArmorPartFilter : public Filter {
 public:
  using Accessor = std::int64_t (*)(const EntryRow& row);

  ArmorPartFilter();
  ListRows apply(const ListRows& rows, const ListDelegateBase* delegate) const override;
  std::string showName() const override;
  std::string_view filterKey() const override { return "part"; }
  // "armor" sets the armour part accessor; any other type keeps it.
  void changeType(std::string_view type) override;

  Accessor accessor;
};

// Keeps rows whose number of skills (0–5) is one of the chosen. Reset [3].
class SkillNumFilter : public Filter {
 public:
  using Accessor = std::int64_t (*)(const EntryRow& row);

  static std::shared_ptr<SkillNumFilter> armor();
  // An armour piece's skills: the "skill_id" entries before the first 0, at most five.
  static std::int64_t armorSkillCount(const EntryRow& row);

  explicit SkillNumFilter(Accessor accessor) : Filter({3}), accessor(accessor) {}
  ListRows apply(const ListRows& rows, const ListDelegateBase* delegate) const override;
  std::string showName() const override;
  std::string_view filterKey() const override { return "skillNum"; }
  void changeType(std::string_view type) override;

  Accessor accessor;
};
