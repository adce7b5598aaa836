// Switching the interface language from the keyboard, in the running shell with the real home tab
// and drawer: the sheet keeps the keyboard while it is open, and every text the shell shows is in
// the new language at once, from the loading view's first frame on (the tab bar) to the home page
// built after the tables are loaded (its title and inner tabs), with nothing left in the old one.
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

#include <functional>
#include <map>
#include <set>

#include "base/sdk/data/i18n_manager.h"
#include "domain/gamedata/local.h"
#include "drawer_fixture.h"
#include "features/pages/drawer/language_sheet.h"
#include "features/pages/home/home_tab_bar.h"
#include "features/pages/home/page_home_root.h"
#include "features/pages/home/tab_home.h"
#include "ui/frame/shared_page.h"
#include "ui/kit/auto_size_text.h"
#include "ui/shell/script_root_widget.h"

namespace {

using Table = std::map<std::string, std::string>;

// The shell's texts in two languages.
const std::map<std::string, Table> kTables = {
    {"jp",
     {{"loc_common_tab_home", "ホーム"},
      {"loc_common_tab_build", "装備"},
      {"loc_common_tab_wiki", "図鑑"},
      {"loc_common_tab_me", "マイページ"},
      {"loc_common_news", "ニュース情報"},
      {"loc_qyrn_news", "ニュース"},
      {"loc_qyrn_activity_quests", "イベントクエスト"},
      {"loc_common_change_app_language", "アプリの言語"},
      {"loc_lang_en", "English"},
      {"loc_lang_jp", "日本語"}}},
    {"en",
     {{"loc_common_tab_home", "Home"},
      {"loc_common_tab_build", "Builds"},
      {"loc_common_tab_wiki", "Wiki"},
      {"loc_common_tab_me", "Me"},
      {"loc_common_news", "News"},
      {"loc_qyrn_news", "Latest"},
      {"loc_qyrn_activity_quests", "Event quests"},
      {"loc_common_change_app_language", "App language"},
      {"loc_lang_en", "English"},
      {"loc_lang_jp", "日本語"}}},
};

void fill(const std::string& language) {
  I18nManager::cachedi18n.clear();
  const auto it = kTables.find(language);
  if (it == kTables.end()) return;
  for (const auto& [key, text] : it->second) I18nManager::cachedi18n[key] = text;
}

// A data set whose tables are the two above: the interface texts are put in place before the
// tree is built, and the load completes a while later, as a real one does.
class TablesBackend : public ServiceUpdateBackend {
 public:
  void preloadInterfaceTexts() override {
    Dizezo::readStoredLanguages();
    fill(Dizezo::appLang);
  }
  QFuture<void> initializeData() override {
    ServiceUpdateBackend::initializeData();
    auto done = std::make_shared<QPromise<void>>();
    done->start();
    QTimer::singleShot(150, qApp, [done] {
      fill(Dizezo::appLang);
      done->finish();
    });
    return done->future();
  }
};

// The shell's texts from the tables, as in the program.
class TablesShellData : public FakeShellData {
 public:
  QString tr(const QString& key, const QString& defaultText) const override {
    return QString::fromStdString(Local::tr(key.toStdString(), {.def = defaultText.toStdString()}));
  }
};

class LanguageSwitch : public DrawerFixture {
 protected:
  void SetUp() override {
    DrawerFixture::SetUp();
    tables = std::make_shared<TablesBackend>();
    service = tables;
    backend = tables;
    StartupBackend::install(tables);
    ShellData::install(std::make_shared<TablesShellData>());
    registerHomeViews();
    preferences->setString("il", "jp");
    preferences->setString("dl", "jp");
    // The language was chosen on an earlier run. The settings registry read the store when the
    // fixture set it up, so it reads it again: otherwise the first-run chooser opens when the news
    // fetch ends, and once that is after the drawer opened, it takes the keyboard from the drawer.
    preferences->setBool("app_language_selected", true);
    AppPersist::clearRegistry();
    AppPersist::init();
  }
  void TearDown() override {
    DrawerFixture::TearDown();
    I18nManager::cachedi18n.clear();
  }

