// The program's own start-up on the installed default set, offscreen, with the real "me" tab and
// starred page, against a stand-in service of the test's own; the debounced saves on a manual clock.
// Tests sign up and in at the stand-in, put collections into the user data (or save them at the
// stand-in and sync), work the pages and read what the stand-in received.
#pragma once

#include <QtWidgets/QLabel>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/program/program_services.h"
#include "base/sdk/core/manual_scheduler.h"
#include "base/sdk/formats/data_td.h"
#include "base/sdk/service/tav_requests.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/asset_image_ref.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/delay_requests/delay_requests.h"
#include "domain/gamedata/idle_saves.h"
#include "domain/gamedata/sample_builds.h"
#include "domain/gamedata/user_data.h"
#include "domain/gamedata/user_services.h"
#include "domain/gamedata/user_talisman.h"
#include "features/pages/me/page_me_builds.h"
#include "features/pages/me/page_me_decorations.h"
#include "features/pages/me/page_me_root.h"
#include "features/pages/me/page_me_talismans.h"
#include "features/pages/me/tab_me.h"
#include "features/pages/stars/page_sub_stars.h"
#include "support/standin_process.h"
#include "ui/dialogs/dialog_fixture.h"
#include "ui/dialogs/shared_dialog_confirmation.h"
#include "ui/kit/kit_account.h"
#include "ui/kit/kit_seams.h"
#include "ui/kit/reorderable_list.h"
#include "ui/shell/init.h"
#include "ui/shell/kit_shell_seams.h"
#include "ui/shell/nav.h"
#include "ui/shell/page_navigator.h"
#include "ui/shell/page_navigator_controller.h"
#include "ui/shell/page_storage.h"
#include "ui/shell/responsive_host.h"
#include "ui/shell/root_host.h"

// Sign-in prompts of the kit, counted instead of shown.
class CountingAccount : public KitAccount {
 public:
  int prompts = 0;
  void showLogin(QWidget*) override { ++prompts; }
};

class MeFixture : public DialogFixture {
 protected:
  using Json = nlohmann::ordered_json;

  void SetUp() override {
    DialogFixture::SetUp();
    standIn = std::make_unique<StandInProcess>();
    ASSERT_TRUE(standIn->running()) << standIn->error();
    // What the program's preparation installs: the kit's way back to the page stacks.
    installKitShellSeams();
    openPreferences(preferences);
    std::shared_ptr<ProgramStartupBackend> program = installProgramServices();
    ShellUi::install(ui);
    program->configFor = [account = standIn->accountHost(), app = standIn->appHost()](bool testHost) {
      DizezoConfig config = DizezoConfig::fromBuildSettings(testHost);
      config.loginHost = account;
      config.appHost = app;
      return config;
    };
    preferences->setBool("app_language_selected", true);
    // The settings registry keeps values between starts: each test starts from its own store.
    AppPersist::clearRegistry();
    registerMeViews();
    PageStorage::clear();
    account = std::make_shared<CountingAccount>();
    KitAccount::install(account);
    start();
    clock = std::make_shared<ManualScheduler>();
    UserServices::setScheduler(clock);
    idleAllSaves();
  }

  void TearDown() override {
    idleAllSaves();
    Dizezo::accessToken.clear();
    Dizezo::ptid = 0;
    KitAccount::install(nullptr);
    DialogFixture::TearDown();
    KitGameData::install(nullptr);
    KitLocal::install(nullptr);
    GameColorResolver::install(nullptr);
    UserServices::setScheduler(nullptr);
    AppPersist::clearRegistry();
    PageStorage::clear();
    standIn.reset();
  }

  // A fresh account at the stand-in, signed in through the program, its (empty) data synced.
  void signIn() {
    static int accounts = 0;
    email = "me" + std::to_string(++accounts) + "@example.com";
    auto signedUp = Dizezo::signUpAccountEmail(email, kPassword, "Me");
    ASSERT_TRUE(processEventsUntil([&] { return signedUp.isFinished(); }, 20000));
    ASSERT_TRUE(signedUp.result());
    signInAgain();
    ASSERT_TRUE(synced());
  }
  // Signs in to the account of the last signIn through the program; its sync is under way.
  void signInAgain() {
    auto login = Dizezo::loginAccountEmail(email, kPassword);
    ASSERT_TRUE(processEventsUntil([&] { return login.isFinished(); }, 20000));
    ASSERT_TRUE(Dizezo::isLogin());
  }
  // Waits until no sync is under way.
  bool synced() {
    return processEventsUntil([] { return !Init::globalWaiting().value; }, 20000);
  }

  UserData& ud() { return *UserData::current(); }
  static std::int64_t idOf(const DataTDRow& row) { return std::get<std::int64_t>(row.id()); }

