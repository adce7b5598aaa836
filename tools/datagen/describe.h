// Descriptions: sentences of invented words, some carrying reference tags and HTML.
#pragma once

#include <string>
#include <vector>

#include "lexicon.h"
#include "rng.h"

struct World;

struct DescribeOptions {
  int minWords = 5;
  int maxWords = 12;
  int sentences = 1;
  double tagChance = 0.05;  // a REF/LOC/EMID/EMIDJP tag
  double htmlChance = 0.0;  // <p>, <br>, <b>, <span>, <wiki> (item texts)
  double percentChance = 0.01;
};

Phrase describe(World& w, Rng& rng, const DescribeOptions& options = {});

// A reference tag to a random person, place or facility key, or to a monster.
std::string randomTag(World& w, Rng& rng);
// "<EMID id>" with an optional option word.
std::string emidTag(const std::string& fullNameId, const char* option = nullptr);

// Keys of places that texts may quote with LOC/REF (all of them fixed keys with texts).
const std::vector<std::string>& placeKeys();
std::string personKey(std::int64_t npcId);
std::string facilityKey(std::int64_t facilityId);
inline constexpr std::int64_t kFacilityIds[] = {2, 6, 10, 11, 14, 16, 22};
