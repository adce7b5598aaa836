// Localisation tables and data languages set up for one test, restored afterwards.
#pragma once

#include <string>
#include <utility>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/data/data_set_inputs.h"
#include "base/sdk/data/i18n_manager.h"
#include "domain/gamedata/local.h"

// Holds the three process-wide text maps and the data-set inputs aside for one test and puts them
// back when it ends, so texts a test adds never reach another test.
class LocalTexts {
 public:
  // std::exchange moves each global map into its member and leaves the global empty, so the test
  // starts with no texts at all.
  LocalTexts()
      : current_(std::exchange(I18nManager::cachedi18n, {})),
        second_(std::exchange(I18nManager::cachedSecondi18n, {})),
        english_(std::exchange(I18nManager::cachedi18nFallback, {})),
        inputs_(ConfigManager::inputs) {
    Local::resetCaches();
    Local::setActivePrimaryColor(Local::kDefaultPrimaryColor);
  }
  // The saved maps replace whatever the test added; inputs come back as a copy.
  ~LocalTexts() {
    I18nManager::cachedi18n = std::move(current_);
    I18nManager::cachedSecondi18n = std::move(second_);
    I18nManager::cachedi18nFallback = std::move(english_);
    ConfigManager::inputs = inputs_;
    Local::resetCaches();
    Local::setActivePrimaryColor(Local::kDefaultPrimaryColor);
  }
  // A copy would restore the saved state a second time.
  LocalTexts(const LocalTexts&) = delete;
  LocalTexts& operator=(const LocalTexts&) = delete;

  // An existing key is overwritten; returning *this lets calls chain, as in texts.current(a,
  // x).english(a, y).
  LocalTexts& current(const std::string& key, const std::string& text) {
    I18nManager::cachedi18n[key] = text;
    return *this;
  }
  LocalTexts& second(const std::string& key, const std::string& text) {
    I18nManager::cachedSecondi18n[key] = text;
    return *this;
  }
  LocalTexts& english(const std::string& key, const std::string& text) {
    I18nManager::cachedi18nFallback[key] = text;
    return *this;
  }
  // Only the two data languages change; the destructor restores them with the other inputs.
  LocalTexts& languages(const std::string& data, const std::string& secondData) {
    ConfigManager::inputs.dataLang = data;
    ConfigManager::inputs.secondDataLang = secondData;
    return *this;
  }

 private:
  I18nManager::TextMap current_;
  I18nManager::TextMap second_;
  I18nManager::TextMap english_;
  DataSetInputs inputs_;
};

// A <REF> expansion around `text`.
inline std::string refWrap(const std::string& text) {
  return "<a style=\"color:#4A445F\"><b>" + text + "</b></a>";
}
