// The dialog framework: how each dialog closes, what its callback gets, the frame's button rows,
// the confirmation's width, the selection's marked row and the multi-line dialog's focus rule.
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollArea>

#include <functional>

#include "dialog_fixture.h"
#include "ui/dialogs/choose_popup.h"
#include "ui/dialogs/dialog_edit_multiline_text.h"
#include "ui/dialogs/dialogs.h"
#include "ui/dialogs/main_style_dialog.h"
#include "ui/dialogs/shared_dialog_common_selection.h"
#include "ui/dialogs/shared_dialog_confirmation.h"
#include "ui/dialogs/shared_dialog_group_selector.h"
#include "ui/kit/controls_check_box.h"

namespace {

// Adds nothing to DialogFixture; the tests below share its shell, the recorder callback and the
// key helpers.
class Dialogs : public DialogFixture {};

// Only the name is set; every other field of the item keeps its default.
DialogCommonSelectionItem item(const QString& name) {
  DialogCommonSelectionItem i;
  i.name = name;
  return i;
}

// With a current index of 1, the second row, "B", is the marked one; indexes -1, 3 and 7 fall
// outside these three rows.
std::vector<DialogCommonSelectionItem> threeItems() {
  return {item("A"), item("B"), item("C")};
}

// The four ways a case tries to close a dialog: a tap at the view's corner, a tap inside the
// panel, Escape as the back key, and a tap on the dialog's own close control.
enum class Gesture { outside, panel, back, closeControl };

// `calls` is how many callbacks must have run right after the gesture; `action` and `data` are
// checked on the first one only, and an empty `data` skips the data check.
struct DismissalCase {
  const char* name;
  std::function<QWidget*()> make;
  Gesture gesture;
  int calls;  // 0: still open
  int action;
  std::optional<int> data;  // an int in the result's data
};

// The panel of each dialog kind, and its close control.
QWidget* panelOf(QWidget* view) {
  // The casts run in this order, and a view that matches none of them gives null.
  if (auto* d = qobject_cast<MainStyleDialog*>(view)) return d->panel();
  if (auto* d = qobject_cast<SharedDialogConfirmation*>(view)) return d->panel();
  if (auto* d = qobject_cast<SharedDialogCommonSelection*>(view)) return d->panel();
  return nullptr;
}

// Each kind has its own close control: the selection's close mark, the group selector's back
// button, and the cancel button for the confirmation and the frame.
QWidget* closeControlOf(QWidget* view) {
  if (auto* d = qobject_cast<SharedDialogCommonSelection*>(view)) return d->closeMark();
  if (auto* d = qobject_cast<SharedDialogGroupSelector*>(view)) return d->backButton();
  if (auto* d = qobject_cast<SharedDialogConfirmation*>(view)) return d->cancelButton();
  if (auto* d = qobject_cast<MainStyleDialog*>(view)) return d->cancelButton();
  return nullptr;
}

// A 300 by 200 frame with a title and both buttons, so the cancel button can serve as its close
// control.
QWidget* frame() {
  MainStyleDialog::Options o;
  o.width = 300;
  o.height = 200;
  o.title = "T";
  o.okText = "OK";
  o.cancelText = "Cancel";
  return new MainStyleDialog(o);
}

// Each case shows a fresh view through the recorder, makes one gesture, then counts callbacks. A
// case expecting none is then closed from outside with no result, which must give one callback
// with action -1 and empty data. A case that closes must call back on the test's own loop level
// and leave the overlay empty.
TEST_F(Dialogs, DismissalTable) {
  start();
  const DismissalCase cases[] = {
      {"frame outside", frame, Gesture::outside, 1, 0, {}},
      {"frame panel", frame, Gesture::panel, 0, 0, {}},
      {"frame back", frame, Gesture::back, 1, 0, {}},
      {"frame cancel", frame, Gesture::closeControl, 1, 0, {}},
      {"confirm outside", [] { return new SharedDialogConfirmation("T", "M"); }, Gesture::outside, 1, 0, {}},
      {"confirm panel", [] { return new SharedDialogConfirmation("T", "M"); }, Gesture::panel, 0, 0, {}},
      {"confirm back", [] { return new SharedDialogConfirmation("T", "M"); }, Gesture::back, 1, 0, {}},
      {"confirm cancel",
       [] { return new SharedDialogConfirmation("T", "M"); },
       Gesture::closeControl,
       1,
       0,
       {}},
      {"selection outside", [] { return new SharedDialogCommonSelection("T", 1, threeItems()); },
       Gesture::outside, 1, 1, -1},
      {"selection panel",
       [] { return new SharedDialogCommonSelection("T", 1, threeItems()); },
       Gesture::panel,
       0,
       0,
       {}},
      {"selection back", [] { return new SharedDialogCommonSelection("T", 1, threeItems()); }, Gesture::back,
       1, 1, -1},
      {"selection close", [] { return new SharedDialogCommonSelection("T", 1, threeItems()); },
       Gesture::closeControl, 1, 1, -1},
      {"group outside",
       [] {
         return new SharedDialogGroupSelector(-1, {"a", "b"});
       },
       Gesture::outside,
       1,
       0,
       {}},
      {"group back",
       [] {
         return new SharedDialogGroupSelector(-1, {"a", "b"});
       },
       Gesture::back,
       1,
       0,
       {}},
      {"group back button",
       [] {
         return new SharedDialogGroupSelector(-1, {"a", "b"});
       },
       Gesture::closeControl,
       1,
       0,
       {}},
      // It opens with the focus in its field: a first tap outside only takes the focus away.
      {"multiline outside", [] { return new DialogEditMultilineText("T", "x"); }, Gesture::outside, 0, 0, {}},
      {"multiline panel", [] { return new DialogEditMultilineText("T", "x"); }, Gesture::panel, 0, 0, {}},
      {"multiline back", [] { return new DialogEditMultilineText("T", "x"); }, Gesture::back, 1, 0, {}},
      {"multiline cancel",
       [] { return new DialogEditMultilineText("T", "x"); },
       Gesture::closeControl,
       1,
       0,
       {}},
  };
  // Taken before any dialog is shown, so a callback run inside a nested event loop would report a
  // higher level than this.
  const int level = QThread::currentThread()->loopLevel();
  for (const DismissalCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so `calls[0]` is always the callback of the case being checked.
    calls.clear();
    QWidget* view = c.make();
    show(view);
    ASSERT_EQ(topDialog()->view(), view);
    // Its lines are checked only for the frame's outside tap, which must have printed "tap
    // close!".
    ConsoleLines console;
    switch (c.gesture) {
      case Gesture::outside:
        // Point (2, 2) lies in the view's corner, where these cases expect a tap outside the
        // panel.
        tapAt(view, QPoint(2, 2));
        break;
      case Gesture::panel: {
        QWidget* panel = panelOf(view);
        ASSERT_NE(panel, nullptr);
        // The horizontal middle, 5 px below the panel's top: for the 300-wide frame that is (150,
        // 5), inside the panel and above its button row at the bottom.
        tapAt(panel, QPoint(panel->width() / 2, 5));
        break;
      }
      case Gesture::back:
        escape();
        break;
      case Gesture::closeControl:
        tap(closeControlOf(view));
        break;
    }
    // Lets the close and its callback finish before the count is read.
    settle();
    ASSERT_EQ(static_cast<int>(calls.size()), c.calls);
    if (c.calls == 0) {
      EXPECT_NE(topDialog(), nullptr);
      // Closing with no result stands for the dialog being removed by code rather than by the
      // user.
      topDialog()->close(std::nullopt);
      settle();
      ASSERT_EQ(calls.size(), 1u);  // closed from outside: once, without a result
      EXPECT_EQ(calls[0].action, -1);
      EXPECT_FALSE(calls[0].data.has_value());
      continue;
    }
    EXPECT_EQ(calls[0].action, c.action);
    // The callback must run on the same loop level as the test, so the close does not spin its own
    // event loop.
    EXPECT_EQ(calls[0].loopLevel, level);  // no nested event loop
    if (c.data) {
      ASSERT_TRUE(calls[0].data.has_value());
      EXPECT_EQ(std::any_cast<int>(calls[0].data), *c.data);
    }
    EXPECT_TRUE(entries().empty());
    if (std::string(c.name) == "frame outside") {
      EXPECT_NE(std::find(console.lines.begin(), console.lines.end(), "tap close!"), console.lines.end());
    }
  }
  // Closing twice still calls back once.
  calls.clear();
  show(new SharedDialogConfirmation("T", "M"));
  DialogRoute* route = topDialog();
  // The first close carries ok, which the callback reports as action 1.
  route->close(DialogResult(DialogAction::ok));
  // This second close, with cancel, must not call back again; the single recorded action stays 1.
  route->close(DialogResult(DialogAction::cancel));
  settle();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].action, 1);
}

