/*
 * Writes armour choices into the build taken at opening, finding the slot from the piece's armour
 * part; isChosen() scans the five armour slots for the id in the shown kind.
 */
#include "domain/wiki/choose/build_armor_choose_delegate.h"

#include "domain/gamedata/local.h"
#include "domain/gamedata/user_armor_data.h"
#include "domain/gamedata/user_build.h"
#include "domain/wiki/choose/choose_targets.h"

std::string BuildArmorChooseDelegate::title() const {
  return custom ? Local::tr("loc_qyrn_choose_build_augmented_armor", {.def = "选择配装自定义防具"})
                : Local::tr("loc_qyrn_choose_build_armors", {.def = "选择配装防具"});
}

void BuildArmorChooseDelegate::parseDelegateParams(const ListQuery& query) {
  ArmorChooseDelegateBase::parseDelegateParams(query);
  build.take();
}

std::int64_t BuildArmorChooseDelegate::isChosen(std::int64_t id) const {
  const UserBuild* b = build.live();
  if (!b) return -1;
  for (std::size_t i = 0; i < 5; ++i) {
    const UserArmorData& slot = b->armor(i);
    if (slot.custom == custom && slot.gearId == id) return static_cast<std::int64_t>(i);
  }
  return -1;
}

void BuildArmorChooseDelegate::choose(std::int64_t id, bool chosen, std::optional<std::int64_t>) {
  // An id of 0 is ignored without a log line, unlike a missing build or part.
  if (id == 0) return;
  UserBuild* b = build.live();
  // partOf() is asked only when a build exists, and either failure ends in nothingToWrite.
  const std::optional<std::size_t> part = b ? partOf(id) : std::nullopt;
  if (!part) {
    choose_targets::nothingToWrite("build armour", id);
    return;
  }
  UserArmorData& slot = b->armor(*part);
  choose_targets::replaceGear(
      *this, slot, id, chosen, [&slot, id] { slot.changeGear(id); }, [&slot] { slot.reset(); });
  written();
}

void BuildArmorChooseDelegate::afterWrite() {
  if (UserBuild* b = build.live()) choose_targets::buildWritten(*b);
}