  void press(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent event(type, k, modifiers);
      QCoreApplication::sendEvent(window->windowHandle(), &event);
    }
    settle(2);
  }
  // Tabs until `target` has the focus, checking at every step that the focus stays in `scope`.
  // The target is looked up at every step: a refresh on the way (a late reply) builds the rows
  // again. A target that is not there, or not shown yet, is waited for rather than tabbed past, so
  // a slow machine gets as far as a fast one.
  bool tabTo(const std::function<QWidget*()>& target, QWidget* scope) {
    const auto ready = [&] {
      QWidget* w = target();
      return w && w->isVisible() && w->isEnabled();
    };
    QStringList visited;
    for (int i = 0; i < 60 && QApplication::focusWidget() != target(); ++i) {
      if (!waitUntil(ready, 5000)) break;
      press(Qt::Key_Tab);
      QWidget* focus = QApplication::focusWidget();
      if (!focus || !(focus == scope || scope->isAncestorOf(focus))) {
        ADD_FAILURE() << "Tab left the " << scope->metaObject()->className();
        return false;
      }
      visited << QString("%1#%2").arg(focus->metaObject()->className(), focus->objectName());
    }
    if (QApplication::focusWidget() == target()) return true;
    ADD_FAILURE() << "target " << (target() ? (ready() ? "shown" : "not shown") : "absent")
                  << ", the focus went " << visited.join(" ").toStdString();
    return false;
  }

  // Every text the window shows now.
  std::set<QString> visibleTexts() const {
    std::set<QString> out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
      if (!w->isVisible()) continue;
      if (auto* label = qobject_cast<QLabel*>(w)) out.insert(label->text());
      if (auto* text = qobject_cast<AutoSizeText*>(w)) out.insert(text->text());
      if (auto* tab = qobject_cast<TabButton*>(w)) out.insert(tab->label());
      if (auto* bar = qobject_cast<HomeTabBar*>(w)) {
        for (const QString& label : bar->labels()) out.insert(label);
      }
    }
    out.erase(QString());
    return out;
  }
  // The texts of `language`'s table among `texts`, and those of the others.
  static std::set<QString> of(const std::string& language) {
    std::set<QString> out;
    for (const auto& [key, text] : kTables.at(language)) out.insert(QString::fromStdString(text));
    return out;
  }
  static std::vector<QString> common(const std::set<QString>& a, const std::set<QString>& b) {
    std::vector<QString> out;
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    return out;
  }

  std::shared_ptr<TablesBackend> tables;
};

TEST_F(LanguageSwitch, EveryTextOfTheShellChangesAtOnce) {
  startDrawer(false);
  ASSERT_TRUE(waitUntil([&] { return root()->findChild<PageHomeRoot*>() != nullptr; }));
  settle();
  // The two languages share the names of the languages; the rest tells them apart.
  std::set<QString> japanese = of("jp");
  std::set<QString> english = of("en");
  for (const QString& both : common(japanese, english)) {
    japanese.erase(both);
    english.erase(both);
  }
  const std::vector<QString> home = {"ホーム", "ニュース情報", "ニュース", "イベントクエスト"};
  for (const QString& text : home) EXPECT_TRUE(visibleTexts().count(text)) << text.toStdString();

  // Settings › App language by the keyboard alone: Tab through the drawer to the row, Enter opens
  // the sheet, Tab (staying in the sheet) to English, Enter.
  go("app://drawer/settings");
  QWidget* drawer = root()->overlay()->keyboardEntry();
  ASSERT_NE(drawer, nullptr);
  ASSERT_EQ(drawer, scaffold()->drawer()) << drawer->metaObject()->className() << " has the keyboard";
  ASSERT_TRUE(tabTo([&] { return row("appLanguageRow"); }, drawer));
  press(Qt::Key_Return);
  ASSERT_TRUE(waitUntil([&] { return root()->overlay()->findChild<LanguageSheet*>() != nullptr; }));
  auto* sheet = root()->overlay()->findChild<LanguageSheet*>();
  ASSERT_TRUE(tabTo([&] { return sheet->actions().at(1); }, root()->overlay()->keyboardEntry()));
  AppRoot* before = root();
  press(Qt::Key_Return);

  // The new tree's first frame, still loading: its tab bar speaks English already.
  ASSERT_TRUE(waitUntil([&] { return root() && root() != before; }));
  auto* tabs = root()->findChild<ScriptRootWidget*>();
  ASSERT_NE(tabs, nullptr);
  ASSERT_TRUE(GlobalState::instance().loading.value);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(english.count(tabs->tabButton(i)->label())) << i;

  // Loaded: the home page, its title and inner tabs, in English too; no Japanese text anywhere.
  ASSERT_TRUE(waitUntil([&] {
    return !GlobalState::instance().loading.value && root()->findChild<PageHomeRoot*>() != nullptr;
  }));
  settle();
  const std::set<QString> shown = visibleTexts();
  for (const QString text : {"Home", "Builds", "Wiki", "Me", "News", "Latest", "Event quests"})
    EXPECT_TRUE(shown.count(text)) << text.toStdString();
  std::vector<std::string> left;
  for (const QString& text : common(shown, japanese)) left.push_back(text.toStdString());
  EXPECT_EQ(left, std::vector<std::string>{});
}

}  // namespace
