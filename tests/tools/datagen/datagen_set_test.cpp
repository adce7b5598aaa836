// The generated small and default sets, read with the program's own reader: every container opens,
// every declared relation and every id reference resolves, trees load, texts resolve.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <regex>
#include <set>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/logger.h"
#include "base/sdk/formats/td_op.h"
#include "base/sdk/formats/td_relation.h"
#include "build_settings.h"
#include "datagen_test_util.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/item_row.h"
#include "domain/gamedata/monster_row.h"
#include "domain/gamedata/skill_row.h"
#include "gamedata_ids.h"
#include "support/scratch_folder.h"
#include "world.h"

namespace fs = std::filesystem;

namespace {

using ColumnTargets = std::vector<std::pair<std::string, std::string>>;

// The relations the game-data cache declares, in its order.
std::vector<std::pair<std::string, ColumnTargets>> declaredRelations() {
  std::vector<std::pair<std::string, ColumnTargets>> out;
  for (const auto& relation : Cache::relationList()) {
    ColumnTargets columns;
    for (const auto& [column, target] : relation.columns) columns.emplace_back(column, target);
    out.emplace_back(std::string(relation.source), std::move(columns));
  }
  return out;
}

std::vector<std::int64_t> intsOf(const TdValue& v) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) return {*i};
  if (const auto* l = std::get_if<TdIntList>(&v)) return *l;
  return {};
}

std::int64_t intField(const DataTDRow& row, std::string_view col) {
  return std::get<std::int64_t>(*row.getField(col));
}

std::set<std::int64_t> idsOf(const DataTD& t, std::string_view col = {}) {
  std::set<std::int64_t> out;
  for (const auto& row : t.rows())
    for (auto v : intsOf(col.empty() ? row->values[0] : *row->getField(col))) out.insert(v);
  return out;
}

struct SetCase {
  const char* name;
  const char* folder;  // below the build tree
  SizeClass size;
};

void PrintTo(const SetCase& c, std::ostream* os) {
  *os << c.name;
}

class DatagenSet : public ::testing::TestWithParam<SetCase> {
 protected:
  static void SetUpTestSuite() { loaded_.clear(); }
  const LoadedSet& set() {
    auto& slot = loaded_[GetParam().name];
    if (!slot) {
      ConfigManager::libFolder = freshTestFolder();  // zip payloads land below it
      slot =
          std::make_unique<LoadedSet>(loadBundle(fs::path(OLLARO_BUILD_ROOT) / GetParam().folder / "data"));
    }
    return *slot;
  }
  const DataTD& table(std::string_view name) {
    const DataTD* t = set().table(name);
    if (!t) throw std::runtime_error("missing table " + std::string(name));
    return *t;
  }

 private:
  static inline std::map<std::string, std::unique_ptr<LoadedSet>> loaded_;
};

TEST_P(DatagenSet, EveryListedContainerOpensWithEveryPayloadKind) {
  const fs::path data = fs::path(OLLARO_BUILD_ROOT) / GetParam().folder / "data";
  ConfigManager::libFolder = freshTestFolder();
  const BDData version = openContainer(data / "bundle_version.bd");
  ASSERT_EQ(version.tag, ".list");
  EXPECT_EQ(version.lines()->front(), "7");
  std::set<std::string> tags;
  int localisation = 0;
  for (const auto& name : set().names) {
    const BDData d = openContainer(data / name);
    tags.insert(d.tag);
    if (name.find("#i18n") != std::string::npos) {
      ++localisation;
      EXPECT_EQ(name.find('/'), std::string::npos) << name;
      ASSERT_NE(d.table(), nullptr) << name;
      EXPECT_EQ(d.table()->colNames()[0], "id");
    }
  }
  EXPECT_EQ(tags, (std::set<std::string>{".td", ".ht", ".zip"}));
  EXPECT_EQ(localisation, 15 * 5);
  EXPECT_TRUE(fs::exists(ConfigManager::libFolder / "assets" / "extra" / "readme.txt"));
}

