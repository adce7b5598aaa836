// The program's file dialogs (the import of a build's picture, the save of a shared card) over the
// running window, with input as the window system delivers it: while one is open the window takes
// no click and no key, no second one opens, and Escape in the dialog cancels only the dialog.
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>

#include <functional>

#include "build_fixture.h"
#include "features/pages/build/page_build_root.h"
#include "ui/game/widgets/dialog_share/share_sheet.h"
#include "ui/game/widgets/share/dialog_scan_qr.h"
#include "ui/shell/script_root_widget.h"

namespace {

class FileDialogModality : public BuildFixture {
 protected:
  void SetUp() override {
    BuildFixture::SetUp();
    // Qt's own dialog on every platform: the test finds it among the windows and types into it.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
  }
  void TearDown() override {
    for (QFileDialog* dialog : openDialogs()) delete dialog;
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, false);
    BuildFixture::TearDown();
  }

  static std::vector<QFileDialog*> openDialogs() {
    std::vector<QFileDialog*> out;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible()) out.push_back(dialog);
    }
    return out;
  }

  // A left click at the centre of `view`, given to the main window as its platform window gets it.
  void clickThroughWindow(QWidget* view) {
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      view->mapTo(window, view->rect().center()));
    settle();
  }
  void escapeThroughWindow(QWindow* target) {
    QTest::keyClick(target, Qt::Key_Escape);
    settle();
  }

  QWidget* newsTab() const { return root()->findChild<ScriptRootWidget*>()->tabButton(0); }
  QWidget* importCard() const {
    auto* page = dynamic_cast<PageBuildRoot*>(shownView());
    return page ? page->cards().front() : nullptr;
  }
};

TEST_F(FileDialogModality, AnOpenFileDialogTakesAllInputAndIsTheOnlyOne) {
  start();
  const QString card = QString::fromStdString((folder / "card.png").string());
  QImage(8, 8, QImage::Format_RGB32).save(card);
  struct Route {
    const char* name;
    std::function<void()> open;  // as the user asks for the dialog
  };
  const Route routes[] = {
      {"Builds > Import a build", [this] { clickThroughWindow(importCard()); }},
      {"the share's save", [card] { DesktopShareSheet().shareFile(card, "subject"); }},
  };
  for (const Route& route : routes) {
    SCOPED_TRACE(route.name);
    go("app://build/");
    ASSERT_EQ(currentMainTab(), 1);
    ASSERT_NE(importCard(), nullptr);
    route.open();
    ASSERT_TRUE(QTest::qWaitFor([] { return openDialogs().size() == 1; }));
    QFileDialog* dialog = openDialogs().front();

    // The window behind takes neither the click on a tab nor the back key.
    clickThroughWindow(newsTab());
    EXPECT_EQ(currentMainTab(), 1);
    escapeThroughWindow(window->windowHandle());
    EXPECT_TRUE(entries().empty());
    EXPECT_TRUE(dialog->isVisible());
    // Nor do the program's hot keys act from within the dialog.
    const bool debug = Init::debugMode();
    QTest::keyClick(dialog->windowHandle(), Qt::Key_F5);
    settle();
    EXPECT_EQ(Init::debugMode(), debug);

    // A second request of either kind, whether the click gets through or not, opens nothing more.
    clickThroughWindow(importCard());
    dialog_scan_qr::scanBuild(importCard());
    DesktopShareSheet().shareFile(card, "subject");
    settle();
    EXPECT_EQ(openDialogs(), std::vector<QFileDialog*>{dialog});

    // Escape in the dialog closes the dialog and nothing else.
    escapeThroughWindow(dialog->windowHandle());
    ASSERT_TRUE(QTest::qWaitFor([] { return openDialogs().empty(); }));
    EXPECT_TRUE(entries().empty());
    EXPECT_EQ(currentMainTab(), 1);

    // The window answers again: the same click and key reach it now.
    clickThroughWindow(newsTab());
    EXPECT_EQ(currentMainTab(), 0);
    escapeThroughWindow(window->windowHandle());
    EXPECT_EQ(entries().size(), 1u);
    topDialog()->close(std::nullopt);
    settle();
  }
}

}  // namespace
