/*
 * Registers named UI samples for the drawer. Each factory first assigns the theme defaults if no
 * theme is set; some also write a fixed signed-in user, the developer switch and the update state
 * into shared globals. Each factory returns a frame view that shows the drawer, a language sheet
 * or a developer dialog the way the window would. Each frame takes its child through Qt parenting
 * and lays it out again on every resize.
 */
#include "features/pages/drawer/drawer_samples.h"

#include <QtGui/QPainter>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/service/dizezo.h"
#include "build_settings.h"
#include "domain/gamedata/localization_keys.h"
#include "domain/pages/drawer/drawer_settings_model.h"
#include "features/pages/drawer/developer_dialogs.h"
#include "features/pages/drawer/language_sheet.h"
#include "features/pages/drawer/main_drawer.h"
#include "ui/dialogs/main_style_dialog.h"
#include "ui/kit/theme_colors.h"
#include "ui/shell/notify.h"
#include "ui/shell/page_navigator.h"
#include "ui/shell/ui_samples.h"

namespace {

// The drawer as the window shows it: its panel at the start edge over the dimmed window.
class DrawerOnWindow : public QWidget {
 public:
  // The drawer is created as a child, so it is destroyed with this view.
  DrawerOnWindow() : drawer_(new MainDrawer(this)) {}
  MainDrawer* drawer() const { return drawer_; }

 protected:
  void resizeEvent(QResizeEvent*) override {
    // The width comes from MainDrawer::widthFor for the current view width, and the height fills
    // the view.
    drawer_->setGeometry(0, 0, MainDrawer::widthFor(width()), height());
  }
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(40, 40, 40)); }

 private:
  MainDrawer* drawer_;
};

// A view on a dimmed window with `panel` at the bottom, as the bottom sheet shows it.
class SheetOnWindow : public QWidget {
 public:
  // Reparenting makes this view own the sheet.
  explicit SheetOnWindow(QWidget* sheet) : sheet_(sheet) { sheet_->setParent(this); }

 protected:
  void resizeEvent(QResizeEvent*) override {
    const int w = width() - 16;
    // The sheet is inset 8 px on every side and takes its preferred height, capped at the view
    // height less 16. For example, a 400 px view and a 500 px hint give h = 384, placed at y = 400
    // - 8 - 384 = 8.
    const int h = std::min(sheet_->sizeHint().height(), height() - 16);
    sheet_->setGeometry(8, height() - 8 - h, w, h);
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(60, 60, 60));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 0, 90), 1));
    p.setBrush(QColor::fromRgba(0xEE4A4A5A));
    // The rounded backing follows the sheet's geometry, pulled half a pixel inward so the 1 px pen
    // lands on whole pixels.
    p.drawRoundedRect(QRectF(sheet_->geometry()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
  }

 private:
  QWidget* sheet_;
};

// A dialog on a window-sized view, as the overlay shows it.
class DialogOnWindow : public QWidget {
 public:
  explicit DialogOnWindow(QWidget* dialog) : dialog_(dialog) { dialog_->setParent(this); }

 protected:
  // The dialog covers the whole view, as the overlay does.
  void resizeEvent(QResizeEvent*) override { dialog_->setGeometry(rect()); }
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(60, 60, 60)); }

 private:
  QWidget* dialog_;
};

void signIn() {
  // These write the service's global sign-in state directly: token, user id and user info.
  Dizezo::accessToken = "sample-token";
  Dizezo::ptid = 10086;
  UserBaseInfo info;
  info.nickName = "Hunter";
  Dizezo::userInfo = info;
}

}  // namespace

void addDrawerSamples() {
  UiSamples::add("drawer.signed_in", [] {
    // Defaults are assigned only when no theme is set, so an already assigned theme stays.
    if (!SharedColor::assigned()) SharedColor::assignDefaults();
    signIn();
    Dizezo::devMode = false;
    // A check found a newer program and downloaded newer data.
    Dizezo::config.clientVersion = std::string(build_settings::clientVersion);
    ConfigManager::latestClientVersion = "9.9.0";
    // Data version 7 against latest 8, with the client-update and restart flags, stages an update
    // that has been found and already downloaded.
    ConfigManager::dataVersion = 7;
    ConfigManager::latestDataVersion = 8;
    Notify::clientUpdateAvailable = true;
    Notify::restartNeeded = true;
    return new DrawerOnWindow();
  });
  UiSamples::add("drawer.dev", [] {
    if (!SharedColor::assigned()) SharedColor::assignDefaults();
    signIn();
    // Developer mode is set before the drawer is built, and "/dev" is then pushed onto the
    // drawer's own stack, so the sample opens on the developer page.
    Dizezo::devMode = true;
    auto* view = new DrawerOnWindow();
    view->drawer()->stack()->push("/dev");
    return view;
  });
  UiSamples::add("drawer.app_language_sheet", [] {
    if (!SharedColor::assigned()) SharedColor::assignDefaults();
    std::vector<QString> names;
    // One name per app language, in the order of kAppLanguages.
    for (std::string_view code : drawer_settings::kAppLanguages)
      names.push_back(QString::fromStdString(LocalizationKeys::getLanguageName(code)));
    return new SheetOnWindow(new LanguageSheet(QString::fromUtf8("请选择App的语言"),
                                               new AlsoDataLanguageMessage(std::make_shared<bool>(true)),
                                               names));
  });
  UiSamples::add("drawer.theme_colors", [] {
    if (!SharedColor::assigned()) SharedColor::assignDefaults();
    return new DialogOnWindow(developer_dialogs::buildThemeColors());
  });
  UiSamples::add("drawer.color_picker", [] {
    if (!SharedColor::assigned()) SharedColor::assignDefaults();
    // Index 5 is the background entry in the theme tile list, so this is the picker the background
    // tile opens, and its changes go to that index.
    return new DialogOnWindow(developer_dialogs::buildColorPicker(5, SharedColor::backgroundColor));
  });
  UiSamples::add("drawer.color_test", [] {
    if (!SharedColor::assigned()) SharedColor::assignDefaults();
    return new DialogOnWindow(developer_dialogs::buildColorTest());
  });
}
