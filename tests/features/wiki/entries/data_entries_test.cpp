// The entries over small tables: addresses, which attributes each kind lists, icons, marks and
// suffixes, the kinsect crafting data, and the registry after a start-up on the default set.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/data/asset_bundle.h"
#include "base/sdk/data/data_set_inputs.h"
#include "domain/gamedata/user_talisman.h"
#include "domain/gamedata/weapon_type.h"
#include "domain/wiki/values/item_mix_values.h"
#include "entries_fixture.h"
#include "features/wiki/entries/equipment/data_entry_custom_amulet.h"
#include "features/wiki/entries/equipment/data_entry_rod_insects.h"
#include "features/wiki/entries/table_data_entry.h"
#include "features/wiki/views/attr_armor_resist_defence.h"
#include "features/wiki/views/attr_chip.h"
#include "features/wiki/views/attr_description.h"
#include "features/wiki/views/attr_item_mix.h"
#include "features/wiki/views/attr_skills.h"
#include "features/wiki/views/attr_slots.h"
#include "features/wiki/views/attr_weapon_phials.h"
#include "features/wiki/views/attr_weapon_sharpness.h"
#include "features/wiki/views/attr_weapon_stats.h"
#include "support/scratch_folder.h"
#include "ui/kit/asset_paths.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/stack_box.h"

