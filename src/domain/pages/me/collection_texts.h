// What the collection pages read from the game data for one item: the texts the search filter
// matches, a talisman's skill names and a decoration's cap.
//
// The items come from the service, so their gear, skill and decoration ids may be unknown to the
// loaded tables (an older data set, a damaged record): these never throw and fall back to what is
// known. Plain C++ over the game-data cache and the localisation tables.
#pragma once

#include <cstdint>
#include <string>

#include "domain/gamedata/build_search_view.h"

class UserBuild;
class UserTalisman;

namespace collection_texts {

// The name and gear of a saved build as its search text reads them.
BuildSearchView searchViewOf(const UserBuild& build);
// The build's name followed by the names of its armour pieces and weapons; the name alone when a
// piece is unknown to the tables.
std::string buildSearchText(const UserBuild& build);
// The skills with their levels ("Attack Boost2, Guard1"), or the rarity's talisman name when the
// talisman has no skill; unknown skills are left out.
std::string talismanSearchText(const UserTalisman& talisman);
// The skill's localised name; empty for a skill the tables do not know.
std::string skillName(std::int64_t skillId);
// The decoration's localised name; empty for a decoration the tables do not know.
std::string decorationName(std::int64_t decorationId);
// The most copies of a decoration worth owning: the highest ordinary level cap among the skills
// of its first two skill entries with an id above 0; 0 when it has none, or when the decoration or
// its skills are unknown.
std::int64_t decorationCap(std::int64_t decorationId);

}  // namespace collection_texts