TEST_P(DatagenSet, DeclaredRelationsLinkWithTargetsForEveryValue) {
  const LoadedSet& s = set();
  TdTableLookup lookup = [&s](std::string_view id) -> DataTD* {
    auto it = s.tables.find(id);
    return it == s.tables.end() ? nullptr : it->second.get();
  };
  std::vector<std::string> severe;
  Logger::setRootLevel(LogLevel::FINEST);
  auto sub = Logger::listen([&](const LogRecord& r) {
    if (r.level == LogLevel::SEVERE) severe.push_back(r.message);
  });
  int warnings = 0;
  auto previous = TdOp::setDataIncompleteHook([&](const std::string&, const std::string&) { ++warnings; });
  const auto declared = declaredRelations();
  ASSERT_EQ(declared.size(), 93u);
  std::vector<TDRelation> relations;
  for (const auto& [source, columns] : declared) relations.emplace_back(source, columns, lookup);
  TdOp::loadRelations(relations, lookup);
  TdOp::setDataIncompleteHook(std::move(previous));
  EXPECT_EQ(severe, std::vector<std::string>{});
  EXPECT_EQ(warnings, 0);

  // Every non-zero id a linking column holds names a row of its target (weapons: of one of the
  // fourteen tables).
  std::set<std::int64_t> weaponIds;
  for (int t = 0; t < kWeaponTypes; ++t)
    for (auto id : idsOf(table(kWeaponTables[t]))) weaponIds.insert(id);
  for (const auto& [source, columns] : declared)
    for (const auto& [column, target] : columns) {
      const auto targets = idsOf(table(target));
      // Companion gear names its recipe by its own id: most gear has one, not all.
      const bool someHaveTargets = column == "id" && target == "otomoequiprecipe";
      int linked = 0;
      for (auto v : idsOf(table(source), column)) {
        if (v == 0) continue;
        const bool found =
            source == "supportshipdata" && column == "weapon_id" ? weaponIds.count(v) : targets.count(v);
        linked += found;
        if (!someHaveTargets) {
          EXPECT_TRUE(found) << source << "." << column << " " << v << " -> " << target;
        }
      }
      EXPECT_GT(linked, 0) << source << "." << column;
    }
}

TEST_P(DatagenSet, UndeclaredIdReferencesResolve) {
  auto subset = [&](std::string_view from, std::string_view col, std::string_view to,
                    std::string_view toCol = {}) {
    const auto targets = idsOf(table(to), toCol);
    for (auto v : idsOf(table(from), col))
      if (v != 0) {
        EXPECT_TRUE(targets.count(v)) << from << "." << col << " " << v << " -> " << to;
      }
  };
  subset("map_markers", "map_id", "maps");
  subset("map_markers", "loot_type_id", "map_loot_data");
  for (const auto& name : table("monsters_badconditions").colNames())
    if (name.find("Pri") != std::string::npos || name.find("Pre") != std::string::npos)
      subset("monsters_badconditions", name, "monsters_badcondition_pr");
  subset("quest_bosszako_layout", "difficulty_id", "quest_difficulty_rates");
  subset("quest_difficulty_rates", "mutl_id", "quest_multi_rates");
  subset("hr_cap", "_FlagType", "hunterrank", "_CapFlag");
  subset("quests", "_ClearCondition_TargetInfoArray_TargetIDValue", "monsters", "full_name_udid");
  subset("fooddata", "_MealSkill", "mealskilldata");
  subset("mealdatalifearea", "_MealSkill", "mealskilldata");
  subset("fooddata", "_RandomTable", "mealskillrandomtable", "_RandomTable");
  subset("mealdatalifearea", "_RandomTable", "mealskillrandomtable", "_RandomTable");
  subset("mealskillrandomtable", "_MealSkill", "mealskilldata");
  subset("whistle", "_Wp05UniqueType", "wp05musicskilltonetable");
  subset("wp05musicskilltonecolortable", "id", "hornskills");

  // Part-break rewards name a reward table index of their own monster.
  std::set<std::pair<std::int64_t, std::int64_t>> indexes;
  for (const auto& row : table("monster_partbreak_rewards").rows())
    indexes.insert({intField(*row, "monster_part_id"), intField(*row, "RewardTableIndex")});
  for (const auto& row : table("monster_rewards").rows())
    if (intField(*row, "source_id") == 7) {
      EXPECT_TRUE(indexes.count({intField(*row, "mon_id"), intField(*row, "_partsIndex")}))
          << intField(*row, "id");
    }

  // NPC-mission chapters: a child chapter only under a parent chapter.
  for (const auto& row : table("activities").rows()) {
    const auto parent = intField(*row, "_ParentChapterId"), child = intField(*row, "_ChildChapterId");
    EXPECT_TRUE(parent >= -1 && (child == -1 || child == 999 || (child > 0 && parent > 0)));
  }
}

