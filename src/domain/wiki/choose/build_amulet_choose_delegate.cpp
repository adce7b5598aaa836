/*
 * Reads and writes the talisman slot of the build taken when the chooser opens, through
 * EditingBuildRef::live(), and every use checks it for null. Custom mode handles saved talismans
 * itself and rebuilds the card states of the old and new ids. Game mode hands the swap to
 * choose_targets::replaceGear.
 */
#include "domain/wiki/choose/build_amulet_choose_delegate.h"

#include "domain/gamedata/local.h"
#include "domain/gamedata/user_build.h"
#include "domain/gamedata/user_data.h"
#include "domain/gamedata/user_talisman_data.h"
#include "domain/wiki/choose/choose_targets.h"

std::string BuildAmuletChooseDelegate::title() const {
  return custom ? Local::tr("loc_qyrn_choose_build_custom_amulet", {.def = "选择配装自定义护石"})
                : Local::tr("loc_qyrn_choose_build_amulet", {.def = "选择配装护石"});
}

void BuildAmuletChooseDelegate::parseDelegateParams(const ListQuery& query) {
  AmuletChooseDelegateBase::parseDelegateParams(query);
  // The base parses the kind first; the build is then taken on each opening.
  build.take();
}

std::int64_t BuildAmuletChooseDelegate::isChosen(std::int64_t id) const {
  const UserBuild* b = build.live();
  if (!b) return -1;
  const UserTalismanData& slot = b->talisman();
  // The kind must match as well, since a saved talisman and a game talisman may share an id.
  return slot.custom == custom && slot.gearId == id ? static_cast<std::int64_t>(UserBuild::kTalisman) : -1;
}

void BuildAmuletChooseDelegate::choose(std::int64_t id, bool chosen, std::optional<std::int64_t>) {
  UserBuild* b = build.live();
  if (id == 0 || !b) {
    choose_targets::nothingToWrite("build talisman", id);
    return;
  }
  UserTalismanData& slot = b->talisman();
  if (custom) {
    const UserData* ud = choose_targets::userData();
    const bool saved = ud && ud->getTalisman(id);
    // The old card is rebuilt first, so its mark is cleared in either branch.
    state(slot.gearId).rebuild();
    // An untick, or a saved talisman that is no longer in the user data, empties the slot.
    if (chosen && saved) {
      slot.changeGear(id, true);
      state(id).rebuild();
    } else {
      slot.changeGear(0);
    }
  } else {
    choose_targets::replaceGear(
        *this, slot, id, chosen, [&slot, id] { slot.changeGear(id); }, [&slot] { slot.changeGear(0); });
  }
  written();
}

void BuildAmuletChooseDelegate::afterWrite() {
  if (UserBuild* b = build.live()) choose_targets::buildWritten(*b);
}
