// The class names the game-data cache asks its start-up for: entry descriptors, list and chooser
// delegates, detail delegates. Tests and benchmarks register stand-ins under every one of them.
#pragma once

// `inline` lets every translation unit that includes this header share one definition. The 19
// entry names include `DataEntryCustomAmulet` and `DataEntryMapMarker`, and the list and detail
// arrays have no names for those two.
inline const char* const kEntryClasses[] = {
    "DataEntrySkill",  "DataEntryArmor",        "DataEntryArmorSeries", "DataEntryWeapon",
    "DataEntryItems",  "DataEntryRodInsects",   "DataEntryOtomoWeapon", "DataEntryOtomoArmor",
    "DataEntryMedal",  "DataEntryTitleWord",    "DataEntryMonsters",    "DataEntryDecor",
    "DataEntryAmulet", "DataEntryCustomAmulet", "DataEntryQuests",      "DataEntryNpcMissions",
    "DataEntryMaps",   "DataEntryMapMarker",    "DataEntryHornSkills"};
// The 29 names cover the wiki lists, `GeneralWikiListDelegate`, the build and simulator choosers,
// `ArtianWeaponChooseDelegate` and `MyDecorChooseDelegate`. A position in this array does not
// match the same position in the other two arrays.
inline const char* const kListClasses[] = {"SkillsListDelegate",
                                           "ArmorsListDelegate",
                                           "ArmorSeriesListDelegate",
                                           "WeaponsListDelegate",
                                           "ItemsListDelegate",
                                           "RodInsectsListDelegate",
                                           "OtomoWeaponListDelegate",
                                           "OtomoArmorListDelegate",
                                           "MedalListDelegate",
                                           "TitleWordListDelegate",
                                           "MonstersListDelegate",
                                           "DecorsListDelegate",
                                           "AmuletsListDelegate",
                                           "QuestListDelegate",
                                           "NpcMissionListDelegate",
                                           "GeneralWikiListDelegate",
                                           "BuildArmorChooseDelegate",
                                           "BuildWeaponChooseDelegate",
                                           "BuildDecorChooseDelegate",
                                           "BuildAmuletChooseDelegate",
                                           "SimulatorLockWeaponChooseDelegate",
                                           "SimulatorExcludeWeaponChooseDelegate",
                                           "SimulatorSkillChooseDelegate",
                                           "SimulatorLockArmorChooseDelegate",
                                           "SimulatorExcludeArmorChooseDelegate",
                                           "ArtianWeaponChooseDelegate",
                                           "SimulatorExcludeAmuletChooseDelegate",
                                           "SimulatorLockAmuletChooseDelegate",
                                           "MyDecorChooseDelegate"};
// The 17 detail names include `MapDetailDelegate` and `HornSkillDetailDelegate`, which have no
// list name above. Code that walks these arrays must treat each one on its own rather than pairing
// them by index.
inline const char* const kDetailClasses[] = {
    "SkillDetailDelegate",       "ArmorDetailDelegate",      "ArmorSeriesDetailDelegate",
    "WeaponsDetailDelegate",     "ItemDetailDelegate",       "RodInsectsDetailDelegate",
    "OtomoWeaponDetailDelegate", "OtomoArmorDetailDelegate", "MedalDetailDelegate",
    "TitleWordDetailDelegate",   "MonsterDetailDelegate",    "DecorDetailDelegate",
    "AmuletDetailDelegate",      "QuestDetailDelegate",      "NpcMissionDetailDelegate",
    "MapDetailDelegate",         "HornSkillDetailDelegate"};
