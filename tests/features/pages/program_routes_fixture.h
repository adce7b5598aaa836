// The running program with every view of its own, for tests that walk its routes (tabs, sub pages,
// choosers, editors): where each stack stands once it stands still.
#pragma once

#include <string>

#include "app/views/register_views.h"
#include "domain/gamedata/app_persist.h"
#include "features/pages/editor_fixture.h"
#include "ui/shell/responsive_host.h"

class ProgramRoutesFixture : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    preferences->setBool("app_language_selected", true);
    AppPersist::clearRegistry();
    registerProgramViews();
    startProgram();
  }

  void TearDown() override {
    Dizezo::accessToken.clear();
    EditorFixture::TearDown();
    AppPersist::clearRegistry();
  }

  // The page of class T the named stack shows (inside its responsive host), once it shows it and
  // stands still; null when it never does.
  template <class T = QWidget>
  T* shownIn(const char* stackName) {
    T* page = nullptr;
    (void)QTest::qWaitFor([&] {
      PageNavigator* stack = root()->registry()->getNavigator(stackName);
      QWidget* view = stack && stack->currentPage() ? stack->viewOf(*stack->currentPage()) : nullptr;
      if (auto* host = qobject_cast<ResponsiveHost*>(view)) view = host->page();
      page = qobject_cast<T*>(view);
      return page && page->isVisible() && !stack->animating();
    });
    settle();
    return page;
  }
  // The sub-page layer's page once it shows an address holding `part` and stands still, or null.
  QWidget* subPageShown(const char* part) {
    QWidget* page = nullptr;
    (void)QTest::qWaitFor([&] {
      PageNavigator* sub = subStack();
      page = sub && sub->currentPage() && !sub->animating() ? sub->viewOf(*sub->currentPage()) : nullptr;
      return page && sub->currentPage()->url.find(part) != std::string::npos;
    });
    settle();
    return page;
  }
  bool subLayerEmpty() {
    return QTest::qWaitFor([&] { return !subStack()->currentPage() && !subStack()->animating(); });
  }
};
