// The default implementations of the shell's seams, used until the program or a test installs
// others.
#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QPromise>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>

#include "base/sdk/core/preferences_store.h"
#include "base/sdk/service/dizezo.h"
#include "ui/shell/desktop_url_launcher.h"
#include "ui/shell/file_picker.h"
#include "ui/shell/main_window.h"
#include "ui/shell/shell_data.h"
#include "ui/shell/shell_ui.h"
#include "ui/shell/startup_backend.h"
#include "ui/shell/url_launcher.h"

namespace {

// Default texts, no tables, no user data, no search; the developer mode in the preferences.
class NeutralShellData : public ShellData {
 public:
  QString tr(const QString&, const QString& defaultText) const override { return defaultText; }
  bool hasTable(const std::string&) const override { return false; }
  std::shared_ptr<ListDelegateBase> chooseDelegate(const std::string&, const std::string&) const override {
    return nullptr;
  }
  std::shared_ptr<ListDelegateBase> listDelegate(const std::string&) const override { return nullptr; }
  void updateWikiHistory(const std::string&) override {}
  std::shared_ptr<UserTalisman> importTalisman(const std::string&) const override { return nullptr; }
  FlowInt* syncState() const override { return nullptr; }
  void resetUserData() override {}
  void updateUserData(const nlohmann::ordered_json&) override {}
  bool readDebugMode() const override {
    return Dizezo::preferences().getBool("app_debug_mode").value_or(false);
  }
  void writeDebugMode(bool on) override { Dizezo::preferences().setBool("app_debug_mode", on); }
  FlowState* simUpdate() const override { return nullptr; }
  bool searchWorking() const override { return false; }
};

// The service client as it stands; the steps of modules not in the program yet do nothing.
class BasicStartupBackend : public StartupBackend {
 public:
  DizezoConfig makeConfig(bool testHost) override { return DizezoConfig::fromBuildSettings(testHost); }
  void setForceStable() override {}
  QFuture<void> initializeData() override { return QtFuture::makeReadyFuture(); }
  void initAnalytics() override {}
  void analyticsSignIn(const std::string&) override {}
  void analyticsSignOff() override {}
  void initCache() override {}
  void installUpdateHooks(UpdateHooks hooks) override { hooks_ = std::move(hooks); }
  void autoLogin() override {}
  QFuture<bool> fetchConfigs() override { return QtFuture::makeReadyFuture(false); }
  QFuture<bool> downloadConfigs() override { return QtFuture::makeReadyFuture(false); }
  std::string latestClientVersion() const override { return "0.0.0"; }
  int latestDataVersion() const override { return 0; }
  void flushSaves(std::function<void()> done) override { done(); }
  void keepUnsentSaves() override {}

 private:
  UpdateHooks hooks_;
};

// Qt's file dialogs (the platform's own where there is one), modal over the whole program and one
// at a time: the window behind takes no input while one is open, and a request while one is open
// brings that one to the front and answers none.
class DialogFilePicker : public FilePicker {
 public:
  QFuture<std::optional<std::string>> pickFile(const QStringList& extensions,
                                               const QString& folder) override {
    if (raiseOpen()) return none();
    QStringList patterns;
    for (const QString& e : extensions) patterns << "*." + e;
    auto* dialog = new QFileDialog(owner(), QString(), folder, patterns.join(' '));
    dialog->setFileMode(QFileDialog::ExistingFile);
    return answer(dialog);
  }

  QFuture<std::optional<std::string>> pickSavePath(const QString& suggested,
                                                   const QString& extension) override {
    if (raiseOpen()) return none();
    const QFileInfo file(suggested);
    auto* dialog = new QFileDialog(owner(), QString(), file.absolutePath(), "*." + extension);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(extension);
    dialog->selectFile(file.fileName());
    return answer(dialog);
  }

 private:
  static QFuture<std::optional<std::string>> none() {
    return QtFuture::makeReadyFuture(std::optional<std::string>());
  }

  // The window the dialog belongs to: centred over it and closed with it.
  static QWidget* owner() {
    if (MainWindow* main = MainWindow::instance()) return main;
    return QApplication::activeWindow();
  }

  // Brings the dialog open now to the front; false when none is.
  bool raiseOpen() const {
    if (!open_ || !open_->isVisible()) return false;
    open_->raise();
    open_->activateWindow();
    return true;
  }

  // Opens `dialog` without blocking; the future gets the file chosen, or none.
  QFuture<std::optional<std::string>> answer(QFileDialog* dialog) {
    auto promise = std::make_shared<QPromise<std::optional<std::string>>>();
    promise->start();
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, promise](int result) {
      const QStringList files = dialog->selectedFiles();
      std::optional<std::string> path;
      if (result == QDialog::Accepted && !files.isEmpty()) path = files.front().toStdString();
      promise->addResult(path);
      promise->finish();
    });
    // Application-modal rather than open()'s window-modal: that blocks only the owner, and there
    // may be none yet.
    dialog->setWindowModality(Qt::ApplicationModal);
    open_ = dialog;
    dialog->show();
    return promise->future();
  }

  // Hidden (and soon deleted) once answered.
  QPointer<QFileDialog> open_;
};

template <class T>
std::shared_ptr<T>& seamSlot() {
  static std::shared_ptr<T> value;
  return value;
}

}  // namespace

ShellData& ShellData::current() {
  auto& s = seamSlot<ShellData>();
  if (!s) s = std::make_shared<NeutralShellData>();
  return *s;
}
void ShellData::install(std::shared_ptr<ShellData> data) {
  seamSlot<ShellData>() = std::move(data);
}

StartupBackend& StartupBackend::current() {
  auto& s = seamSlot<StartupBackend>();
  if (!s) s = std::make_shared<BasicStartupBackend>();
  return *s;
}
void StartupBackend::install(std::shared_ptr<StartupBackend> backend) {
  seamSlot<StartupBackend>() = std::move(backend);
}

UrlLauncher& UrlLauncher::current() {
  auto& s = seamSlot<UrlLauncher>();
  if (!s) s = std::make_shared<DesktopUrlLauncher>(DesktopUrlLauncher::findOpener());
  return *s;
}
void UrlLauncher::install(std::shared_ptr<UrlLauncher> launcher) {
  seamSlot<UrlLauncher>() = std::move(launcher);
}

FilePicker& FilePicker::current() {
  auto& s = seamSlot<FilePicker>();
  if (!s) s = std::make_shared<DialogFilePicker>();
  return *s;
}
void FilePicker::install(std::shared_ptr<FilePicker> picker) {
  seamSlot<FilePicker>() = std::move(picker);
}
