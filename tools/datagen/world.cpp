/*
 * Names the weapon tables, fixes the table sizes of each size class, and builds a World. The
 * constructor seeds the lexicon and text store from the world seed, and generateWorld runs the
 * generators in a fixed sequence on one freshly built World, then gives it to the caller.
 */
#include "world.h"

#include <algorithm>
#include <stdexcept>

#include "describe.h"

// The index here is the weapon type t used throughout the schema: table names come from it, and
// the schema's special cases for indexes 11 and 12 fall on the two bowgun entries.
const char* const kWeaponTables[kWeaponTypes] = {
    "longsword", "tachi",    "shortsword", "twinsword", "hammer",      "whistle",     "lance",
    "gunlance",  "slashaxe", "chargeaxe",  "rod",       "lightbowgun", "heavybowgun", "bow"};

Sizes sizesFor(SizeClass size) {
  switch (size) {
    case SizeClass::Small:
      // Small enough for an exhaustive oracle over every gear choice: at most 5 pieces per armour
      // part, 4 talismans, 5 weapons per type, 12 decorations carrying at most 8 skills.
      return Sizes{.skills = 30,
                   .weaponSkills = 5,
                   .seriesSkills = 2,
                   .groupSkills = 1,
                   .decoKind0 = 4,
                   .decoKind1 = 8,
                   .decoSkillCap = 8,
                   .armorSeries = 5,
                   .armorPieces = 20,
                   .talismans = 4,
                   .weaponsPerType = 5,
                   .items = 120,
                   .monLarge = 3,
                   .monSmall = 2,
                   .monEndemic = 1,
                   .monFish = 1,
                   .missions = 14,
                   .quests = 8,
                   .npcMissions = 3,
                   .maps = 2,
                   .markers = 40,
                   .bigMapMarkers = 0,
                   .otomoWeapons = 4,
                   .otomoArmors = 6,
                   .otomoSeries = 3,
                   .medals = 5,
                   .titleWords = 5,
                   .kinsects = 3,
                   .melodies = 6,
                   .shop = 6,
                   .supportShip = 6,
                   .barter = 6,
                   .grill = 4,
                   .trading = 4,
                   .pugee = 4,
                   .collection = 6,
                   .foods = 6,
                   .mealSkills = 6};
    // Small and Default both set bigMapMarkers to 0, so only Large has big-map markers.
    case SizeClass::Default:
      return Sizes{.skills = 200,
                   .weaponSkills = 46,
                   .seriesSkills = 24,
                   .groupSkills = 12,
                   .decoKind0 = 110,
                   .decoKind1 = 250,
                   .decoSkillCap = 0,
                   .armorSeries = 252,
                   .armorPieces = 1250,
                   .talismans = 160,
                   .weaponsPerType = 80,
                   .items = 1600,
                   .monLarge = 32,
                   .monSmall = 20,
                   .monEndemic = 12,
                   .monFish = 8,
                   .missions = 460,
                   .quests = 320,
                   .npcMissions = 60,
                   .maps = 10,
                   .markers = 2000,
                   .bigMapMarkers = 0,
                   .otomoWeapons = 60,
                   .otomoArmors = 120,
                   .otomoSeries = 60,
                   .medals = 200,
                   .titleWords = 300,
                   .kinsects = 24,
                   .melodies = 40,
                   .shop = 120,
                   .supportShip = 60,
                   .barter = 80,
                   .grill = 30,
                   .trading = 30,
                   .pugee = 20,
                   .collection = 40,
                   .foods = 40,
                   .mealSkills = 40};
    // Every count here doubles Default's except maps (15), markers (6000) and bigMapMarkers
    // (3000).
    case SizeClass::Large:
      return Sizes{.skills = 400,
                   .weaponSkills = 92,
                   .seriesSkills = 48,
                   .groupSkills = 24,
                   .decoKind0 = 220,
                   .decoKind1 = 500,
                   .decoSkillCap = 0,
                   .armorSeries = 504,
                   .armorPieces = 2500,
                   .talismans = 320,
                   .weaponsPerType = 160,
                   .items = 3200,
                   .monLarge = 64,
                   .monSmall = 40,
                   .monEndemic = 24,
                   .monFish = 16,
                   .missions = 920,
                   .quests = 640,
                   .npcMissions = 120,
                   .maps = 15,
                   .markers = 6000,
                   .bigMapMarkers = 3000,
                   .otomoWeapons = 120,
                   .otomoArmors = 240,
                   .otomoSeries = 120,
                   .medals = 400,
                   .titleWords = 600,
                   .kinsects = 48,
                   .melodies = 80,
                   .shop = 240,
                   .supportShip = 120,
                   .barter = 160,
                   .grill = 60,
                   .trading = 60,
                   .pugee = 40,
                   .collection = 80,
                   .foods = 80,
                   .mealSkills = 80};
  }
  // Reached only for a value outside the enumerators.
  throw std::logic_error("unknown size");
}

World::World(std::uint64_t seed_, SizeClass size)
    : seed(seed_), sizeClass(size), sizes(sizesFor(size)), lexicon(seed_ ^ 0x6c6578696361ULL), texts(seed_) {}

// Linear scan returning the first skill with the id, or null when none matches. The pointer points
// into skills, so it must not be kept across changes to that vector.
const Skill* World::skill(std::int64_t id) const {
  for (const auto& s : skills)
    if (s.id == id) return &s;
  return nullptr;
}

// Ids come out type by type in weapons order, each type's list in its stored order.
std::vector<std::int64_t> World::allWeaponIds() const {
  std::vector<std::int64_t> ids;
  for (const auto& list : weapons)
    for (const auto& wp : list) ids.push_back(wp.id);
  return ids;
}

// The world is built before any generator runs, and the unique_ptr passes ownership to the caller.
std::unique_ptr<World> generateWorld(std::uint64_t seed, SizeClass size) {
  auto w = std::make_unique<World>(seed, size);
  generateRoster(*w);
  generateSkills(*w);
  generateWeapons(*w);
  generateArmor(*w);
  generateItems(*w);
  generateMonsters(*w);
  generateQuests(*w);
  generateRecipes(*w);
  generateMaps(*w);
  generateCompanions(*w);
  generateFixedTexts(*w);
  return w;
}
