/*
 * Registers a sample of the wiki root page, sized 1280×800, with "sh" typed into its search field
 * and suggestions requested, so the page shows the suggestion list.
 */
#include "wiki/pages/views/root/wiki_root_samples.h"

#include <QtWidgets/QLabel>

#include "app/kit/theme_colors.h"
#include "app/kit/wiki/wiki_samples.h"
#include "app/shell/ui_samples.h"
#include "wiki/pages/views/root/page_wiki_root.h"
#include "wiki/pages/views/root/wiki_search_field.h"

namespace {

QWidget* searchSample() {
  // Default colours are assigned only when none are assigned yet, so colours set earlier are kept.
  if (!SharedColor::assigned()) SharedColor::assignDefaults();
  // Without an installed data set, a label takes the page's place.
  if (!loadWikiSampleData()) return new QLabel(QStringLiteral("no installed data set"));
  auto* page = new PageWikiRoot();
  page->resize(1280, 800);
  WikiSearchField* field = page->searchField();
  // Two letters of pinyin: a long list, as a user sees it while typing.
  field->setText(QStringLiteral("sh"));
  field->requestSuggestions();
  return page;
}

}  // namespace

void addWikiRootSamples() {
  UiSamples::add(QStringLiteral("wiki.search"), searchSample);
}
