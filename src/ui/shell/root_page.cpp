/*
 * Keeps a PageNavigator sized to the whole layer by hand, as this widget has no layout, and
 * refreshes only by handing the call to the refreshable views below.
 */
#include "ui/shell/root_page.h"

#include <QtGui/QResizeEvent>
#include <QtWidgets/QVBoxLayout>

#include "ui/kit/kit_helpers.h"
#include "ui/shell/page_navigator.h"
#include "ui/shell/script_root_widget.h"
#include "ui/shell/unknown_address_page.h"

RootPage::RootPage(QWidget* parent) : QWidget(parent) {
  setObjectName("rootLayer");
  stack_ = new PageNavigator(
      "root",
      [](PageNavigator& stack, const PageNavigationData& page) -> QWidget* {
        if (page.url != "/") return new UnknownAddressPage(page.url, &stack);
        // The home page wraps the tab host in a margin-less column, where stretch 1 gives it all
        // the height.
        auto* home = new QWidget(&stack);
        auto* column = new QVBoxLayout(home);
        kit_detail::noMargins(column);
        column->addWidget(new ScriptRootWidget(home), 1);
        return home;
      },
      {}, this);
}

void RootPage::refresh() {
  refreshDescendants(this);
}

void RootPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  stack_->setGeometry(rect());
}
