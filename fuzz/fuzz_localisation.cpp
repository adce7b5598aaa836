// Localisation tables with their reference tags. Mode 0: the input is the TD text of a data
// language's table, loaded as a data set load does; every key of it is then looked up, so texts
// that refer to each other are expanded. Mode 1: the input is a text whose tags are expanded
// against a fixed table of self- and cross-references, then stripped of HTML tags.
#include <exception>
#include <memory>
#include <string>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/data/data_object.h"
#include "base/sdk/data/data_set_inputs.h"
#include "base/sdk/data/i18n_manager.h"
#include "base/sdk/data/load_cache.h"
#include "base/sdk/formats/data_td.h"
#include "domain/gamedata/local.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quietLogs();
  static const bool ready = [] {
    ConfigManager::inputs.appLang = "chs";
    ConfigManager::inputs.dataLang = "chs";
    ConfigManager::inputs.secondDataLang = "en";
    return true;
  }();
  (void)ready;
  const FuzzInput in = splitMode(data, size, 2);
  try {
    if (in.mode == 0) {
      auto table = std::make_shared<DataTD>();
      table->load(in.text());
      DataObject object;
      object.value = table;
      ConfigManager::loadCache().clear();
      ConfigManager::loadCache().put("chs#i18n_data.td", std::move(object));
      I18nManager::reloadI18n();
      Local::resetCaches();
      int looked = 0;
      for (const auto& [key, text] : I18nManager::cachedi18n) {
        if (++looked > 64) break;
        Local::tr(key);
      }
    } else {
      I18nManager::cachedi18n = {{"a", "a<LOC b><REF a>"},
                                 {"b", "<LOC a><LOC b><LOC a>"},
                                 {"c", "%s<EMID EM0001_00 LE>%%"},
                                 {"d", "<LOC d<LOC c>>"}};
      Local::removeHtmlTags(Local::replaceRef(in.text()));
    }
  } catch (const std::exception&) {
    // A table that fails to load is logged and left out.
  }
  return 0;
}