// The panel width comes from messageMaxWidth. A 470-wide window gives 450 and a 700-wide one gives
// 560. At 1000 and at 1920 it stays at 640, so very wide windows get the same panel. The panel's
// height must stay at most 560 inside the 700-high window.
TEST_F(Dialogs, ConfirmationWidthFollowsTheWindow) {
  const struct {
    int window;
    int width;
  } cases[] = {{470, 450}, {700, 560}, {1000, 640}, {1920, 640}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    EXPECT_EQ(SharedDialogConfirmation::messageMaxWidth(c.window), c.width);
    SharedDialogConfirmation dialog("T", "A message");
    dialog.resize(c.window, 700);
    dialog.show();
    settle();
    EXPECT_EQ(dialog.panel()->width(), c.width);
    EXPECT_LE(dialog.panel()->height(), 560);
  }
}

// Three ways of closing, the close mark, a tap outside and Escape, each give -1. Tapping row 2
// gives 2. Only a current index inside the list marks a row and ticks its check box.
TEST_F(Dialogs, SelectionGivesMinusOneClosedThreeWaysAndMarksOnlyAValidRow) {
  start();
  std::vector<int> got;
  const std::function<void()> ways[] = {
      [this] { tap(qobject_cast<SharedDialogCommonSelection*>(topDialog()->view())->closeMark()); },
      [this] { tapAt(topDialog()->view(), QPoint(2, 2)); },
      [this] { escape(); },
  };
  for (const auto& way : ways) {
    // Each round opens a new dialog, because the previous round's gesture closed the last one.
    dialogs::showDialogCommonSelection("T", 0, threeItems(), [&](int index) { got.push_back(index); });
    settle();
    way();
    settle();
  }
  EXPECT_EQ(got, (std::vector<int>{-1, -1, -1}));
  dialogs::showDialogCommonSelection("T", 0, threeItems(), [&](int index) { got.push_back(index); });
  settle();
  // Row 2 is "C"; the callback gets its index, not its name.
  tap(qobject_cast<SharedDialogCommonSelection*>(topDialog()->view())->rows()[2]);
  settle();
  EXPECT_EQ(got.back(), 2);

  // -1 and 3 sit just outside the valid range 0 to 2, and 7 lies far past it; none of them may
  // mark a row.
  for (int current : {-1, 3, 7}) {
    SCOPED_TRACE(current);
    SharedDialogCommonSelection dialog("T", current, threeItems());
    EXPECT_EQ(dialog.markedRow(), -1);
    for (SharedCheckBox* check : dialog.findChildren<SharedCheckBox*>("check")) EXPECT_FALSE(check->value());
  }
  SharedDialogCommonSelection marked("T", 1, threeItems());
  EXPECT_EQ(marked.markedRow(), 1);
  EXPECT_TRUE(marked.rows()[1]->findChild<SharedCheckBox*>("check")->value());
  EXPECT_FALSE(marked.rows()[0]->findChild<SharedCheckBox*>("check")->value());
}