TEST_P(DatagenSet, WeaponTreesMeetTheTreeLoaderRules) {
  for (int t = 0; t < kWeaponTypes; ++t) {
    SCOPED_TRACE(kWeaponTables[t]);
    const DataTD& tree = table(std::string(kWeaponTables[t]) + "tree");
    std::map<std::int64_t, std::pair<std::int64_t, std::int64_t>> place;  // udid -> row, col
    std::set<std::int64_t> rows;
    for (const auto& r : tree.rows()) {
      const auto udid = intField(*r, "udid");
      EXPECT_TRUE(place.emplace(udid, std::pair{intField(*r, "row"), intField(*r, "col")}).second) << udid;
      rows.insert(intField(*r, "row"));
      EXPECT_GE(intField(*r, "col"), 0);
      EXPECT_LE(intField(*r, "col"), 9);
      EXPECT_TRUE(std::holds_alternative<TdIntList>(*r->getField("hasei_to_ids")));
    }
    // Rows numbered 0, 1, 2 ... without gaps; every weapon of the type has exactly one tree row.
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(*rows.begin(), 0);
    EXPECT_EQ(*rows.rbegin(), static_cast<std::int64_t>(rows.size()) - 1);
    EXPECT_EQ(idsOf(table(kWeaponTables[t])), idsOf(tree, "udid"));
    for (const auto& r : tree.rows()) {
      const auto parent = intField(*r, "hasei_from_id");
      if (parent == 0) continue;
      ASSERT_TRUE(place.count(parent)) << parent;
      const auto [row, col] = place.at(intField(*r, "udid"));
      EXPECT_GT(col, place.at(parent).second);
      EXPECT_GE(row, place.at(parent).first);
    }
  }
}

TEST_P(DatagenSet, TextIdsResolveInTheFiveCompleteLanguages) {
  const auto world = generateWorld(build_settings::datasetSeed, GetParam().size);
  const auto& absentList = world->texts.absentKeys();
  const std::set<std::string> absent(absentList.begin(), absentList.end());
  ASSERT_FALSE(absent.empty());
  // Text cells of the game tables; a few STR columns hold other things.
  const std::set<std::string> notText = {"icon_name", "full_name_id", "custom_value", "Colour 1"};
  std::set<std::string> ids;
  for (const auto& [id, t] : set().tables) {
    if (id.find("#i18n") != std::string::npos) continue;
    for (std::size_t c = 0; c < t->colNames().size(); ++c) {
      if (notText.count(t->colNames()[c])) continue;
      for (const auto& row : t->rows()) {
        if (const auto* s = std::get_if<std::string>(&row->values[c]); s && !s->empty()) ids.insert(*s);
        if (const auto* l = std::get_if<TdTextList>(&row->values[c]))
          for (const auto& s : *l) ids.insert(s);
      }
    }
  }
  ASSERT_GT(ids.size(), 100u);
  for (const char* lang : {"chs", "cht", "en", "jp", "ko"}) {
    std::set<std::string> keys;
    for (const char* group : {"ui", "refstatus", "refequipment", "data", "story"})
      for (const auto& row : table(std::string(lang) + "#i18n_" + group).rows())
        keys.insert(std::get<std::string>(row->values[0]));
    for (const auto& id : ids) EXPECT_EQ(keys.count(id) == 0, absent.count(id) == 1) << lang << " " << id;
  }
}

