// Closing the program's window on its own routes, as the title bar's close button (or Alt+F4)
// does: while an editor holds changes not saved yet, shown or covered by another page, the window
// asks the question the editor's back asks, cancel focused; cancel keeps the window and the
// changes, OK ends the program (its pending saves sent first). With nothing unsaved the program
// ends at once.
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>

#include <functional>

#include "domain/gamedata/local.h"
#include "domain/gamedata/sample_builds.h"
#include "domain/gamedata/user_build.h"
#include "domain/pages/artian/artian_weapon_state.h"
#include "domain/pages/edit_talisman/talisman_edit_state.h"
#include "features/pages/artian/page_edit_artian_weapon.h"
#include "features/pages/edit_build/page_sub_edit_build.h"
#include "features/pages/edit_talisman/page_sub_edit_talisman.h"
#include "features/pages/program_routes_fixture.h"
#include "ui/kit/controls_radio_group.h"
#include "ui/shell/quit_after_saves.h"

namespace {

class WindowCloseRoutes : public ProgramRoutesFixture {
 protected:
  // The close the window system asks for (the title bar's button, Alt+F4): a close event on the
  // window, delivered as the platform delivers it. Answers whether the window closed.
  bool closeFromTitleBar() {
    const bool closed = window->windowHandle()->close();
    settle();
    return closed;
  }

  // The build editor on a build read from a share code (every slot filled), unchanged.
  PageSubEditBuild* openBuild() {
    const std::shared_ptr<UserBuild> build = SampleBuilds::full();
    return openPage<PageSubEditBuild>("app://sub/edit/build?id=0&code=" + build->encode(build->authorId));
  }
  // Takes the first decoration out of the build shown, as a tap on its slot does.
  void removeADecoration(PageSubEditBuild* page) {
    for (QWidget* slot : page->findChildren<QWidget*>("decorationSlot")) {
      if (slot->isVisible()) {
        press(slot);
        return;
      }
    }
    ADD_FAILURE() << "no decoration slot shown";
  }

  SharedDialogConfirmation* discardQuestion() {
    SharedDialogConfirmation* shown = nullptr;
    (void)QTest::qWaitFor([&] {
      shown = question();
      return shown != nullptr;
    });
    settle();
    return shown;
  }
  static QString discardTitle() {
    return QString::fromStdString(Local::tr("loc_qyrn_not_saved_title", {.def = "有修改尚未保存！"}));
  }
  // The question is the editors' own, and the Return of a player who wanted to keep working
  // (cancel has the focus) closes it and keeps everything.
  void expectAskedAndKeptByReturn() {
    SharedDialogConfirmation* asked = discardQuestion();
    ASSERT_NE(asked, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(quitUnderWay());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == asked->cancelButton(); }));
    // A second close while it is open asks nothing more.
    const std::size_t layers = entries().size();
    EXPECT_FALSE(closeFromTitleBar());
    EXPECT_EQ(entries().size(), layers);
    QTest::keyPress(window->windowHandle(), Qt::Key_Return);
    QTest::keyRelease(window->windowHandle(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return question() == nullptr; }));
    settle();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(quitUnderWay());
    EXPECT_TRUE(exits.empty());
  }
  // Leaves the page shown with Escape, discarding its changes when it asks.
  void discardAndLeave() {
    escape();
    settle(2);
    if (SharedDialogConfirmation* asked = question()) asked->okButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !subStack()->animating() && question() == nullptr; }));
    settle();
  }
};

// The text of the dialog's title, once shown.
QString titleOf(SharedDialogConfirmation* dialog) {
  QWidget* title = dialog ? dialog->findChild<QWidget*>("dialogTitle") : nullptr;
  return title ? title->property("text").toString() : QString();
}

