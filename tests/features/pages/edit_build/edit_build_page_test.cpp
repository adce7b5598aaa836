// The build editor in the running program (offscreen, the installed default data set, the stand-in
// service), reached through its app:// address: each way in, back and its question, saves with
// their sort ids and debounced sort request, every way a save fails, the gear list's taps and its
// names whole, the layouts by width, the summary tables' names whole, and a save that comes back
// through the sync.
#include <QtCore/QRegularExpression>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTabBar>

#include <algorithm>
#include <set>

#include "app/program/program_services.h"
#include "base/sdk/core/manual_scheduler.h"
#include "base/sdk/service/dizezo.h"
#include "base/sdk/service/tav_requests.h"
#include "domain/gamedata/asset_image_ref.h"
#include "domain/gamedata/delay_requests/delay_requests.h"
#include "domain/gamedata/delay_requests/sort_delay_request.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/reorder.h"
#include "domain/gamedata/sample_builds.h"
#include "domain/gamedata/user_build.h"
#include "domain/gamedata/user_data.h"
#include "domain/gamedata/user_services.h"
#include "domain/gamedata/weapon_type.h"
#include "domain/pages/edit_build/gear_rows.h"
#include "features/pages/build/game_rows.h"
#include "features/pages/edit_build/edit_build_registration.h"
#include "features/pages/edit_build/page_sub_edit_build.h"
#include "features/pages/edit_build/summary_table_view.h"
#include "features/pages/editor_fixture.h"
#include "support/fixture_builds.h"
#include "support/pointer_input.h"
#include "support/whole_names.h"
#include "ui/dialogs/shared_dialog_confirmation.h"
#include "ui/game/widgets/gear/build_name_bar.h"
#include "ui/kit/controls_radio_group.h"
#include "ui/kit/kit_account.h"
#include "ui/kit/kit_seams.h"
#include "ui/kit/masonry_layout.h"
#include "ui/kit/outlined_text.h"
#include "ui/kit/theme.h"
#include "ui/shell/init.h"
#include "ui/shell/kit_shell_seams.h"
#include "ui/shell/nav.h"
#include "ui/shell/notify.h"
#include "ui/shell/page_navigator.h"
#include "ui/shell/page_navigator_controller.h"
#include "ui/shell/toast_layer.h"
#include "ui/stubs/stub_sub_pages.h"

namespace {

using Json = nlohmann::ordered_json;

class EditorPage : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    registerEditBuildViews();
    PageSubEditBuild::resetStoredTab();
    SortDelayRequest& sort = userdata::buildSortDelayRequest();
    sort.timer.reset();
    sort.state = 0;
    sort.pendingSortIDs.clear();
  }

  void startEditor(QSize size = {1280, 800}) { startProgram(size); }

  PageSubEditBuild* shownEditor() const { return shownPage<PageSubEditBuild>(); }
  // Opens the address and waits for its editor.
  PageSubEditBuild* open(const std::string& url) { return openPage<PageSubEditBuild>(url); }
  bool editorClosed() {
    return QTest::qWaitFor([&] { return shownEditor() == nullptr && !subStack()->animating(); });
  }
  template <class T>
  T* in(QWidget* page, const char* name) {
    return EditorFixture::in<T>(page, QString::fromLatin1(name));
  }
  QWidget* gearRow(PageSubEditBuild* page, int slot) {
    return in<QWidget>(page, ("gearRow_" + std::to_string(slot)).c_str());
  }
  static std::string codeOf(const std::shared_ptr<UserBuild>& build) {
    return build->encode(build->authorId);
  }
  // Removes the first decoration of the build shown in the page.
  void removeADecoration(PageSubEditBuild* page) {
    for (QWidget* slot : page->findChildren<QWidget*>("decorationSlot")) {
      if (slot->isVisible()) {
        tap(slot);
        settle();
        return;
      }
    }
    ADD_FAILURE() << "no decoration slot shown";
  }
};

using BuildEditor = EditorPage;

TEST_F(BuildEditor, EachWayInGivesItsWorkingCopy) {
  startEditor();
  auto saved = SampleBuilds::secondWeapon();
  saved->id = 77;
  saved->name = "Saved";
  userData()->builds = {saved};

  PageSubEditBuild* page = open("app://sub/edit/build");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->curBuild()->id, 0);
  EXPECT_TRUE(page->curBuild()->gears[5]->isEmpty());
  EXPECT_FALSE(page->curBuild()->modified);
  EXPECT_EQ(userData()->editingBuild, page->curBuild());

  page = open("app://sub/edit/build?id=77");
  ASSERT_NE(page, nullptr);
  EXPECT_NE(page->curBuild(), saved);
  EXPECT_EQ(page->curBuild()->id, 77);
  EXPECT_EQ(page->curBuild()->name, "Saved");
  EXPECT_EQ(userData()->editingBuild, page->curBuild());

  page = open("app://sub/edit/build?id=77&saveas");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->curBuild()->id, 0);
  EXPECT_EQ(saved->id, 77);

  // The custom armour ids a result sends along are read and only logged.
  page = open("app://sub/edit/build?id=0&code=" + codeOf(SampleBuilds::full()) + "&tid=9&aid=5,x,7");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->curBuild()->talisman().gearId, 9);
  EXPECT_EQ(fixture_builds::slotDifferences(*SampleBuilds::full(), *page->curBuild(), false, false),
            std::vector<std::string>{});
}

TEST_F(BuildEditor, ACodeOrIdThatCannotOpenSaysSoAndCloses) {
  startEditor();
  for (const std::string url : {"app://sub/edit/build?id=0&code=not-a-code", "app://sub/edit/build?id=404"}) {
    SCOPED_TRACE(url);
    const auto before = userData()->editingBuild;
    Nav::navigate(url);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topDialog() != nullptr; }));
    auto* notice = qobject_cast<SharedDialogConfirmation*>(topDialog()->view());
    ASSERT_NE(notice, nullptr);
    auto* message = notice->findChild<QLabel*>("messageText");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), QString::fromStdString(Local::tr("loc_qyrn_dialog_import_build_error_content",
                                                                {.def = "配装数据错误，无法读取！"})));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !subStack()->currentPage(); }));
    EXPECT_EQ(userData()->editingBuild, before);
    escape();
    settle();
  }
}