TEST_P(DatagenSet, MonsterTagsNameMonstersWithEnemyRows) {
  std::set<std::string> known;
  const auto enemies = idsOf(table("enemydata"));
  for (const auto& row : table("monsters").rows())
    if (enemies.count(std::get<std::int64_t>(row->values[0])))
      known.insert(std::get<std::string>(*row->getField("full_name_id")));
  const std::regex tag("<(EMID|EMIDJP)\\s+([A-Za-z0-9_]+)");
  std::set<std::string> unknown;
  int tags = 0;
  for (const auto& [id, t] : set().tables) {
    if (id.find("#i18n") == std::string::npos) continue;
    for (const auto& row : t->rows())
      for (std::size_t c = 1; c < row->values.size(); ++c) {
        const auto& text = std::get<std::string>(row->values[c]);
        for (std::sregex_iterator it(text.begin(), text.end(), tag), end; it != end; ++it) {
          ++tags;
          if (!known.count((*it)[2])) unknown.insert((*it)[2]);
        }
        EXPECT_EQ(text.find('\t'), std::string::npos);
      }
  }
  EXPECT_GT(tags, 5);
  // One tag deliberately names no monster (the reader removes it).
  EXPECT_EQ(unknown, std::set<std::string>{"EM9999_99"});
}

TEST_P(DatagenSet, NamesAreUniqueWithinTheirTable) {
  // A name shown twice in one list (or one weapon kind's tree) reads as a fault of the data. The
  // people a quest is for, and the tables of series shared by several pieces, repeat by design.
  auto world = generateWorld(build_settings::datasetSeed, GetParam().size);
  const std::set<std::string> repeating = {"Quest_CLIENT"};
  std::map<std::string, std::map<std::string, std::vector<std::string>>> seen;  // table/lang → name → keys
  std::size_t names = 0;
  for (const TextEntry& e : world->texts.entries()) {
    if (e.kind != TextKind::Name || e.phrase.empty() || !e.literal.empty()) continue;
    const std::string table = e.key.substr(0, e.key.rfind('_'));
    if (repeating.count(table)) continue;
    ++names;
    for (int lang = 0; lang < kLangCount; ++lang) {
      if (!isCompleteLang(lang)) continue;
      seen[table + "/" + std::string(kLangCodes[lang])][world->texts.text(world->lexicon, e, lang)].push_back(
          e.key);
    }
  }
  EXPECT_GT(names, 100u);
  for (const auto& [table, byName] : seen) {
    for (const auto& [name, keys] : byName) {
      EXPECT_EQ(keys.size(), 1u) << table << ": \"" << name << "\" names " << keys.front() << " and "
                                 << keys.back();
    }
  }
}

