// The localisation tables emptied for one test and put back at its end. A test of views over fake
// data expects every text as its key or default text; an earlier test in the same process that
// loaded a data set (the default set, or the program's start-up) leaves its tables behind, and a
// later one that loaded the default set once per process needs them back afterwards.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/sdk/data/i18n_manager.h"

class NoInterfaceTexts {
 public:
  NoInterfaceTexts()
      : current(std::exchange(I18nManager::cachedi18n, {})),
        second(std::exchange(I18nManager::cachedSecondi18n, {})),
        fallback(std::exchange(I18nManager::cachedi18nFallback, {})),
        interfaceFiles(std::exchange(I18nManager::cachedInterfaceFiles, {})) {}
  ~NoInterfaceTexts() {
    I18nManager::cachedi18n = std::move(current);
    I18nManager::cachedSecondi18n = std::move(second);
    I18nManager::cachedi18nFallback = std::move(fallback);
    I18nManager::cachedInterfaceFiles = std::move(interfaceFiles);
  }
  NoInterfaceTexts(const NoInterfaceTexts&) = delete;
  NoInterfaceTexts& operator=(const NoInterfaceTexts&) = delete;

 private:
  I18nManager::TextMap current;
  I18nManager::TextMap second;
  I18nManager::TextMap fallback;
  std::vector<std::string> interfaceFiles;
};