TEST_F(BuildEditor, BackClosesAtOnceOrAsksOnce) {
  startEditor();
  auto saved = SampleBuilds::full();
  saved->id = 5;
  userData()->builds = {saved};
  ASSERT_NE(open("app://sub/edit/build?id=5"), nullptr);
  escape();
  ASSERT_TRUE(editorClosed());
  EXPECT_EQ(topDialog(), nullptr);

  PageSubEditBuild* page = open("app://sub/edit/build?id=5");
  ASSERT_NE(page, nullptr);
  removeADecoration(page);
  ASSERT_TRUE(page->curBuild()->modified);
  press(page->backButton());
  ASSERT_NE(topDialog(), nullptr);
  EXPECT_TRUE(page->confirmShowing());
  const std::size_t layers = entries().size();
  // A second back while the question is open does nothing.
  press(page->backButton());
  EXPECT_EQ(entries().size(), layers);
  EXPECT_EQ(shownEditor(), page);
  // Cancel keeps the page; OK discards the copy (the saved build was never touched).
  escape();
  settle();
  EXPECT_FALSE(page->confirmShowing());
  EXPECT_EQ(shownEditor(), page);
  // Escape asks too; the question opens on cancel, so the Enter that follows keeps the work.
  escape();
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->confirmShowing(); }, 2000));
  auto* asked = qobject_cast<SharedDialogConfirmation*>(topDialog()->view());
  ASSERT_NE(asked, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == asked->cancelButton(); }, 2000));
  pressKey(Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !page->confirmShowing(); }, 2000));
  settle();
  EXPECT_EQ(shownEditor(), page);
  EXPECT_TRUE(page->curBuild()->modified);
  press(page->backButton());
  auto* question = qobject_cast<SharedDialogConfirmation*>(topDialog()->view());
  ASSERT_NE(question, nullptr);
  question->okButton()->click();
  ASSERT_TRUE(editorClosed());
  EXPECT_EQ(fixture_builds::slotDifferences(*SampleBuilds::full(), *saved, false, false),
            std::vector<std::string>{});
}

TEST_F(BuildEditor, ANewBuildJoinsTheSavedBuildsOnlyAfterTheReply) {
  startEditor();
  signIn();
  // An id the service will not give (it counts from 1).
  auto first = SampleBuilds::empty();
  first->id = 999999;
  first->sortID = 1000;
  userData()->builds = {first};
  PageSubEditBuild* page = open("app://sub/edit/build?id=0&code=" + codeOf(SampleBuilds::secondWeapon()));
  ASSERT_NE(page, nullptr);
  const std::shared_ptr<UserBuild> build = page->curBuild();
  removeADecoration(page);
  tap(page->saveButton());  // no turn of the event loop: the reply cannot be in yet
  // On its way: nothing local has changed yet.
  EXPECT_TRUE(page->saving());
  EXPECT_TRUE(Init::globalWaiting().value);
  EXPECT_EQ(userData()->builds.size(), 1u);
  EXPECT_TRUE(build->modified);
  ASSERT_TRUE(editorClosed());
  EXPECT_FALSE(Init::globalWaiting().value);
  ASSERT_EQ(userData()->builds.size(), 2u);
  EXPECT_EQ(userData()->builds[1], build);
  EXPECT_GT(build->id, 0);
  EXPECT_FALSE(build->createTime.is_null());
  EXPECT_FALSE(build->modified);
  EXPECT_EQ(build->sortID, (1000 + Reorder::maxint + 1) / 2);
  EXPECT_EQ(userData()->editingBuild, nullptr);
  const std::vector<Json> saves = sent("/user/builds/save");
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0]["authorId"], build->authorId);

  // The new sort id goes out once the 5-second wait is over.
  EXPECT_TRUE(sent("/user/builds/updateSort").empty());
  scheduler->advance(std::chrono::milliseconds(4999));
  settle();
  EXPECT_TRUE(sent("/user/builds/updateSort").empty());
  scheduler->advance(std::chrono::milliseconds(1));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !sent("/user/builds/updateSort").empty(); }, 20000));
  EXPECT_EQ(sent("/user/builds/updateSort")[0]["changes"],
            Json::parse("[{\"id\":" + std::to_string(build->id) +
                        ",\"sortId\":" + std::to_string(build->sortID) + "}]"));
}

TEST_F(BuildEditor, WithoutAGapEveryBuildIsRespacedAndASavedBuildKeepsItsPlace) {
  startEditor();
  signIn();
  auto last = SampleBuilds::empty();
  last->id = 999999;
  last->sortID = Reorder::maxint - 1;
  userData()->builds = {last};
  PageSubEditBuild* page = open("app://sub/edit/build?id=0&code=" + codeOf(SampleBuilds::full()));
  ASSERT_NE(page, nullptr);
  const std::shared_ptr<UserBuild> build = page->curBuild();
  press(page->saveButton());
  ASSERT_TRUE(editorClosed());
  const std::int64_t step = Reorder::maxint / 3;
  EXPECT_EQ(last->sortID, step);
  EXPECT_EQ(build->sortID, 2 * step);
  scheduler->advance(std::chrono::milliseconds(5000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !sent("/user/builds/updateSort").empty(); }, 20000));
  EXPECT_EQ(sent("/user/builds/updateSort")[0]["changes"].size(), 2u);

  // The saved build, edited and saved again: same place, same sort id, a new last change.
  const Json firstChange = build->lastModifiedTime;
  page = open("app://sub/edit/build?id=" + std::to_string(build->id));
  ASSERT_NE(page, nullptr);
  removeADecoration(page);
  press(page->saveButton());
  ASSERT_TRUE(editorClosed());
  ASSERT_EQ(userData()->builds.size(), 2u);
  EXPECT_EQ(userData()->builds[1]->id, build->id);
  EXPECT_EQ(userData()->builds[1]->sortID, 2 * step);
  EXPECT_NE(userData()->builds[1], build);  // the saved copy replaced it in place
  EXPECT_EQ(sent("/user/builds/save").size(), 2u);
}

