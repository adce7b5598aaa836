/*
 * Builds the drawer's menu page: a drawer list whose rows are rebuilt from the current sign-in,
 * version and download state, wrapped so that the back action closes the drawer. The rows run from
 * the account header and sign-in status, through the client and data version rows, to the
 * navigation entries, which push sub-page addresses onto the enclosing page navigator. Each
 * version row is a flow widget bound to Notify's download state. It turns the state chosen by
 * clientVersionRow or dataVersionRow into a value colour, a badge and a tap action through the
 * small mapping helpers. A developer entry is added only while the developer gate is open.
 */
#include "features/pages/drawer/page_drawer_root.h"

#include <QtCore/QMargins>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/service/dizezo.h"
#include "build_settings.h"
#include "domain/pages/drawer/developer_gate.h"
#include "features/pages/account/login_page.h"
#include "features/pages/drawer/drawer_list.h"
#include "features/pages/drawer/drawer_ops.h"
#include "features/pages/drawer/drawer_parts.h"
#include "features/pages/drawer/ripple_spinner.h"
#include "features/pages/drawer/setting_item.h"
#include "ui/flow/flow_widget.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/back_button_overrider.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/outlined_text.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"
#include "ui/shell/app_op.h"
#include "ui/shell/main_scaffold.h"
#include "ui/shell/notify.h"
#include "ui/shell/page_navigator.h"

namespace {

// The drawer's first page: the account header above the menu's groups.
struct DrawerRootStyle {
  int groupTitlePx = tok::textBody;
  QMargins headerPadding{0, 40, 0, 0};  // above the user's picture
  int memberTitlePx = tok::textTitle;   // a signed-in user's nickname
  int offlineNamePx = tok::textLarge;   // "not signed in" where the nickname would be
  int uidTextPx = tok::textSmall;
  int uidPadding = tok::gapSmall;  // around the user id, on every side
  int spinnerSide = 16;            // the badge of a download in progress
  qreal spinnerLineWidth = 6;
  int spinnerPeriodMs = 1800;
};
constexpr DrawerRootStyle kDrawerRootStyle{};

}  // namespace

using drawer_parts::loc;

namespace {

// Maps a row state's colour to a theme colour. RowColor::primary, and any value the switch does
// not list, fall through to the plain primary colour.
QColor rowColor(RowColor color) {
  switch (color) {
    case RowColor::primaryActive:
      return SharedColor::primaryColorActive;
    case RowColor::inactive: {
      QColor c = SharedColor::inactiveColor;
      // Alpha 192 of 255 keeps about three quarters of the inactive colour's opacity, so the value
      // reads dimmer than a normal one.
      c.setAlpha(192);
      return c;
    }
    case RowColor::primary:
      break;
  }
  return SharedColor::primaryColor;
}

// Returns null for RowBadge::none and for any value the switch does not list. The attention badge
// is the game badge with "!".
QWidget* rowBadge(RowBadge badge) {
  switch (badge) {
    case RowBadge::attention:
      return SharedGame::buildBadge("!");
    case RowBadge::spinner:
      // Each build makes a new spinner, sized and timed by the style: a 16-px side, a line width
      // of 6 and one cycle every 1800 ms.
      return new RippleSpinner(palette::textOnDark, kDrawerRootStyle.spinnerSide,
                               kDrawerRootStyle.spinnerLineWidth, kDrawerRootStyle.spinnerPeriodMs);
    case RowBadge::none:
      break;
  }
  return nullptr;
}

// Runs the tap of a version row. RowAction::none, and any value not listed, make the tap do
// nothing.
void runRowAction(RowAction action) {
  switch (action) {
    case RowAction::checkUpdate:
      drawer_ops::checkUpdate();
      break;
    case RowAction::downloadClient:
      drawer_ops::downloadClient();
      break;
    case RowAction::restart:
      Notify::restartWithLoading();
      break;
    case RowAction::none:
      break;
  }
}

}  // namespace

PageDrawerRoot::PageDrawerRoot(QWidget* parent) : QWidget(parent) {
  setObjectName("pageDrawerRoot");
  // The list asks buildRows for its items, so each rebuild reads the sign-in and version state
  // afresh.
  list_ = new DrawerList([this] { return buildRows(); }, false);
  // The back action closes the drawer rather than leaving the page.
  auto* claim = new BackButtonOverrider(list_, [] {
    // With no drawer context, nothing closes, but the handler still returns true, the same as when
    // the drawer is closed.
    if (MainScaffold* scaffold = AppOp::drawerContext()) scaffold->closeDrawer();
    return true;
  });
  auto* layout = new QVBoxLayout(this);
  kit_detail::noMargins(layout);
  layout->addWidget(claim);
}

