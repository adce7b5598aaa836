// The saved builds in the running program: the removal request and its reply, the filter by gear
// names, the editor addresses and the picture import.
#include <QtConcurrent/QtConcurrent>
#include <QtWidgets/QLabel>

#include "domain/gamedata/local.h"
#include "me_fixture.h"
#include "ui/shell/file_picker.h"
#include "ui/shell/notify.h"
#include "ui/stubs/stub_sub_pages.h"

namespace {

class SavedBuildsPage : public MeFixture {};

// Records what it was asked and picks nothing, as a cancelled file dialog does.
class CancelledPicker : public FilePicker {
 public:
  std::vector<QStringList> asked;
  QFuture<std::optional<std::string>> pickFile(const QStringList& extensions, const QString&) override {
    asked.push_back(extensions);
    return QtFuture::makeReadyFuture(std::optional<std::string>());
  }
  QFuture<std::optional<std::string>> pickSavePath(const QString&, const QString&) override {
    return QtFuture::makeReadyFuture(std::optional<std::string>());
  }
};

// The texts of the toasts shown now.
QStringList toasts(QWidget* root) {
  QStringList out;
  for (auto* label : root->findChildren<QLabel*>("toastText")) out << label->text();
  return out;
}

TEST_F(SavedBuildsPage, RemovalLeavesTheListWhateverTheReply) {
  signIn();
  putBuilds({{1, 100}, {2, 200}, {3, 300}});
  auto* page = openTab<PageMeBuilds>(0);
  ASSERT_NE(page, nullptr);
  page->tapSelect();
  struct Case {
    const char* name;
    Json rule;
    std::int64_t id;
  };
  const Case cases[] = {
      {"refused", {{"path", "/user/builds/remove"}, {"status", 500}, {"body", "{}"}, {"times", 1}}, 2},
      {"no reply", {{"path", "/user/builds/remove"}, {"close", true}, {"times", 1}}, 3},
  };
  std::size_t requests = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    standIn->script(c.rule);
    const std::size_t before = ud().builds.size();
    page->tapItem(c.id);
    page->tapDelete();
    settle();
    confirm();
    ASSERT_TRUE(received("/user/builds/remove", ++requests));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ud().builds.size() == before - 1; }));
    // Still signed in: a removal is not critical.
    EXPECT_TRUE(Dizezo::isLogin());
    EXPECT_TRUE(toasts(window).join("|").contains(
        CollectionPage::text("loc_qyrn_delete_failed", "删除未能同步，数据将在下次同步时恢复")));
    // The request layer reported the failure too.
    EXPECT_FALSE(ui->notices.empty());
  }
  refreshed(page);
  EXPECT_EQ(page->shownIds(), (std::vector<std::int64_t>{1}));
}

