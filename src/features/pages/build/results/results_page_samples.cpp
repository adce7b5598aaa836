#include "features/pages/build/results/results_page_samples.h"

#include <QtCore/QTimer>
#include <QtWidgets/QLabel>

#include "domain/buildsim/coordinator/cache_simulator.h"
#include "features/pages/build/results/page_build_results.h"
#include "ui/shell/ui_samples.h"

void addResultsPageSamples() {
  UiSamples::add("results.pinned", []() -> QWidget* {
    // Only a started program that has searched holds results (and the conditions the page reads).
    if (CacheSimulator::instance().searchResults().empty())
      return new QLabel("results.pinned shows a search's results: give --search-preset easy-weapon");
    auto* page = new PageBuildResults();
    // The page takes its copy of the results on its first rebuild: pin once that has run.
    QTimer::singleShot(0, page, [page] {
      if (page->shownResults().empty() || page->syncWeapon()) return;
      page->togglePin(page->shownResults().front());
      page->refreshCards();
    });
    return page;
  });
}
