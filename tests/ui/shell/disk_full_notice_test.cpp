// The preferences on a disk that is full: the user is told once in a run that settings are not
// being saved (once the start-up shows the interface, when the disk was full before it), and the
// preferences file stays as it was.
#include <QtWidgets/QApplication>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "base/sdk/platform/json_preferences_store.h"
#include "shell_fixture.h"
#include "support/read_file.h"
#include "support/small_file_system.h"
#include "ui/shell/disk_full_notice.h"

namespace {

class DiskFullNotice : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    disk_full_notice::resetForTests();
  }
  void TearDown() override {
    ShellFixture::TearDown();
    Dizezo::setPreferencesStore(std::make_shared<MemoryPreferencesStore>());
    disk_full_notice::resetForTests();
  }

  int diskFullNotices() const {
    return static_cast<int>(std::count_if(ui->notices.begin(), ui->notices.end(), [](const RecordingUi::Notice& n) {
      return n.message == QString::fromUtf8("磁盘已满：设置无法保存");
    }));
  }
};

TEST_F(DiskFullNotice, IsGivenOnceARunAndThePreferencesStay) {
  SmallFileSystem disk(128 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << disk.reason();
  const auto file = disk.folder() / "ollaro" / "preferences.json";
  auto store = std::make_shared<JsonPreferencesStore>(file);
  store->setString("meal_selections", "1,2,3");
  ASSERT_TRUE(store->flush(std::chrono::seconds(10)));
  const std::string before = readWholeFile(file);
  Dizezo::setPreferencesStore(store);
  ASSERT_TRUE(disk.fill());

  // Full before the start-up: told once the interface shows, not before.
  store->setInt("user_setting_back_position", 1);
  store->flush(std::chrono::seconds(10));
  settle();
  EXPECT_EQ(diskFullNotices(), 0);
  start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return diskFullNotices() == 1; }, 10000));
  EXPECT_EQ(ui->notices.back().title, QString::fromUtf8("磁盘已满"));

  // Every later write fails too; a restart of the view tree, and a full disk found again after a
  // write went through, tell nothing more this run.
  for (int i = 0; i < 20; ++i) store->setInt("wiki_history_count", i);
  store->flush(std::chrono::seconds(10));
  EXPECT_EQ(readWholeFile(file), before);
  AppOp::reset();
  ASSERT_TRUE(QTest::qWaitFor([] { return !GlobalState::instance().loading.value; }, 10000));
  disk.empty();
  store->setString("meal_selections", "4,5");
  ASSERT_TRUE(store->flush(std::chrono::seconds(10)));
  ASSERT_TRUE(disk.fill());
  store->setString("meal_selections", "6");
  store->flush(std::chrono::seconds(10));
  settle(10);
  EXPECT_EQ(diskFullNotices(), 1);
  EXPECT_EQ(JsonPreferencesStore(file).getString("meal_selections"), "4,5");
  // Space again for the tests after this one: the disk counts as full no more.
  disk.empty();
  store->setString("meal_selections", "7");
  EXPECT_TRUE(store->flush(std::chrono::seconds(10)));
}

}  // namespace
