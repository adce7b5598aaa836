/*
 * Chooses a decoration for one gem place of the build taken at opening; the place is named by the
 * address's part, idx and size. placeKind() decides whether the place takes weapon or armour
 * decorations, and data() keeps only decorations of that kind that are no larger than size.
 * place() returns a pointer into the build's gem list, or null when the build is gone, the place
 * is invalid or idx lies past the gem list; isChosen(), selection() and choose() all rely on it.
 */
#include "domain/wiki/choose/build_decor_choose_delegate.h"

#include <algorithm>

#include "base/sdk/core/logger.h"
#include "base/sdk/core/math_op.h"
#include "domain/gamedata/decor_row.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/user_build.h"
#include "domain/gamedata/user_talisman_data.h"
#include "domain/wiki/choose/choose_targets.h"
#include "domain/wiki/lists/decors_list_mix.h"

namespace {

constexpr std::int64_t kWeaponDecor = 0;
constexpr std::int64_t kArmorDecor = 1;

std::int64_t queryInt(const ListQuery& query, const char* key) {
  const auto it = query.find(key);
  // A missing key reads as 0.
  return it == query.end() ? 0 : MathOp::parseInt(it->second);
}

}  // namespace

std::string BuildDecorChooseDelegate::title() const {
  const UserBuild* b = build.live();
  const std::optional<std::int64_t> kind =
      b ? placeKind(part, idx, *b)
        : std::optional<std::int64_t>(part == 5 || part == 6 ? kWeaponDecor : kArmorDecor);
  return kind == kWeaponDecor
             ? Local::tr("loc_qyrn_choose_build_decoration_for_weapon", {.def = "选择武器插槽装饰品"})
             : Local::tr("loc_qyrn_choose_build_decoration_for_armor", {.def = "选择防具插槽装饰品"});
}

void BuildDecorChooseDelegate::parseDelegateParams(const ListQuery& query) {
  build.take();
  if (!build.live())
    Logger::get("Choosers").warning("decoration chooser opened without a build being edited");
  part = queryInt(query, "part");
  idx = queryInt(query, "idx");
  size = queryInt(query, "size");
  // A size above 4 is reduced by 4, so 5 reads as 1 and 8 as 4.
  if (size > 4) size -= 4;
  // Card states from an earlier opening are dropped.
  entryStates.clear();
}

std::optional<std::int64_t> BuildDecorChooseDelegate::placeKind(std::int64_t part, std::int64_t idx,
                                                                const UserBuild& build) {
  // Only idx 0–2 is accepted, for any part.
  if (idx < 0 || idx > 2) return std::nullopt;
  if (part >= 0 && part <= 4) return kArmorDecor;
  if (part == 5 || part == 6) return kWeaponDecor;
  if (part != 7) return std::nullopt;
  const std::vector<std::int64_t>& types = build.talisman().slotType;
  const std::size_t i = static_cast<std::size_t>(idx);
  // The talisman (part 7) follows its slot type: 1 makes a weapon place, and any other value, or a
  // slot past the list, makes an armour place.
  return i < types.size() && types[i] == 1 ? kWeaponDecor : kArmorDecor;
}

bool BuildDecorChooseDelegate::fits(std::int64_t decorSize, std::int64_t decorKind, std::int64_t placeSize,
                                    std::int64_t kind) {
  // A decoration type of -1 never fits; for example, a size 2 armour decoration fits an armour
  // place of size 3 but not one of size 1.
  return decorKind != -1 && decorKind == kind && decorSize <= placeSize;
}

ListRows BuildDecorChooseDelegate::data() const {
  const UserBuild* b = build.live();
  const std::optional<std::int64_t> kind = b ? placeKind(part, idx, *b) : std::nullopt;
  if (!kind) return {};
  ListRows rows = ChooseDelegate::data();
  std::erase_if(rows, [this, &kind](const EntryRow& row) {
    // groupKey() is passed as the decoration's size.
    return !fits(DecorsListDelegateMix::groupKey(row), DecorRow::decorType(row.table()), size, *kind);
  });
  return rows;
}

std::string BuildDecorChooseDelegate::processor(const EntryRow& row, const ListDelegate&) const {
  return DecorsListDelegateMix::processor(row);
}

void BuildDecorChooseDelegate::organize(ListRows& rows) const {
  DecorsListDelegateMix::organize(rows);
}

std::optional<ListGroups> BuildDecorChooseDelegate::countGroups(const ListRows& rows) const {
  return DecorsListDelegateMix::countGroups(rows);
}

std::int64_t* BuildDecorChooseDelegate::place() const {
  UserBuild* b = build.live();
  if (!b || !placeKind(part, idx, *b)) return nullptr;
  // gears is indexed by part directly, since placeKind() has already limited part to 0–7.
  std::vector<std::int64_t>& gems = b->gears[static_cast<std::size_t>(part)]->gems;
  const std::size_t i = static_cast<std::size_t>(idx);
  return i < gems.size() ? &gems[i] : nullptr;
}

std::int64_t BuildDecorChooseDelegate::isChosen(std::int64_t id) const {
  const std::int64_t* held = place();
  return held && *held == id ? 0 : -1;
}

std::int64_t BuildDecorChooseDelegate::selection(std::int64_t) const {
  const std::int64_t* held = place();
  return held ? *held : 0;
}

void BuildDecorChooseDelegate::choose(std::int64_t id, bool chosen, std::optional<std::int64_t>) {
  std::int64_t* held = place();
  if (!held) {
    choose_targets::nothingToWrite("build decoration", id);
    return;
  }
  // The place is emptied and the old card rebuilt before the new id is written, so an untick
  // leaves 0 and a tick replaces the old decoration.
  const std::int64_t old = *held;
  *held = 0;
  state(old).rebuild();
  if (chosen) {
    *held = id;
    state(id).rebuild();
  }
  written();
}

void BuildDecorChooseDelegate::afterWrite() {
  if (UserBuild* b = build.live()) choose_targets::buildWritten(*b);
}
