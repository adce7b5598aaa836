// Identifiers that the program itself knows: the generated data must use exactly these values.
#pragma once

#include <cstdint>

#include "base/buildsim/records/artian_digits.h"

// The artian base weapons, three per weapon type: the program's own list.
inline constexpr const auto& kArtianBases = kArtianBaseIds;

// Bowgun customisation parts that raise ammunition level or capacity.
inline constexpr std::int64_t kBowgunEffectParts[] = {1473194112,  -423438688, 692358400, -1549755392,
                                                      -1038615616, -657353856, 181810688, 1187715840};

// Level codes of bowgun ammunition: none, 1, 2, 3.
inline constexpr std::int64_t kShellLevelCodes[] = {-1067201536, -29471984, 1468794112, 1769455744};

// The twenty ammunition kinds of the bowgun columns, in data order.
inline constexpr std::int64_t kAmmoItems[20] = {
    67108901, 67108904, 67108907, 67108910, 67108913, 67108932, 67109044, 67108916, 67108917, 67108918,
    67108919, 67108920, 67108921, 67108923, 67108925, 67109303, 67109304, 67109305, 67109307, 67109306};
inline constexpr int kFurtherAmmo = 23;
inline constexpr std::int64_t kFurtherAmmoBase = 67109308;

// Items the program names by id.
inline constexpr std::int64_t kFixedItems[] = {67108880, 67108870, 67108878, 67108955, 67108881, 67108882,
                                               67108867, 67108951, 67108952, 67108961, 67109003, 67109004,
                                               67109018, 67109019, 67109054, 67109055};
inline constexpr std::int64_t kSpecialMaterialItem = 67108880;
inline constexpr std::int64_t kGrillFoodItem = 67108870;

// Horn: high-frequency melody kinds (texts 0..11) and echo kinds (texts 1..6).
inline constexpr std::int64_t kHighFreqTypes[] = {-903091968,  60540128,    -1868362112, 1895501312,
                                                  -1711223296, 1931677312,  -1068409344, 2096039680,
                                                  1434692352,  -2078787200, 3131947693,  -1732136192};
inline constexpr std::int64_t kHibikiTypes[] = {2134793984, -555195648, -251547536,
                                                1632679296, 1543954688, 650049344};
inline constexpr std::int64_t kGunlanceShells[] = {-324406336, 203273856, -1732758016};

// Decoration type words.
inline constexpr std::int64_t kDecoWeaponType = -1638455296;  // kind 0: weapon slots
inline constexpr std::int64_t kDecoArmorType = 1842954880;    // kind 1: armour slots

// Stage numbers that have names, in stage-code order ST101..ST105, ST201..ST204, ST401..ST404,
// ST502, ST503.
inline constexpr std::int64_t kStages[] = {-1226157568, -859829056, -1251081216, 1182228864,  327401792,
                                           1535165312,  797950464,  548270848,   334051008,   1181994624,
                                           544388992,   905584064,  2009549184,  -1869346688, -2054071168};

inline constexpr std::int64_t kArtianPartKinds[] = {231850144, 13366026, 1391939200, 1888600576};
inline constexpr std::int64_t kArtianConditions[] = {-1202853632, 2009846528, 672480128};

inline constexpr std::int64_t kMonsterRewardSources[] = {
    2,         3,         4,           5,           6,         7,          8,         10,
    911862272, 906321792, -2122632576, -1024798784, 810441920, -468628128, -275464864};

inline constexpr std::int64_t kAttackConds[] = {
    1220034176,  1990626048,  204908464,   -1247186944, 1974656256, -1852839936, -376294176,
    4811685,     -1202268416, 2077525120,  861936,      -912398848, -241644512,  -884058560,
    -1420948736, -1884804352, -2131498240, 29314,       -392388800, -1166394496};

inline constexpr std::int64_t kBarterEnvironments[] = {1428072832, 1272023808, 1961958400, -1111779072};
inline constexpr std::int64_t kCollectionTableTypes[] = {-701961600, 1271463808, -1012780992};
inline constexpr std::int64_t kKinsectDust[] = {-1241941248, -1872188416, 1080434816, -938098752};
inline constexpr std::int64_t kKinsectSkills[] = {463606880,  -1269531776, -652032768, -1680671488,
                                                  1886969088, 1109046656,  825956032};
inline constexpr std::int64_t kOtomoAttackTypes[] = {-1988329088, -624664832};