// The service stored a new build but its answer was lost (the connection closed; the network layer
// sends the request once more by itself, and that answer is lost too): saving again stored further
// copies. A new build's saves carry one key made for it, so every retry is the same build, and the
// last one carries what the user changed since.
TEST_F(BuildEditor, ANewBuildWhoseAnswersWereLostIsStoredOnce) {
  startEditor();
  signIn();
  PageSubEditBuild* page = open("app://sub/edit/build?id=0&code=" + codeOf(SampleBuilds::full()));
  ASSERT_NE(page, nullptr);
  const std::shared_ptr<UserBuild> build = page->curBuild();
  standIn->script({{"path", "/user/builds/save"}, {"lostReply", true}});
  press(page->saveButton());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !page->saving(); }, 20000));
  settle();
  standIn->script({{"path", "/user/builds/save"}});  // answers again
  EXPECT_EQ(shownEditor(), page);
  EXPECT_EQ(build->id, 0);
  EXPECT_TRUE(Dizezo::isLogin());

  removeADecoration(page);
  press(page->saveButton());
  ASSERT_TRUE(editorClosed());
  EXPECT_GT(build->id, 0);
  auto synced = tav_requests::appRequest("/user/sync", Json::object());
  ASSERT_TRUE(QTest::qWaitFor([&] { return synced.isFinished(); }, 20000));
  const Json stored = synced.result().data["userData"]["userBuilds"]["builds"];
  ASSERT_EQ(stored.size(), 1u) << stored.dump();
  EXPECT_EQ(stored[0]["id"], build->id);
  const std::vector<Json> saves = sent("/user/builds/save");
  ASSERT_GE(saves.size(), 2u);
  EXPECT_EQ(stored[0]["code"], saves.back()["build"]["code"]);
  EXPECT_NE(stored[0]["code"], saves[0]["build"]["code"]);
  ASSERT_TRUE(saves[0].contains("clientKey"));
  for (const Json& save : saves) EXPECT_EQ(save["clientKey"], saves[0]["clientKey"]);
  ASSERT_EQ(userData()->builds.size(), 1u);
  EXPECT_EQ(userData()->builds[0], build);

  // Another new build is another item, with a key of its own.
  page = open("app://sub/edit/build?id=0&code=" + codeOf(SampleBuilds::full()));
  ASSERT_NE(page, nullptr);
  press(page->saveButton());
  ASSERT_TRUE(editorClosed());
  EXPECT_EQ(userData()->builds.size(), 2u);
  EXPECT_NE(sent("/user/builds/save").back()["clientKey"], saves[0]["clientKey"]);
}

// A new build whose answer was lost, deleted on another device before the user saved again: the
// retry with the build's key brought it back. The service now finds it gone, and the editor says so
// and keeps the work, storing nothing until the user saves again.
TEST_F(BuildEditor, ANewBuildDeletedElsewhereAfterItsLostAnswerIsNotBroughtBack) {
  startEditor();
  signIn();
  PageSubEditBuild* page = open("app://sub/edit/build?id=0&code=" + codeOf(SampleBuilds::full()));
  ASSERT_NE(page, nullptr);
  const std::shared_ptr<UserBuild> build = page->curBuild();
  removeADecoration(page);
  standIn->script({{"path", "/user/builds/save"}, {"lostReply", true}});
  press(page->saveButton());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !page->saving(); }, 20000));
  settle();
  standIn->script({{"path", "/user/builds/save"}});  // answers again
  ASSERT_EQ(build->id, 0);

  // The other device sees the stored build and deletes the version it saw.
  const Json stored = otherDevice("/user/sync", Json::object()).data["userData"]["userBuilds"]["builds"];
  ASSERT_EQ(stored.size(), 1u);
  ASSERT_TRUE(otherDevice("/user/builds/remove", {{"deletedIDs", {stored[0]["id"]}},
                                                  {"lastModifiedTimes", {stored[0]["lastModifiedTime"]}}})
                  .ok());

  ui->notices.clear();
  press(page->saveButton());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !page->saving() && !Init::globalWaiting().value; }, 20000));
  settle();
  const std::vector<Json> saves = sent("/user/builds/save");
  ASSERT_GE(saves.size(), 2u);
  EXPECT_EQ(saves.back()["clientKey"], saves[0]["clientKey"]);
  EXPECT_TRUE(otherDevice("/user/sync", Json::object()).data["userData"]["userBuilds"]["builds"].empty());
  EXPECT_TRUE(userData()->builds.empty());
  EXPECT_TRUE(Dizezo::isLogin());
  EXPECT_EQ(shownEditor(), page);
  EXPECT_TRUE(build->modified);
  EXPECT_EQ(build->id, 0);
  ASSERT_EQ(ui->notices.size(), 1u);
  EXPECT_EQ(ui->notices[0].title, QString::fromStdString(Local::tr("loc_qyrn_save_deleted_elsewhere_title",
                                                                   {.def = "已在其他设备上删除"})));
}

TEST_F(BuildEditor, SignedOutTheSaveButtonAsksToSignIn) {
  startEditor();
  PageSubEditBuild* page = open("app://sub/edit/build?id=0&code=" + codeOf(SampleBuilds::full()));
  ASSERT_NE(page, nullptr);
  removeADecoration(page);
  press(page->saveButton());
  EXPECT_EQ(account->shown, 1);
  EXPECT_FALSE(page->saving());
  EXPECT_TRUE(page->curBuild()->modified);
  EXPECT_TRUE(userData()->builds.empty());
  EXPECT_TRUE(sent("/user/builds/save").empty());
  EXPECT_EQ(shownEditor(), page);
}

// A server error or a full account on a save signed the user out, and with every save failing a
// star made just before was lost at quitting. Only a refused sign-in (401) signs out now; every
// other failure keeps the sign-in and the work, says what happened, and saving again goes through.
TEST_F(BuildEditor, AFailedSaveKeepsTheWorkAndSaysWhyOnce) {
  startEditor();
  for (const SaveFailure& c : saveFailures("/user/builds/save")) {
    SCOPED_TRACE(c.what);
    if (!Dizezo::isLogin()) signIn();
    PageSubEditBuild* page = open("app://sub/edit/build?id=0&code=" + codeOf(SampleBuilds::full()));
    ASSERT_NE(page, nullptr);
    const std::shared_ptr<UserBuild> build = page->curBuild();
    const std::size_t saved = userData()->builds.size();
    removeADecoration(page);
    standIn->script(c.rule);
    ui->notices.clear();
    press(page->saveButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->saving(); }, 20000));
    settle();
    standIn->reset();
    EXPECT_FALSE(Init::globalWaiting().value);
    EXPECT_EQ(shownEditor(), page);
    EXPECT_TRUE(build->modified);
    EXPECT_EQ(build->id, 0);
    EXPECT_EQ(userData()->editingBuild, build);
    EXPECT_EQ(Dizezo::isLogin(), c.signedIn);
    EXPECT_EQ(userData()->builds.size(), c.signedIn ? saved : 0u);
    expectSaidOnce(c, QString::fromStdString(Local::tr(
                          "loc_qyrn_save_build_failed", {.args = FormatArgs{std::string()}, .def = "配装保存失败：%s"})));
    if (c.signedIn) {
      // Saved again, once the service takes it.
      press(page->saveButton());
      ASSERT_TRUE(editorClosed());
      EXPECT_GT(build->id, 0);
      EXPECT_EQ(userData()->builds.size(), saved + 1);
      continue;
    }
    escape();  // the question about the unsaved copy
    settle();
    auto* question = topDialog() ? qobject_cast<SharedDialogConfirmation*>(topDialog()->view()) : nullptr;
    ASSERT_NE(question, nullptr);
    question->okButton()->click();
    ASSERT_TRUE(editorClosed());
  }
}

