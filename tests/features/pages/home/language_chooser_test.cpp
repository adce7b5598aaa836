// The first-run language chooser after the home page's news replies: when it opens, what it
// marks, what closing and choosing do, and that it is offered once.
#include "base/sdk/service/dizezo.h"
#include "home_fixture.h"
#include "ui/kit/auto_size_text.h"

namespace {

class LanguageChooser : public HomeFixture {
 protected:
  int restarts() const { return RootHost::current() ? RootHost::current()->restarts() : -1; }
};

TEST_F(LanguageChooser, OpensAfterAReplyWithTheCurrentLanguageMarked) {
  startHome();
  ASSERT_TRUE(newsArrived());
  ASSERT_TRUE(QTest::qWaitFor([&] { return chooser() != nullptr; }));
  SharedDialogCommonSelection* dialog = chooser();
  EXPECT_EQ(dialog->rows().size(), 13u);
  EXPECT_EQ(dialog->markedRow(), 2);  // "en"
  // The labels come from the tables, without default text: missing entries show their keys.
  QStringList texts;
  for (QWidget* row : dialog->rows())
    for (auto* label : row->findChildren<AutoSizeText*>()) texts << label->text();
  EXPECT_TRUE(texts.contains("loc_lang_chs")) << texts.join(",").toStdString();
  EXPECT_TRUE(texts.contains("loc_lang_ar"));
  EXPECT_FALSE(AppPersist::readBool("app_language_selected"));
}

TEST_F(LanguageChooser, AnUnlistedLanguageMarksNothing) {
  preferences->setString("il", "es-la");
  startHome();
  ASSERT_TRUE(QTest::qWaitFor([&] { return chooser() != nullptr; }));
  EXPECT_EQ(chooser()->markedRow(), -1);
}

TEST_F(LanguageChooser, ClosingKeepsTheLanguagesAndItNeverOpensAgain) {
  startHome();
  ASSERT_TRUE(QTest::qWaitFor([&] { return chooser() != nullptr; }));
  const int before = restarts();
  tap(chooser()->closeMark());
  settle();
  EXPECT_EQ(chooser(), nullptr);
  EXPECT_TRUE(AppPersist::readBool("app_language_selected"));
  EXPECT_EQ(preferences->getBool("app_language_selected"), true);
  EXPECT_EQ(Dizezo::appLang, "en");
  EXPECT_EQ(Dizezo::dataLang, "en");
  EXPECT_EQ(restarts(), before);
  // A later refresh brings a reply, and no chooser.
  auto* page = shown<PageHomeRoot>();
  pull(page, 150);
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->pull()->state() == PullToRefresh::State::completed; }));
  settle();
  EXPECT_EQ(fetches(), 2);
  EXPECT_EQ(chooser(), nullptr);
}

TEST_F(LanguageChooser, ChoosingSetsBothLanguagesAndRestartsKeepingTheNews) {
  startHome();
  ASSERT_TRUE(newsArrived());
  ASSERT_TRUE(QTest::qWaitFor([&] { return chooser() != nullptr; }));
  const std::vector<NewsDetail> before = *NewsCache::news();
  const int restartsBefore = restarts();
  GlobalState::instance().subDepth.value = 1;
  tap(chooser()->rows()[7]);  // "fr"
  settle();
  EXPECT_EQ(Dizezo::appLang, "fr");
  EXPECT_EQ(Dizezo::dataLang, "fr");
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return preferences->getString("il") == std::optional<std::string>("fr"); }));
  EXPECT_EQ(preferences->getString("dl"), std::optional<std::string>("fr"));
  EXPECT_TRUE(AppPersist::readBool("app_language_selected"));
  EXPECT_EQ(restarts(), restartsBefore + 1);
  EXPECT_EQ(GlobalState::instance().subDepth.value, 0);
  // The news fetched before stay, and the new home page fetches nothing and offers nothing.
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return !GlobalState::instance().loading.value && shown<PageHomeRoot>(); }));
  settle();
  ASSERT_TRUE(NewsCache::news().has_value());
  ASSERT_EQ(NewsCache::news()->size(), before.size());
  EXPECT_EQ(NewsCache::news()->front().id, before.front().id);
  EXPECT_EQ(fetches(), 1);
  EXPECT_EQ(chooser(), nullptr);
}

}  // namespace
