// The keyboard focus when a page, a chooser or a dialog closes, on the program's own routes: it
// goes back to the control that opened the closed view (or to the first control of the page now
// shown), never to a button of the bottom tab bar, so a Return after it never changes the tab.
#include <QtWidgets/QApplication>

#include "domain/pages/edit_talisman/talisman_edit_state.h"
#include "features/pages/build/page_build_searcher.h"
#include "features/pages/edit_talisman/page_sub_edit_talisman.h"
#include "features/pages/program_routes_fixture.h"
#include "features/pages/me/collection_page.h"
#include "features/pages/me/page_me_root.h"
#include "ui/kit/back_button_overrider.h"
#include "ui/kit/key_activation.h"
#include "ui/shell/script_root_widget.h"

namespace {

class FocusReturnRoutes : public ProgramRoutesFixture {
 protected:
  // A key pressed and let go, as the window gets it from the platform, and the page settled.
  void press(int k) {
    pressKey(k);
    settle(2);
  }
  using ProgramRoutesFixture::press;
  // Presses Tab until `target` (or the control inside it) has the focus; false when it never gets it.
  // `find` is asked again after each key: pages build their controls again as they refresh.
  bool tabTo(const std::function<QWidget*()>& find) {
    for (int i = 0; i < 300 && !inside(find(), QApplication::focusWidget()); ++i) press(Qt::Key_Tab);
    return inside(find(), QApplication::focusWidget());
  }
  static bool inside(const QWidget* scope, const QWidget* w) {
    return scope && w && (w == scope || scope->isAncestorOf(w));
  }
  static bool isTabButton(const QWidget* w) { return qobject_cast<const TabButton*>(w) != nullptr; }

  // The "me" page, opened through its address on the tab `tab` (1 talismans, 2 decorations).
  PageMeRoot* openMe(int tab) {
    Nav::navigate(std::string("app://me/"));
    PageMeRoot* page = shownIn<PageMeRoot>("me");
    if (page) page->setCurrentTab(tab);
    settle();
    return page;
  }

  // After a view closed: the focus is on the page shown (in the control named `opener` when it is
  // given), on no button of the tab bar, its ring shows, and Return does not change the tab.
  void expectFocusBackOn(QWidget* page, const char* opener) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() != nullptr; }, 5000));
    settle();
    QWidget* focus = QApplication::focusWidget();
    EXPECT_FALSE(isTabButton(focus)) << focus->objectName().toStdString();
    EXPECT_TRUE(inside(page, focus)) << focus->metaObject()->className() << " "
                                     << focus->objectName().toStdString();
    if (opener) {
      const QWidget* named = focus;
      while (named && named->objectName().isEmpty()) named = named->parentWidget();
      EXPECT_EQ(named ? named->objectName().toStdString() : std::string(), opener);
    }
    EXPECT_TRUE(KeyActivation::ringShown(focus));
    const int tab = currentMainTab();
    press(Qt::Key_Return);
    EXPECT_EQ(currentMainTab(), tab);
  }
};

TEST_F(FocusReturnRoutes, SavingATalismanGivesTheFocusBackToTheButtonThatOpenedTheEditor) {
  signIn();
  PageMeRoot* me = openMe(1);
  ASSERT_NE(me, nullptr);
  ASSERT_TRUE(tabTo([&] { return me->page(1)->findChild<QWidget*>("newButton"); }));
  press(Qt::Key_Return);
  ASSERT_NE(subPageShown("edit/talisman"), nullptr);
  PageSubEditTalisman* editor = shownPage<PageSubEditTalisman>();
  ASSERT_NE(editor, nullptr);
  for (const auto& e : PageSubEditTalismanState::skillEntries()) {
    if (e.skillId == 0) continue;
    editor->pickSkill(e.skillId);
    break;
  }
  ASSERT_TRUE(tabTo([&] { return editor->saveButton(); }));
  press(Qt::Key_Return);
  ASSERT_TRUE(subLayerEmpty());
  ASSERT_EQ(userData()->talismans.size(), 1u);
  expectFocusBackOn(me, "newButton");
}

TEST_F(FocusReturnRoutes, BackFromTheDecorationLimitsGivesTheFocusBackToTheButtonThatOpenedThem) {
  signIn();
  PageMeRoot* me = openMe(2);
  ASSERT_NE(me, nullptr);
  ASSERT_TRUE(tabTo([&] { return me->page(2)->findChild<QWidget*>("newButton"); }));
  press(Qt::Key_Return);
  QWidget* chooser = subPageShown("choose/my/accessorydata");
  ASSERT_NE(chooser, nullptr);
  // The player moves into the chooser, then leaves it with Back.
  ASSERT_TRUE(tabTo([&] { return chooser; }));
  escape();
  ASSERT_TRUE(subLayerEmpty());
  expectFocusBackOn(me, "newButton");
}

TEST_F(FocusReturnRoutes, TheBackButtonOfAChooserGivesTheFocusBackToTheCardThatOpenedIt) {
  Nav::navigate(std::string("app://build/searcher"));
  PageBuildSearcher* searcher = shownIn<PageBuildSearcher>("build");
  ASSERT_NE(searcher, nullptr);
  ASSERT_TRUE(tabTo([&] { return searcher->cardView(0)->findChild<QWidget*>("optionBody"); }));
  press(Qt::Key_Return);
  QWidget* chooser = subPageShown("choose/simulator/skillcommondata");
  ASSERT_NE(chooser, nullptr);
  ASSERT_TRUE(tabTo([&] {
    const auto claims = chooser->findChildren<BackButtonOverrider*>();
    return claims.empty() ? nullptr : claims.front()->child();
  }));
  press(Qt::Key_Return);
  ASSERT_TRUE(subLayerEmpty());
  expectFocusBackOn(searcher, "optionBody");
}

}  // namespace
