// The program's file dialogs (a build's picture to import, the card's save, the card's background
// picture) are modal windows of their own. A key whose press closes one (Escape cancels, Return
// accepts) is let go in the window behind it, which has the focus again by then; a key held while
// one opens repeats into it. A key acts in the window that received its press only: the release
// runs no back action in the window behind (no quit question, no closed card dialog), and the
// repeats do nothing in the dialog. Keys go in as the platform delivers them, press and release
// apart, each to the window it reaches.
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollArea>

#include <functional>

#include "domain/gamedata/sample_builds.h"
#include "domain/gamedata/user_build.h"
#include "features/pages/build/page_build_root.h"
#include "features/pages/edit_build/page_sub_edit_build.h"
#include "features/pages/program_routes_fixture.h"
#include "ui/game/widgets/dialog_share/dialog_share.h"

namespace {

class DialogKeyRoutes : public ProgramRoutesFixture {
 protected:
  void SetUp() override {
    ProgramRoutesFixture::SetUp();
    // Qt's own dialog on every platform: the test finds it among the windows and types into it.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
    AppOp::captureWaitMs = 0;
  }
  void TearDown() override {
    for (QFileDialog* dialog : openDialogs()) delete dialog;
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, false);
    AppOp::captureWaitMs = 1000;
    ProgramRoutesFixture::TearDown();
  }

  static std::vector<QFileDialog*> openDialogs() {
    std::vector<QFileDialog*> out;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible()) out.push_back(dialog);
    }
    return out;
  }
  // The file dialog, once it is open.
  static QFileDialog* fileDialog() {
    if (!QTest::qWaitFor([] { return openDialogs().size() == 1; }, 10000)) return nullptr;
    return openDialogs().front();
  }

  // A left click at the centre of `view`, given to the main window as its platform window gets it.
  void click(QWidget* view) {
    ASSERT_NE(view, nullptr);
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      view->mapTo(window, view->rect().center()));
    settle();
  }

  // Builds > Pick a build > the share button: the card dialog, with a setting changed.
  DialogShare* openCardDialog() {
    Nav::navigate(std::string("app://build/"));
    auto* builds = shownIn<PageBuildRoot>("build");
    if (!builds) return nullptr;
    click(builds->cards().at(1));
    auto* editor = subPageShown("edit/build") ? shownPage<PageSubEditBuild>() : nullptr;
    if (!editor) return nullptr;
    click(editor->findChild<QWidget*>("editBuildShare"));
    DialogShare* card = nullptr;
    (void)QTest::qWaitFor([&] { return (card = shownCard()) != nullptr; });
    if (!card) return nullptr;
    settle();
    card->choose(DialogShare::Group::resolution, 2);
    settle();
    return card;
  }
  // The card dialog on top of the dialogs, or null.
  DialogShare* shownCard() const {
    return topDialog() ? qobject_cast<DialogShare*>(topDialog()->view()) : nullptr;
  }
  // The card dialog that opened is still there, on top, with the setting changed.
  void expectCardKept(DialogShare* card) {
    EXPECT_EQ(shownCard(), card);
    if (shownCard() == card) {
      EXPECT_EQ(card->choice(DialogShare::Group::resolution), 2);
    }
  }

  // A repeat of a held key, as the platform sends it to the window that has the focus.
  static void repeat(QWindow* target, Qt::Key key, const QString& text) {
    qt_handleKeyEvent(target, QEvent::KeyRelease, key, Qt::NoModifier, text, true);
    qt_handleKeyEvent(target, QEvent::KeyPress, key, Qt::NoModifier, text, true);
  }
};

