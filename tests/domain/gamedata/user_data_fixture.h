// Shared set-up of the user-data tests: an in-memory preferences store under a fresh settings
// registry, a manual clock for the debounced saves, the four saves back at idle, and links that
// record what the user data asks of the game-data cache.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/sdk/core/manual_scheduler.h"
#include "base/sdk/core/memory_preferences_store.h"
#include "base/sdk/formats/data_td.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/delay_requests/unsent_saves.h"
#include "domain/gamedata/persist.h"
#include "domain/gamedata/user_data.h"
#include "domain/gamedata/user_services.h"
#include "idle_saves.h"

// Stands in for the links between the user data and the game-data cache. It records what the user
// data asks of them, so tests can check the effects.
class RecordingLinks : public UserDataLinks {
 public:
  std::map<std::string, std::string> texts;
  const DataTD* decorations = nullptr;
  int talismanIndexRebuilds = 0;

  // Returns the text a test placed under the key, otherwise the caller's default. Tests use this
  // to replace a text-table value.
  std::string tr(const std::string& key, const std::string& defaultText) const override {
    const auto it = texts.find(key);
    return it != texts.end() ? it->second : defaultText;
  }
  // Counts each request to rebuild the talisman index.
  void userTalismansChanged(const UserData&) override { ++talismanIndexRebuilds; }
  void forEachDecoration(const DecorationVisitor& visit) const override {
    // Visits nothing until a test points decorations at a loaded table.
    if (decorations) forEachDecorationOf(*decorations, visit);
  }
};

// Records every dialog, address and message instead of showing it.
class RecordingUi : public UiServices {
 public:
  struct Confirm {
    std::string title;
    std::string message;
    bool html;
    // The confirm callback is kept, so a test can answer the dialog later with a button index.
    std::function<void(int)> done;
  };
  std::vector<Confirm> confirms;
  std::vector<std::string> opened;
  std::vector<std::pair<std::string, std::string>> notices;
  std::vector<std::string> warnings;

  void showConfirm(const std::string& title, const std::string& message, bool htmlContent,
                   std::function<void(int)> done) override {
    confirms.push_back({title, message, htmlContent, std::move(done)});
  }
  void openUrl(const std::string& url) override { opened.push_back(url); }
  void showNotice(const std::string& title, const std::string& message) override {
    notices.emplace_back(title, message);
  }
  void showWarning(const std::string& text) override { warnings.push_back(text); }
};

// The order matters. The memory store goes into persist::sp before the settings registry is
// rebuilt. The manual clock and the recording UI are installed, and the saves are idled, before
// the user data loads and becomes current. The destructor undoes each step, so no global is left
// pointing at this environment.
class UserDataEnvironment {
 public:
  UserDataEnvironment() {
    store = std::make_shared<MemoryPreferencesStore>();
    persist::sp = store;
    AppPersist::clearRegistry();
    AppPersist::init();
    scheduler = std::make_shared<ManualScheduler>();
    ui = std::make_shared<RecordingUi>();
    UserServices::setScheduler(scheduler);
    UserServices::setUi(ui);
    idleAllSaves();
    // No kept-record file is open unless a test opens one.
    unsent_saves::open(std::nullopt);
    links = std::make_shared<RecordingLinks>();
    ud = std::make_shared<UserData>(links);
    ud->load();
    UserData::setCurrent(ud);
  }
  ~UserDataEnvironment() {
    idleAllSaves();
    unsent_saves::open(std::nullopt);
    UserData::setCurrent(nullptr);
    UserServices::setScheduler(nullptr);
    UserServices::setUi(nullptr);
    AppPersist::clearRegistry();
    persist::sp = nullptr;
  }

  std::shared_ptr<MemoryPreferencesStore> store;
  std::shared_ptr<ManualScheduler> scheduler;
  std::shared_ptr<RecordingUi> ui;
  std::shared_ptr<RecordingLinks> links;
  std::shared_ptr<UserData> ud;
};

// TD text of a decoration table whose rows have the given ids and rarities.
inline std::string decorationTableText(const std::vector<std::pair<std::int64_t, std::int64_t>>& rarities) {
  std::string text = "2\t";
  text += std::to_string(rarities.size() + 2);
  text += "\tid\t_Rare\tINT\tINT";
  for (const auto& [id, rarity] : rarities) {
    text += '\t';
    text += std::to_string(id);
    text += '\t';
    // The rarity column is written as 18 minus the rarity, so rarity 7 is stored as 11.
    text += std::to_string(18 - rarity);
  }
  return text;
}