TEST_F(WindowCloseRoutes, AnEditorHoldingUnsavedChangesAsksFirstAndCancelKeepsThem) {
  struct Case {
    const char* name;
    // Opens an editor and changes something; answers the check that the change is still there.
    std::function<std::function<bool()>()> edit;
  };
  const Case cases[] = {
      {"the build editor",
       [this]() -> std::function<bool()> {
         PageSubEditBuild* page = openBuild();
         EXPECT_NE(page, nullptr);
         if (!page) return [] { return false; };
         removeADecoration(page);
         EXPECT_TRUE(page->curBuild()->modified);
         return [this, page] { return shownPage<PageSubEditBuild>() == page && page->curBuild()->modified; };
       }},
      {"the talisman editor",
       [this]() -> std::function<bool()> {
         auto* editor = openPage<PageSubEditTalisman>("app://sub/edit/talisman");
         EXPECT_NE(editor, nullptr);
         if (!editor) return [] { return false; };
         for (const auto& e : PageSubEditTalismanState::skillEntries()) {
           if (e.skillId == 0) continue;
           editor->pickSkill(e.skillId);
           break;
         }
         settle();
         return [this, editor] { return shownPage<PageSubEditTalisman>() == editor; };
       }},
      {"the build editor, covered by a talisman editor with nothing changed",
       [this]() -> std::function<bool()> {
         PageSubEditBuild* page = openBuild();
         EXPECT_NE(page, nullptr);
         if (!page) return [] { return false; };
         removeADecoration(page);
         auto* editor = openPage<PageSubEditTalisman>("app://sub/edit/talisman");
         EXPECT_NE(editor, nullptr);
         return [this, editor, build = page->curBuild()] {
           return editor && shownPage<PageSubEditTalisman>() == editor && build->modified;
         };
       }},
      {"the artian editor of an unchanged build's weapon",
       [this]() -> std::function<bool()> {
         PageSubEditBuild* page = openBuild();
         EXPECT_NE(page, nullptr);
         if (!page) return [] { return false; };
         // The second weapon, an artian one, shown.
         auto* weaponSwitch = page->findChild<SharedRadioGroup*>("weaponSwitch");
         EXPECT_NE(weaponSwitch, nullptr);
         if (weaponSwitch) weaponSwitch->tap(1);
         settle();
         QWidget* row = page->findChild<QWidget*>("gearRow_6");
         QWidget* bar = row ? row->findChild<QWidget*>("artianBar") : nullptr;
         EXPECT_NE(bar, nullptr);
         if (!bar) return [] { return false; };
         press(bar);
         (void)subPageShown("artian");
         auto* artian = shownPage<PageEditArtianWeapon>();
         EXPECT_NE(artian, nullptr);
         if (!artian) return [] { return false; };
         EXPECT_TRUE(artian->buildMode());
         // Another element on the first part.
         const std::vector<std::int64_t> before = PageEditArtianWeaponState::artianIds;
         artian->selectPart(0);
         artian->chooseElement(before.at(0) == 1 ? 2 : 1);
         settle();
         EXPECT_NE(PageEditArtianWeaponState::artianIds, before);
         EXPECT_FALSE(page->curBuild()->modified);
         return [this, artian, before] {
           return shownPage<PageEditArtianWeapon>() == artian &&
                  PageEditArtianWeaponState::artianIds != before;
         };
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::function<bool()> changeKept = c.edit();
    ASSERT_TRUE(changeKept());

    // The title bar's close: the question, then Return on cancel.
    EXPECT_FALSE(closeFromTitleBar());
    EXPECT_EQ(titleOf(question()), discardTitle());
    expectAskedAndKeptByReturn();
    EXPECT_TRUE(changeKept());
    // A close through the window's own close (a QCloseEvent) asks the same, and Escape cancels.
    EXPECT_FALSE(window->close());
    ASSERT_NE(discardQuestion(), nullptr);
    escape();
    ASSERT_TRUE(QTest::qWaitFor([&] { return question() == nullptr; }));
    settle();
    EXPECT_TRUE(changeKept());
    EXPECT_FALSE(quitUnderWay());
    EXPECT_TRUE(exits.empty());

    for (int pages = 0; pages < 4 && subStack()->currentPage(); ++pages) discardAndLeave();
    ASSERT_TRUE(subLayerEmpty());
  }
}

TEST_F(WindowCloseRoutes, OkOfTheQuestionEndsTheProgramAfterTheSaves) {
  PageSubEditBuild* page = openBuild();
  ASSERT_NE(page, nullptr);
  removeADecoration(page);
  EXPECT_FALSE(closeFromTitleBar());
  SharedDialogConfirmation* asked = discardQuestion();
  ASSERT_NE(asked, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == asked->cancelButton(); }));
  // OK, reached from cancel by Tab.
  QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == asked->okButton(); }));
  QTest::keyPress(window->windowHandle(), Qt::Key_Return);
  QTest::keyRelease(window->windowHandle(), Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !exits.empty(); }, 10000));
  EXPECT_EQ(exits, std::vector<int>{0});
  // The end closes the window when it asks to: no second question, no second round of saves.
  EXPECT_TRUE(window->close());
  EXPECT_EQ(exits, std::vector<int>{0});
}

TEST_F(WindowCloseRoutes, NothingUnsavedEndsTheProgramAtOnce) {
  // An editor open, unchanged: the editor's back would leave at once, and so does the close.
  ASSERT_NE(openBuild(), nullptr);
  ASSERT_NE(openPage<PageSubEditTalisman>("app://sub/edit/talisman"), nullptr);
  EXPECT_FALSE(closeFromTitleBar());
  EXPECT_EQ(question(), nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !exits.empty(); }, 10000));
  EXPECT_EQ(exits, std::vector<int>{0});
  EXPECT_EQ(question(), nullptr);
}

}  // namespace
