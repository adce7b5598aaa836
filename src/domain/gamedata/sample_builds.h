// Named builds over the loaded game tables, for view samples, tests and benchmarks: one of each
// shape the build views and the share code must handle.
//
// Each build picks its gear and decorations from the tables by rule (the first row of a part
// with the most slots, the largest decoration of a kind that fits a slot), so the same names give
// comparable builds on every generated data set. Without loaded tables the gear ids are 0 and
// the slots empty. Every call makes a new, independent build. Interface thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class UserBuild;

class SampleBuilds {
 public:
  // The collection id of the full build's custom talisman.
  static constexpr std::int64_t kCustomTalismanId = 42;
  // The author the full build carries.
  static constexpr std::int64_t kFullAuthor = 1234567;

  // A new build: eight empty slots.
  static std::shared_ptr<UserBuild> empty();
  // Every kind of slot filled at once: armour pieces with their decorations (one of them a
  // template decoration), an armour template (waist), artian base weapons with digits in both
  // weapon slots, each with weapon decorations, and a custom talisman (kCustomTalismanId) with
  // three skills, rarity 7 and slots [3 weapon-type, 2, 1], each with a decoration.
  static std::shared_ptr<UserBuild> full();
  // Templates wherever a slot can hold one: five armour templates, template weapons in both
  // weapon slots (types 10 and 13), a template talisman with a weapon-type slot; decorated.
  static std::shared_ptr<UserBuild> templates();
  // The second weapon alone (a plain weapon with decorations; the main weapon slot empty), a
  // catalogue talisman and one body armour piece: what the views show for `useMainWeapon` false.
  static std::shared_ptr<UserBuild> secondWeapon();

  // All four by name ("empty", "full", "templates", "secondWeapon"), in that order.
  static std::vector<std::pair<std::string, std::shared_ptr<UserBuild>>> all();
};