// Copies the Notify globals at the moment of the call, so each version-row build works from one
// consistent snapshot.
UpdateFlags PageDrawerRoot::currentFlags() {
  UpdateFlags flags;
  flags.clientUpdateAvailable = Notify::clientUpdateAvailable;
  flags.checkingUpdate = Notify::checkingUpdate;
  // Only DownloadState::Downloading counts. Every other download state gives false here.
  flags.downloading = Notify::downloadingConfigs == DownloadState::Downloading;
  flags.restartNeeded = Notify::restartNeeded;
  flags.downloadDone = Notify::downloadedCount;
  flags.downloadTotal = Notify::downloadTotal;
  return flags;
}

VersionNumbers PageDrawerRoot::currentNumbers() {
  VersionNumbers numbers;
  numbers.clientVersion = Dizezo::config.clientVersion;
  // An unset latest client version is passed on as "0.0.0".
  numbers.latestClientVersion = ConfigManager::latestClientVersion.value_or("0.0.0");
  numbers.majorVersion = Dizezo::config.majorVersion;
  numbers.currentData = ConfigManager::dataVersion;
  numbers.latestData = ConfigManager::latestDataVersion;
  return numbers;
}

// A non-const static that starts at the build setting. It can be reassigned before the gate is
// next checked.
std::int64_t PageDrawerRoot::developerUserId = build_settings::developerUserId;

bool PageDrawerRoot::developerGateOpen() {
  // Hands devMode, the signed-in ptid and developerUserId to the domain check, which decides
  // whether the gate is open. The menu's developer entry and every row of the developer page
  // follow this result.
  return ::developerGateOpen(Dizezo::devMode, Dizezo::ptid, developerUserId);
}

// Refresh-all rebuilds every row, picking up sign-in, version and gate changes.
void PageDrawerRoot::refresh() {
  list_->rebuild();
}

void PageDrawerRoot::push(const char* path) {
  // With no enclosing navigator, the push is dropped.
  if (PageNavigator* stack = PageNavigator::of(this)) stack->push(path);
}

// Rows are pushed in on-screen group order: the account header, the account group, the version
// group, then the options group.
std::vector<QWidget*> PageDrawerRoot::buildRows() {
  using RowOptions = SettingItem::Options;
  std::vector<QWidget*> rows;
  rows.push_back(buildGroupLogin());
  rows.push_back(
      drawer_parts::groupTitle(loc("loc_common_account_info", "账号信息"), kDrawerRootStyle.groupTitlePx));
  rows.push_back(buildOnlineStatus());
  rows.push_back(
      drawer_parts::groupTitle(loc("loc_common_app_version", "App版本"), kDrawerRootStyle.groupTitlePx));
  rows.push_back(buildVersionRow(true));
  rows.push_back(buildVersionRow(false));
  rows.push_back(
      drawer_parts::groupTitle(loc("loc_common_others", "选项&其他"), kDrawerRootStyle.groupTitlePx));
  // Builds a plain navigation row with no value text and appends it. It captures rows by reference
  // and is used only within this call.
  const auto entry = [&](const char* name, StandardIcon icon, const QString& title,
                         std::function<void()> onTap) {
    auto* item = new SettingItem(SettingItem::rowIcon(icon), title, QString(), std::move(onTap));
    item->setObjectName(name);
    rows.push_back(item);
  };
  entry("settingsRow", StandardIcon::settings, loc("loc_common_settings", "设置"),
        [this] { push("/settings"); });
  entry("aboutRow", StandardIcon::info, loc("loc_common_about", "关于"), [this] { push("/about"); });
  entry("feedbackRow", StandardIcon::questionAnswer, loc("loc_common_feedback", "问题反馈"),
        &drawer_ops::sendFeedback);
  entry("creditsRow", StandardIcon::celebration, loc("loc_common_special_thanks", "特别鸣谢"),
        [this] { push("/special_thanks"); });
  // Checked on every rebuild. The developer entry uses the active colour for both its icon and its
  // title.
  if (developerGateOpen()) {
    RowOptions options;
    options.keyColor = SharedColor::primaryColorActive;
    auto* dev = new SettingItem(
        SettingItem::rowIcon(StandardIcon::developerMode, SharedColor::primaryColorActive),
        loc("loc_qyrn_dev_menu", "开发功能"), QString(), [this] { push("/dev"); }, options);
    dev->setObjectName("developerRow");
    rows.push_back(dev);
  }
  return rows;
}