namespace {

using DataEntries = EntriesTest;

// A short name of an attribute's kind.
std::string kindOf(const DataAttribute& a) {
  // Casts are tried in this order and the first match wins. Any attribute not named here maps to
  // "?", which makes it show up as an unexpected kind in the lists.
  if (dynamic_cast<const AttrMeleeWeaponSharpness*>(&a)) return "sharpness";
  if (dynamic_cast<const AttrWeaponAttack*>(&a)) return "attack";
  if (dynamic_cast<const AttrAffinity*>(&a)) return "affinity";
  if (dynamic_cast<const AttrWeaponElement*>(&a)) return "element";
  if (dynamic_cast<const AttrDefenceBonus*>(&a)) return "defence";
  if (dynamic_cast<const AttrSlashAxePhial*>(&a)) return "slashaxe phial";
  if (dynamic_cast<const AttrChargeBladePhial*>(&a)) return "chargeblade phial";
  // The skill count is part of the name, so a list that differs only in how many skills it shows
  // still fails the comparison.
  if (const auto* s = dynamic_cast<const AttrSkills*>(&a)) return "skills " + std::to_string(s->count);
  if (dynamic_cast<const AttrArmorResistDefence*>(&a)) return "resist";
  if (dynamic_cast<const AttrItemMix*>(&a)) return "item mix";
  if (dynamic_cast<const AttrDescription*>(&a)) return "description";
  if (dynamic_cast<const AttrSlots*>(&a)) return "slots";
  return "?";
}

// Keeps the attribute order, because the cases compare whole ordered lists.
std::vector<std::string> kinds(const DataAttributes& list) {
  std::vector<std::string> out;
  for (const auto& a : list) out.push_back(kindOf(*a));
  return out;
}

TEST_F(DataEntries, AddressesRoundTrip) {
  // Worked ids: weaponId(4, 7) is (52 << 20) + 7 = 54525959, and weaponId(13, 2) is (61 << 20) + 2
  // = 63963138. These are the ids in the expected addresses.
  addWeapon("hammer", 4, 7);
  addWeapon("bow", 13, 2);
  // The monster id is written into the address unchanged.
  data.add("monsters", {{"id", "INT"}, {"icon_name", "INT"}}, {{I(83886090), I(1)}});
  data.add("map_markers",
           {{"id", "INT"},
            {"map_id", "INT"},
            {"loot_type_id", "INT"},
            {"icon_id", "INT"},
            {"icon_color_id", "INT"}},
           {{I(1001), I(2), I(5), I(5), I(0)}});
  // Only the talisman's id is set, since the custom amulet address uses nothing else.
  UserTalisman talisman;
  talisman.id = 88;

  struct Case {
    const char* key;
    EntryRow row;
    const char* url;
  };
  // A map marker's address goes to the maps page and carries map_id 2 as id, with the marker's own
  // id 1001 as markerId.
  const Case cases[] = {
      {"weapons", row("weapons", weaponId(4, 7)), "app://enddrawer/detail/weapons?id=54525959"},
      {"weapons", row("weapons", weaponId(13, 2)), "app://enddrawer/detail/weapons?id=63963138"},
      {"monsters", row("monsters", 83886090), "app://enddrawer/detail/monsters?id=83886090"},
      {"map_markers", row("map_markers", 1001), "app://enddrawer/detail/maps?id=2&markerId=1001"},
      {"customamulet", talisman, "app://sub/edit/talisman?id=88"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(entry(c.key)->url(c.row), QLatin1String(c.url)) << c.url;
    // The entry's id for a row must equal the row's own id, so an address built from it leads back
    // to the same row.
    EXPECT_EQ(entry(c.key)->entryId(c.row), c.row.id());
  }
  // The id leads back to the weapon's own table, where the entry finds its rows.
  EXPECT_EQ(Cache::findSubTypeName("weapons", weaponId(4, 7)), "hammer");
  EXPECT_EQ(Cache::findSubTypeName("weapons", weaponId(13, 2)), "bow");
  const auto weapons = entry("weapons");
  ASSERT_NE(weapons->data("bow"), nullptr);
  EXPECT_EQ(weapons->data("bow")->size(), 1u);
  // The weapons entry spans one table per weapon type, so asking for its data without a type name
  // gives nothing.
  EXPECT_EQ(weapons->data(), nullptr);  // no weapon-type table named
  EXPECT_EQ(entry("customamulet")->data(), nullptr);
  // No quests table was added in this test, so the entry has no rows to return.
  EXPECT_EQ(entry("quests")->data(), nullptr);  // not loaded
}

TEST_F(DataEntries, WeaponAttributesFollowTheWeaponType) {
  struct Case {
    const char* table;
    int type;
    std::vector<std::string> kinds;
  };
  // Bowguns and bows get no sharpness, the heavy bowgun also gets no element, and only types 8 and
  // 9 add a phial. Every list ends with four skills.
  const Case cases[] = {
      {"rod", 10, {"sharpness", "attack", "affinity", "element", "defence", "skills 4"}},
      {"heavybowgun", 12, {"attack", "affinity", "defence", "skills 4"}},
      {"slashaxe",
       8,
       {"sharpness", "attack", "affinity", "element", "defence", "slashaxe phial", "skills 4"}},
      {"chargeaxe",
       9,
       {"sharpness", "attack", "affinity", "element", "defence", "chargeblade phial", "skills 4"}},
      {"bow", 13, {"attack", "affinity", "element", "defence", "skills 4"}},
  };
  // Each case adds its own table, and the rows stay loaded across iterations, so the types must
  // all differ.
  for (const Case& c : cases) {
    addWeapon(c.table, c.type, 1);
    EXPECT_EQ(kinds(entry("weapons")->attributes(row("weapons", weaponId(c.type, 1)))), c.kinds) << c.table;
  }
}

TEST_F(DataEntries, GearCardsListTheirSkillCounts) {
  addSkills();
  addArmour();
  addWeapon("longsword", 0, 1);
  data.add("accessorydata", {{"id", "INT"}}, {{I(5)}});
  data.add("amuletdata", {{"id", "INT"}}, {{I(6)}});
  UserTalisman talisman;
  struct Case {
    const char* key;
    EntryRow row;
    std::vector<std::string> kinds;
  };
  // The armour piece shows a resistance attribute before seven skill positions. Accessories,
  // amulets and talismans show only skills.
  const Case cases[] = {
      {"accessorydata", row("accessorydata", 5), {"skills 2"}},
      {"amuletdata", row("amuletdata", 6), {"skills 3"}},
      {"customamulet", talisman, {"skills 3"}},
      {"armordata", row("armordata", 30), {"resist", "skills 7"}},
  };
  for (const Case& c : cases) EXPECT_EQ(kinds(entry(c.key)->attributes(c.row)), c.kinds) << c.key;
  EXPECT_EQ(kinds(entry("weapons")->attributes(row("weapons", weaponId(0, 1)))).back(), "skills 4");
  // The armour card shows the skills of positions 0 and 3 only.
  const DataAttributes armour = entry("armordata")->attributes(row("armordata", 30));
  // Index 1 is the skills attribute, since resist comes first in the armour list.
  std::unique_ptr<QWidget> skills(armour[1]->widgetBuilder(row("armordata", 30)));
  QStringList lines;
  for (const AttrChip* chip : skills->findChildren<AttrChip*>()) lines << chip->text();
  // Row 30 has skill ids 12 and 40 at levels 1 and 2, and the zero positions give no chip. The
  // names come from the texts set in addSkills.
  EXPECT_EQ(lines, (QStringList{"Attack Boost 1", "Guard 2"}));
  // An empty list gives an empty column.
  std::unique_ptr<QWidget> none(entry("monsters")->buildAttributes(row("armordata", 30), {}));
  EXPECT_TRUE(none->findChildren<QWidget*>().isEmpty());
}

TEST_F(DataEntries, IconsAndNameMarks) {
  data.add("rodinsectdata", {{"id", "INT"}, {"_HitType", "INT"}, {"_Rare", "INT"}},
           {{I(1), I(1), I(15)}, {I(2), I(2), I(12)}});
  data.add("quests", {{"id", "INT"}, {"_QuestType", "INT"}, {"_QuestLv", "INT"}},
           {{I(10), I(0), I(4)}, {I(11), I(1), I(3)}, {I(12), I(2), I(1)}, {I(15), I(5), I(1)}});
  data.add(
      "activities",
      {{"id", "INT"}, {"_IsSideMission", "INT"}, {"_ParentChapterId", "INT"}, {"_ChildChapterId", "INT"}},
      {{I(1), I(0), I(3), I(-1)}, {I(2), I(1), I(3), I(2)}});
  data.add("medaldata", {{"id", "INT"}, {"_MedalId", "INT"}}, {{I(1), I(1)}});
  struct Case {
    const char* key;
    EntryRow row;
    AssetImageRef icon;
  };
  // Insect rarity is 18 minus _Rare: 15 gives 3 and 12 gives 6. The insect icon follows _HitType,
  // the quest icon follows _QuestType, and the activity icon follows _IsSideMission.
  const Case cases[] = {
      {"rodinsectdata", row("rodinsectdata", 1), {"img_icon_item/img_icon_item_141", ImageTint::rarity(3)}},
      {"rodinsectdata", row("rodinsectdata", 2), {"img_icon_item/img_icon_item_142", ImageTint::rarity(6)}},
      {"quests", row("quests", 10), {"img_icon_item/img_icon_item_195", {}}},
      {"quests", row("quests", 11), {"img_icon_item/img_icon_item_196", {}}},
      {"quests", row("quests", 12), {"img_icon_item/img_icon_item_197", {}}},
      {"quests", row("quests", 15), {"img_icon_item/img_icon_item_200", {}}},
      {"activities", row("activities", 1), {"img_icon_item/img_icon_item_181", {}}},
      {"activities", row("activities", 2), {"img_icon_item/img_icon_item_182", {}}},
      {"medaldata", row("medaldata", 1), {"img_icon_medal/img_icon_medal_0", {}}},
  };
  for (const Case& c : cases) EXPECT_EQ(entry(c.key)->iconRef(c.row), c.icon) << c.icon.name;

  // A main mission's chapter stands before its name; child chapter 999 reads "*".
  const NameBuilder chapter = entry("activities")->buildNameSuffix(row("activities", 1));
  ASSERT_TRUE(chapter);
  // The builder takes the name widget it should wrap, and the result is owned and deleted here.
  std::unique_ptr<QWidget> withChapter(chapter(new QWidget()));
  auto* tag = withChapter->findChild<QWidget*>(QStringLiteral("chapterTag"));
  ASSERT_NE(tag, nullptr);
  ASSERT_NE(tag->findChild<AutoSizeText*>(), nullptr);
  EXPECT_EQ(tag->findChild<AutoSizeText*>()->text(), QStringLiteral("3-*"));
  // A side mission gets no chapter tag, so its builder is empty.
  EXPECT_FALSE(entry("activities")->buildNameSuffix(row("activities", 2)));  // side mission
  // The quest level stands before the name in its level colour: orange from 4, blue below.
  for (const auto& [quest, colour] : {std::pair{10, 0xFFE87500u}, std::pair{11, 0xFF30B5E8u}}) {
    // The builder is called without being checked first, so every quest row used here must have a
    // level suffix.
    std::unique_ptr<QWidget> level(entry("quests")->buildNameSuffix(row("quests", quest))(new QWidget()));
    // Quest 10 has level 4 and quest 11 has level 3, one on each side of the colour threshold.
    const auto* number = named<OutlinedText>(level.get(), "questLevel");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->fillColor(), QColor::fromRgba(colour)) << quest;
  }
  // Entries without a builder or a suffix of their own show the plain name and nothing under
  // the icon.
  EXPECT_FALSE(entry("medaldata")->buildNameSuffix(row("medaldata", 1)));
  std::unique_ptr<QWidget> nothing(entry("medaldata")->buildIconSuffix(row("medaldata", 1)));
  // A zero-size widget is still returned, so callers can always place whatever the icon suffix
  // gives.
  EXPECT_EQ(nothing->size(), QSize(0, 0));
}

TEST_F(DataEntries, BadgesUnderEquipmentIcons) {
  addArmour();
  UserTalisman talisman;
  talisman.rarity = 5;
  // The expected badge reads RARE6 for rarity 5, so the badge text is the rarity plus one.
  talisman.slots = {3, 5, 0};
  std::unique_ptr<QWidget> custom(entry("customamulet")->buildIconSuffix(talisman));
  const auto* badge = named<OutlinedText>(custom.get(), "rarityBadge");
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->text(), QStringLiteral("RARE6"));
  EXPECT_EQ(badge->font().pixelSize(), 12);
  EXPECT_EQ(badge->font().weight(), QFont::Bold);
  int strips = 0;
  for (const LayerBox* box : custom->findChildren<LayerBox*>())
    strips += box->minimumSize() == QSize(50, 18) ? 1 : 0;
  EXPECT_EQ(strips, 1);  // the slot strip under the badge
  // A talisman's name comes from its rarity.
  EXPECT_EQ(entry("customamulet")->entryName(talisman), QString::fromStdString(Local::getTalismanName(5)));

