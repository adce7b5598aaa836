// The keyboard alone: Tab and Shift+Tab reach the tab bar's buttons and show the focus ring,
// Space and Enter select a tab; the quit confirmation opens on its confirming button, Tab stays
// inside it, Space on "cancel" closes it, Enter on the confirming button quits. A dialog or a
// bottom sheet owns the keyboard while it shows: Enter acts in it once, Tab, Shift+Tab and the
// arrows never reach the page under it, and the focus goes back where it was when it closes. The
// notes dialog opens with the focus in its field, so typed text and Space land there.
#include <QtGui/QKeySequence>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QVBoxLayout>

#include <set>

#include "dialog_fixture.h"
#include "ui/dialogs/dialog_edit_multiline_text.h"
#include "ui/dialogs/dialogs.h"
#include "ui/dialogs/shared_dialog_confirmation.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/key_activation.h"
#include "ui/shell/script_root_widget.h"

namespace {

class Keyboard : public DialogFixture {
 protected:
  void press(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent event(type, k, modifiers);
      QCoreApplication::sendEvent(window->windowHandle(), &event);
    }
    settle(2);
  }
  // Presses and releases keys one after the other, as a quick typist's keys reach the window: no
  // turn of the event loop between them.
  void typeAtOnce(std::initializer_list<int> keys) {
    for (const int k : keys) {
      for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, k, Qt::NoModifier);
        QCoreApplication::sendEvent(window->windowHandle(), &event);
      }
    }
    settle(2);
  }
  // Types `text` as the window receives it from the platform: each character's key pressed and
  // released, carrying the character.
  void typeText(const QString& text) {
    for (const QChar c : text) {
      const int k = c == ' ' ? Qt::Key_Space : QKeySequence(QString(c.toUpper()))[0].key();
      for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, k, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(window->windowHandle(), &event);
      }
    }
    settle(2);
  }
  // A control of the page under the dialogs (in the root, under the overlay layer) whose tap runs
  // `onTap`, holding the focus as if the user had tabbed to it.
  TapArea* pageControl(std::function<void()> onTap) {
    auto* control = new TapArea(new QLabel("control"), std::move(onTap), root());
    control->setGeometry(20, 100, 120, 30);
    control->show();
    control->setFocus(Qt::TabFocusReason);
    settle();
    return control;
  }
  static bool inside(const QWidget* scope, const QWidget* w) {
    return scope && w && (w == scope || scope->isAncestorOf(w));
  }
  // Presses Tab (or Shift+Tab) until `target` has the focus; false when it never gets it.
  bool tabTo(QWidget* target, bool backwards = false) {
    for (int i = 0; i < 200 && QApplication::focusWidget() != target; ++i)
      press(backwards ? Qt::Key_Backtab : Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    return QApplication::focusWidget() == target;
  }
};

TEST_F(Keyboard, TabSpaceAndEnterWorkTheTabBar) {
  start();
  auto* tabs = root()->findChild<ScriptRootWidget*>();
  ASSERT_NE(tabs, nullptr);
  ASSERT_TRUE(tabTo(tabs->tabButton(2)));
  EXPECT_TRUE(KeyActivation::ringShown(tabs->tabButton(2)));
  press(Qt::Key_Space);
  EXPECT_EQ(currentMainTab(), 2);
  // Shift+Tab goes back to the previous tab's button; Enter selects it.
  press(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), tabs->tabButton(1));
  EXPECT_FALSE(KeyActivation::ringShown(tabs->tabButton(2)));
  press(Qt::Key_Return);
  EXPECT_EQ(currentMainTab(), 1);
  ASSERT_TRUE(tabTo(tabs->tabButton(3)));
  press(Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(currentMainTab(), 3);
}

// OK of the quit confirmation ends the program: cancel is its default, as in the other questions
// whose OK destroys something, so a Return meant for the page behind keeps the program running.
TEST_F(Keyboard, TheQuitConfirmationIsWorkedByTheKeyboard) {
  start();
  escape();
  settle();
  auto* dialog = qobject_cast<SharedDialogConfirmation*>(topDialog()->view());
  ASSERT_NE(dialog, nullptr);
  // Cancel is the default: it has the focus once shown.
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == dialog->cancelButton(); }, 2000));
  EXPECT_TRUE(KeyActivation::ringShown(dialog->cancelButton()));
  // Tab goes round the dialog's two buttons only.
  press(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), dialog->okButton());
  press(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), dialog->cancelButton());
  press(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), dialog->okButton());
  press(Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_EQ(QApplication::focusWidget(), dialog->cancelButton());
  press(Qt::Key_Space);
  EXPECT_TRUE(QTest::qWaitFor([&] { return entries().empty(); }, 2000));
  EXPECT_TRUE(exits.empty());

  // Return as it opens keeps the program running; Escape closes it too.
  for (const int k : {int(Qt::Key_Return), int(Qt::Key_Escape)}) {
    escape();
    settle();
    ASSERT_NE(topDialog(), nullptr);
    auto* again = qobject_cast<SharedDialogConfirmation*>(topDialog()->view());
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == again->cancelButton(); }, 2000));
    press(k);
    EXPECT_TRUE(QTest::qWaitFor([&] { return entries().empty(); }, 2000));
    EXPECT_TRUE(exits.empty());
  }

  // OK, reached by Tab, quits.
  escape();
  settle();
  ASSERT_NE(topDialog(), nullptr);
  auto* last = qobject_cast<SharedDialogConfirmation*>(topDialog()->view());
  ASSERT_NE(last, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == last->cancelButton(); }, 2000));
  press(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), last->okButton());
  press(Qt::Key_Return);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !exits.empty(); }, 2000));
  EXPECT_EQ(exits, std::vector<int>{0});
}

