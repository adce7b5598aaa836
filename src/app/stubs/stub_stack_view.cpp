/*
 * Wraps a page navigator named after the stack in a margin-free vertical layout; the navigator's
 * page factory builds each requested page as a StubPage from that page's url, parented to the
 * navigator.
 */
#include "app/stubs/stub_stack_view.h"

#include <QtWidgets/QVBoxLayout>

#include "app/shell/page_navigator.h"
#include "app/stubs/stub_page.h"

StubStackView::StubStackView(const std::string& stackName, QWidget* parent) : QWidget(parent) {
  setObjectName(QString::fromStdString("stub_" + stackName));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  stack_ = new PageNavigator(
      stackName,
      [](PageNavigator& stack, const PageNavigationData& page) -> QWidget* {
        return new StubPage(page.url, &stack);
      },
      {}, this);
  layout->addWidget(stack_);
}