// The header stacks the user's picture, then the nickname or an outlined offline label, then a UID
// line only while signed in.
QWidget* PageDrawerRoot::buildGroupLogin() {
  auto* header = new QWidget();
  header->setObjectName("accountHeader");
  auto* column = new QVBoxLayout(header);
  const DrawerRootStyle& st = kDrawerRootStyle;
  column->setContentsMargins(st.headerPadding);
  column->setSpacing(0);
  column->addWidget(LoginPage::buildUserIcon(Dizezo::userInfo), 0, Qt::AlignHCenter);
  QWidget* name = nullptr;
  // A sign-in without user info also gets the outlined offline label. The UID line below still
  // shows in that case, because it checks isLogin alone.
  if (Dizezo::isLogin() && Dizezo::userInfo) {
    name = shared_widgets::buildMemberTitle(QString::fromStdString(Dizezo::userInfo->nickName), false,
                                            st.memberTitlePx);
  } else {
    OutlinedText::Options o;
    o.style.color = palette::versionText;
    o.style.size = st.offlineNamePx;
    o.style.weight = 700;
    o.strokeColor = palette::outlineDark;
    name = new OutlinedText(loc("loc_common_account_status_offline", "未登录"), o);
  }
  name->setObjectName("accountName");
  column->addWidget(name, 0, Qt::AlignHCenter);
  if (Dizezo::isLogin()) {
    // For example, a ptid of 12345 reads "UID 12345".
    auto* id = new QLabel(QString("UID %1").arg(Dizezo::ptid));
    id->setObjectName("accountId");
    QFont font = id->font();
    font.setPixelSize(st.uidTextPx);
    font.setWeight(QFont::Bold);
    id->setFont(font);
    QPalette palette = id->palette();
    // QLabel draws its text in the WindowText role, so setting that role colours the id.
    palette.setColor(QPalette::WindowText, SharedColor::primaryColor);
    id->setPalette(palette);
    id->setAlignment(Qt::AlignCenter);
    id->setContentsMargins(st.uidPadding, st.uidPadding, st.uidPadding, st.uidPadding);
    column->addWidget(id, 0, Qt::AlignHCenter);
  }
  return header;
}

QWidget* PageDrawerRoot::buildOnlineStatus() {
  // Only the value depends on sign-in. The tap opens the sign-in dialog whether signed in or not.
  const QString value = Dizezo::isLogin() ? loc("loc_common_account_status_online", "已登录")
                                          : loc("loc_common_account_status_offline", "未登录");
  auto* row = new SettingItem(SettingItem::rowIcon(StandardIcon::accountCircle),
                              loc("loc_common_account_status", "账号状态"), value, [this] {
                                // The dialog's result is not used: sign-in changes arrive by refresh-all.
                                Dizezo::showLogin(this);
                              });
  row->setObjectName("accountStatus");
  return row;
}

FlowWidget* PageDrawerRoot::buildVersionRow(bool client) {
  // The builder reads currentFlags and currentNumbers each time it runs, so every row the flow
  // widget builds from Notify's download state shows the state of that moment.
  auto* view = new FlowWidget(&Notify::downloadState(), [client](FlowWidget&) -> QWidget* {
    const UpdateRowState state = client ? clientVersionRow(currentFlags(), currentNumbers())
                                        : dataVersionRow(currentFlags(), currentNumbers());
    QString title = client ? loc("loc_common_title_client_version", "客户端版本")
                           : loc("loc_common_title_data_version", "数据版本");
    // A space apart: the bracketed state is a word of its own in every language.
    if (state.suffix) title += QStringLiteral(" ") + loc(*state.suffix);
    // A localised value takes precedence. Otherwise the raw value string is shown as it is, for
    // example a version number.
    const QString value = state.localValue ? loc(*state.localValue) : QString::fromStdString(state.value);
    SettingItem::Options options;
    options.valueColor = rowColor(state.color);
    options.badge = rowBadge(state.badge);
    // Only the action value is captured, so the tap closure does not keep the whole state.
    const RowAction action = state.action;
    auto* row = new SettingItem(
        SettingItem::rowIcon(client ? StandardIcon::systemUpdate : StandardIcon::systemUpdateAlt), title,
        value, [action] { runRowAction(action); }, options);
    row->setObjectName(client ? "clientVersionRow" : "dataVersionRow");
    return row;
  });
  // The outer flow widget and the row inside it carry different object names, so each can be found
  // on its own.
  view->setObjectName(client ? "clientVersion" : "dataVersion");
  return view;
}

#include "moc_page_drawer_root.cpp"