TEST_P(DatagenSet, RandomListsHoldNoDuplicate) {
  // A meal's skills, the skills of one random table and the materials of a recipe.
  auto distinct = [](const std::vector<std::int64_t>& values) {
    std::set<std::int64_t> set;
    for (std::int64_t v : values) {
      if (v != 0 && !set.insert(v).second) return false;
    }
    return true;
  };
  for (const auto& row : table("mealdatalifearea").rows())
    EXPECT_TRUE(distinct(intsOf(*row->getField("_MealSkill"))));
  std::map<std::int64_t, std::vector<std::int64_t>> randomTables;
  for (const auto& row : table("mealskillrandomtable").rows())
    randomTables[intField(*row, "_RandomTable")].push_back(intField(*row, "_MealSkill"));
  ASSERT_FALSE(randomTables.empty());
  for (const auto& [id, skills] : randomTables) EXPECT_TRUE(distinct(skills)) << "random table " << id;
  std::size_t recipes = 0;
  for (const auto& [id, t] : set().tables) {
    if (id.find("recipe") == std::string::npos || id.find("#i18n") != std::string::npos) continue;
    const auto& cols = t->colNames();
    const auto items = std::find(cols.begin(), cols.end(), "item_ids");
    if (items == cols.end()) continue;
    for (const auto& row : t->rows()) {
      ++recipes;
      EXPECT_TRUE(distinct(intsOf(row->values[static_cast<std::size_t>(items - cols.begin())]))) << id;
    }
  }
  EXPECT_GT(recipes, 0u);
}

TEST_P(DatagenSet, PortraitsAndLabelPicturesAreEachTheirOwn) {
  // A picture that heads a column or names a stat must not look like another one, and every
  // monster has a face of its own.
  const fs::path assets = fs::path(OLLARO_BUILD_ROOT) / GetParam().folder;
  const auto digests = md5Listing(assets);
  auto distinct = [&](const std::vector<std::string>& names, const char* what) {
    std::map<std::string, std::string> byDigest;
    for (const std::string& name : names) {
      const auto it = digests.find(name + ".png");
      // The small set has the pictures its own tables name; the installed set has them all.
      if (it == digests.end() && GetParam().size == SizeClass::Small) continue;
      ASSERT_NE(it, digests.end()) << name;
      const auto [other, fresh] = byDigest.emplace(it->second, name);
      EXPECT_TRUE(fresh) << what << ": " << name << " is the same picture as " << other->second;
    }
  };
  std::vector<std::string> portraits;
  for (const auto& [file, digest] : digests)
    if (file.rfind("img_icon_mon/", 0) == 0) portraits.push_back(file.substr(0, file.size() - 4));
  EXPECT_GT(portraits.size(), 5u);
  distinct(portraits, "portrait");

  std::vector<std::string> labels;
  auto add = [&](const char* folder, std::initializer_list<int> numbers) {
    for (int n : numbers) labels.push_back(std::string(folder) + std::to_string(n));
  };
  // Elements and ailments, the special attacks; the stat marks; slash, blow, shot and the weapon
  // kinds, armour parts and talisman; quest and mission kinds; decorations by size.
  add("img_icon_misc/img_icon_misc_", {141, 142, 143, 144, 145, 146, 148, 149, 150, 151});
  add("img_icon_prop/img_icon_prop_", {0, 1, 2, 3, 4, 5, 7, 8, 10, 12, 13, 21});
  add("img_icon_item/img_icon_item_",
      {33,  121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 134, 135,
       136, 137, 138, 139, 140, 143, 144, 145, 146, 195, 196, 197, 200, 181, 182});
  add("items/item_icon_", {63, 64, 65, 66, 200});
  distinct(labels, "label");
  // None is an empty picture.
  for (const std::string& name : labels) {
    if (!fs::exists(assets / (name + ".png"))) continue;
    const std::string bytes = readWholeFile(assets / (name + ".png"));
    EXPECT_GT(bytes.size(), 400u) << name;
  }
}

// The tables of a served set: every file its version list names, opened and converted.
LoadedSet loadServedSet(const fs::path& dir) {
  LoadedSet set;
  const auto version = nlohmann::json::parse(readWholeFile(dir / "version"));
  for (const auto& file : version["files"]) {
    const std::string name = file["originFile"];
    BDData data = openContainer(dir / name);
    if (data.tag != ".td") continue;
    set.names.push_back(name);
    set.tables[name.substr(0, name.rfind('.')) + ".td"] = std::get<std::shared_ptr<DataTD>>(data.object);
  }
  return set;
}

