/*
 * Builds the developer page as a drawer list of setting rows, each wired to a developer operation
 * or dialog, inside a drawer sub-page whose refresh rebuilds the list. The row table is written
 * top to bottom and pushed in reverse, because the list puts its first item at the bottom. A
 * separator is pushed first, so it sits lowest. While the gate is closed, each row is replaced by
 * a zero-height placeholder, so the item count does not change.
 */
#include "features/pages/drawer/page_drawer_dev.h"

#include <QtWidgets/QVBoxLayout>

#include "base/sdk/service/dizezo.h"
#include "features/pages/drawer/developer_dialogs.h"
#include "features/pages/drawer/developer_ops.h"
#include "features/pages/drawer/drawer_list.h"
#include "features/pages/drawer/drawer_parts.h"
#include "features/pages/drawer/drawer_sub_page.h"
#include "features/pages/drawer/page_drawer_root.h"
#include "features/pages/drawer/setting_item.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"
#include "ui/shell/app_op.h"
#include "ui/shell/init.h"

namespace {

// One entry of the developer table. value stays empty for plain actions and holds the current
// setting for the switch rows.
struct DevRow {
  const char* name;  // object name
  StandardIcon icon;
  QString title;
  QString value;
  std::function<void()> onTap;
  bool accent = false;  // icon in the accent colour, title in its ink for the light drawer
};

QWidget* buildRow(const DevRow& row) {
  // Accent rows draw their icon in the accent colour and the others in the active primary colour.
  // The value text always uses the active primary colour.
  const QColor colour = row.accent ? SharedColor::accentColor : SharedColor::primaryColorActive;
  SettingItem::Options options;
  // The accent itself reads at 1.2:1 on the drawer's picture: the title takes its dark ink.
  options.keyColor = row.accent ? palette::accentInkOnLight : colour;
  options.valueColor = SharedColor::primaryColorActive;
  auto* item =
      new SettingItem(SettingItem::rowIcon(row.icon, colour), row.title, row.value, row.onTap, options);
  item->setObjectName(row.name);
  return item;
}

// The place of a hidden row.
QWidget* none() {
  // Zero height keeps the hidden row's slot in the list without taking any space.
  auto* empty = new QWidget();
  empty->setFixedHeight(0);
  return empty;
}

}  // namespace

PageDrawerDev::PageDrawerDev(QWidget* parent) : QWidget(parent) {
  setObjectName("pageDrawerDev");
  // The list calls buildDevsMenu for its items, so each rebuild reads the gate and every switch's
  // current state again.
  list_ = new DrawerList([this] { return buildDevsMenu(); }, true);
  // A switch's new value shows once the list is rebuilt here.
  frame_ = new DrawerSubPage(list_, [this] { list_->rebuild(); });
  auto* layout = new QVBoxLayout(this);
  kit_detail::noMargins(layout);
  layout->addWidget(frame_);
}

std::vector<QWidget*> PageDrawerDev::buildDevsMenu() {
  using drawer_parts::loc;
  // Read once per build, so a change to the gate takes effect on the next rebuild.
  const bool open = PageDrawerRoot::developerGateOpen();
  // Top to bottom on screen.
  const std::vector<DevRow> rows = {
      {"missingKeysRow",
       StandardIcon::queryStats,
       loc("loc_qyrn_dev_missing_keys", "缺失本地化Key"),
       {},
       &developer_ops::dumpMissingKeys},
      {"restartRow",
       StandardIcon::powerOff,
       loc("loc_qyrn_dev_restart", "重启APP"),
       {},
       [] { AppOp::reset(); }},
      {"localResourcesRow", StandardIcon::settingsRemote, loc("loc_qyrn_dev_resources", "远程资源"),
       developer_ops::localResources() ? loc("loc_qyrn_dev_local_resources", "本地资源")
                                       : loc("loc_qyrn_dev_remote_resources", "远程资源"),
       &developer_ops::toggleLocalResources},
      {"patchChannelRow", StandardIcon::dashboard, loc("loc_qyrn_dev_patch_channel", "补丁来源"),
       developer_ops::patchChannel() ? "Staging" : "Beta", &developer_ops::togglePatchChannel},
      {"serverRow", StandardIcon::dashboard, loc("loc_qyrn_dev_server", "服务器"),
       developer_ops::testServer() ? loc("loc_qyrn_dev_test_server", "测试服")
                                   : loc("loc_qyrn_dev_live_server", "正式服"),
       &developer_ops::toggleTestServer},
      {"sendLogsRow",
       StandardIcon::alarmOn,
       loc("loc_qyrn_dev_send_logs", "发送日志"),
       {},
       &developer_ops::sendLogs},
      {"colorTestRow",
       StandardIcon::alarmOn,
       loc("loc_qyrn_dev_test_features", "测试功能"),
       {},
       &developer_dialogs::showColorTest,
       true},
      {"themeColorsRow",
       StandardIcon::palette,
       loc("loc_qyrn_dev_theme_colours", "主题颜色"),
       {},
       &developer_dialogs::showThemeColors},
      {"debugModeRow", StandardIcon::powerOff, loc("loc_qyrn_dev_debug_mode", "Debug模式"),
       Init::debugMode() ? loc("loc_qyrn_dev_on", "开") : loc("loc_qyrn_dev_off", "关"),
       &developer_ops::toggleDebugMode},
      {"clearSettingsRow",
       StandardIcon::trash,
       loc("loc_qyrn_dev_clear_settings", "清除本地数据"),
       {},
       &developer_ops::clearStoredSettings},
      {"clearDownloadsRow",
       StandardIcon::layersClear,
       loc("loc_qyrn_dev_clear_downloads", "清除下载文件"),
       {},
       &developer_ops::clearDownloads},
      {"adminImportRow",
       StandardIcon::layersClear,
       loc("loc_qyrn_dev_admin_import", "数据库操作"),
       {},
       &developer_ops::adminImport},
  };
  // Pushed first, so the separator ends up at the bottom, under the last table row
  // ("adminImportRow") and right above the back bar.
  std::vector<QWidget*> items{shared_wiki_widgets::buildHorizonSeparator()};
  // List order is bottom first.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    // The resource switch needs devMode as well as the open gate. For example, with the gate open
    // and devMode false, eleven of the twelve rows show and "localResourcesRow" gets a
    // placeholder.
    const bool shown = open && (std::string_view(it->name) != "localResourcesRow" || Dizezo::devMode);
    // Hidden rows still push a placeholder, so the list always holds thirteen items: the separator
    // plus the twelve rows.
    items.push_back(shown ? buildRow(*it) : none());
  }
  return items;
}

#include "moc_page_drawer_dev.cpp"