  // A piece of a series shows the series' rarity; one without a series shows no badge and its
  // icon at rarity 0, and the card still builds.
  std::unique_ptr<QWidget> inSeries(entry("armordata")->buildIconSuffix(row("armordata", 30)));
  ASSERT_NE(named<OutlinedText>(inSeries.get(), "rarityBadge"), nullptr);
  EXPECT_EQ(named<OutlinedText>(inSeries.get(), "rarityBadge")->text(), QStringLiteral("RARE6"));
  // Piece 31 names series 99, which is not in the table. The badge is skipped, the tint falls back
  // to rarity 0, and the icon is still built.
  std::unique_ptr<QWidget> orphan(entry("armordata")->buildIconSuffix(row("armordata", 31)));
  EXPECT_EQ(named<OutlinedText>(orphan.get(), "rarityBadge"), nullptr);
  EXPECT_EQ(entry("armordata")->iconRef(row("armordata", 31)).tint, ImageTint::rarity(0));
  std::unique_ptr<QWidget> icon(entry("armordata")->icon(row("armordata", 31)));
  EXPECT_NE(icon, nullptr);
}

TEST_F(DataEntries, KinsectCraftDataComesFromTheFirstRecipe) {
  data.add("rodinsectdata", {{"id", "INT"}, {"_HitType", "INT"}, {"_Rare", "INT"}},
           {{I(1), I(1), I(15)}, {I(2), I(2), I(12)}});
  data.add("rodinsectrecipedata",
           {{"id", "INT"},
            {"item_ids", "[]INT"},
            {"unlock_quest_id", "INT"},
            {"unlock_mon_id", "INT"},
            {"unlock_item_id", "INT"}},
           {{I(1), L({70, 71}), I(500), I(600), I(700)}});
  // Linking the recipe's id to rodinsectdata makes recipe row 1 belong to insect 1.
  link("rodinsectrecipedata", {{"id", "rodinsectdata"}});
  const DataTDRow& crafted = row("rodinsectdata", 1);
  const DataTDRow& plain = row("rodinsectdata", 2);
  // Rarity 18 − 15 = 3, the same rule the icon tint uses.
  EXPECT_EQ(DataEntryRodInsects::rarity(crafted), 3);
  EXPECT_EQ(DataEntryRodInsects::craftUnlockQuestId(crafted), 500);
  EXPECT_EQ(DataEntryRodInsects::craftUnlockKeyEnemyId(crafted), 600);
  EXPECT_EQ(DataEntryRodInsects::craftUnlockKeyItemId(crafted), 700);
  // Material index 1 is the second id in item_ids, which is 71. Index 2 is past the two-entry list
  // and gives 0.
  EXPECT_EQ(DataEntryRodInsects::craftMatId(crafted, 1), 71);
  EXPECT_EQ(DataEntryRodInsects::craftMatId(crafted, 2), 0);
  // Without a recipe row every craft value is 0.
  EXPECT_EQ(DataEntryRodInsects::craftUnlockQuestId(plain), 0);
  EXPECT_EQ(DataEntryRodInsects::craftMatId(plain, 0), 0);
}

