/*
 * Builds the in-app links a result card opens, and runs its share and save actions. gearUrl picks
 * by position: 6 is the weapon, 5 the talisman, any other the armour. Template gear goes to a
 * chooser filtered by its slot sizes, custom gear to a chooser or editor, and other gear to its
 * detail drawer. openSave opens saveUrl's link with Dizezo::ptid as the author. share does nothing
 * while ViewRegistry has no share dialog set.
 */
#include "features/pages/build/results/result_card.h"

#include <QtCore/QUrl>

#include <string>

#include "base/sdk/service/dizezo.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/user_build.h"
#include "domain/gamedata/weapon_type.h"
#include "features/pages/build/results/card_parts.h"
#include "ui/shell/view_registry.h"

// Where a card's taps go: a gear's page or chooser, a template decoration's chooser, the build
// editor for saving, the share dialog.
namespace result_card {
namespace {

// "1,a,b,c": the slot filter's switch and the template's three slot sizes.
std::string slotList(const GearData& gear) {
  std::string list = "1";
  // For example, slot sizes {2,1,0} give "1,2,1,0".
  for (const std::int64_t size : gear.slotLevel) list += "," + std::to_string(size);
  return list;
}

}  // namespace

std::string gearUrl(const GearData& gear, std::size_t position) {
  const bool isTemplate = gear.gearDataType == GearData::kTemplate;
  if (position == 6) {
    if (isTemplate) {
      const auto* t = dynamic_cast<const GearTemplateData*>(&gear);
      // A failed cast or a weapon type outside 0..kWeaponTypeCount-1 falls back to type 0.
      const int type =
          t && t->weaponType >= 0 && t->weaponType < kWeaponTypeCount ? static_cast<int>(t->weaponType) : 0;
      return "app://sub/choose/simulator-exclude/weapons/" + std::string(weaponTypeName(type)) +
             "?slots=" + slotList(gear);
    }
    return "app://enddrawer/detail/weapons?id=" + std::to_string(gear.gearId);
  }
  if (position == 5) {
    if (isTemplate)
      return "app://sub/choose/simulator-exclude/amuletdata?slots=" + slotList(gear) + "&custom=1";
    // A custom talisman reopens its chooser by gearId, while custom armour below opens its editor
    // by userId.
    if (gear.custom) {
      return "app://sub/choose/simulator-exclude/amuletdata?id=" + std::to_string(gear.gearId) + "&custom=1";
    }
    return "app://enddrawer/detail/amuletdata?id=" + std::to_string(gear.gearId);
  }
  if (isTemplate) {
    return "app://sub/choose/simulator-exclude/armordata?part=" + std::to_string(gear.part) +
           "&slots=" + slotList(gear);
  }
  if (gear.custom) return "app://sub/edit/armordata?id=" + std::to_string(gear.userId);
  return "app://enddrawer/detail/armordata?id=" + std::to_string(gear.gearId);
}

std::string saveUrl(const GearBuildSummary& combined, std::int64_t authorId) {
  const std::shared_ptr<UserBuild> build = UserBuild::fromBuild(combined.build);
  std::string aid;
  for (std::size_t slot = 0; slot < 5; ++slot) {
    const UserDataProtocol* gear = build->gears[slot].get();
    if (!aid.empty()) aid += ",";
    // An empty or non-custom armour slot adds 0, so the list always has five entries, such as
    // "0,12,0,0,0".
    aid += std::to_string(gear && gear->custom ? gear->gearId : 0);
  }
  const UserDataProtocol* talisman = build->gears[UserBuild::kTalisman].get();
  return "app://sub/edit/build?id=0&code=" + build->encode(authorId) +
         "&tid=" + std::to_string(talisman ? talisman->gearId : 0) + "&aid=" + aid;
}

std::string templateDecorUrl(std::int64_t templateId) {
  // A template decoration's id is negative: -1234 gives skill 123 and level 4.
  const std::int64_t skill = -templateId / 10;
  const std::int64_t level = -templateId % 10;
  const auto source = GearBuildSummary::templateSourceDecor(templateId);
  const QString keyword = QString::fromStdString(Local::getSkillName(skill)) + QString::number(level);
  return "app://sub/choose/my/accessorydata?keyword=" + QUrl::toPercentEncoding(keyword).toStdString() +
         "&size=" + std::to_string(source ? source->gemSize : 1);
}

void share(const GearBuildSummary& combined) {
  if (ViewRegistry::showDialogShare)
    ViewRegistry::showDialogShare(UserBuild::fromBuild(combined.build), true);
}

void openSave(const GearBuildSummary& combined) {
  openUrl(saveUrl(combined, Dizezo::ptid));
}

}  // namespace result_card