  // Opens the "me" tab's page through its address.
  PageMeRoot* openMe() {
    Nav::navigate(std::string("app://me/"));
    PageMeRoot* page = nullptr;
    processEventsUntil([&] {
      PageNavigator* stack = root()->registry()->getNavigator("me");
      if (!stack || !stack->currentPage() || stack->currentPage()->url != "app://me/") return false;
      auto* host = qobject_cast<ResponsiveHost*>(stack->viewOf(*stack->currentPage()));
      page = host ? qobject_cast<PageMeRoot*>(host->page()) : nullptr;
      return page != nullptr;
    });
    settle();
    return page;
  }
  template <class Page>
  Page* openTab(int tab) {
    PageMeRoot* root = openMe();
    if (!root) return nullptr;
    root->setCurrentTab(tab);
    settle();
    auto* page = qobject_cast<Page*>(root->page(tab));
    if (page) page->list()->buildVisibleRows();
    return page;
  }

  // Lets queued notifier events and page rebuilds run, and builds the list's visible rows.
  void refreshed(CollectionPage* page) {
    settle();
    page->list()->buildVisibleRows();
  }

  // Builds with these ids and sort ids, named "B<id>", from the named sample builds.
  void putBuilds(const std::vector<std::pair<std::int64_t, std::int64_t>>& idsAndSortIds) {
    ud().builds.clear();
    for (const auto& [id, sortId] : idsAndSortIds) {
      auto build = SampleBuilds::all()[static_cast<std::size_t>(id) % 4].second->copy();
      build->id = id;
      build->sortID = sortId;
      build->name = QStringLiteral("B%1").arg(id).toStdString();
      ud().builds.push_back(build);
    }
    std::sort(ud().builds.begin(), ud().builds.end(), [](auto& a, auto& b) { return a->sortID < b->sortID; });
    ud().buildsChanged.rebuild();
  }
  std::shared_ptr<UserTalisman> talisman(std::int64_t id, std::int64_t sortId,
                                         std::vector<std::int64_t> slots = {0, 0, 0}, int skillCount = 1) {
    auto t = std::make_shared<UserTalisman>();
    t->id = id;
    t->sortID = sortId;
    t->rarity = 6;
    t->slots = std::move(slots);
    const TableRows& skills = Cache::getTableRows("skillcommondata");
    for (int i = 0; i < skillCount && i < 3; ++i) t->skills[i] = {idOf(*skills.at(i)), 1};
    return t;
  }
  void putTalismans(std::vector<std::shared_ptr<UserTalisman>> list) {
    ud().talismans = std::move(list);
    ud().talismansChanged.rebuild();
  }
  // The first decoration ids of the loaded set.
  std::vector<std::int64_t> decorationIds(std::size_t n) {
    std::vector<std::int64_t> ids;
    for (const DataTDRow* row : Cache::getTableRows("accessorydata")) {
      if (ids.size() == n) break;
      ids.push_back(idOf(*row));
    }
    return ids;
  }

  // The bodies the stand-in received on `path`, in order.
  std::vector<Json> sent(const std::string& path) {
    std::vector<Json> out;
    for (const auto& r : standIn->requests()) {
      if (r["path"] == path) out.push_back(Json::parse(r["body"].get<std::string>()));
    }
    return out;
  }
  // Waits until the stand-in received `count` requests on `path`.
  bool received(const std::string& path, std::size_t count) {
    return processEventsUntil([&] { return sent(path).size() >= count; }, 20000);
  }
  void advance(int ms) { clock->advance(std::chrono::milliseconds(ms)); }

  // The confirmation on top, or null.
  SharedDialogConfirmation* confirmation() const {
    DialogRoute* route = topDialog();
    return route ? qobject_cast<SharedDialogConfirmation*>(route->view()) : nullptr;
  }
  QString confirmationText() const {
    SharedDialogConfirmation* dialog = confirmation();
    auto* label = dialog ? dialog->findChild<QLabel*>("messageText") : nullptr;
    return label ? label->text() : QString();
  }
  void confirm() {
    ASSERT_NE(confirmation(), nullptr);
    tap(confirmation()->okButton());
    settle();
  }

  // The row widgets' objects of a kind, shown now.
  template <class T>
  static std::vector<T*> inRows(CollectionPage* page, const char* name) {
    std::vector<T*> out;
    for (int row = 0; row < page->list()->rowCount(); ++row) {
      if (QWidget* w = page->list()->rowWidget(row)) {
        for (T* t : w->findChildren<T*>(QString::fromLatin1(name))) out.push_back(t);
      }
    }
    return out;
  }

  static constexpr const char* kPassword = "Secret2024";
  // The account of the last signIn.
  std::string email;
  std::unique_ptr<StandInProcess> standIn;
  std::shared_ptr<ManualScheduler> clock;
  std::shared_ptr<CountingAccount> account;
};
