/*
 * Keeps every setting in a static map from key to its type, default and current value, plus a
 * vector of the keys in registration order. init registers each setting through initPersist, which
 * loads the stored value once. After that, reads are answered from the map, and write checks the
 * type before updating both the map and the preferences store through _set. The typed readers wrap
 * read and fall back to their type's empty value, so registration must come before any read or
 * write.
 */
#include "domain/gamedata/app_persist.h"

#include "base/buildsim/records/simulator_preset.h"
#include "base/sdk/core/logger.h"
#include "domain/gamedata/persist.h"

namespace {

using T = PersistType;

// Both write and _set use this check: the variant's alternative must match the registered type,
// for example a std::int64_t for Int.
bool hasType(PersistType type, const PreferenceValue& value) {
  switch (type) {
    case T::Bool:
      return std::holds_alternative<bool>(value);
    case T::Int:
      return std::holds_alternative<std::int64_t>(value);
    case T::String:
      return std::holds_alternative<std::string>(value);
    case T::Double:
      return std::holds_alternative<double>(value);
    case T::StringList:
      return std::holds_alternative<std::vector<std::string>>(value);
  }
  // Reached only for a PersistType outside the five enumerators, such as one cast from an
  // out-of-range int.
  return false;
}

template <class V>
V valueOr(const std::optional<PreferenceValue>& v, V fallback) {
  if (v) {
    // get_if gives null when the variant holds another alternative, so a type mismatch yields the
    // fallback instead of throwing as std::get would; for example, readInt on a Bool key gives 0.
    if (const auto* typed = std::get_if<V>(&*v)) return *typed;
  }
  return fallback;
}

}  // namespace

void AppPersist::init() {
  // Kept as a named std::int64_t, so each Int default is held as the int64 alternative that
  // hasType expects for Int.
  const std::int64_t zero = 0;
  // Registers each listed key as Int with default 0.
  auto ints = [&](std::initializer_list<const char*> keys) {
    for (const char* key : keys) initPersist(T::Int, key, zero);
  };
  initPersist(T::Bool, "app_debug_mode", false);
  initPersist(T::Bool, "app_language_selected", false);
  initPersist(T::StringList, "my_stars_wiki_group_sort", std::vector<std::string>{});
  // The default is a freshly built preset serialised to JSON, and it is computed on every init,
  // even when a stored value exists.
  initPersist(T::String, "app_preset_conditions", SimulatorPreset().toJsonText());
  // Written as std::int64_t{2} so that it is stored as the Int alternative rather than as an int
  // literal.
  initPersist(T::Int, "user_setting_back_position", std::int64_t{2});
  initPersist(T::Bool, "user_setting_always_on_top", false);
  initPersist(T::StringList, "wiki_history", std::vector<std::string>{});
  // The index of the entry last chosen in each list's filter dialog.
  ints({"armor_dialog_filter_cur_index",
        "armorseries_dialog_filter_cur_index",
        "decor_dialog_filter_cur_index",
        "rampagedecor_dialog_filter_cur_index",
        "item_dialog_filter_cur_index",
        "kitchenskill_dialog_filter_cur_index",
        "monster_dialog_filter_cur_index",
        "quest_dialog_filter_cur_index",
        "rampageskill_dialog_filter_cur_index",
        "skill_dialog_filter_cur_index",
        "switchaction_dialog_filter_cur_index",
        "weapon_dialog_filter_cur_index",
        "amulets_dialog_filter_cur_index",
        "rodinsects_dialog_filter_cur_index",
        "artian_weapon_dialog_filter_cur_index",
        "build_choose_weapon_dialog_filter_cur_index",
        "build_choose_armor_dialog_filter_cur_index",
        "build_choose_rampagedecor_dialog_filter_cur_index",
        "build_choose_decor_dialog_filter_cur_index",
        "build_choose_amulet_dialog_filter_cur_index",
        "sim_exclude_armor_dialog_filter_cur_index",
        "sim_lock_armor_dialog_filter_cur_index",
        "sim_choose_skill_dialog_filter_cur_index",
        "sim_lock_talisman_dialog_filter_cur_index",
        "sim_exclude_talisman_dialog_filter_cur_index",
        "sim_lock_weapon_dialog_filter_cur_index",
        "sim_lock_amulet_dialog_filter_cur_index",
        "sim_exclude_weapon_dialog_filter_cur_index",
        "mission_dialog_filter_cur_index",
        "otomo_weapon_dialog_filter_cur_index",
        "otomo_armor_dialog_filter_cur_index",
        "medal_dialog_filter_cur_index",
        "title_words_dialog_filter_cur_index",
        "wiki_detail_monster_hr_rank",
        "wiki_list_weapon_type"});
  initPersist(T::Bool, "wiki_detail_monster_use_ride_abnormal", false);
  initPersist(T::Bool, "wiki_detail_monster_show_crown_rate", false);
  initPersist(T::Int, "wiki_detail_monster_hr_number", std::int64_t{1});
  ints({"wiki_detail_monster_quest_difficulty", "build_export_resolution_index"});
  initPersist(T::Bool, "build_export_png", true);
  ints({"build_with_logo", "build_with_custom_bg", "build_with_revert_layout", "otomo_spy_hr_index"});
  // Search-option cards: expanded when 1.
  initPersist(T::Int, "build_option_skills", std::int64_t{1});
  ints({"build_option_weapons", "build_option_armors_exclude", "build_option_talisman_exclude",
        "build_option_weapon_exclude", "build_option_lock_gears", "build_option_decor_limit",
        "build_option_empty_slots", "build_option_sex", "build_option_hunter_rank"});
  initPersist(T::Int, "build_option_max_results", std::int64_t{100});
  initPersist(T::Int, "edit_talisman_rarity", std::int64_t{7});
  initPersist(T::Bool, "build_result_only_show_max_level", false);
  initPersist(T::Bool, "edit_option_auto_jump_to_next", true);
  initPersist(T::Bool, "extra_skills_option_hide_slot_skills", false);
  initPersist(T::String, "desktop_resolution", std::string("640,480"));
  initPersist(T::Int, "related_weapon_selected_type", zero);
  initPersist(T::Bool, "build_result_group_state_skills", true);
  initPersist(T::Bool, "build_result_group_state_decors", true);
  initPersist(T::Bool, "build_result_group_state_attributes", true);
  initPersist(T::Int, "build_time_limit", zero);
  initPersist(T::String, "meal_selections", std::string("-1,-1,-1"));
  // The default is a list of five "0" texts.
  initPersist(T::StringList, "artian_saves", std::vector<std::string>(5, "0"));
  initPersist(T::Bool, "build_edit_show_attributes", true);
  initPersist(T::Bool, "my_build_revert_sort", false);
  initPersist(T::Bool, "my_talisman_revert_sort", false);
}