// With 60 rows, row 50 starts outside the list's viewport, so it is visible only if the list
// scrolled to it once show() had let the rows lay out.
TEST_F(Dialogs, SelectionScrollsToTheCurrentRowAfterLayout) {
  start();
  std::vector<DialogCommonSelectionItem> items;
  for (int i = 0; i < 60; ++i) items.push_back(item(QString::number(i)));
  show(new SharedDialogCommonSelection("T", 50, items));
  auto* dialog = qobject_cast<SharedDialogCommonSelection*>(topDialog()->view());
  QWidget* row = dialog->rows()[50];
  // The row's rectangle in viewport coordinates; any overlap with the viewport's rectangle counts
  // as scrolled into view.
  const QRect inView(row->mapTo(dialog->list()->viewport(), QPoint(0, 0)), row->size());
  EXPECT_TRUE(dialog->list()->viewport()->rect().intersects(inView));
}

// The field opens focused. The first outside tap only takes the focus away, and the second closes
// the dialog with no callback. Both focus changes must have been printed.
TEST_F(Dialogs, MultilineFirstOutsideTapOnlyUnfocuses) {
  start();
  int called = 0;
  ConsoleLines console;
  dialog_edit_multiline::showDialogEditMultilineText("text", [&](const QString&) { ++called; });
  settle();
  auto* dialog = qobject_cast<DialogEditMultilineText*>(topDialog()->view());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->field()->toPlainText(), "text");
  // It opens with the focus in the field.
  ASSERT_TRUE(dialog->fieldFocused());
  // This tap only takes the focus away.
  tapAt(dialog, QPoint(2, 2));
  settle();
  EXPECT_FALSE(dialog->fieldFocused());
  ASSERT_NE(topDialog(), nullptr);  // still open
  // With the field no longer focused, the same tap now closes the dialog.
  tapAt(dialog, QPoint(2, 2));
  settle();
  EXPECT_TRUE(entries().empty());
  EXPECT_EQ(called, 0);  // cancelled: no callback
  EXPECT_NE(std::find(console.lines.begin(), console.lines.end(), "focus changed: true"),
            console.lines.end());
  EXPECT_NE(std::find(console.lines.begin(), console.lines.end(), "focus changed: false"),
            console.lines.end());

  // OK hands over the edited text; the clear mark empties the field.
  QString edited;
  dialog_edit_multiline::showDialogEditMultilineText("old", [&](const QString& t) { edited = t; });
  settle();
  auto* second = qobject_cast<DialogEditMultilineText*>(topDialog()->view());
  // The field is then set directly, so OK must hand over whatever the field holds at the moment of
  // the tap.
  tap(second->clearButton());
  second->field()->setPlainText("line 1\nline 2");
  tap(second->okButton());
  settle();
  EXPECT_EQ(edited, "line 1\nline 2");
}

