// Start-up over the program's own modules and the installed data set: a stored set that cannot
// be read falls back to the installed one, and the home tab still appears.
//
// (A stored file that reads but does not decode is skipped by the loader, logged; the start-up
// completes with what loaded.)
#include <QtWidgets/QApplication>

#include <fstream>

#include "app/program/program_services.h"
#include "app/program/program_shell_data.h"
#include "app/shell/script_root_widget.h"
#include "sdk/data/data_file_ops.h"
#include "sdk/data/data_path_type.h"
#include "sdk/data/load_cache.h"
#include "sdk/data/response_fetch_data_files.h"
#include "shell_fixture.h"
#include "support/console_capture.h"
#include "support/standin_process.h"

namespace {

// The stored set's file cannot be read (a damaged disk or a file the user may not read).
class UnreadableFile : public DataFileOps {
 public:
  explicit UnreadableFile(std::filesystem::path file) : file_(std::move(file)) {}
  std::vector<std::uint8_t> readFile(const std::filesystem::path& file) override {
    if (file == file_) throw std::runtime_error("cannot read " + file.string());
    return DataFileOps::readFile(file);
  }

 private:
  std::filesystem::path file_;
};

class StartupWithData : public ShellFixture {
 protected:
  void TearDown() override {
    ConfigManager::setDataFileOps(nullptr);
    ConfigManager::forceStable = false;
    ShellFixture::TearDown();
  }
};

TEST_F(StartupWithData, ACorruptStoredSetStillReachesTheHomeTab) {
  openPreferences(preferences);
  std::shared_ptr<ProgramStartupBackend> program = installProgramServices();
  ShellUi::install(ui);
  program->configFor = [](bool testHost) {
    DizezoConfig config = DizezoConfig::fromBuildSettings(testHost);
    const std::string offline = "http://127.0.0.1:" + std::to_string(StandInProcess::unusedPort());
    config.loginHost = offline;
    config.appHost = offline;
    return config;
  };
  // A stored set, newer than the installed one and preferred by the test switch, whose only file
  // is damaged.
  preferences->setBool("qyrd_test_mode", true);
  ConfigManager::initPath();
  const auto stable = ConfigManager::getDataPath(DataPathType::STABLE);
  std::filesystem::create_directories(stable);
  std::ofstream(stable / "skills.bd", std::ios::binary) << "not a container";
  ResponseFetchDataFiles version;
  version.url = "http://127.0.0.1:1/files/";
  version.majorVersion = 12;
  version.clientVersion = "1.4.2";
  version.files.push_back(
      {"skills.bd", "skills.salted.bd", ConfigManager::getMd5(stable / "skills.bd"), 999});
  ConfigManager::saveFile(stable / "version", version.encode());
  ConfigManager::setDataFileOps(std::make_shared<UnreadableFile>(stable / "skills.bd"));

  LogLines log;
  start();
  auto* tabs = root()->findChild<ScriptRootWidget*>();
  ASSERT_NE(tabs, nullptr);
  ASSERT_TRUE(processEventsUntil([&] { return tabs->tabPageBuilder(0)->view() != nullptr; }, 10000));
  EXPECT_FALSE(ConfigManager::loadCache().empty());
  const bool fellBack = std::any_of(log.records.begin(), log.records.end(), [](const std::string& r) {
    return r.find("读取Stable数据文件失败") != std::string::npos;
  });
  EXPECT_TRUE(fellBack);
  EXPECT_TRUE(ui->notices.empty());
}

}  // namespace