using BuildEditorGearList = EditorPage;

TEST_F(BuildEditorGearList, TapsRemoveSwitchAndOpen) {
  startEditor();
  PageSubEditBuild* page = open("app://sub/edit/build?id=0&code=" + codeOf(SampleBuilds::full()));
  ASSERT_NE(page, nullptr);
  // The main weapon first; the switch shows the second weapon first instead.
  QWidget* gears = page->gearSection();
  ASSERT_NE(gears, nullptr);
  auto rowsInOrder = [&] {
    std::vector<QString> names;
    for (QWidget* w : page->gearSection()->findChildren<QWidget*>(QRegularExpression("^gearRow_\\d$")))
      names.push_back(w->objectName());
    return names;
  };
  EXPECT_EQ(rowsInOrder().front(), "gearRow_5");
  auto* weaponSwitch = in<SharedRadioGroup>(page, "weaponSwitch");
  ASSERT_NE(weaponSwitch, nullptr);
  weaponSwitch->tap(1);
  settle();
  EXPECT_FALSE(page->useMainWeapon());
  EXPECT_EQ(rowsInOrder().front(), "gearRow_6");
  EXPECT_EQ(gearRow(page, 5), nullptr);
  EXPECT_FALSE(page->curBuild()->modified);  // showing is no edit

  // The artian bar opens the artian editor on that slot.
  tap(in<QWidget>(gearRow(page, 6), "artianBar"));
  ASSERT_TRUE(QTest::qWaitFor([] { return StubSubPageRecord::artianWeapon.has_value(); }));
  EXPECT_TRUE(StubSubPageRecord::artianWeapon->editBuild);
  EXPECT_TRUE(StubSubPageRecord::artianWeapon->secondWeapon);
  EXPECT_TRUE(StubSubPageRecord::artianWeapon->weaponFixed);
  subStack()->pop();
  settle();
  page = shownEditor();
  ASSERT_NE(page, nullptr);

  // The unowned custom talisman: the warning, then OK opens a copy in the talisman editor.
  QWidget* warning = in<QWidget>(gearRow(page, 7), "talismanWarning");
  ASSERT_NE(warning, nullptr);
  EXPECT_EQ(in<QWidget>(gearRow(page, 7), "gearBook"), nullptr);
  tap(warning);
  settle();
  auto* question = qobject_cast<SharedDialogConfirmation*>(topDialog()->view());
  ASSERT_NE(question, nullptr);
  question->okButton()->click();
  ASSERT_TRUE(QTest::qWaitFor([] { return StubSubPageRecord::editTalisman.has_value(); }));
  EXPECT_EQ(StubSubPageRecord::editTalisman->id, 0);
  ASSERT_TRUE(StubSubPageRecord::editTalisman->talisman);
  EXPECT_EQ(StubSubPageRecord::editTalisman->talisman->skills[0].skillId,
            page->curBuild()->talisman().skills[0].first);
  subStack()->pop();
  settle();
  page = shownEditor();
  ASSERT_NE(page, nullptr);

  // Removing the gear of an empty slot changes nothing in it but still counts as an edit.
  tap(in<QWidget>(gearRow(page, 5 + 1), "gearIcon"));  // a filled weapon: emptied
  settle();
  EXPECT_TRUE(page->curBuild()->gears[6]->isEmpty());
  page->curBuild()->modified = false;
  tap(in<QWidget>(gearRow(page, 6), "gearIcon"));
  settle();
  EXPECT_TRUE(page->curBuild()->gears[6]->isEmpty());
  EXPECT_TRUE(page->curBuild()->modified);
}

TEST_F(BuildEditor, TheNarrowWindowShowsTabsAndRemembersTheTab) {
  startEditor({500, 800});
  PageSubEditBuild* page = open("app://sub/edit/build");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->columns(), 1);
  ASSERT_NE(page->tabBar(), nullptr);
  EXPECT_EQ(page->tabBar()->currentIndex(), PageSubEditBuild::kDetailsTab);
  page->tabBar()->setCurrentIndex(2);
  escape();
  ASSERT_TRUE(editorClosed());
  page = open("app://sub/edit/build");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->tabBar()->currentIndex(), 2);
  // Wider: the masonry grid, with the tab bar gone.
  window->resize(1280, 800);
  settle();
  EXPECT_EQ(page->columns(), 3);
  EXPECT_EQ(page->tabBar(), nullptr);
  EXPECT_NE(page->summarySection(), nullptr);
}