void AppPersist::initPersist(PersistType type, const std::string& key, PreferenceValue defaultValue) {
  // Returning early makes the first registration win: a repeated init neither rereads the store,
  // nor resets the current value, nor adds the key to order_ a second time.
  if (_defines.contains(key)) return;
  PreferenceValue current = _get(type, key, defaultValue);
  // The default and the loaded value are both kept, and define() exposes both.
  _defines.emplace(key, Define{type, std::move(defaultValue), std::move(current)});
  // Each key enters order_ exactly once, which is the sequence that keys() returns.
  order_.push_back(key);
}

std::optional<PreferenceValue> AppPersist::read(const std::string& key) {
  const auto it = _defines.find(key);
  if (it == _defines.end()) {
    // An unregistered key is reported on the console, unlike write, which ignores it without a
    // message.
    consolePrint("err persist key: " + key);
    return std::nullopt;
  }
  return it->second.value;
}

void AppPersist::write(const std::string& key, PreferenceValue value) {
  const auto it = _defines.find(key);
  if (it == _defines.end()) return;
  if (!hasType(it->second.type, value)) {
    Logger::get("AppPersist").severe("persist key " + key + " written with a value of another type");
    return;
  }
  // The map is updated first, and then its copy is written through to the store at once, so no
  // separate save step exists.
  it->second.value = value;
  _set(it->second.type, key, it->second.value);
}

bool AppPersist::readBool(const std::string& key) {
  return valueOr(read(key), false);
}
std::int64_t AppPersist::readInt(const std::string& key) {
  return valueOr(read(key), std::int64_t{0});
}
std::string AppPersist::readString(const std::string& key) {
  return valueOr(read(key), std::string());
}
std::vector<std::string> AppPersist::readStringList(const std::string& key) {
  return valueOr(read(key), std::vector<std::string>{});
}

PreferenceValue AppPersist::_get(PersistType type, const std::string& key,
                                 const PreferenceValue& defaultValue) {
  // The value stays empty when the getter returns none, and then the default is used.
  std::optional<PreferenceValue> stored;
  switch (type) {
    case T::Bool:
      // Only the getter that matches the registered type is called.
      if (auto v = persist::getBool(key)) stored = *v;
      break;
    case T::Int:
      if (auto v = persist::getInt(key)) stored = *v;
      break;
    case T::String:
      if (auto v = persist::getString(key)) stored = std::move(*v);
      break;
    case T::Double:
      if (auto v = persist::getDouble(key)) stored = *v;
      break;
    case T::StringList:
      if (auto v = persist::getStringList(key)) stored = std::move(*v);
      break;
  }
  // Returns a copy of the default when nothing was stored.
  return stored ? std::move(*stored) : defaultValue;
}

void AppPersist::_set(PersistType type, const std::string& key, const PreferenceValue& value) {
  // A value of the wrong alternative is dropped here, so none of the std::get calls below can
  // throw bad_variant_access.
  if (!hasType(type, value)) return;
  switch (type) {
    case T::Bool:
      return persist::setBool(key, std::get<bool>(value));
    case T::Int:
      return persist::setInt(key, std::get<std::int64_t>(value));
    case T::String:
      return persist::setString(key, std::get<std::string>(value));
    case T::Double:
      return persist::setDouble(key, std::get<double>(value));
    case T::StringList:
      return persist::setStringList(key, std::get<std::vector<std::string>>(value));
  }
}

const AppPersist::Define* AppPersist::define(const std::string& key) {
  const auto it = _defines.find(key);
  // Inserting into an unordered_map does not move existing elements, so the pointer stays valid
  // until clearRegistry.
  return it == _defines.end() ? nullptr : &it->second;
}

void AppPersist::clearRegistry() {
  // Both containers are cleared together so keys() and the map stay in step; until init runs
  // again, every read reports its key.
  _defines.clear();
  order_.clear();
}
