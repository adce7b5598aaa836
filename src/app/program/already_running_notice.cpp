#include "app/program/already_running_notice.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtGui/QGuiApplication>

#include <memory>
#include <string>

#include "app/program/program_shell_data.h"
#include "base/sdk/core/bounded_json.h"
#include "base/sdk/core/memory_preferences_store.h"
#include "base/sdk/data/asset_bundle.h"
#include "base/sdk/platform/json_preferences_store.h"
#include "base/sdk/platform/qt_path.h"
#include "base/sdk/platform/single_instance.h"
#include "base/sdk/service/dizezo.h"
#include "ui/dialogs/start_notice.h"
#include "ui/shell/shell_data.h"
#include "ui/shell/start_check.h"

namespace {

// The stored interface language, read from the preferences file as it is: the file's own store
// would write a damaged file anew, and that is the running copy's to do.
std::shared_ptr<MemoryPreferencesStore> storedInterfaceLanguage() {
  auto stored = std::make_shared<MemoryPreferencesStore>();
  QFile file(toQtPath(JsonPreferencesStore::defaultFile()));
  if (!file.open(QIODevice::ReadOnly)) return stored;
  const QByteArray bytes = file.readAll();
  const bounded_json::Salvaged read = bounded_json::salvageObject(
      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  const auto language = read.members.find("il");
  if (language != read.members.end() && language->is_string()) {
    stored->setValues({{"il", language->get<std::string>()}});
  }
  return stored;
}

}  // namespace

void tellAlreadyRunningButUnreachable(const SingleInstance& instance) {
  // Without a display nobody could see the window, nor close it: the start would never end. The
  // line on stderr is what a terminal shows. The start check looks at the window all the same.
  if (QGuiApplication::platformName() == QLatin1String("offscreen") && !StartCheck::requested()) return;
  Dizezo::setPreferencesStore(storedInterfaceLanguage());
  AssetBundle::setInstalledRoot(
      AssetBundle::locateBeside(QCoreApplication::applicationDirPath().toStdString()));
  ShellData::install(std::make_shared<ProgramShellData>());
  // The loading view's way to its texts: the installed set's interface table alone.
  Dizezo::preloadInterfaceTexts();

  const ShellData& data = ShellData::current();
  QString message;
  if (instance.folderRefused()) {
    // Only the user can mend the folder; the running copy found it refused too and listens nowhere.
    message =
        data.tr("loc_common_already_running_folder_refused",
                "程序已在运行，但无法联系到它：文件夹 %s 并非仅属于你。请将其设为仅你可访问（或删除它），"
                "然后结束正在运行的程序并重新启动。");
    message.replace("%s", toQtPath(SingleInstance::socketFolder(instance.configFolder())));
  } else {
    message = data.tr("loc_common_already_running_no_answer",
                      "程序已在运行，但没有响应。如果它的窗口没有出现，请关闭它或在系统监视器中结束它，"
                      "然后重新启动程序。");
  }
  start_notice::show(data.tr("loc_common_already_running_title", "已在运行"), message);
}