// The pictures a set's rows name, as the program reads them: skill, item and monster icons through
// their rows' accessors, and the columns the meal, medal and marker pages turn into picture names.
std::set<std::string> picturesNamed(const LoadedSet& s) {
  std::set<std::string> names;
  auto rows = [&](std::string_view table) -> const std::vector<DataTDRow*>& {
    static const std::vector<DataTDRow*> none;
    const DataTD* t = s.table(table);
    return t ? t->rows() : none;
  };
  auto number = [](const DataTDRow& row, std::string_view column) {
    return std::to_string(std::get<std::int64_t>(*row.getField(column)));
  };
  for (const auto& row : rows("skillcommondata")) names.insert(SkillRow::icon(*row).name);
  for (const auto& row : rows("itemdata")) names.insert(ItemRow::icon(*row).name);
  for (const auto& row : rows("monsters")) names.insert(MonsterRow::icon(*row).name);
  for (const auto& row : rows("mealskilldata")) names.insert("img_icon_misc/img_icon_misc_" + number(*row, "_SkillIcon"));
  for (const auto& row : rows("mealdata")) names.insert("img_icon_item/img_icon_item_" + number(*row, "_ItemIcon"));
  for (const auto& row : rows("medaldata"))
    names.insert("img_icon_medal/img_icon_medal_" +
                 std::to_string(std::get<std::int64_t>(*row->getField("_MedalId")) - 1));
  return names;
}

TEST(DatagenPictures, EveryPictureASetNamesIsInstalled) {
  // The installed assets are all the pictures the program has: a data update brings none (the
  // remote picture folder is empty), so the newer set the stand-in serves may name only pictures
  // of the installed set.
  const fs::path build(OLLARO_BUILD_ROOT);
  struct Case {
    const char* name;
    fs::path assets;
    std::function<LoadedSet()> load;
  };
  const std::vector<Case> cases = {
      {"small", build / "testdata/small", [&] { return loadBundle(build / "testdata/small/data"); }},
      {"default", build / "assets", [&] { return loadBundle(build / "assets/data"); }},
      {"served update", build / "assets", [&] { return loadServedSet(build / "standin-data/download"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConfigManager::libFolder = freshTestFolder();
    const std::set<std::string> names = picturesNamed(c.load());
    EXPECT_GT(names.size(), 50u);
    for (const std::string& name : names) EXPECT_TRUE(fs::exists(c.assets / (name + ".png"))) << name;
  }
}

// A skill's wanted level is kept as a level ("_SkillLv") and shown as the count of its level rows
// that the level reaches: the newer set the stand-in serves, like a real update, keeps every skill's
// levels, so a level chosen on the installed set shows the same after the update is taken into use.
TEST(DatagenServedUpdate, EverySkillKeepsItsLevels) {
  const fs::path build(OLLARO_BUILD_ROOT);
  ConfigManager::libFolder = freshTestFolder();
  const LoadedSet installed = loadBundle(build / "assets/data");
  const LoadedSet served = loadServedSet(build / "standin-data/download");
  const auto levelsBySkill = [](const LoadedSet& s) {
    std::map<std::int64_t, std::vector<std::int64_t>> out;
    const DataTD* levels = s.table("skilldata");
    if (!levels) return out;
    for (const auto& row : levels->rows())
      out[intField(*row, "rel_skill_id")].push_back(intField(*row, "_SkillLv"));
    return out;
  };
  const auto before = levelsBySkill(installed);
  const auto after = levelsBySkill(served);
  ASSERT_GT(before.size(), 50u);
  EXPECT_EQ(after.size(), before.size());
  for (const auto& [skill, levels] : before) {
    const auto it = after.find(skill);
    ASSERT_NE(it, after.end()) << skill;
    EXPECT_EQ(it->second, levels) << "skill " << skill;
  }
}

INSTANTIATE_TEST_SUITE_P(Sets, DatagenSet,
                         ::testing::Values(SetCase{"small", "testdata/small", SizeClass::Small},
                                           SetCase{"default", "assets", SizeClass::Default}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
