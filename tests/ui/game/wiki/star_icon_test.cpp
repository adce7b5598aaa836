#include <gtest/gtest.h>

#include "base/sdk/service/dizezo.h"
#include "domain/gamedata/user_data.h"
#include "ui/kit/shared_game.h"
#include "wiki_test_support.h"

namespace {

// The star toggle over the user data of the current cache and the sign-in state.
class GameIcons : public WikiTest {
 protected:
  void SetUp() override {
    WikiTest::SetUp();
    userData = std::make_shared<UserData>();
    UserData::setCurrent(userData);
    Dizezo::accessToken.clear();
  }
  void TearDown() override {
    Dizezo::accessToken.clear();
    UserData::setCurrent(nullptr);
    WikiTest::TearDown();
  }
  static std::unique_ptr<QWidget> star(const QString& address, bool compact = false) {
    auto* icon = new QWidget();
    icon->setFixedSize(56, 56);
    return shown(SharedGame::buildStarIcon(icon, compact, address), QSize(56, 56));
  }
  // "starOn", "starOff" or "" for no star.
  static QString state(const QWidget* view) {
    for (const char* name : {"starOn", "starOff"})
      if (view->findChild<QWidget*>(QLatin1String(name)) != nullptr) return QLatin1String(name);
    return {};
  }
  static void tapStar(QWidget* view) {
    auto* tap = view->findChild<QWidget*>("starTap");
    ASSERT_NE(tap, nullptr);
    tapAt(view, tap->geometry().center());
    // The star's change reaches every star through the notifier's posted rebuilds.
    settle();
  }
  std::shared_ptr<UserData> userData;
};

const QString kId1 = QStringLiteral("app://enddrawer/detail/itemdata?id=1");
const QString kId12 = QStringLiteral("app://enddrawer/detail/itemdata?id=12");

TEST_F(GameIcons, StarIsHiddenAndInertWhenSignedOut) {
  auto view = star(kId1);
  EXPECT_EQ(state(view.get()), QString());
  tapStar(view.get());
  EXPECT_TRUE(userData->starWikis.empty());
  EXPECT_EQ(state(view.get()), QString());
}

TEST_F(GameIcons, StarTogglesTheExactAddressAndEveryStarOfTheEntryRepaints) {
  Dizezo::accessToken = "token";
  userData->starWikis = {kId12.toStdString()};
  auto first = star(kId1);
  auto second = star(kId1);
  auto other = star(kId12);
  EXPECT_EQ(state(first.get()), QStringLiteral("starOff"));  // id 12 is no match for id 1
  EXPECT_EQ(state(other.get()), QStringLiteral("starOn"));

  tapStar(first.get());
  EXPECT_EQ(userData->starWikis, (std::vector<std::string>{kId12.toStdString(), kId1.toStdString()}));
  EXPECT_EQ(state(first.get()), QStringLiteral("starOn"));
  EXPECT_EQ(state(second.get()), QStringLiteral("starOn"));

  tapStar(second.get());
  EXPECT_EQ(userData->starWikis, std::vector<std::string>{kId12.toStdString()});
  EXPECT_EQ(state(first.get()), QStringLiteral("starOff"));
  EXPECT_EQ(state(other.get()), QStringLiteral("starOn"));
}

TEST_F(GameIcons, AListRowShowsAStarOnlyOnAStarredEntry) {
  // On a list row an entry that is not starred has no star, and its corner stars nothing; a
  // starred entry's star is there and unstars it. The entry's page shows the dark star to tap.
  Dizezo::accessToken = "token";
  userData->starWikis = {kId12.toStdString()};
  auto plainRow = star(kId1, true);
  auto starredRow = star(kId12, true);
  auto page = star(kId1, false);
  EXPECT_EQ(state(plainRow.get()), QString());
  EXPECT_EQ(state(starredRow.get()), QStringLiteral("starOn"));
  EXPECT_EQ(state(page.get()), QStringLiteral("starOff"));

  tapStar(plainRow.get());
  EXPECT_EQ(userData->starWikis, std::vector<std::string>{kId12.toStdString()});
  tapStar(starredRow.get());
  EXPECT_TRUE(userData->starWikis.empty());
  EXPECT_EQ(state(starredRow.get()), QString());
  tapStar(page.get());
  EXPECT_EQ(userData->starWikis, std::vector<std::string>{kId1.toStdString()});
  EXPECT_EQ(state(plainRow.get()), QStringLiteral("starOn")) << "starred from its page, the row shows it";
}

// Starred reads as starred: a yellow star on a dark rim; not starred, a dark star on a white rim.
// Both stars are centred on their rim.
TEST_F(GameIcons, AStarredStarIsYellowAndAnUnstarredOneDark) {
  Dizezo::accessToken = "token";
  userData->starWikis = {kId1.toStdString()};
  const auto centre = [](const QWidget* view, const char* name) {
    auto* star = view->findChild<QWidget*>(QLatin1String(name));
    if (star == nullptr) return QColor();
    const QImage picture = star->grab().toImage();
    return picture.pixelColor(picture.width() / 2, picture.height() / 2);
  };
  for (const bool compact : {false, true}) {
    SCOPED_TRACE(compact ? "list row" : "page");
    auto on = star(kId1, compact);
    const QColor yellow = centre(on.get(), "starOn");
    ASSERT_TRUE(yellow.isValid());
    EXPECT_GT(yellow.red(), 200);
    EXPECT_GT(yellow.green(), 120);
    EXPECT_LT(yellow.blue(), 100);
    for (QWidget* inner :
         on->findChild<QWidget*>("starOn")->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      EXPECT_EQ(inner->geometry().center(), QRect(0, 0, 24, 24).center()) << "centred on the rim";
    }
  }
  auto off = star(kId12);
  const QColor dark = centre(off.get(), "starOff");
  ASSERT_TRUE(dark.isValid());
  EXPECT_LT(dark.red() + dark.green() + dark.blue(), 200);
}

TEST_F(GameIcons, CompactStarSticksOutOfTheIconCorner) {
  Dizezo::accessToken = "token";
  userData->starWikis = {kId1.toStdString()};
  auto* icon = new QWidget();
  icon->setFixedSize(56, 56);
  auto compact = shown(SharedGame::buildStarIcon(icon, true, kId1), QSize(56, 56));
  // A 24-pixel star in a box with margin 3, 5 beyond the bottom-right corner.
  EXPECT_EQ(compact->findChild<QWidget*>("starTap")->geometry(), QRect(56 + 5 - 30, 56 + 5 - 30, 30, 30));
  auto* icon2 = new QWidget();
  icon2->setFixedSize(56, 56);
  auto normal = shown(SharedGame::buildStarIcon(icon2, false, kId1), QSize(56, 56));
  EXPECT_EQ(normal->findChild<QWidget*>("starTap")->geometry(), QRect(56 - 34, 56 - 34, 34, 34));
}

}  // namespace
