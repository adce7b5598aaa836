// What the shell reads and changes in the layers below it: localised texts, the game-data
// cache's tables and delegates, the current user data, the developer-mode setting and the build
// search's state.
//
// The program installs the implementation over those modules; tests install fakes. Until one is
// installed a neutral one answers: default texts, no tables, no user data, no search.
#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

class FlowInt;
class FlowState;
class ListDelegateBase;
class UserTalisman;

class ShellData {
 public:
  virtual ~ShellData() = default;

  // The localised text of the key, or the default text.
  virtual QString tr(const QString& key, const QString& defaultText) const = 0;

  // Whether a table of that name is registered or loaded.
  virtual bool hasTable(const std::string& name) const = 0;
  // The choose delegate registered under usage + "/" + main, or null when none is.
  virtual std::shared_ptr<ListDelegateBase> chooseDelegate(const std::string& usage,
                                                           const std::string& main) const = 0;
  // The list delegate registered for the table, or a general one; null when neither exists.
  virtual std::shared_ptr<ListDelegateBase> listDelegate(const std::string& table) const = 0;

  // Moves the address to the end of the user's wiki history.
  virtual void updateWikiHistory(const std::string& url) = 0;
  // A talisman read from the ten-integer talisman text.
  virtual std::shared_ptr<UserTalisman> importTalisman(const std::string& text) const = 0;
  // The save state of the current user data (0 idle, 1 waiting, 2 sending), or null.
  virtual FlowInt* syncState() const = 0;
  // Empties the current user's collections.
  virtual void resetUserData() = 0;
  // Fills the current user data from the "userData" member of a sync reply.
  virtual void updateUserData(const nlohmann::ordered_json& userData) = 0;

  // The stored developer-mode setting ("app_debug_mode").
  virtual bool readDebugMode() const = 0;
  virtual void writeDebugMode(bool on) = 0;

  // The build search's notifier and whether the coordinator is working.
  virtual FlowState* simUpdate() const = 0;
  virtual bool searchWorking() const = 0;

  // The theme's active primary colour (0xRRGGBB), which the localised texts write monster links
  // in; the root passes it at each build of its palette.
  virtual void setActivePrimaryColor(std::uint32_t /*rgb*/) {}

  static ShellData& current();
  static void install(std::shared_ptr<ShellData> data);
};