// The tiles take the whole width of every window with room for columns, a maximised full-HD one
// too, whose six columns once held the three tiles in their left half; and the build's name bar
// shows the name whole at every width, a long one on more lines, the bar growing to hold them. A
// new build (its default name) and a saved one with a long name, in English.
TEST_F(BuildEditor, TheTilesFillTheWindowAndTheNameShowsWhole) {
  preferences->setValues({{"il", std::string("en")}, {"dl", std::string("en")}});
  startEditor();
  auto named = SampleBuilds::full();
  named->id = 90;
  named->name = "Wildland Chronicle build card, second set for the tempered hunts";
  userData()->builds = {named};
  struct Size {
    QSize window;
    int tiles;  // side by side
  };
  const Size sizes[] = {{{1920, 1080}, 3}, {{1440, 900}, 3}, {{1366, 768}, 3}, {{1280, 800}, 3},
                        {{1024, 768}, 3},  {{700, 800}, 2},  {{500, 800}, 0}};
  for (const char* url : {"app://sub/edit/build", "app://sub/edit/build?id=90"}) {
    SCOPED_TRACE(url);
    PageSubEditBuild* page = open(url);
    ASSERT_NE(page, nullptr);
    for (const Size& size : sizes) {
      SCOPED_TRACE(size.window.width());
      window->resize(size.window);
      settle();
      if (size.tiles > 0) {
        auto* grid = in<QScrollArea>(page, "editBuildGrid");
        ASSERT_NE(grid, nullptr);
        // The tiles: the views of the grid's masonry.
        QWidget* masonry = nullptr;
        for (QWidget* view : grid->widget()->findChildren<QWidget*>()) {
          if (qobject_cast<MasonryLayout*>(view->layout())) masonry = view;
        }
        ASSERT_NE(masonry, nullptr);
        QWidget* viewport = grid->viewport();
        std::vector<QRect> tiles;
        for (QWidget* tile : masonry->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
          if (tile->isVisible()) tiles.emplace_back(tile->mapTo(viewport, QPoint(0, 0)), tile->size());
        }
        ASSERT_EQ(static_cast<int>(tiles.size()), size.tiles);
        std::sort(tiles.begin(), tiles.end(), [](const QRect& a, const QRect& b) { return a.x() < b.x(); });
        // Side by side from the left edge to the right one (the gaps between them and a pixel of
        // each column's rounding aside), equally wide.
        EXPECT_LE(tiles.front().left(), 0);
        EXPECT_GE(tiles.back().right() + 1, viewport->width() - size.tiles);
        for (const QRect& tile : tiles) EXPECT_NEAR(tile.width(), tiles.front().width(), 1);
      } else {
        // The tabs: the name is on the card's.
        ASSERT_NE(page->tabBar(), nullptr);
        page->tabBar()->setCurrentIndex(0);
        settle();
      }
      auto* bar = in<QWidget>(page, "buildNameBar");
      auto* name = in<OutlinedText>(page, "buildName");
      ASSERT_NE(bar, nullptr);
      ASSERT_NE(name, nullptr);
      EXPECT_TRUE(whole_names::viewShowsWhole(name, bar));
      EXPECT_GE(bar->height(), BuildNameBar::kHeight);
    }
    escape();
    ASSERT_TRUE(editorClosed());
  }
}

// A drag of `dx` × `dy` pixels with the left button on the view under the centre of `view`, from
// that view's own centre.
void dragFromCentre(QWidget* view, int dx, int dy) {
  QWidget* target = viewUnder(view, view->rect().center());
  const QPointF start(target->rect().center());
  sendDrag(target, start, start + QPointF(dx, dy), 4);
}

// A touch-pad stroke of `dx` pixels sideways, in three wheel events with their phases.
void stroke(QWidget* view, int dx) {
  QWidget* target = viewUnder(view, view->rect().center());
  const Qt::ScrollPhase phases[] = {Qt::ScrollBegin, Qt::ScrollUpdate, Qt::ScrollEnd};
  for (const Qt::ScrollPhase phase : phases) {
    const QPoint pixels(phase == Qt::ScrollEnd ? 0 : dx / 2, 0);
    sendWheel(target, target->rect().center(), pixels * 2, pixels, phase);
  }
}

TEST_F(BuildEditor, TheTabsFollowADragOrATouchPadStroke) {
  startEditor({500, 800});
  PageSubEditBuild* page = open("app://sub/edit/build?code=" + codeOf(SampleBuilds::full()));
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->tabBar(), nullptr);
  QTabBar* tabs = page->tabBar();
  ASSERT_EQ(tabs->currentIndex(), PageSubEditBuild::kDetailsTab);
  const auto shownList = [&] { return page->tabList(tabs->currentIndex())->viewport(); };
  // Taps, short or mostly vertical drags stay with the page; a long drag to the left shows the
  // next tab, to the right the previous one, and past either end nothing moves.
  struct Case {
    int dx, dy, tab;
  };
  for (const Case c : {Case{-30, 0, 1}, Case{-80, -120, 1}, Case{-120, 10, 2}, Case{-120, 0, 2},
                       Case{150, 0, 1}, Case{150, 0, 0}, Case{150, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    dragFromCentre(shownList(), c.dx, c.dy);
    settle();
    EXPECT_EQ(tabs->currentIndex(), c.tab);
  }
  EXPECT_EQ(PageSubEditBuild::storedTab(), 0);
  // A swipe that starts on a gear row moves the tab and opens no picker.
  tabs->setCurrentIndex(PageSubEditBuild::kDetailsTab);
  settle();
  QWidget* row = gearRow(page, 0);
  ASSERT_NE(row, nullptr);
  dragFromCentre(row, -120, 0);
  settle();
  EXPECT_EQ(tabs->currentIndex(), 2);
  EXPECT_EQ(shownEditor(), page);
  // Two fingers on a touch pad: one stroke turns one page, however long.
  stroke(shownList(), 200);
  settle();
  EXPECT_EQ(tabs->currentIndex(), 1);
  stroke(shownList(), -40);
  settle();
  EXPECT_EQ(tabs->currentIndex(), 1);
  stroke(shownList(), -200);
  settle();
  EXPECT_EQ(tabs->currentIndex(), 2);
}

// The page's bucket keeps each tab list's scroll offset under "EditBuildPage_Detail": an edit, a
// spell in the wide layout and the way back keep it; the next editor page starts at the top.
TEST_F(BuildEditor, TheTabListsKeepTheirScrollOffsetsInThePageBucket) {
  startEditor({500, 400});
  PageSubEditBuild* page = open("app://sub/edit/build?code=" + codeOf(SampleBuilds::full()));
  ASSERT_NE(page, nullptr);
  QScrollBar* details = page->tabList(PageSubEditBuild::kDetailsTab)->verticalScrollBar();
  ASSERT_GT(details->maximum(), 40) << "the gear list must be taller than the window";
  const int offset = details->maximum() / 2;
  details->setValue(offset);
  EXPECT_EQ(page->scrollOffset(PageSubEditBuild::kDetailsTab), offset);
  EXPECT_EQ(page->scrollOffset(0), 0);
  // The details list is shown again (rebuilt or not) scrolled to `value`; a rebuild puts the
  // offset back once the new content is laid out, a turn later.
  const auto detailsShowAt = [&](int value) {
    return QTest::qWaitFor([&] {
      QScrollArea* list = page->tabList(PageSubEditBuild::kDetailsTab);
      return list && list->verticalScrollBar()->value() == value;
    });
  };

  const int rebuilds = page->rebuildCount();
  removeADecoration(page);
  ASSERT_TRUE(page->curBuild()->modified);
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->rebuildCount() > rebuilds; }));
  EXPECT_TRUE(detailsShowAt(offset));

  window->resize(1280, 800);
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->tabList(PageSubEditBuild::kDetailsTab) == nullptr; }));
  window->resize(500, 400);
  EXPECT_TRUE(detailsShowAt(offset));
  EXPECT_EQ(page->scrollOffset(PageSubEditBuild::kDetailsTab), offset);

  page->close();
  ASSERT_TRUE(editorClosed());
  page = open("app://sub/edit/build");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->scrollOffset(PageSubEditBuild::kDetailsTab), 0);
  EXPECT_TRUE(detailsShowAt(0));
}

