#include "features/pages/drawer/page_drawer_dev.h"

#include <QtWidgets/QVBoxLayout>

#include "base/sdk/service/dizezo.h"
#include "features/pages/drawer/developer_dialogs.h"
#include "features/pages/drawer/developer_ops.h"
#include "features/pages/drawer/drawer_list.h"
#include "features/pages/drawer/drawer_sub_page.h"
#include "features/pages/drawer/page_drawer_root.h"
#include "features/pages/drawer/setting_item.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/theme_colors.h"
#include "ui/shell/app_op.h"
#include "ui/shell/init.h"

namespace {

struct DevRow {
  const char* name;  // object name
  StandardIcon icon;
  const char* title;
  QString value;
  std::function<void()> onTap;
  bool accent = false;  // icon and title in the accent colour
};

QWidget* buildRow(const DevRow& row) {
  const QColor colour = row.accent ? SharedColor::accentColor : SharedColor::primaryColorActive;
  SettingItem::Options options;
  options.keyColor = colour;
  options.valueColor = SharedColor::primaryColorActive;
  auto* item = new SettingItem(SettingItem::rowIcon(row.icon, colour), QString::fromUtf8(row.title),
                               row.value, row.onTap, options);
  item->setObjectName(row.name);
  return item;
}

// The place of a hidden row.
QWidget* none() {
  auto* empty = new QWidget();
  empty->setFixedHeight(0);
  return empty;
}

QString u8(const char* text) {
  return QString::fromUtf8(text);
}

}  // namespace

PageDrawerDev::PageDrawerDev(QWidget* parent) : QWidget(parent) {
  setObjectName("pageDrawerDev");
  list_ = new DrawerList([this] { return buildDevsMenu(); }, true);
  frame_ = new DrawerSubPage(list_, [this] { list_->rebuild(); });
  auto* layout = new QVBoxLayout(this);
  kit_detail::noMargins(layout);
  layout->addWidget(frame_);
}

std::vector<QWidget*> PageDrawerDev::buildDevsMenu() {
  const bool open = PageDrawerRoot::developerGateOpen();
  // Top to bottom on screen.
  const std::vector<DevRow> rows = {
      {"missingKeysRow", StandardIcon::queryStats, "缺失本地化Key", {}, &developer_ops::dumpMissingKeys},
      {"restartRow", StandardIcon::powerOff, "重启APP", {}, [] { AppOp::reset(); }},
      {"localResourcesRow", StandardIcon::settingsRemote, "远程资源",
       developer_ops::localResources() ? u8("本地资源") : u8("远程资源"),
       &developer_ops::toggleLocalResources},
      {"patchChannelRow", StandardIcon::dashboard, "补丁来源",
       developer_ops::patchChannel() ? "Staging" : "Beta", &developer_ops::togglePatchChannel},
      {"serverRow", StandardIcon::dashboard, "服务器",
       developer_ops::testServer() ? u8("测试服") : u8("正式服"), &developer_ops::toggleTestServer},
      {"sendLogsRow", StandardIcon::alarmOn, "发送日志", {}, &developer_ops::sendLogs},
      {"colorTestRow", StandardIcon::alarmOn, "测试功能", {}, &developer_dialogs::showColorTest, true},
      {"themeColorsRow", StandardIcon::palette, "主题颜色", {}, &developer_dialogs::showThemeColors},
      {"debugModeRow", StandardIcon::powerOff, "Debug模式", Init::debugMode() ? u8("开") : u8("关"),
       &developer_ops::toggleDebugMode},
      {"clearSettingsRow", StandardIcon::trash, "清除本地数据", {}, &developer_ops::clearStoredSettings},
      {"clearDownloadsRow", StandardIcon::layersClear, "清除下载文件", {}, &developer_ops::clearDownloads},
      {"adminImportRow", StandardIcon::layersClear, "数据库操作", {}, &developer_ops::adminImport},
  };
  std::vector<QWidget*> items{shared_wiki_widgets::buildHorizonSeparator()};
  // List order is bottom first.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    const bool shown = open && (std::string_view(it->name) != "localResourcesRow" || Dizezo::devMode);
    items.push_back(shown ? buildRow(*it) : none());
  }
  return items;
}

#include "moc_page_drawer_dev.cpp"
