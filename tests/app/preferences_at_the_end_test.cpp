// The program's preferences as it runs and ends (its own services over a preferences file, the
// installed default set, the service unreachable): a change made while the disk is slow never
// waits for it, and closing the window waits for the last change to be on the disk.
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "app/program/program_services.h"
#include "base/sdk/core/memory_preferences_store.h"
#include "base/sdk/platform/json_preferences_store.h"
#include "domain/gamedata/app_persist.h"
#include "support/held_flush.h"
#include "support/offline_program.h"
#include "ui/shell/quit_after_saves.h"
#include "ui/shell/shell_fixture.h"

namespace {

class PreferencesAtTheEnd : public ShellFixture {
 protected:
  void TearDown() override {
    ShellFixture::TearDown();
    openPreferences(std::make_shared<MemoryPreferencesStore>());
    AppPersist::clearRegistry();
  }
};

// Each change used to be written, with two flushes to the disk, before the call returned: a slow
// disk held the interface for every step of a slider. The writes now run on their own thread, and
// the end of the program is what waits for the last of them.
TEST_F(PreferencesAtTheEnd, AChangeNeverWaitsForTheDiskAndClosingTheWindowWaitsForTheLast) {
  const auto file = folder / "config" / "preferences.json";
  installOfflineProgram(std::make_shared<JsonPreferencesStore>(file));
  AppPersist::clearRegistry();
  AppPersist::init();
  ShellUi::install(ui);
  start();
  {
    HeldFlush disk;
    AppPersist::write("build_option_max_results", std::int64_t{200});
    ASSERT_FALSE(disk.timedOut()) << "the change waited for the disk";
    EXPECT_EQ(AppPersist::readInt("build_option_max_results"), 200);
  }  // the disk lets the write through
  // A drag's worth of changes, the last just before the close.
  for (std::int64_t n = 201; n <= 260; ++n) AppPersist::write("build_option_max_results", n);

  // The close comes from the event loop, as a click on the window's close button does; a loop
  // that does not end by itself is ended after three times the saves' wait.
  bool cutShort = false;
  QTimer::singleShot(0, window, [this] { window->close(); });
  QTimer cut;
  cut.setSingleShot(true);
  QObject::connect(&cut, &QTimer::timeout, [&] {
    cutShort = true;
    QCoreApplication::exit(99);
  });
  cut.start(3 * kQuitSaveWaitMs);
  const int code = QApplication::exec();
  cut.stop();
  EXPECT_FALSE(cutShort);
  EXPECT_EQ(code, 0);
  // As the next start reads it, at once.
  EXPECT_EQ(JsonPreferencesStore(file).getInt("build_option_max_results"), 260);
}

}  // namespace
