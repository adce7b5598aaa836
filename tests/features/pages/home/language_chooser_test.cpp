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

// The news follow the choice: the restarted home page fetches them again in the chosen language
// (the English items were on screen when 日本語 was chosen), and the chooser stays closed.
TEST_F(LanguageChooser, ChoosingSetsBothLanguagesRestartsAndFetchesTheNewsInThatLanguage) {
  startHome();
  ASSERT_TRUE(newsArrived());
  ASSERT_TRUE(QTest::qWaitFor([&] { return chooser() != nullptr; }));
  ASSERT_EQ(NewsCache::news()->front().lang, "en");
  const int restartsBefore = restarts();
  GlobalState::instance().subDepth.value = 1;
  tap(chooser()->rows()[3]);  // "jp"
  settle();
  EXPECT_EQ(Dizezo::appLang, "jp");
  EXPECT_EQ(Dizezo::dataLang, "jp");
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return preferences->getString("il") == std::optional<std::string>("jp"); }));
  EXPECT_EQ(preferences->getString("dl"), std::optional<std::string>("jp"));
  EXPECT_TRUE(AppPersist::readBool("app_language_selected"));
  EXPECT_EQ(restarts(), restartsBefore + 1);
  EXPECT_EQ(GlobalState::instance().subDepth.value, 0);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return !GlobalState::instance().loading.value && shown<PageHomeRoot>(); }));
  ASSERT_TRUE(newsArrived());
  EXPECT_EQ(fetches(), 2);
  for (const NewsDetail& item : *NewsCache::news()) EXPECT_EQ(item.lang, "jp") << item.id;
  settle();
  EXPECT_EQ(chooser(), nullptr);
}

// Choosing the language already in use changes nothing the news depend on: no second fetch.
TEST_F(LanguageChooser, ChoosingTheCurrentLanguageKeepsTheNews) {
  startHome();
  ASSERT_TRUE(newsArrived());
  ASSERT_TRUE(QTest::qWaitFor([&] { return chooser() != nullptr; }));
  const std::int64_t first = NewsCache::news()->front().id;
  const int restartsBefore = restarts();
  tap(chooser()->rows()[2]);  // "en", marked
  ASSERT_TRUE(QTest::qWaitFor([&] { return restarts() == restartsBefore + 1; }));
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return !GlobalState::instance().loading.value && shown<PageHomeRoot>(); }));
  settle();
  ASSERT_TRUE(NewsCache::news().has_value());
  EXPECT_EQ(NewsCache::news()->front().id, first);
  EXPECT_EQ(fetches(), 1);
}

}  // namespace
