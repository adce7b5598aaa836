/*
 * Registers the "wiki.search" sample, which builds the wiki's first page at 1280×800 with a short
 * query typed and its suggestions computed at once.
 */
#include "features/wiki/pages/root/wiki_root_samples.h"

#include <QtWidgets/QLabel>

#include "features/wiki/pages/root/page_wiki_root.h"
#include "features/wiki/pages/root/wiki_search_field.h"
#include "ui/game/wiki/wiki_samples.h"
#include "ui/kit/theme_colors.h"
#include "ui/shell/ui_samples.h"

namespace {

QWidget* searchSample() {
  if (!SharedColor::assigned()) SharedColor::assignDefaults();
  // Without a loaded data set the sample is only a placeholder label.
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