// The notify dialog calls back once however it closes, four ways in all. It has no cancel button,
// and its OK spans the panel. showConfirm's OK gives 1. Once the window is gone, showNotify prints
// a failure line and never calls back.
TEST_F(Dialogs, NotifyCallbackRunsHoweverItClosesAndNeedsAContext) {
  start();
  int notified = 0;
  const std::function<void()> ways[] = {
      [this] { tap(qobject_cast<SharedDialogConfirmation*>(topDialog()->view())->okButton()); },
      [this] { tapAt(topDialog()->view(), QPoint(2, 2)); },
      [this] { escape(); },
      [this] { topDialog()->close(std::nullopt); },
  };
  for (const auto& way : ways) {
    dialogs::showNotify("T", "M", [&] { ++notified; });
    settle();
    auto* confirmation = qobject_cast<SharedDialogConfirmation*>(topDialog()->view());
    // No cancel button, so OK alone fills the button row, as the next line checks.
    EXPECT_EQ(confirmation->cancelButton(), nullptr);
    EXPECT_EQ(confirmation->okButton()->width(), confirmation->panel()->width());
    way();
    settle();
  }
  EXPECT_EQ(notified, 4);

  std::vector<int> confirmed;
  dialogs::showConfirm("T", "M", [&](int a) { confirmed.push_back(a); });
  settle();
  tap(qobject_cast<SharedDialogConfirmation*>(topDialog()->view())->okButton());
  settle();
  EXPECT_EQ(confirmed, std::vector<int>{1});

  // Clearing the pointer keeps later code from reaching the deleted window.
  delete window;
  window = nullptr;
  settle();
  ConsoleLines console;
  dialogs::showNotify("T", "M", [&] { ++notified; });
  settle();
  // The failure line must be the only output, and `notified` stays at the four counted above.
  EXPECT_EQ(console.lines, std::vector<std::string>{"show notify failed: context is null."});
  EXPECT_EQ(notified, 4);
}

