// The settings registry over the preferences file: defaults, write-through, restarts.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/buildsim/records/simulator_preset.h"
#include "base/sdk/core/logger.h"
#include "base/sdk/platform/json_preferences_store.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/persist.h"
#include "support/scratch_folder.h"

namespace {

using Strings = std::vector<std::string>;

class SettingsRegistry : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = freshTestFolder() / "preferences.json";
    start();
  }
  void TearDown() override {
    AppPersist::clearRegistry();
    persist::sp = nullptr;
  }

  // A program start: a new store over the same file and a new registry.
  void start() {
    AppPersist::clearRegistry();
    // The earlier run ends first, with its last write.
    persist::sp = nullptr;
    persist::sp = std::make_shared<JsonPreferencesStore>(file_);
    AppPersist::init();
  }

  std::filesystem::path file_;
};

using PreferencesStoreFile = SettingsRegistry;

TEST_F(SettingsRegistry, AFreshStoreGivesTheDefaultsOfAllKeysInOrder) {
  const auto& keys = AppPersist::keys();
  ASSERT_EQ(keys.size(), 78u);
  EXPECT_EQ(keys.front(), "app_debug_mode");
  EXPECT_EQ(keys[3], "app_preset_conditions");
  EXPECT_EQ(keys[39], "title_words_dialog_filter_cur_index");
  EXPECT_EQ(keys[40], "wiki_detail_monster_hr_rank");
  EXPECT_EQ(keys[62], "build_option_max_results");
  // The owned-decoration picker's filter key is no setting: that picker has no filter dialog.
  EXPECT_EQ(AppPersist::define("decor_setting_dialog_filter_cur_index"), nullptr);
  EXPECT_EQ(keys.back(), "my_talisman_revert_sort");

  EXPECT_EQ(AppPersist::read("build_option_max_results"), PreferenceValue(std::int64_t{100}));
  EXPECT_EQ(AppPersist::read("artian_saves"), PreferenceValue(Strings(5, "0")));
  EXPECT_EQ(AppPersist::readString("app_preset_conditions"), SimulatorPreset().toJsonText());
  EXPECT_EQ(AppPersist::readInt("user_setting_back_position"), 2);
  EXPECT_EQ(AppPersist::readInt("wiki_detail_monster_hr_number"), 1);
  EXPECT_EQ(AppPersist::readInt("edit_talisman_rarity"), 7);
  EXPECT_EQ(AppPersist::readString("desktop_resolution"), "640,480");
  EXPECT_EQ(AppPersist::readString("meal_selections"), "-1,-1,-1");
  EXPECT_TRUE(AppPersist::readBool("build_export_png"));
  EXPECT_FALSE(AppPersist::readBool("user_setting_always_on_top"));
  // Defaults live in memory only: nothing was written.
  EXPECT_FALSE(std::filesystem::exists(file_));
}

TEST_F(SettingsRegistry, WritesGoThroughAndSurviveARestart) {
  AppPersist::write("user_setting_always_on_top", true);
  AppPersist::write("build_option_max_results", std::int64_t{500});
  AppPersist::write("wiki_history", Strings{"app://enddrawer/a", "app://enddrawer/b"});
  start();
  EXPECT_TRUE(AppPersist::readBool("user_setting_always_on_top"));
  EXPECT_EQ(AppPersist::readInt("build_option_max_results"), 500);
  EXPECT_EQ(AppPersist::readStringList("wiki_history"), (Strings{"app://enddrawer/a", "app://enddrawer/b"}));
}

TEST_F(SettingsRegistry, AStoredValueOfAnotherTypeGivesTheDefault) {
  persist::setString("build_option_max_results", "500");
  persist::setInt("desktop_resolution", 7);
  persist::setDouble("edit_talisman_rarity", 9.0);
  start();
  EXPECT_EQ(AppPersist::readInt("build_option_max_results"), 100);
  EXPECT_EQ(AppPersist::readString("desktop_resolution"), "640,480");
  EXPECT_EQ(AppPersist::readInt("edit_talisman_rarity"), 7);

  // A write of another type than the key's is refused and stores nothing.
  AppPersist::write("build_option_max_results", std::string("600"));
  EXPECT_EQ(AppPersist::readInt("build_option_max_results"), 100);
  EXPECT_EQ(persist::getString("build_option_max_results"), "500");
}

TEST_F(SettingsRegistry, TheFirstRegistrationWinsSoARebuildKeepsRunningValues) {
  AppPersist::write("wiki_list_weapon_type", std::int64_t{4});
  persist::setInt("wiki_list_weapon_type", 9);  // changed behind the registry's back
  AppPersist::init();
  AppPersist::initPersist(PersistType::Int, "wiki_list_weapon_type", std::int64_t{0});
  EXPECT_EQ(AppPersist::readInt("wiki_list_weapon_type"), 4);
  EXPECT_EQ(AppPersist::keys().size(), 78u);
}

TEST_F(SettingsRegistry, UnregisteredKeysPrintOnReadAndAreIgnoredOnWrite) {
  std::vector<std::string> console;
  const auto previous = setConsoleSink([&](std::string_view line) { console.emplace_back(line); });
  EXPECT_EQ(AppPersist::read("no_such_key"), std::nullopt);
  EXPECT_EQ(AppPersist::readInt("no_such_key"), 0);
  setConsoleSink(previous);
  EXPECT_EQ(console, (Strings{"err persist key: no_such_key", "err persist key: no_such_key"}));

  AppPersist::write("no_such_key", std::int64_t{3});
  EXPECT_FALSE(persist::getInt("no_such_key"));
  EXPECT_EQ(AppPersist::define("no_such_key"), nullptr);
}