// A delete carried no version, so it silently removed an edit another device had saved after this
// program last synced. Now it names the version the list showed; the service refuses it (409), the
// program deletes nothing, says so and reloads, and a delete of what it shows then goes through.
TEST_F(SavedBuildsPage, ADeleteOfABuildSavedElsewhereSinceDeletesNothingAndReloads) {
  signIn();
  auto save = [&](Json build) {
    auto reply = tav_requests::appRequest("/user/builds/save", {{"build", std::move(build)}});
    EXPECT_TRUE(QTest::qWaitFor([&] { return reply.isFinished(); }, 20000));
    return reply.result().data;
  };
  std::vector<std::int64_t> ids;
  for (const char* name : {"Kept", "Other"}) {
    auto build = SampleBuilds::full();
    build->name = name;
    ids.push_back(save(build->toJson()).value("id", std::int64_t{0}));
  }
  Notify::resyncUserData();
  ASSERT_TRUE(synced());
  ASSERT_EQ(ud().builds.size(), 2u);
  // Another device renames the first build after this program synced.
  const auto kept =
      std::find_if(ud().builds.begin(), ud().builds.end(), [&](const auto& b) { return b->id == ids[0]; });
  ASSERT_NE(kept, ud().builds.end());
  Json elsewhere = (*kept)->toJson();
  elsewhere["name"] = "Renamed elsewhere";
  ASSERT_TRUE(save(elsewhere).contains("id"));

  auto* page = openTab<PageMeBuilds>(0);
  ASSERT_NE(page, nullptr);
  page->tapSelect();
  page->tapItem(ids[0]);
  page->tapItem(ids[1]);
  page->tapDelete();
  settle();
  confirm();
  ASSERT_TRUE(received("/user/builds/remove", 1));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !ui->notices.empty(); }));
  ASSERT_TRUE(synced());
  settle();
  EXPECT_EQ(ui->notices[0].title,
            CollectionPage::text("loc_qyrn_save_changed_elsewhere_title", "已在其他设备上修改"));
  EXPECT_TRUE(Dizezo::isLogin());
  // Nothing deleted: the service keeps both, and the reloaded list shows the other device's name.
  refreshed(page);
  EXPECT_EQ(page->shownIds().size(), 2u);
  ASSERT_EQ(ud().builds.size(), 2u);
  EXPECT_EQ(ud().builds[0]->id, ids[0]);
  EXPECT_EQ(ud().builds[0]->name, "Renamed elsewhere");

  ASSERT_TRUE(page->selectMode());
  page->tapItem(ids[0]);
  page->tapDelete();
  settle();
  confirm();
  ASSERT_TRUE(received("/user/builds/remove", 2));
  ASSERT_TRUE(QTest::qWaitFor([&] { return ud().builds.size() == 1; }));
  auto synced = tav_requests::appRequest("/user/sync", Json::object());
  ASSERT_TRUE(QTest::qWaitFor([&] { return synced.isFinished(); }, 20000));
  const Json stored = synced.result().data["userData"]["userBuilds"]["builds"];
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0]["id"], ids[1]);
  EXPECT_EQ(ui->notices.size(), 1u);
}

TEST_F(SavedBuildsPage, AFilterByAnArmourNameKeepsTheBuildsWearingIt) {
  signIn();
  // Build 1 is the full sample (armour in every part), build 4 the empty one.
  putBuilds({{1, 100}, {4, 400}});
  const std::int64_t armorId = ud().builds[0]->gears[0]->gearId;
  ASSERT_GT(armorId, 0);
  const QString armorName = QString::fromStdString(Local::getArmorName(armorId));
  ASSERT_FALSE(armorName.isEmpty());
  auto* page = openTab<PageMeBuilds>(0);
  ASSERT_NE(page, nullptr);
  page->setSearchText(armorName.toUpper());
  EXPECT_EQ(page->shownIds(), (std::vector<std::int64_t>{1}));
  page->setSearchText("B4");
  EXPECT_EQ(page->shownIds(), (std::vector<std::int64_t>{4}));
}

TEST_F(SavedBuildsPage, TheEmptyTextAndTheRowsOpenTheEditor) {
  signIn();
  auto* page = openTab<PageMeBuilds>(0);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->content(), page->emptyView());
  tap(page->emptyView());
  ASSERT_TRUE(QTest::qWaitFor([] { return StubSubPageRecord::editBuild.has_value(); }));
  EXPECT_EQ(StubSubPageRecord::editBuild->id, 0);

  root()->registry()->getNavigator("sub")->pop();
  StubSubPageRecord::clear();
  putBuilds({{5, 100}});
  refreshed(page);
  ASSERT_EQ(page->content(), page->list());
  tap(page->list()->rowWidget(0));
  ASSERT_TRUE(QTest::qWaitFor([] { return StubSubPageRecord::editBuild.has_value(); }));
  EXPECT_EQ(StubSubPageRecord::editBuild->id, 5);
}

TEST_F(SavedBuildsPage, TheScanButtonRunsThePictureImport) {
  auto picker = std::make_shared<CancelledPicker>();
  FilePicker::install(picker);
  // Signed out too: the button stays.
  auto* page = openTab<PageMeBuilds>(0);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->content(), page->notLoginView());
  tap(page->bottomBar()->findChild<QWidget*>("scanButton"));
  settle();
  ASSERT_EQ(picker->asked.size(), 1u);
  EXPECT_EQ(picker->asked[0], (QStringList{"jpg", "png", "jpeg"}));
  FilePicker::install(nullptr);
}

}  // namespace
