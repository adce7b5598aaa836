/*
 * Fills three process-wide text maps from localisation tables and looks texts up in them.
 * preloadInterface reads only the interface table from the installed bundle before a load.
 * reloadI18n then rebuilds the current and second maps from the load cache, routing each "#i18n"
 * table by its name's language prefix, and afterwards erases those tables from the cache. localize
 * tries the current or second map, then the fallback map, then a default. reportMissing logs each
 * missing key once.
 */
#include "base/sdk/data/i18n_manager.h"

#include <mutex>
#include <unordered_set>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/logger.h"
#include "base/sdk/core/thread_stop.h"
#include "base/sdk/data/asset_bundle.h"
#include "base/sdk/data/data_set_inputs.h"
#include "base/sdk/data/load_cache.h"
#include "base/sdk/formats/data_td.h"
#include "base/sdk/formats/encryption.h"

I18nManager::TextMap I18nManager::cachedi18n;
I18nManager::TextMap I18nManager::cachedSecondi18n;
I18nManager::TextMap I18nManager::cachedi18nFallback;
std::vector<std::string> I18nManager::cachedInterfaceFiles;
I18nManager::TextMap I18nManager::debugKeyMissing;

namespace {

// Localisation tables hold texts; a cell of another type still reads as its text form.
std::string cellText(const TdValue& value) {
  // String cells are copied as they are; other cell types go through tdValueToString.
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  return tdValueToString(value);
}

// Logs the first fall-back of each key to its default text (or to the key), once per key for the
// process: a text the tables lack shows in the log without repeating at every redraw.
void reportMissing(std::string_view key) {
  static std::mutex mutex;
  static std::unordered_set<std::string> reported;
  {
    std::lock_guard lock(mutex);
    // emplace fails for a key seen before. The lock covers only the set, not the logging.
    if (!reported.emplace(key).second) return;
  }
  Logger::get("Dizezo").fine("[Dizezo] no text for the key " + std::string(key) + ": default text shown");
}

}  // namespace

bool I18nManager::isInterfaceFile(std::string_view name) {
  if (name.find("#i18n_ui") != std::string_view::npos) return true;
  for (const auto& marker : cachedInterfaceFiles) {
    if (name.find(marker) != std::string_view::npos) return true;
  }
  return false;
}

void I18nManager::loadTD(const DataTD& table, std::string_view column, TextMap& map) {
  const int col = table.getCol(column);
  // Reserves for the case where every row brings a new key.
  map.reserve(map.size() + table.size());
  for (const auto& row : table.rows()) {
    const auto& cells = row->values;
    // A row without cells has no key. insert_or_assign lets a later row or table overwrite an
    // earlier text for the same key.
    if (cells.empty()) continue;
    map.insert_or_assign(cellText(cells[0]),
                         col >= 0 ? cellText(cells[static_cast<std::size_t>(col)]) : std::string());
  }
}

void I18nManager::preloadInterface(const AssetBundle& bundle, std::string_view folder,
                                   std::string_view appLang) {
  cachedi18n.clear();
  cachedSecondi18n.clear();
  // With folder "assets/data" and lang "chs", the key is "assets/data/chs#i18n_ui.bd". Even the
  // "en" table is read in the appLang column.
  auto load = [&bundle, folder, appLang](std::string_view lang, TextMap& map) {
    const std::string key = std::string(folder) + "/" + std::string(lang) + "#i18n_ui.bd";
    try {
      const BDData data = Encryption::parse(bundle.load(key));
      if (const DataTD* table = data.table()) loadTD(*table, appLang, map);
    } catch (const std::exception& e) {
      Logger::get("Dizezo").fine("[Dizezo] 界面本地化数据预读失败: [" + key + "] " + e.what());
    }
  };
  load(appLang, cachedi18n);
  // The fallback map is filled only once, and only when the application language is not "en"; with
  // "en" the current map already holds those texts.
  if (cachedi18nFallback.empty() && appLang != "en") load("en", cachedi18nFallback);
}

void I18nManager::reloadI18n() {
  cachedi18n.clear();
  cachedSecondi18n.clear();
  const auto& in = ConfigManager::inputs;
  const std::string& a = in.appLang;
  const std::string& d = in.dataLang;
  const std::string& s = in.secondDataLang;
  auto& log = Logger::get("Dizezo");
  // The cache iterates in file-list order and loadTD overwrites, so for a key defined twice, the
  // later table's text wins on every run.
  for (const auto& [id, object] : ConfigManager::loadCache()) {
    // Returning here skips the eraseIf below, so the localisation tables stay in the cache.
    if (ThreadStop::ending()) return;  // the program ends: no table more
    if (id.find("#i18n") == std::string::npos) continue;
    const DataTD* table = object.table();
    if (!table) continue;
    if (isInterfaceFile(id)) {
      if (id.starts_with(a)) {
        loadTD(*table, a, cachedi18n);
        log.finest("[Dizezo] 加载界面本地化数据[" + a + "]: " + id);
      } else if (id.starts_with("en")) {
        loadTD(*table, a, cachedi18nFallback);
        log.finest("[Dizezo] 加载备用界面本地化数据[" + a + "]: " + id);
      }
    } else if (id.starts_with(d)) {
      loadTD(*table, d, cachedi18n);
      log.finest("[Dizezo] 加载数据本地化数据[" + d + "]: " + id);
    } else if (id.starts_with(s) && s != d) {
      loadTD(*table, s, cachedSecondi18n);
      log.finest("[Dizezo] 加载对照数据本地化数据[" + s + "]: " + id);
    } else if (id.starts_with("en")) {
      loadTD(*table, d, cachedi18nFallback);
      log.finest("[Dizezo] 加载备用数据本地化数据[" + d + "]: " + id);
    }
  }
  // The maps now hold copies of the texts, so the tables themselves can leave the cache.
  ConfigManager::loadCache().eraseIf(
      [](std::string_view id) { return id.find("#i18n") != std::string_view::npos; });
}

std::string I18nManager::localize(std::string_view key, const Options& options) {
  const TextMap& map = options.second ? cachedSecondi18n : cachedi18n;
  std::string text;
  const auto it = map.find(key);
  // An empty text counts as missing here, although hasKey counts it as present.
  if (it != map.end() && !it->second.empty()) {
    text = it->second;
  } else if (const auto fb = cachedi18nFallback.find(key); fb != cachedi18nFallback.end()) {
    // A fallback text "Attack" shows as "Attack*".
    text = fb->second + "*";
  } else {
    // Before any table is loaded every key falls back: nothing to tell.
    if (!cachedi18n.empty() || !cachedi18nFallback.empty()) reportMissing(key);
    text = options.defaultValue ? *options.defaultValue : std::string(key);
  }
  // The arguments also format a default or the key itself when that is what was chosen.
  if (options.args) return PrintfFormat::formatOrKeep(text, *options.args);
  return text;
}

bool I18nManager::hasKey(std::string_view key) {
  // The second-language map is not consulted.
  return cachedi18n.find(key) != cachedi18n.end() || cachedi18nFallback.find(key) != cachedi18nFallback.end();
}