TEST_F(SettingsRegistry, ClearingTheStoreLeavesTheRegistryValuesUntilTheNextStart) {
  AppPersist::write("build_with_logo", std::int64_t{1});
  persist::setBool("qyrd_test_mode", true);
  persist::clear();
  EXPECT_TRUE(persist::sp->keys().empty());
  EXPECT_EQ(AppPersist::readInt("build_with_logo"), 1);
  start();
  EXPECT_EQ(AppPersist::readInt("build_with_logo"), 0);
  EXPECT_EQ(persist::getBool("qyrd_test_mode"), std::nullopt);
}

// A file missing its last brace started the program as on a first run, said nothing, and the
// first write replaced it with defaults: artian saves, history, meals and settings were gone. What
// can be read is kept now, the damaged file stays beside it as a dated copy, the file holds what
// was read, and the damage is reported once.
TEST_F(PreferencesStoreFile, ADamagedFileKeepsWhatCanBeReadAndADatedCopy) {
  AppPersist::write("build_option_max_results", std::int64_t{300});
  AppPersist::write("artian_saves", Strings{"11", "12", "13", "14", "15"});
  AppPersist::write("wiki_history", Strings{"app://enddrawer/a", "app://enddrawer/b"});
  AppPersist::write("meal_selections", std::string("1,2,3"));
  ASSERT_TRUE(persist::sp->flush(std::chrono::seconds(10)));
  std::string sound;
  {
    std::ifstream in(file_);
    sound.assign(std::istreambuf_iterator<char>(in), {});
  }
  const auto cut = [&](const char* before) { return sound.substr(0, sound.find(before)); };
  const struct {
    const char* what;
    std::string text;
    std::vector<std::string> kept;  // the other three come back at their defaults
  } cases[] = {
      {"missing its last brace",
       sound.substr(0, sound.rfind('}')),
       {"build_option_max_results", "artian_saves", "wiki_history", "meal_selections"}},
      {"cut inside the history", cut("app://enddrawer/b"), {"build_option_max_results", "artian_saves"}},
      {"a stray byte after the artian saves",
       cut("\"wiki_history\"") + "#" + sound.substr(sound.find("\"wiki_history\"")),
       {"build_option_max_results", "artian_saves"}},
      // A number the text ends in may have lost digits (3 of 300): it is not trusted.
      {"cut inside a number", cut("00,"), {}},
      {"not an object", "[1, 2]", {}},
  };
  const auto copies = [&] {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(file_.parent_path())) {
      if (entry.path().filename().string().starts_with("preferences.damaged-")) found.push_back(entry.path());
    }
    return found;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(file_, std::ios::trunc) << c.text;
    start();
    const auto kept = [&](const char* key) {
      return std::find(c.kept.begin(), c.kept.end(), key) != c.kept.end();
    };
    EXPECT_EQ(AppPersist::readInt("build_option_max_results"), kept("build_option_max_results") ? 300 : 100);
    EXPECT_EQ(AppPersist::readStringList("artian_saves"),
              (kept("artian_saves") ? Strings{"11", "12", "13", "14", "15"} : Strings(5, "0")));
    EXPECT_EQ(AppPersist::readStringList("wiki_history").size(), kept("wiki_history") ? 2u : 0u);
    EXPECT_EQ(AppPersist::readString("meal_selections"), kept("meal_selections") ? "1,2,3" : "-1,-1,-1");

    const auto damage = persist::sp->takeDamage();
    ASSERT_TRUE(damage);
    EXPECT_EQ(damage->recovered, c.kept.size());
    EXPECT_FALSE(persist::sp->takeDamage());
    const auto found = copies();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(damage->copy, found[0].string());
    std::ifstream copy(found[0]);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), c.text);
    std::filesystem::remove(found[0]);

    // The file holds what was read: the next start finds it sound.
    start();
    EXPECT_FALSE(persist::sp->takeDamage());
    EXPECT_EQ(persist::sp->keys().size(), c.kept.size());
    AppPersist::write("build_option_sex", std::int64_t{1});
    start();
    EXPECT_EQ(AppPersist::readInt("build_option_sex"), 1);
    std::ofstream(file_, std::ios::trunc) << sound;
  }
}

TEST_F(PreferencesStoreFile, DirectSwitchesKeepTheirTypesBesideTheRegistry) {
  persist::setBool("qyrd_test_mode", true);
  persist::setBool("qyrn_patch_channel", false);
  persist::setBool("random_weapon_skill_amulets", true);
  persist::remove("random_weapon_skill_amulets");
  start();
  EXPECT_EQ(persist::getBool("qyrd_test_mode"), true);
  EXPECT_EQ(persist::getBool("qyrn_patch_channel"), false);
  EXPECT_EQ(persist::getInt("qyrd_test_mode"), std::nullopt);
  EXPECT_EQ(persist::getBool("random_weapon_skill_amulets"), std::nullopt);
}

}  // namespace