// The registry after the cache's start-up on the installed default set: every key has its entry
// class, and the first row of every table names an installed picture.
TEST(DataEntriesOnTheDefaultSet, EveryKeyHasItsEntryAndAnInstalledIcon) {
  const std::filesystem::path root = std::filesystem::path(OLLARO_BUILD_ROOT) / "assets";
  // The test is skipped rather than failed when the data set has not been built into the build
  // tree.
  if (!std::filesystem::exists(root / "data" / "bundle.bd"))
    GTEST_SKIP() << "no installed data set: build the dataset_default target";
  testApp<QApplication>();
  // A fresh library folder per run keeps files from earlier runs out of the result.
  ConfigManager::libFolder = freshTestFolder() / "lib";
  std::filesystem::create_directories(ConfigManager::libFolder / "assets");
  AssetBundle::setInstalledRoot(root);
  ConfigManager::inputs = DataSetInputs{};
  ConfigManager::inputs.dataAssetFolder = "data";
  ConfigManager::reloadData();
  // The table source and the loaded tables are cleared, so Cache::init loads the installed set and
  // not tables left by earlier tests.
  Cache::setTableSource(nullptr);
  Cache::tables = {};
  // The previous start-up is saved so it can be restored at the end.
  const CacheStartup before = Cache::startup();
  CacheStartup startup;
  addDataEntries(startup.classes);
  Cache::setStartup(std::move(startup));
  Cache::init();

  // The comparison is by order, so the registered handlers must come out of Cache::handlers in
  // exactly this order.
  const std::vector<std::string> keys = {
      "skillcommondata", "armordata",      "armorseriesdata", "weapons",        "itemdata", "rodinsectdata",
      "otomoweapondata", "otomoarmordata", "medaldata",       "title_worddata", "monsters", "accessorydata",
      "amuletdata",      "customamulet",   "quests",          "activities",     "maps",     "map_markers",
      "hornskills"};
  std::vector<std::string> registered;
  for (const auto& [key, handler] : Cache::handlers) registered.push_back(key);
  EXPECT_EQ(registered, keys);

  // An icon counts as installed only if its name passes the asset name check and a PNG with that
  // name exists under the assets root.
  const auto installed = [&](const AssetImageRef& icon) {
    return AssetPaths::isSafeName(QString::fromStdString(icon.name)) &&
           std::filesystem::exists(root / (icon.name + ".png"));
  };
  for (const std::string& key : keys) {
    const auto entry = DataEntry::of(key);
    ASSERT_NE(entry, nullptr) << key;
    EXPECT_FALSE(entry->typeName().isEmpty()) << key;
    // The entry class of that key, not another table's.
    if (const auto* table = dynamic_cast<const TableDataEntry*>(entry.get()))
      EXPECT_EQ(table->key(), key);
    else
      EXPECT_NE(dynamic_cast<const DataEntryCustomAmulet*>(entry.get()), nullptr) << key;
    // The custom amulet has no table, so a default talisman stands in for checking its icon.
    if (key == "customamulet") {
      UserTalisman talisman;
      EXPECT_TRUE(installed(entry->iconRef(talisman))) << key;
      continue;
    }
    std::vector<const TableRows*> tables;
    // Weapons keep one table per weapon type, and each of them must exist and have at least one
    // row.
    if (key == "weapons") {
      for (int type = 0; type < kWeaponTypeCount; ++type) tables.push_back(entry->data(weaponTypeName(type)));
    } else {
      tables.push_back(entry->data());
    }
    for (const TableRows* rows : tables) {
      ASSERT_NE(rows, nullptr) << key;
      ASSERT_FALSE(rows->empty()) << key;
      const AssetImageRef icon = entry->iconRef(*rows->front());
      EXPECT_TRUE(installed(icon)) << key << ": " << icon.name;
      // Only the first row of each table is checked, both for its icon and for its address.
      EXPECT_TRUE(entry->url(*rows->front()).startsWith(QLatin1String("app://"))) << key;
    }
  }
  // The set's items that are crafted show their recipe.
  int crafted = 0;
  // Counts the items whose recipe pick is a recipe. At least one must exist in the default set.
  for (const DataTDRow* item : Cache::getTableRows("itemdata"))
    crafted += ItemMixValues::pick(*item).kind == ItemMixPick::Kind::recipe ? 1 : 0;
  EXPECT_GT(crafted, 0);

  // Restores the saved start-up and empties the handlers and tables, so later tests do not run
  // against the default set.
  Cache::setStartup(before);
  Cache::handlers = {};
  Cache::tables = {};
}

}  // namespace
