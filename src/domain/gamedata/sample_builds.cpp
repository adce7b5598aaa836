/*
 * Builds the four sample builds from whatever the cache's tables hold. Real gear is chosen by
 * scanning tables in order (armour by slot count, weapons by id or the first slotted row of a
 * type), its slot sizes are read from the chosen row, and each open slot gets the largest fitting
 * decoration of the slot's kind. Template gear gets gear id −1 and fixed sizes instead of a row.
 * Missing rows or columns fall back to 0 ids and closed slots.
 */
#include "domain/gamedata/sample_builds.h"

#include <array>
#include <optional>

#include "base/buildsim/records/artian_digits.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/cell_read.h"
#include "domain/gamedata/decor_row.h"
#include "domain/gamedata/user_build.h"
#include "domain/gamedata/weapon_type.h"

namespace {

using Sizes = std::array<std::int64_t, 3>;

// The decoration kinds compared with DecorRow::decorType; talismanKinds maps slot type 1 to the
// weapon kind.
constexpr std::int64_t kArmourDecoration = 1;
constexpr std::int64_t kWeaponDecoration = 0;

// A missing column or a non-integer cell reads as 0.
std::int64_t intCell(const DataTDRow& row, std::string_view column) {
  const TdValue* cell = row.getField(column);
  const auto* v = cell == nullptr ? nullptr : std::get_if<std::int64_t>(cell);
  return v ? *v : 0;
}

// Only the first three entries of _SlotLevel are used; a shorter or missing list leaves the rest
// 0, which closes those slots.
Sizes slotSizes(const DataTDRow& row) {
  Sizes out{};
  const TdValue* cell = row.getField("_SlotLevel");
  const auto* list = cell == nullptr ? nullptr : std::get_if<TdIntList>(cell);
  for (std::size_t i = 0; list && i < 3 && i < list->size(); ++i) out[i] = (*list)[i];
  return out;
}

std::int64_t slotCount(const Sizes& sizes) {
  std::int64_t n = 0;
  for (const std::int64_t s : sizes) n += s > 0 ? 1 : 0;
  return n;
}

// The id of the first row of `table` for which `wanted` holds, or 0.
template <class Wanted>
std::int64_t firstId(std::string_view table, Wanted&& wanted) {
  for (const DataTDRow* row : Cache::getTableRows(table)) {
    if (wanted(*row)) return rowIntId(*row);
  }
  return 0;
}

// The armour piece of that part with the most slots (the first of them in table order).
std::int64_t armourWithMostSlots(std::int64_t part) {
  std::int64_t best = 0;
  // Starting at −1 lets the first row of the part win even with no slots, and the strict > keeps
  // the first row on ties; no row of the part leaves 0.
  std::int64_t bestCount = -1;
  for (const DataTDRow* row : Cache::getTableRows("armordata")) {
    if (intCell(*row, "_PartsType") != part) continue;
    const std::int64_t count = slotCount(slotSizes(*row));
    if (count > bestCount) {
      best = rowIntId(*row);
      bestCount = count;
    }
  }
  return best;
}

// The largest decoration of that kind that fits a slot of `size` (the first of its size in
// table order), or 0.
std::int64_t decorationFor(std::int64_t kind, std::int64_t size) {
  std::int64_t best = 0;
  std::int64_t bestSize = 0;
  for (const DataTDRow* row : Cache::getTableRows("accessorydata")) {
    if (DecorRow::decorType(*row) != kind) continue;
    const TdValue* cell = DecorRow::size(*row);
    const auto* s = cell == nullptr ? nullptr : std::get_if<std::int64_t>(cell);
    // Skips rows without an integer size, too large for the slot, or not larger than the best so
    // far; for slot 3 and sizes 1, 3, 2, 3 in table order the first 3 is kept. Size 0 is never
    // chosen, as bestSize starts at 0.
    if (s == nullptr || *s > size || *s <= bestSize) continue;
    best = rowIntId(*row);
    bestSize = *s;
  }
  return best;
}

// One decoration of the slot's kind in each slot the sizes open.
void decorate(UserDataProtocol& slot, const Sizes& sizes, const std::array<std::int64_t, 3>& kinds) {
  // A slot of size 0 or less gets gem 0.
  for (std::size_t i = 0; i < 3; ++i) slot.gems[i] = sizes[i] > 0 ? decorationFor(kinds[i], sizes[i]) : 0;
}

Sizes gearSizes(std::string_view table, std::int64_t id) {
  // Id 0 is not looked up; it and an id with no row both give all-zero sizes, so no decoration is
  // placed.
  const DataTDRow* row = id == 0 ? nullptr : Cache::getTableRowByIDSafely(table, id);
  return row ? slotSizes(*row) : Sizes{};
}

void putArmour(UserBuild& build, std::size_t part) {
  UserArmorData& a = build.armor(part);
  a.gearId = armourWithMostSlots(static_cast<std::int64_t>(part));
  decorate(a, gearSizes("armordata", a.gearId), {kArmourDecoration, kArmourDecoration, kArmourDecoration});
}

void putTemplateArmour(UserBuild& build, std::size_t part, const Sizes& sizes) {
  UserArmorData& a = build.armor(part);
  // Template pieces carry gear id −1 and their own slot sizes, which decorate uses in place of a
  // row's.
  a.gearId = -1;
  a.slots.assign(sizes.begin(), sizes.end());
  decorate(a, sizes, {kArmourDecoration, kArmourDecoration, kArmourDecoration});
}

// The weapon `preferred` when the tables hold it, else the type's first weapon with a slot.
std::int64_t weaponOf(int type, std::int64_t preferred) {
  // Preferred 0 skips the lookup; the fallback scans the type's own table and skips artian base
  // ids.
  if (preferred != 0 && Cache::getTableRowByIDSafely("weapons", preferred) != nullptr) return preferred;
  return firstId(weaponTypeName(type), [](const DataTDRow& row) {
    return !isArtianBaseId(rowIntId(row)) && slotCount(slotSizes(row)) > 0;
  });
}

void putWeapon(UserBuild& build, std::size_t slot, std::int64_t id, const std::vector<std::int64_t>& digits) {
  UserWeaponData& w = build.weapon(slot);
  w.gearId = id;
  // Digits are stored only when given and the weapon is an artian base; other weapons keep no
  // artian ids.
  if (!digits.empty() && isArtianBaseId(id)) w.artianIds = digits;
  decorate(w, gearSizes("weapons", id), {kWeaponDecoration, kWeaponDecoration, kWeaponDecoration});
}

void putTemplateWeapon(UserBuild& build, std::size_t slot, std::int64_t type, const Sizes& sizes) {
  UserWeaponData& w = build.weapon(slot);
  w.gearId = -1;
  w.weaponType = type;
  w.slots.assign(sizes.begin(), sizes.end());
  decorate(w, sizes, {kWeaponDecoration, kWeaponDecoration, kWeaponDecoration});
}

// Slot kinds of a talisman's slots by their types (1 weapon-type).
std::array<std::int64_t, 3> talismanKinds(const UserTalismanData& t) {
  std::array<std::int64_t, 3> kinds{};
  for (std::size_t i = 0; i < 3; ++i) kinds[i] = t.slotType[i] == 1 ? kWeaponDecoration : kArmourDecoration;
  return kinds;
}

}  // namespace

