// The keyboard alone: Tab and Shift+Tab reach the tab bar's buttons and show the focus ring,
// Space and Enter select a tab; the quit confirmation opens on its confirming button, Tab stays
// inside it, Space on "cancel" closes it, Enter on the confirming button quits.
#include <QtWidgets/QApplication>

#include "app/dialogs/shared_dialog_confirmation.h"
#include "app/kit/key_activation.h"
#include "app/shell/script_root_widget.h"
#include "dialog_fixture.h"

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

TEST_F(Keyboard, TheQuitConfirmationIsWorkedByTheKeyboard) {
  start();
  escape();
  settle();
  auto* dialog = qobject_cast<SharedDialogConfirmation*>(topDialog()->view());
  ASSERT_NE(dialog, nullptr);
  // The confirming button is the default: it has the focus once shown.
  ASSERT_TRUE(processEventsUntil([&] { return QApplication::focusWidget() == dialog->okButton(); }, 2000));
  EXPECT_TRUE(KeyActivation::ringShown(dialog->okButton()));
  // Tab goes round the dialog's two buttons only.
  press(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), dialog->cancelButton());
  press(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), dialog->okButton());
  press(Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_EQ(QApplication::focusWidget(), dialog->cancelButton());
  press(Qt::Key_Space);
  EXPECT_TRUE(processEventsUntil([&] { return entries().empty(); }, 2000));
  EXPECT_TRUE(exits.empty());

  escape();
  settle();
  ASSERT_NE(topDialog(), nullptr);
  auto* again = qobject_cast<SharedDialogConfirmation*>(topDialog()->view());
  ASSERT_TRUE(processEventsUntil([&] { return QApplication::focusWidget() == again->okButton(); }, 2000));
  press(Qt::Key_Return);
  EXPECT_TRUE(processEventsUntil([&] { return !exits.empty(); }, 2000));
  EXPECT_EQ(exits, std::vector<int>{0});
}

}  // namespace