// Three cases: no button text, cancel alone, and cancel with OK. With no text there is no
// "dialogButtons" row. Cancel alone is one 320 by 35 button. With both, each button takes half the
// width, cancel on the left, and the row sits on the panel's bottom edge.
TEST_F(Dialogs, MainStyleDialogButtonRows) {
  const struct {
    std::optional<QString> cancel;
    std::optional<QString> ok;
  } cases[] = {{{}, {}}, {"Cancel", {}}, {"Cancel", "OK"}};
  for (const auto& c : cases) {
    MainStyleDialog::Options o;
    o.width = 320;
    o.height = 220;
    o.cancelText = c.cancel;
    o.okText = c.ok;
    MainStyleDialog dialog(o);
    dialog.resize(800, 600);
    dialog.show();
    settle();
    const bool anyButton = c.cancel || c.ok;
    EXPECT_EQ(dialog.findChild<QWidget*>("dialogButtons") != nullptr, anyButton);
    if (c.cancel && !c.ok) {
      ASSERT_NE(dialog.cancelButton(), nullptr);
      EXPECT_EQ(dialog.okButton(), nullptr);
      EXPECT_EQ(dialog.cancelButton()->width(), 320);
      EXPECT_EQ(dialog.cancelButton()->height(), 35);
    }
    if (c.cancel && c.ok) {
      // Half of the 320-wide panel is 160.
      EXPECT_EQ(dialog.cancelButton()->width(), 160);
      EXPECT_EQ(dialog.okButton()->width(), 160);
      EXPECT_LT(dialog.cancelButton()->x(), dialog.okButton()->x());  // cancel first
      // The row's top lies 35 above the panel's 220 bottom edge: 220 - 35 = 185.
      EXPECT_EQ(dialog.okButton()->mapTo(dialog.panel(), QPoint(0, 0)).y(), 220 - 35);
    }
  }
  // OK only runs its callback: the frame stays open until the caller closes it.
  start();
  int oks = 0;
  MainStyleDialog::Options o;
  o.okText = MainStyleDialog::defaultOkText();
  o.onOk = [&] { ++oks; };
  show(new MainStyleDialog(o));
  // OK runs only `onOk`; the frame stays open, so the recorder gets nothing.
  tap(qobject_cast<MainStyleDialog*>(topDialog()->view())->okButton());
  settle();
  EXPECT_EQ(oks, 1);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(MainStyleDialog::defaultOkText(), QString::fromUtf8("确定"));
}

// The future stays unfinished until ChoosePopup::close, given the content widget, finishes it with
// 3. A tap on the popup's entry outside its content finishes it with nullopt and empties the
// overlay.
TEST_F(Dialogs, ChoosePopupGivesTheValueOrNone) {
  start();
  // A QPointer is used, so the handle goes null if the popup deletes the content widget.
  QPointer<QWidget> content;
  QFuture<std::optional<int>> chosen = AppOp::showChooseDialog([&] {
    content = new QWidget;
    content->setMinimumHeight(120);
    return content.data();
  });
  settle();
  ASSERT_FALSE(chosen.isFinished());
  // The popup is found through its content widget; true means that widget belonged to an open
  // popup.
  ASSERT_TRUE(ChoosePopup::close(content, 3));
  settle();
  ASSERT_TRUE(chosen.isFinished());
  EXPECT_EQ(chosen.result(), 3);

  QFuture<std::optional<int>> dismissed = AppOp::showChooseDialog([] { return new QWidget; });
  settle();
  // (5, 5) of the entry is outside the empty content, so the tap dismisses the popup.
  tapAt(entries().back(), QPoint(5, 5));
  settle();
  ASSERT_TRUE(dismissed.isFinished());
  EXPECT_EQ(dismissed.result(), std::nullopt);
  EXPECT_TRUE(entries().empty());
}

}  // namespace