std::shared_ptr<UserBuild> SampleBuilds::empty() {
  return std::make_shared<UserBuild>();
}

std::shared_ptr<UserBuild> SampleBuilds::full() {
  auto build = std::make_shared<UserBuild>();
  build->authorId = kFullAuthor;
  // Part 3 is left for the template piece.
  for (const std::size_t part : {0, 1, 2, 4}) putArmour(*build, part);
  putTemplateArmour(*build, 3, {3, 2, 1});
  // A template decoration of the search: one level of the first armour decoration's first skill.
  if (const std::int64_t source = build->armor(0).gems[0]) {
    if (const DataTDRow* row = Cache::getTableRowByIDSafely("accessorydata", source)) {
      build->armor(3).gems[0] = -(DecorRow::skillId(*row, 0) * 10 + 1);
    }
  }

  putWeapon(*build, UserBuild::kMainWeapon, weaponOf(0, 50331797), {2, 1, 0, 0, 4, 1, 3, 1, 2, 4, 0});
  putWeapon(*build, UserBuild::kSecondWeapon, weaponOf(13, 63963301), {8, 0, 5, 1, 1, 0, 4, 4, 3, 0, 1});

  UserTalismanData& charm = build->talisman();
  charm.custom = true;
  charm.gearId = kCustomTalismanId;
  charm.rarity = 7;
  std::size_t level = 1;
  // The first three rows of skillcommondata at levels 1, 2, 3; a shorter table gives fewer skills.
  for (const DataTDRow* row : Cache::getTableRows("skillcommondata")) {
    if (charm.skills.size() == 3) break;
    charm.skills.emplace_back(rowIntId(*row), static_cast<std::int64_t>(level++));
  }
  charm.slots = {3, 2, 1};
  charm.slotType = {1, 0, 0};
  // Slot types {1, 0, 0} make the size-3 slot take a weapon decoration and the others armour ones.
  decorate(charm, {3, 2, 1}, talismanKinds(charm));
  return build;
}

std::shared_ptr<UserBuild> SampleBuilds::templates() {
  auto build = std::make_shared<UserBuild>();
  const std::array<Sizes, 5> armourSizes{{{3, 1, 0}, {2, 2, 1}, {1, 0, 0}, {4, 0, 0}, {2, 1, 1}}};
  for (std::size_t part = 0; part < 5; ++part) putTemplateArmour(*build, part, armourSizes[part]);
  putTemplateWeapon(*build, UserBuild::kMainWeapon, 10, {3, 1, 0});
  putTemplateWeapon(*build, UserBuild::kSecondWeapon, 13, {2, 0, 0});
  UserTalismanData& charm = build->talisman();
  charm.gearId = -1;
  charm.slots = {2, 1, 0};
  charm.slotType = {1, 0, 0};
  decorate(charm, {2, 1, 0}, talismanKinds(charm));
  return build;
}

std::shared_ptr<UserBuild> SampleBuilds::secondWeapon() {
  auto build = std::make_shared<UserBuild>();
  putArmour(*build, 1);
  // Preferred 0 makes weaponOf take the first slotted non-artian weapon of type 5.
  putWeapon(*build, UserBuild::kSecondWeapon, weaponOf(5, 0), {});
  // The first amuletdata row, or 0 when the table is empty.
  build->talisman().gearId = firstId("amuletdata", [](const DataTDRow&) { return true; });
  return build;
}

std::vector<std::pair<std::string, std::shared_ptr<UserBuild>>> SampleBuilds::all() {
  return {{"empty", empty()}, {"full", full()}, {"templates", templates()}, {"secondWeapon", secondWeapon()}};
}
