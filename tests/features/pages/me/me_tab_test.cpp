// The "me" tab end to end: its routes, the tab kept across a rebuild of the page, and an account
// whose collections were saved at the stand-in: listed in sort order after the sync, changed by a
// drop, a deletion and a star, and the same again after a new sync.
#include "me_fixture.h"
#include "ui/frame/shared_page.h"
#include "ui/shell/notify.h"
#include "ui/shell/unknown_address_page.h"

namespace {

class MeTab : public MeFixture {
 protected:
  // Saves at the stand-in through the request layer and returns the reply's id.
  std::int64_t save(const std::string& path, Json body) {
    auto reply = tav_requests::appRequest(path, std::move(body));
    EXPECT_TRUE(QTest::qWaitFor([&] { return reply.isFinished(); }, 20000));
    return reply.result().data.value("id", std::int64_t{0});
  }
  void resync() {
    Notify::resyncUserData();
    ASSERT_TRUE(synced());
    settle();
  }
};

TEST_F(MeTab, RoutesOpenThePagesAndTheTabIsKept) {
  PageMeRoot* root = openMe();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->currentTab(), 0);
  // Signed out: every collection shows the sign-in prompt.
  for (int tab = 0; tab < 3; ++tab) EXPECT_EQ(root->page(tab)->content(), root->page(tab)->notLoginView());
  root->setCurrentTab(2);
  settle();

  Nav::navigate(std::string("app://me/nothing?x"));
  ASSERT_TRUE(QTest::qWaitFor([&] {
    PageNavigator* stack = this->root()->registry()->getNavigator("me");
    return stack->currentPage() && stack->currentPage()->url == "app://me/nothing?x";
  }));
  PageNavigator* stack = this->root()->registry()->getNavigator("me");
  EXPECT_NE(UnknownAddressPage::in(stack->viewOf(*stack->currentPage())), nullptr);
  // Built anew, the page opens on the tab it showed.
  PageMeRoot* again = openMe();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, root);
  EXPECT_EQ(again->currentTab(), 2);

  // The page frame's star button opens the starred page in the sub-page layer.
  tap(again->frame()->starButton());
  EXPECT_TRUE(QTest::qWaitFor([&] { return this->root()->findChild<PageSubStars*>() != nullptr; }));
}

TEST_F(MeTab, CollectionsSavedAtTheServiceRoundTrip) {
  signIn();
  for (const auto& [name, sortId] :
       std::vector<std::pair<std::string, int>>{{"Third", 300}, {"First", 100}, {"Second", 200}}) {
    auto build = SampleBuilds::full();
    build->name = name;
    build->sortID = sortId;
    ASSERT_GT(save("/user/builds/save", {{"build", build->toJson()}}), 0);
  }
  std::vector<std::int64_t> talismanIds;
  for (int i = 0; i < 3; ++i) {
    auto t = talisman(0, 1000 * (3 - i));
    talismanIds.push_back(save("/user/talismans/save", {{"talisman", t->toJson()}}));
  }
  const std::vector<std::int64_t> decorations = decorationIds(2);
  save("/user/decors/save", {{"decors",
                              {{"decors", Json::array({{{"id", decorations[0]}, {"num", 1}},
                                                       {{"id", decorations[1]}, {"num", 2}}})}}}});
  resync();

  PageMeRoot* root = openMe();
  ASSERT_NE(root, nullptr);
  auto* builds = qobject_cast<PageMeBuilds*>(root->page(0));
  auto* talismans = qobject_cast<PageMeTalismans*>(root->page(1));
  auto* decors = qobject_cast<PageMeDecorations*>(root->page(2));
  refreshed(builds);
  ASSERT_EQ(builds->shownIds().size(), 3u);
  const auto names = [&] {
    std::vector<std::string> out;
    for (std::int64_t id : builds->shownIds())
      for (const auto& b : ud().builds)
        if (b->id == id) out.push_back(b->name);
    return out;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"First", "Second", "Third"}));
  EXPECT_EQ(talismans->shownIds(),
            (std::vector<std::int64_t>{talismanIds[2], talismanIds[1], talismanIds[0]}));
  EXPECT_EQ(decors->shownIds(), decorations);

  // A drop, a deletion and a star.
  ASSERT_TRUE(builds->list()->model()->moveRow(QModelIndex(), 2, QModelIndex(), 0));
  refreshed(builds);
  EXPECT_EQ(names(), (std::vector<std::string>{"Third", "First", "Second"}));
  talismans->tapSelect();
  talismans->tapItem(talismanIds[1]);
  talismans->tapDelete();
  settle();
  confirm();
  ASSERT_TRUE(received("/user/talismans/remove", 1));
  ASSERT_TRUE(QTest::qWaitFor([&] { return ud().talismans.size() == 2; }));
  ud().updateStarWiki(PageMeTalismans::talismanUrl(talismanIds[0]));
  advance(5000);
  ASSERT_TRUE(received("/user/builds/updateSort", 1));
  ASSERT_TRUE(received("/user/wikis/save", 1));
  ASSERT_TRUE(QTest::qWaitFor([] {
    return userdata::buildSortDelayRequest().inFlight() == 0 && userdata::wikiDelayRequest().inFlight() == 0;
  }));

  // What the service kept comes back the same.
  resync();
  refreshed(builds);
  EXPECT_EQ(names(), (std::vector<std::string>{"Third", "First", "Second"}));
  EXPECT_EQ(talismans->shownIds(), (std::vector<std::int64_t>{talismanIds[2], talismanIds[0]}));
  EXPECT_EQ(ud().starWikis, (std::vector<std::string>{PageMeTalismans::talismanUrl(talismanIds[0])}));
  EXPECT_EQ(decors->shownIds(), decorations);
}

}  // namespace
