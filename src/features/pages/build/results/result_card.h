// The card of one found build on the results page: its gear, its skills against the wanted
// levels, its decorations, its resistances, defence and free slots, and share and save. The gear
// rows exclude or lock gear for the next search and pin a weapon onto every card. A card keeps no
// state: it reads its page's pin and the saved conditions each time it is built. It is painted as
// one view (`ResultCardView`) in the kit's group frame; its pieces are named for tests: "gear0" to
// "gear6" (rows), "gearN/gearName", "gearN/pin", "gearN/exclude", "gearN/lock", "pinnedBand", the
// fold headers by their stored keys, "weaponSkills", "otherSkills", "weaponDecors", "otherDecors"
// (boxes) with their "<box>/entry" entries, "stats" with its "stats/figure" cells, "share", "save".
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "domain/buildsim/summaries/gear_build_summary.h"

class PageBuildResults;
class QWidget;

namespace result_card {

QWidget* build(PageBuildResults& page, const std::shared_ptr<GearBuildSummary>& result);

// What a row's tap opens for that gear (empty for none).
std::string gearUrl(const GearData& gear, std::size_t position);

// The address the save button opens for `combined` (the result with the pin applied).
std::string saveUrl(const GearBuildSummary& combined, std::int64_t authorId);

// The chooser address of a template decoration (−(skill id × 10 + level)): the skill's name
// directly followed by the level, percent-encoded, and the slot size of its source decoration.
std::string templateDecorUrl(std::int64_t templateId);

// Opens the share dialog for `combined`.
void share(const GearBuildSummary& combined);

// Opens the build editor on `combined`, to save it as a build of the signed-in user.
void openSave(const GearBuildSummary& combined);

}  // namespace result_card