TEST_F(Keyboard, EnterInAConfirmDialogActsThereOnceAndTheFocusComesBack) {
  start();
  int asked = 0;
  std::vector<int> answers;
  TapArea* control = pageControl([&] {
    ++asked;
    dialogs::showConfirm("Sign out?", "Really?", [&](int action) { answers.push_back(action); });
  });
  ASSERT_EQ(QApplication::focusWidget(), control);

  // Enter on the control opens the question; the next Enter answers it, and only it.
  press(Qt::Key_Return);
  ASSERT_NE(topDialog(), nullptr);
  auto* dialog = qobject_cast<SharedDialogConfirmation*>(topDialog()->view());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(QApplication::focusWidget(), dialog->okButton());
  press(Qt::Key_Return);
  EXPECT_TRUE(QTest::qWaitFor([&] { return entries().empty(); }, 2000));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(answers, std::vector<int>{1});
  // Back on the control, ring and all, not on whatever comes next in the window.
  EXPECT_EQ(QApplication::focusWidget(), control);
  EXPECT_TRUE(KeyActivation::ringShown(control));

  // Typed faster than the program turns: the second Enter comes before the question is up, and
  // does not ask it twice.
  typeAtOnce({Qt::Key_Return, Qt::Key_Return});
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(entries().size(), 1u);
  escape();
  EXPECT_TRUE(QTest::qWaitFor([&] { return entries().empty(); }, 2000));
  EXPECT_EQ(answers, (std::vector<int>{1, 0}));
  EXPECT_EQ(QApplication::focusWidget(), control);
}

TEST_F(Keyboard, TabShiftTabAndArrowsStayInsideTheBottomSheet) {
  start();
  auto* tabs = root()->findChild<ScriptRootWidget*>();
  ASSERT_NE(tabs, nullptr);
  std::vector<QWidget*> actions;
  std::optional<int> chosen;
  TapArea* control = pageControl([&] {
    AppOp::showChooseDialog([&] {
      auto* sheet = new QWidget;
      auto* column = new QVBoxLayout(sheet);
      actions.clear();
      for (int i = 0; i < 3; ++i) {
        auto* action = new TapArea(new QLabel(QString("action %1").arg(i)), {});
        column->addWidget(action);
        actions.push_back(action);
      }
      return sheet;
    }).then(qApp, [&](std::optional<int> index) { chosen = index.value_or(-99); });
  });
  press(Qt::Key_Space);
  ASSERT_EQ(entries().size(), 1u);
  QWidget* sheet = entries().back();
  ASSERT_TRUE(inside(sheet, QApplication::focusWidget()));

  // Round and round its three actions, forwards and backwards; never the page's controls or the
  // tab bar under it.
  std::set<QWidget*> reached;
  for (int i = 0; i < 7; ++i) {
    press(Qt::Key_Tab);
    ASSERT_TRUE(inside(sheet, QApplication::focusWidget())) << "Tab " << i;
    reached.insert(QApplication::focusWidget());
  }
  EXPECT_EQ(reached, std::set<QWidget*>(actions.begin(), actions.end()));
  for (int i = 0; i < 4; ++i) {
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(inside(sheet, QApplication::focusWidget())) << "Shift+Tab " << i;
  }
  for (const int arrow : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right}) {
    press(arrow);
    ASSERT_TRUE(inside(sheet, QApplication::focusWidget())) << arrow;
  }
  EXPECT_EQ(currentMainTab(), 0);

  // A view under the sheet that takes the focus (a page rebuilt behind it) hands it back.
  tabs->tabButton(2)->setFocus(Qt::OtherFocusReason);
  EXPECT_TRUE(inside(sheet, QApplication::focusWidget()));
  // Escape closes the sheet with nothing chosen; the control that opened it has the focus again.
  escape();
  EXPECT_TRUE(QTest::qWaitFor([&] { return chosen.has_value(); }, 2000));
  EXPECT_EQ(*chosen, -99);
  EXPECT_TRUE(QTest::qWaitFor([&] { return entries().empty(); }, 2000));
  EXPECT_EQ(QApplication::focusWidget(), control);
}

}  // namespace

namespace {

// The build-notes dialog is opened to write in: keys typed at once land in its field, after the
// note it holds, and Space types a space instead of pressing OK.
TEST_F(Keyboard, TheNotesDialogOpensWithTheFocusInItsField) {
  start();
  std::vector<QString> handed;
  dialog_edit_multiline::showDialogEditMultilineText("Note", [&](const QString& t) { handed.push_back(t); });
  settle();
  auto* dialog = root()->findChild<DialogEditMultilineText*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(QApplication::focusWidget(), dialog->field());
  EXPECT_TRUE(dialog->fieldFocused());
  typeText(" to self");
  EXPECT_EQ(dialog->field()->toPlainText(), "Note to self");
  ASSERT_NE(root()->findChild<DialogEditMultilineText*>(), nullptr);  // still open
  EXPECT_TRUE(handed.empty());
  // Tab leaves the field for the buttons; there Enter confirms with the text typed.
  ASSERT_TRUE(tabTo(dialog->okButton()));
  press(Qt::Key_Return);
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0], "Note to self");
}

}  // namespace