TEST_F(DialogKeyRoutes, AKeyThatClosesAFileDialogIsLetGoInTheWindowBehindAndDoesNothingThere) {
  struct Case {
    const char* name;
    Qt::Key key;
    // Opens the dialog as the user does; answers the check of what the window behind shows after.
    std::function<std::function<void()>()> open;
  };
  const Case cases[] = {
      {"Builds > Import a build > Escape", Qt::Key_Escape,
       [this]() -> std::function<void()> {
         Nav::navigate(std::string("app://build/"));
         auto* builds = shownIn<PageBuildRoot>("build");
         EXPECT_NE(builds, nullptr);
         if (builds) click(builds->cards().front());
         // No question over the build tab: the program goes on as it was.
         return [this] { EXPECT_TRUE(entries().empty()) << entries().size() << " layer(s) open"; };
       }},
      {"card > Share > Escape in the save dialog", Qt::Key_Escape,
       [this]() -> std::function<void()> {
         DialogShare* card = openCardDialog();
         EXPECT_NE(card, nullptr);
         if (card) click(card->findChild<QWidget*>("ok"));
         return [this, card] { expectCardKept(card); };
       }},
      {"card > Background picture > Choose a picture > Escape", Qt::Key_Escape,
       [this]() -> std::function<void()> {
         DialogShare* card = openCardDialog();
         EXPECT_NE(card, nullptr);
         QWidget* choose = card ? card->findChild<QWidget*>("chooseImage") : nullptr;
         EXPECT_NE(choose, nullptr);
         if (choose) {
           // Below the card's preview: scrolled to first, as the user does.
           card->findChild<QScrollArea*>("shareContent")->ensureWidgetVisible(choose);
           settle();
           click(choose);
         }
         return [this, card] { expectCardKept(card); };
       }},
      {"card > Share > Return in the save dialog", Qt::Key_Return,
       [this]() -> std::function<void()> {
         DialogShare* card = openCardDialog();
         EXPECT_NE(card, nullptr);
         if (card) click(card->findChild<QWidget*>("ok"));
         return [this, card] { expectCardKept(card); };
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::function<void()> expectUntouched = c.open();
    QFileDialog* dialog = fileDialog();
    ASSERT_NE(dialog, nullptr);
    const std::size_t layers = entries().size();

    // Pressed in the dialog, which closes on the press; let go in the program's window.
    QTest::keyPress(dialog->windowHandle(), c.key);
    ASSERT_TRUE(QTest::qWaitFor([] { return openDialogs().empty(); }));
    QTest::keyRelease(window->windowHandle(), c.key);
    settle(3);
    EXPECT_EQ(entries().size(), layers);
    expectUntouched();

    // Keys pressed in the program's window act there again: Escape closes the card dialog, then
    // the editor under it.
    for (int i = 0; i < 3 && !entries().empty(); ++i) {
      const std::size_t open = entries().size();
      escape();
      ASSERT_TRUE(QTest::qWaitFor([&] { return entries().size() < open; }));
      settle();
    }
    if (subStack()->currentPage()) {
      escape();
      ASSERT_TRUE(subLayerEmpty());
    }
  }
}

TEST_F(DialogKeyRoutes, AKeyHeldWhileTheSaveDialogOpensDoesNothingInIt) {
  struct Case {
    const char* name;
    Qt::Key key;
    QString text;
  };
  const Case cases[] = {
      {"Return", Qt::Key_Return, "\r"},
      {"Space", Qt::Key_Space, " "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogShare* card = openCardDialog();
    ASSERT_NE(card, nullptr);
    // The card dialog's default button, Share, has the focus.
    auto* share = card->findChild<QWidget*>("ok");
    ASSERT_NE(share, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == share; }));

    // Pressed on Share in the program's window, held while the save dialog opens.
    QTest::keyPress(window->windowHandle(), c.key);
    QFileDialog* dialog = fileDialog();
    ASSERT_NE(dialog, nullptr);
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    const QString suggested = name->text();
    // The repeats begin half a second after the press: by then the dialog has the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    for (int i = 0; i < 3; ++i) repeat(dialog->windowHandle(), c.key, c.text);
    QTest::keyRelease(dialog->windowHandle(), c.key);
    settle(3);
    // The dialog still waits for the user's choice, its file name as it was.
    ASSERT_EQ(openDialogs(), std::vector<QFileDialog*>{dialog});
    EXPECT_EQ(name->text(), suggested);

    // The user cancels it: the card dialog is still there.
    QTest::keyPress(dialog->windowHandle(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([] { return openDialogs().empty(); }));
    QTest::keyRelease(window->windowHandle(), Qt::Key_Escape);
    settle(3);
    expectCardKept(card);
    // The window manager gives the window its focus back.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    escape();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownCard() == nullptr; }));
    settle();
    escape();
    ASSERT_TRUE(subLayerEmpty());
  }
}

}  // namespace
