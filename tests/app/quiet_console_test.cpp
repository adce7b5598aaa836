// What reaches standard output: nothing typed into a text field, key labels only in the log at
// FINEST, records below INFO only in developer mode; and a start without a stored sign-in sends
// no automatic sign-in.
#include <QtGui/QKeyEvent>
#include <QtGui/QWindow>
#include <QtWidgets/QLineEdit>

#include <unistd.h>

#include "app/program/program_services.h"
#include "base/sdk/core/log_files.h"
#include "domain/gamedata/asset_image_ref.h"
#include "support/console_capture.h"
#include "support/descriptor_capture.h"
#include "support/standin_process.h"
#include "ui/kit/kit_seams.h"
#include "ui/kit/theme_colors.h"
#include "ui/shell/shell_fixture.h"

namespace {

class QuietConsole : public ShellFixture {
 protected:
  void type(const QString& text) {
    for (const QChar c : text) {
      const int key = Qt::Key_A + (c.toUpper().unicode() - 'A');
      for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(window->windowHandle(), &event);
      }
    }
  }

  static bool anyHas(const std::vector<std::string>& lines, std::string_view part) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
};

TEST_F(QuietConsole, TypedTextNeverReachesTheConsoleOrTheLog) {
  start();
  auto* field = new QLineEdit(root());
  field->show();
  field->setFocus();
  settle();
  ASSERT_EQ(QApplication::focusWidget(), field);

  LogFiles files([] { return std::filesystem::path(); }, nullptr, true);
  files.listen();
  LogLines log;
  DescriptorCapture out(STDOUT_FILENO, folder / "stdout.txt");
  type("secretpw");
  EXPECT_EQ(field->text(), "secretpw");
  // Outside a text input the key is logged at FINEST, which the console does not show.
  field->clearFocus();
  window->setFocus();
  settle();
  type("q");
  const std::string printed = out.text();

  EXPECT_EQ(printed.find("Key"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("secretpw"), std::string::npos);
  EXPECT_FALSE(anyHas(log.records, "Key down: S"));
  EXPECT_FALSE(anyHas(files.lines(), "Key down: S"));
  EXPECT_TRUE(anyHas(log.records, "FINEST Key down: Q"));
}

TEST_F(QuietConsole, TheConsoleShowsInfoAndAboveUnlessInDeveloperMode) {
  LogFiles files([] { return std::filesystem::path(); }, nullptr, true);
  files.listen();
  LogLines log;
  std::string quiet, developer;
  {
    DescriptorCapture out(STDOUT_FILENO, folder / "quiet.txt");
    Logger::get("t").fine("a fine line");
    consolePrint("a print line");
    Logger::get("t").info("an info line");
    quiet = out.text();
  }
  Init::setDebugMode(true);
  {
    DescriptorCapture out(STDOUT_FILENO, folder / "developer.txt");
    Logger::get("t").fine("a fine line");
    developer = out.text();
  }
  Init::setDebugMode(false);
  EXPECT_EQ(quiet.find("a fine line"), std::string::npos);
  EXPECT_EQ(quiet.find("a print line"), std::string::npos);
  EXPECT_NE(quiet.find("INFO: "), std::string::npos);
  EXPECT_NE(developer.find("FINE: "), std::string::npos);
  // The log keeps everything, print lines included.
  EXPECT_TRUE(anyHas(log.records, "FINE a print line"));
  EXPECT_TRUE(anyHas(files.lines(), "a fine line"));
}

// Over the program's own modules and a stand-in service: a user who never signed in.
TEST_F(QuietConsole, ANeverSignedInStartSendsNoAutomaticSignIn) {
  StandInProcess standin;
  ASSERT_TRUE(standin.running()) << standin.error();
  openPreferences(preferences);
  std::shared_ptr<ProgramStartupBackend> program = installProgramServices();
  ShellUi::install(ui);
  program->configFor = [&](bool testHost) {
    DizezoConfig config = DizezoConfig::fromBuildSettings(testHost);
    config.loginHost = standin.accountHost();
    config.appHost = standin.appHost();
    return config;
  };
  LogLines log;
  start();
  // The data-file list is asked for after the sign-in would have started.
  const auto asked = [&](std::string_view path) {
    for (const auto& request : standin.requests())
      if (request.value("path", "") == path) return true;
    return false;
  };
  EXPECT_TRUE(processEventsUntil([&] { return asked("/fetchDataFiles"); }, 10000));
  EXPECT_FALSE(asked("/user/autoLogin"));
  EXPECT_FALSE(anyHas(log.records, "SEVERE"));
  KitGameData::install(nullptr);
  KitLocal::install(nullptr);
  GameColorResolver::install(nullptr);
}

}  // namespace
