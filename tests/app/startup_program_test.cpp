// Start-up over the program's own modules and the installed data set: a stored set that cannot
// be read falls back to the installed one, and the home tab still appears.
//
// (A stored file that reads but does not decode is skipped by the loader, logged; the start-up
// completes with what loaded.)
#include <QtWidgets/QApplication>

#include <fstream>

#include "app/program/program_services.h"
#include "app/program/program_shell_data.h"
#include "base/sdk/core/config_manager.h"
#include "base/sdk/data/data_file_ops.h"
#include "base/sdk/data/data_path_type.h"
#include "base/sdk/data/load_cache.h"
#include "base/sdk/data/response_fetch_data_files.h"
#include "base/sdk/formats/data_td.h"
#include "base/sdk/formats/data_td_row.h"
#include "domain/gamedata/asset_image_ref.h"
#include "domain/gamedata/local.h"
#include "support/console_capture.h"
#include "support/offline_program.h"
#include "support/standin_process.h"
#include "ui/kit/css_color.h"
#include "ui/kit/kit_seams.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/theme_colors.h"
#include "ui/shell/script_root_widget.h"
#include "ui/shell/shell_fixture.h"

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
  // The program's services on the installed default set, with the service hosts unreachable.
  std::shared_ptr<ProgramStartupBackend> installProgram() {
    std::shared_ptr<ProgramStartupBackend> program = installOfflineProgram(preferences);
    ShellUi::install(ui);
    return program;
  }

  void TearDown() override {
    KitGameData::install(nullptr);
    KitLocal::install(nullptr);
    GameColorResolver::install(nullptr);
    ConfigManager::setDataFileOps(nullptr);
    ConfigManager::forceStable = false;
    ShellFixture::TearDown();
  }
};

TEST_F(StartupWithData, ACorruptStoredSetStillReachesTheHomeTab) {
  installProgram();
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
  ASSERT_TRUE(QTest::qWaitFor([&] { return tabs->tabPageBuilder(0)->view() != nullptr; }, 10000));
  EXPECT_FALSE(ConfigManager::loadCache().empty());
  const bool fellBack = std::any_of(log.records.begin(), log.records.end(), [](const std::string& r) {
    return r.find("读取Stable数据文件失败") != std::string::npos;
  });
  EXPECT_TRUE(fellBack);
  EXPECT_TRUE(ui->notices.empty());
}

// The kit's colours, texts, entries and version check come from the started game-data cache and
// localisation tables, and the root's build assigns the palette and the texts' link colour.
TEST_F(StartupWithData, TheKitReadsTheStartedGameData) {
  installProgram();
  Local::setActivePrimaryColor(0x123456);
  start();

  EXPECT_TRUE(SharedColor::assigned());
  EXPECT_EQ(Local::activePrimaryColor(), 0x992046u);
  // The palette editor's change of the active colour reaches the texts as well.
  SharedColor::changeColor(1, QColor(0x12, 0x34, 0x56));
  EXPECT_TRUE(QTest::qWaitFor([] { return Local::activePrimaryColor() == 0x123456u; }, 1000));
  SharedColor::changeColor(1, QColor::fromRgb(0x992046));
  EXPECT_TRUE(QTest::qWaitFor([] { return Local::activePrimaryColor() == 0x992046u; }, 1000));

  const DataTD* colours = ConfigManager::getTable("colors.td");
  ASSERT_NE(colours, nullptr);
  ASSERT_GT(colours->size(), 37u);
  const int last = static_cast<int>(colours->size()) - 1;
  // Position, not row id, picks the colour; rows 33, 35 and 37 hold the other text forms.
  for (const int position : {0, 33, 35, 37, last}) {
    SCOPED_TRACE(position);
    const TdValue* text = (*colours)[static_cast<std::size_t>(position)].getField("Colour 1");
    ASSERT_NE(text, nullptr);
    const std::optional<QColor> expected =
        parseCssColor(QString::fromStdString(std::get<std::string>(*text)));
    ASSERT_TRUE(expected.has_value());
    EXPECT_EQ(shared_widgets::getGameColorById(position), *expected);
    EXPECT_EQ(GameColorResolver::resolve(position).argb, expected->rgba());
  }
  EXPECT_EQ(shared_widgets::getGameColorById(last + 1), QColor(Qt::white));
  EXPECT_EQ(GameColorResolver::resolve(std::int64_t{1} << 40).argb, QColor(Qt::white).rgba());

  EXPECT_EQ(KitLocal::localize("loc_common_none", "-"),
            QString::fromStdString(Local::tr("loc_common_none", Local::TrOptions{.def = "-"})));

  const DataTD* items = ConfigManager::getTable("itemdata.td");
  ASSERT_TRUE(items != nullptr && items->size() > 0);
  const std::int64_t itemId = std::get<std::int64_t>((*items)[0].id());
  const std::optional<KitWikiEntry> item = KitGameData::current()->wikiEntry("itemdata", itemId);
  ASSERT_TRUE(item.has_value());
  EXPECT_EQ(item->url, "app://enddrawer/detail/itemdata?id=" + QString::number(itemId));
  EXPECT_EQ(item->name, QString::fromStdString(Local::getItemName(itemId)));
  EXPECT_FALSE(item->iconName.isEmpty());
  EXPECT_FALSE(KitGameData::current()->wikiEntry("no_such_table", itemId).has_value());
  EXPECT_FALSE(KitGameData::current()->wikiEntry("itemdata", -424242).has_value());
}

// The system locale picks the interface language, and the tabs speak it: the generated table
// carries the texts of each application language.
TEST_F(StartupWithData, TheTabsSpeakTheSystemLanguage) {
  const struct {
    const char* locale;
    const char* home;
    const char* wiki;
  } cases[] = {
      {"en_GB", "News", "Wiki"},
      {"zh_TW", "遊戲資訊", "百科全書"},
      {"ja_JP", "ニュース", "図鑑"},
      {"zh_CN", "游戏资讯", "百科全书"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    const std::string locale = c.locale;
    Dizezo::setSystemLocaleName([locale] { return locale; });
    installProgram();
    start();
    auto* tabs = root()->findChild<ScriptRootWidget*>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->tabButton(0)->label(), QString::fromUtf8(c.home));
    EXPECT_EQ(tabs->tabButton(2)->label(), QString::fromUtf8(c.wiki));
    TearDown();
    SetUp();
  }
  Dizezo::setSystemLocaleName(nullptr);
}

}  // namespace