TEST_F(BuildEditor, ScrolledToTheEndNoSectionEndsUnderTheFloatingButtons) {
  // The round buttons float over the content: each list keeps room below its last row, so that
  // row scrolls clear of them, in the tabs, two columns and the wider grid alike, and with the
  // gear's attributes shown (taller gear rows).
  startEditor({500, 600});
  PageSubEditBuild* page = open("app://sub/edit/build?code=" + codeOf(SampleBuilds::full()));
  ASSERT_NE(page, nullptr);
  for (int attributes = 0; attributes < 2; ++attributes) {
    if (attributes) page->toggleAttributes();
    for (const QSize size : {QSize(500, 600), QSize(700, 600), QSize(700, 400), QSize(1280, 600)}) {
      SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << " attributes " << attributes);
      window->resize(size);
      settle();
      const int buttonsTop = page->saveButton()->mapTo(page, QPoint(0, 0)).y();
      for (int tab = 0; tab < 3; ++tab) {
        if (page->tabBar()) {
          page->tabBar()->setCurrentIndex(tab);
          settle();
        }
        for (QWidget* section : {page->cardSection(), page->introSection(), page->gearSection(),
                                 page->summarySection()}) {
          if (!section || !section->isVisible()) continue;
          QScrollArea* area = nullptr;
          for (QWidget* w = section->parentWidget(); w && !area; w = w->parentWidget())
            area = qobject_cast<QScrollArea*>(w);
          ASSERT_NE(area, nullptr);
          area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
          settle();
          const int bottom = section->mapTo(page, QPoint(0, section->height())).y();
          EXPECT_LE(bottom, buttonsTop) << section->objectName().toStdString() << " in tab " << tab;
        }
        if (!page->tabBar()) break;
      }
    }
  }
}

// Every name of the summary tables whole, in English (the longest names), at a common, a wide and
// a narrow window: a name wider than its cell wraps to a second line at the same size (its badges
// after its last line) and its row grows to hold it, rows never overlapping. Saved builds whose
// custom talismans carry the skills with the widest names, and the series skills with the widest
// (their badges leave the least room), each over the full sample build's gear.
TEST_F(BuildEditor, TheSummaryTablesShowEveryNameWhole) {
  preferences->setValues({{"il", std::string("en")}, {"dl", std::string("en")}});
  startEditor();
  std::vector<std::pair<qreal, std::int64_t>> widest;
  std::vector<std::pair<qreal, std::int64_t>> widestSeries;
  const QFontMetricsF metrics(AppTheme::baseFont());
  for (const std::int64_t id : game_rows::ids("skillcommondata")) {
    const qreal width = metrics.horizontalAdvance(QString::fromStdString(Local::getSkillName(id)));
    const std::int64_t group = game_rows::skillGroup(id);
    (group == 1 || group == 2 ? widestSeries : widest).emplace_back(width, id);
  }
  std::vector<std::int64_t> skills;
  for (auto* list : {&widest, &widestSeries}) {
    ASSERT_GE(list->size(), 6u);
    std::sort(list->rbegin(), list->rend());
    for (std::size_t i = 0; i < 6; ++i) skills.push_back((*list)[i].second);
  }
  std::vector<std::shared_ptr<UserBuild>> saved;
  for (std::size_t first = 0; first < skills.size(); first += 3) {
    auto build = SampleBuilds::full();
    build->id = 70 + static_cast<std::int64_t>(saved.size());
    build->talisman().skills = {{skills[first], 1}, {skills[first + 1], 1}, {skills[first + 2], 1}};
    saved.push_back(build);
  }
  userData()->builds = saved;
  std::set<QString> skillNames;
  for (const std::int64_t id : skills) skillNames.insert(QString::fromStdString(Local::getSkillName(id)));
  std::set<QString> seen;
  for (const auto& build : saved) {
    SCOPED_TRACE(build->id);
    PageSubEditBuild* page = open("app://sub/edit/build?id=" + std::to_string(build->id));
    ASSERT_NE(page, nullptr);
    for (const QSize size : {QSize(1280, 800), QSize(1920, 1080), QSize(700, 800)}) {
      SCOPED_TRACE(size.width());
      window->resize(size);
      settle();
      const QList<SummaryTableView*> tables = page->findChildren<SummaryTableView*>("summaryTable");
      ASSERT_EQ(tables.size(), 4);
      int wrapped = 0;
      for (const SummaryTableView* table : tables) {
        for (int i = 0; i < static_cast<int>(table->rows().size()); ++i) {
          const QString name = QString::fromStdString(table->rows()[static_cast<std::size_t>(i)].name);
          const QStringList lines = table->shownName(i);
          EXPECT_TRUE(whole_names::showsWhole(name, lines));
          EXPECT_TRUE(whole_names::liesWithin(table->nameBox(i), table->nameCell(i))) << name.toStdString();
          EXPECT_TRUE(whole_names::liesWithin(table->nameCell(i), table->rowRect(i))) << name.toStdString();
          EXPECT_TRUE(whole_names::liesWithin(table->rowRect(i), QRectF(table->rect())))
              << name.toStdString();
          if (i > 0) {
            EXPECT_GE(table->rowRect(i).top(), table->rowRect(i - 1).bottom()) << name.toStdString();
          }
          wrapped += lines.size() > 1;
          seen.insert(name);
        }
      }
      EXPECT_GT(wrapped, 0) << "the widest names wrap";
    }
  }
  EXPECT_TRUE(whole_names::sawAll(skillNames, seen));
}

// The ids among `ids` whose names (by `nameOf`, empty for none) are widest in the program's base
// font, widest first, at most `count`.
template <class NameOf>
std::vector<std::int64_t> widestNamed(const std::vector<std::int64_t>& ids, std::size_t count,
                                      NameOf&& nameOf) {
  const QFontMetricsF metrics(AppTheme::baseFont());
  std::vector<std::pair<qreal, std::int64_t>> widths;
  for (const std::int64_t id : ids) {
    const QString name = QString::fromStdString(nameOf(id));
    if (!name.isEmpty()) widths.emplace_back(metrics.horizontalAdvance(name), id);
  }
  std::sort(widths.rbegin(), widths.rend());
  std::vector<std::int64_t> out;
  for (std::size_t i = 0; i < std::min(count, widths.size()); ++i) out.push_back(widths[i].second);
  return out;
}

