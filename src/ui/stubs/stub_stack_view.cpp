#include "ui/stubs/stub_stack_view.h"

#include <QtWidgets/QVBoxLayout>

#include "base/sdk/core/parsed_uri.h"
#include "ui/kit/kit_helpers.h"
#include "ui/shell/page_navigator.h"
#include "ui/shell/unknown_address_page.h"
#include "ui/shell/view_registry.h"
#include "ui/stubs/stub_page.h"

namespace {

// The list page of a wiki "list/…" address, the unknown-address page for a "list" address that names no
// list, or null for any other address.
QWidget* routeWikiList(const std::string& url, QWidget* parent) {
  ParsedUri uri;
  try {
    uri = ParsedUri::make(url);
  } catch (const UriFormatError&) {
    return nullptr;
  }
  if (uri.pathSegments.empty() || uri.pathSegments[0] != "list" || !ViewRegistry::wikiListRoute)
    return nullptr;
  if (QWidget* page = ViewRegistry::wikiListRoute(uri, parent)) return page;
  return new UnknownAddressPage(url, parent);
}

}  // namespace

StubStackView::StubStackView(const std::string& stackName, QWidget* parent) : QWidget(parent) {
  setObjectName(QString::fromStdString("stub_" + stackName));
  auto* layout = new QVBoxLayout(this);
  kit_detail::noMargins(layout);
  stack_ = new PageNavigator(
      stackName,
      [stackName](PageNavigator& stack, const PageNavigationData& page) -> QWidget* {
        // The wiki's list pages are real already; the rest of the wiki tab is still a stub.
        if (stackName == "wiki") {
          if (QWidget* list = routeWikiList(page.url, &stack)) return list;
        }
        return new StubPage(page.url, &stack);
      },
      {}, this);
  layout->addWidget(stack_);
}
