// The shell's view of the layers below it, in the program: localised texts from the loaded
// localisation tables, tables and delegates from the game-data cache, and the stored developer
// mode. The user data and the search answer neutrally until they are part of the program.
#pragma once

#include "ui/shell/shell_data.h"

class ProgramShellData : public ShellData {
 public:
  QString tr(const QString& key, const QString& defaultText) const override;
  bool hasTable(const std::string& name) const override;
  std::shared_ptr<ListDelegateBase> chooseDelegate(const std::string& usage,
                                                   const std::string& main) const override;
  std::shared_ptr<ListDelegateBase> listDelegate(const std::string& table) const override;
  void updateWikiHistory(const std::string& url) override;
  std::shared_ptr<UserTalisman> importTalisman(const std::string& text) const override;
  FlowInt* syncState() const override;
  void resetUserData() override;
  void updateUserData(const nlohmann::ordered_json& userData) override;
  bool readDebugMode() const override;
  void writeDebugMode(bool on) override;
  void setActivePrimaryColor(std::uint32_t rgb) override;
  FlowState* simUpdate() const override;
  bool searchWorking() const override;
};