// What a player reads or taps in a gear row, by name, in the row's coordinates.
std::vector<std::pair<std::string, QRect>> gearRowParts(QWidget* row) {
  static const QRegularExpression kParts(
      "^(gearIcon|gearName|talismanWarning|gearBook|gearAttributes|decorationSlot|decorationText|"
      "decorationCheck|artianBar)$");
  std::vector<std::pair<std::string, QRect>> parts;
  for (QWidget* part : row->findChildren<QWidget*>(kParts)) {
    if (part->isVisible())
      parts.emplace_back(part->objectName().toStdString(),
                         QRect(part->mapTo(row, QPoint(0, 0)), part->size()));
  }
  return parts;
}

// Every name of the gear list whole, in English (the longest names), at a common, a wide and a
// narrow window, with the attributes shown and hidden: a gear or decoration name wider than its
// room wraps to a second line at the same size, its row grows to hold it, and nothing of a row
// (icon, name, book, attributes, decoration slots, names and checks, artian bar) lies over another
// part or outside the row. Two saved builds over the full sample build: the widest armour of every
// part, the widest decorations in every place and the artian weapons' bars; then the widest
// weapon and catalogue talisman with template decorations of the widest skills.
TEST_F(BuildEditorGearList, EveryNameShowsWholeAndNothingOverlaps) {
  preferences->setValues({{"il", std::string("en")}, {"dl", std::string("en")}});
  startEditor();
  const std::size_t shownSlots[] = {UserBuild::kMainWeapon, 0, 1, 2, 3, 4, UserBuild::kTalisman};
  auto probe = SampleBuilds::empty();
  const auto nameIn = [&](std::size_t slot) {
    return edit_build::gearRow(*probe, slot, {0, [](std::int64_t) { return false; }}).name;
  };
  std::vector<std::int64_t> armour(5, 0);
  for (std::size_t part = 0; part < 5; ++part) {
    const auto widest = widestNamed(game_rows::ids("armordata"), 1, [&](std::int64_t id) {
      probe->armor(part).changeGear(id);
      return probe->armor(part).part == static_cast<std::int64_t>(part) ? nameIn(part) : std::string();
    });
    ASSERT_EQ(widest.size(), 1u) << part;
    armour[part] = widest[0];
  }
  std::vector<std::int64_t> weapons;
  for (int type = 0; type < 14; ++type) {
    const auto ids = game_rows::ids(std::string(weaponTypeName(type)));
    weapons.insert(weapons.end(), ids.begin(), ids.end());
  }
  const auto weapon = widestNamed(weapons, 1, [&](std::int64_t id) {
    probe->weapon(UserBuild::kMainWeapon).changeGear(id);
    return nameIn(UserBuild::kMainWeapon);
  });
  const auto talisman = widestNamed(game_rows::ids("amuletdata"), 1, [&](std::int64_t id) {
    probe->talisman().changeGear(id);
    return nameIn(UserBuild::kTalisman);
  });
  const std::size_t places = 3 * std::size(shownSlots);
  const auto decorations = widestNamed(game_rows::ids("accessorydata"), places,
                                       [](std::int64_t id) { return Local::getDecorName(id); });
  const auto skills = widestNamed(game_rows::ids("skillcommondata"), places,
                                  [](std::int64_t id) { return Local::getSkillName(id); });
  ASSERT_EQ(weapon.size(), 1u);
  ASSERT_EQ(talisman.size(), 1u);
  ASSERT_EQ(decorations.size(), places);
  ASSERT_EQ(skills.size(), places);

  auto widestGear = SampleBuilds::full();
  widestGear->id = 80;
  for (std::size_t part = 0; part < 5; ++part) widestGear->armor(part).changeGear(armour[part]);
  auto widestWeapon = SampleBuilds::full();
  widestWeapon->id = 81;
  widestWeapon->weapon(UserBuild::kMainWeapon).changeGear(weapon[0]);
  widestWeapon->talisman().changeGear(talisman[0]);
  std::set<QString> expected;
  for (std::size_t i = 0; i < places; ++i) {
    const std::size_t slot = shownSlots[i / 3];
    widestGear->gears.at(slot)->gems.at(i % 3) = decorations[i];
    widestWeapon->gears.at(slot)->gems.at(i % 3) = -(skills[i] * 10 + 3);
    expected.insert(QString::fromStdString(Local::getDecorName(decorations[i])));
    expected.insert(QString::fromStdString(Local::getSkillName(skills[i]) + " 3"));
  }
  userData()->builds = {widestGear, widestWeapon};

  std::set<QString> seen;
  int wrapped = 0;
  for (const auto& build : userData()->builds) {
    SCOPED_TRACE(build->id);
    PageSubEditBuild* page = open("app://sub/edit/build?id=" + std::to_string(build->id));
    ASSERT_NE(page, nullptr);
    for (const bool attributes : {true, false}) {
      if (page->showAttributes() != attributes) page->toggleAttributes();
      for (const QSize size : {QSize(1280, 800), QSize(1920, 1080), QSize(700, 800)}) {
        SCOPED_TRACE(testing::Message() << size.width() << " attributes " << attributes);
        window->resize(size);
        settle();
        QWidget* section = page->gearSection();
        ASSERT_NE(section, nullptr);
        int above = 0;  // the bottom of the row before
        for (const std::size_t slot : shownSlots) {
          QWidget* row = gearRow(page, static_cast<int>(slot));
          ASSERT_NE(row, nullptr) << slot;
          const QRect inSection(row->mapTo(section, QPoint(0, 0)), row->size());
          EXPECT_TRUE(whole_names::liesWithin(inSection, section->rect())) << slot;
          EXPECT_GE(inSection.top(), above) << slot;
          above = inSection.bottom() + 1;
          std::vector<OutlinedText*> names;
          if (auto* name = in<OutlinedText>(row, "gearName")) names.push_back(name);
          for (QWidget* text : row->findChildren<QWidget*>("decorationText")) {
            if (auto* name = text->findChild<OutlinedText*>()) names.push_back(name);
          }
          EXPECT_EQ(names.size(), 4u) << slot;
          for (OutlinedText* name : names) {
            EXPECT_TRUE(whole_names::viewShowsWhole(name, row));
            const QStringList lines = name->shownText().split('\n');
            wrapped += lines.size() > 1;
            // A decoration's level stays with the word before it.
            EXPECT_FALSE(lines.size() > 1 && isFigureText(lines.back().trimmed()))
                << lines.join('|').toStdString();
            seen.insert(QString(name->text()).replace(QChar::Nbsp, ' '));
          }
          const auto parts = gearRowParts(row);
          EXPECT_EQ(std::count_if(parts.begin(), parts.end(),
                                  [](const auto& p) { return p.first == "gearAttributes"; }),
                    attributes && build->gears.at(slot)->gearId > 0 ? 1 : 0)  // a template has none
              << slot;
          for (std::size_t i = 0; i < parts.size(); ++i) {
            EXPECT_TRUE(whole_names::liesWithin(parts[i].second, row->rect())) << parts[i].first;
            for (std::size_t j = i + 1; j < parts.size(); ++j) {
              EXPECT_FALSE(parts[i].second.intersects(parts[j].second))
                  << parts[i].first << " and " << parts[j].first << " of slot " << slot;
            }
          }
        }
      }
    }
  }
  EXPECT_TRUE(whole_names::sawAll(expected, seen));
  EXPECT_GT(wrapped, 0) << "the widest names wrap somewhere";
}

