// What reaches standard output and the log: nothing typed, wherever the focus is (only Escape and
// the back key are named, in the log at FINEST), records below INFO only in developer mode; and a start
// without a stored sign-in sends no automatic sign-in.
#include <QtGui/QKeyEvent>
#include <QtGui/QWindow>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <unistd.h>

#include "app/program/program_services.h"
#include "base/sdk/core/log_files.h"
#include "domain/gamedata/asset_image_ref.h"
#include "support/console_capture.h"
#include "support/fd_capture.h"
#include "support/standin_process.h"
#include "ui/kit/kit_seams.h"
#include "ui/kit/theme_colors.h"
#include "ui/shell/shell_fixture.h"

namespace {

class QuietConsole : public ShellFixture {
 protected:
  // Presses and releases each character's key (letters, digits, space) on the window, as a
  // keyboard would: the window hands it to whatever has the focus.
  void type(const QString& text) {
    for (const QChar c : text) {
      const int key = c.toUpper().unicode();  // Qt's keys of letters, digits and space are their codes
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
  // A button with the focus (the sign-up form's show-password button): what is typed then is no
  // text input's, yet it is still the user's typing.
  auto* button = new QPushButton("show", root());
  button->setFocusPolicy(Qt::StrongFocus);
  field->show();
  button->show();
  settle();

  LogFiles files([] { return std::filesystem::path(); }, nullptr, true);
  files.listen();
  LogLines log;
  FdCapture out(STDOUT_FILENO, folder / "stdout.txt");
  struct Case {
    const char* focus;
    QWidget* target;
    QString typed;
  };
  const Case cases[] = {
      {"text field", field, "Secret123 pw"},
      {"button", button, "Confirm456 pw"},
      {"window", window, "Other789 pw"},
  };
  for (const Case& c : cases) {
    c.target->setFocus();
    settle();
    ASSERT_EQ(QApplication::focusWidget(), c.target) << c.focus;
    type(c.typed);
  }
  EXPECT_EQ(field->text(), "Secret123 pw");
  // The keys the program acts on are still named.
  for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent escape(type, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(window->windowHandle(), &escape);
  }
  settle();
  const std::string printed = out.text();

  EXPECT_EQ(printed.find("Key"), std::string::npos) << printed;
  std::vector<std::string> keyLines;
  for (const auto& line : files.lines())
    if (line.find("Key ") != std::string::npos) keyLines.push_back(line.substr(line.find("Key ")));
  EXPECT_EQ(keyLines, (std::vector<std::string>{"Key down: Escape", "Key up: Escape"}));
  for (const Case& c : cases) {
    for (const QString& word : c.typed.split(' ')) {
      for (const auto& lines : {log.records, files.lines()}) {
        EXPECT_FALSE(anyHas(lines, word.toStdString())) << c.focus << ": " << word.toStdString();
      }
    }
  }
}

TEST_F(QuietConsole, TheConsoleShowsInfoAndAboveUnlessInDeveloperMode) {
  LogFiles files([] { return std::filesystem::path(); }, nullptr, true);
  files.listen();
  LogLines log;
  std::string quiet, developer;
  {
    FdCapture out(STDOUT_FILENO, folder / "quiet.txt");
    Logger::get("t").fine("a fine line");
    consolePrint("a print line");
    Logger::get("t").info("an info line");
    quiet = out.text();
  }
  Init::setDebugMode(true);
  {
    FdCapture out(STDOUT_FILENO, folder / "developer.txt");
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