using BuildEditorEndToEnd = EditorPage;

TEST_F(BuildEditorEndToEnd, ASavedBuildComesBackThroughTheSync) {
  startEditor();
  signIn();
  PageSubEditBuild* page = open("app://sub/edit/build?id=0&code=" + codeOf(SampleBuilds::full()) + "&tid=42");
  ASSERT_NE(page, nullptr);
  removeADecoration(page);
  const UserBuild edited = *page->curBuild();
  press(page->saveButton());
  ASSERT_TRUE(editorClosed());
  const std::vector<Json> saves = sent("/user/builds/save");
  ASSERT_EQ(saves.size(), 1u);
  const Json& sentBuild = saves[0]["build"];
  EXPECT_EQ(sentBuild["talismanId"], SampleBuilds::kCustomTalismanId);

  Notify::resyncUserData();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Init::globalWaiting().value; }, 20000));
  ASSERT_EQ(userData()->builds.size(), 1u);
  const UserBuild& back = *userData()->builds[0];
  EXPECT_EQ(back.toJson()["code"].get<std::string>().empty(), false);
  EXPECT_EQ(fixture_builds::slotDifferences(edited, back, false, true), std::vector<std::string>{});
  // The service keeps the code and the talisman id as they were sent.
  const ResponseData sync = [&] {
    std::optional<ResponseData> reply;
    Dizezo::request("/user/sync", [&](ResponseData rd) { reply = std::move(rd); });
    (void)QTest::qWaitFor([&] { return reply.has_value(); }, 20000);
    return reply.value_or(ResponseData{});
  }();
  ASSERT_TRUE(sync.ok());
  const Json& stored = sync.data["userData"]["userBuilds"]["builds"][0];
  EXPECT_EQ(stored["code"], sentBuild["code"]);
  EXPECT_EQ(stored["talismanId"], sentBuild["talismanId"]);
}

// Two devices on one account: a save based on a version another device has replaced was taken
// (200) and silently undid the other save, and a save of a build the other device had deleted
// answered 404, which signed the user out. Now the editor keeps the user's work, says what
// happened, reloads, and a second save goes through knowingly.
TEST_F(BuildEditorEndToEnd, ASaveMeetingAnotherDevicesChangeLosesNothingAndSignsNobodyOut) {
  startEditor();
  signIn();
  PageSubEditBuild* page = open("app://sub/edit/build?id=0&code=" + codeOf(SampleBuilds::full()));
  ASSERT_NE(page, nullptr);
  press(page->saveButton());
  ASSERT_TRUE(editorClosed());
  ASSERT_EQ(userData()->builds.size(), 1u);
  const std::int64_t id = userData()->builds[0]->id;

  // The build as the other device's sync gives it, or null.
  const auto storedBuild = [&](std::int64_t buildId) {
    const ResponseData sync = otherDevice("/user/sync", Json::object());
    for (const Json& b : sync.data["userData"]["userBuilds"]["builds"]) {
      if (b["id"] == buildId) return b;
    }
    return Json();
  };
  Json renamed = storedBuild(id);
  renamed["name"] = "renamed on the other device";
  ASSERT_TRUE(otherDevice("/user/builds/save", {{"build", renamed}, {"authorId", 0}}).ok());

  const struct {
    const char* what;
    std::string title;
  } refusals[] = {{"saved on the other device",
                   Local::tr("loc_qyrn_save_changed_elsewhere_title", {.def = "已在其他设备上修改"})},
                  {"deleted on the other device",
                   Local::tr("loc_qyrn_save_deleted_elsewhere_title", {.def = "已在其他设备上删除"})}};
  for (const auto& refusal : refusals) {
    SCOPED_TRACE(refusal.what);
    // This device edits the version it has, which the other device has replaced or deletes now.
    page = open("app://sub/edit/build?id=" + std::to_string(id));
    ASSERT_NE(page, nullptr);
    const std::shared_ptr<UserBuild> build = page->curBuild();
    removeADecoration(page);
    const bool deleted = &refusal == &refusals[1];
    if (deleted) {
      ASSERT_TRUE(otherDevice("/user/builds/remove", {{"deletedIDs", {id}}}).ok());
    }
    ui->notices.clear();
    press(page->saveButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->saving() && !Init::globalWaiting().value; }, 20000));
    settle();
    EXPECT_TRUE(Dizezo::isLogin());
    EXPECT_EQ(shownEditor(), page);
    EXPECT_TRUE(build->modified);
    ASSERT_EQ(ui->notices.size(), 1u);
    EXPECT_EQ(ui->notices[0].title, QString::fromStdString(refusal.title));
    if (deleted) {
      // Saved again, it is stored anew.
      EXPECT_EQ(build->id, 0);
      EXPECT_TRUE(userData()->builds.empty());
    } else {
      // Reloaded: the other device's version is the saved one, and the next save is based on it.
      ASSERT_EQ(userData()->builds.size(), 1u);
      EXPECT_EQ(userData()->builds[0]->name, "renamed on the other device");
      EXPECT_EQ(build->lastModifiedTime, userData()->builds[0]->lastModifiedTime);
    }
    press(page->saveButton());
    ASSERT_TRUE(editorClosed());
    ASSERT_EQ(userData()->builds.size(), 1u);
    EXPECT_EQ(storedBuild(build->id)["code"], sent("/user/builds/save").back()["build"]["code"]);
  }
  EXPECT_NE(userData()->builds[0]->id, id);
}

}  // namespace
