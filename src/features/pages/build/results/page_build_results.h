// The search results page: how the search is going, how many results pass the filter, the found
// builds as a grid of cards built for the lines in view, and back, search again or stop, sort
// and filter. A new page (a new visit) starts unpinned with the default order.
//
// The page works on its own copy of the filtered results, taken at each rebuild: a card stands
// for the entry of the copy at its index, held by shared ownership, so a new search or a new
// filter never leaves a built card without its result.
#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <map>
#include <memory>
#include <optional>

#include "domain/buildsim/summaries/result_sorter.h"
#include "domain/gamedata/build_simulator_state.h"
#include "domain/gamedata/cache_simulator_port.h"
#include "ui/shell/refreshable.h"

class AutoSizeText;
class DynamicGrid;
class FlowWidget;
class SearchClock;
class SharedPage;

class PageBuildResults : public QWidget, public Refreshable {
  Q_OBJECT

 public:
  explicit PageBuildResults(QWidget* parent = nullptr);
  ~PageBuildResults() override;

  // --- The pin: one result's weapon shown on every card --------------------------------------
  bool syncWeapon() const { return syncSummary_ != nullptr; }
  const std::shared_ptr<GearBuildSummary>& syncSummary() const { return syncSummary_; }
  // Pins `result`'s weapon, or releases the pin when one is set.
  void togglePin(const std::shared_ptr<GearBuildSummary>& result);
  // `result` itself, or while pinned its build with the pinned weapon and weapon-kind
  // decorations (made once per result while the pin holds).
  std::shared_ptr<GearBuildSummary> getCombinedBuild(const std::shared_ptr<GearBuildSummary>& result);

  // --- The controls ---------------------------------------------------------------------------
  void searchAgain();
  // Stops the search (nothing while it is being prepared).
  void stop();
  void openSort();
  void openFilter();
  // The sort dialog closed with ok: sorts the filtered results with `sorter`.
  void applySorter(std::shared_ptr<Sorter> sorter);

  const std::shared_ptr<Sorter>& sorter() const { return sorter_; }
  const GearBuildSummaryList& shownResults() const { return shown_; }
  DynamicGrid* grid() const { return grid_; }
  QString searchComment() const;
  QString filterComment() const;
  QWidget* firstButton() const;

  // Redraws the built cards (pin, fold, exclusion and lock changes).
  void refreshCards();
  // The build tab's refresh-all.
  void refresh() override;

 private:
  QWidget* buildComments();
  QWidget* buildButtons();
  void rebuildGrid();

  std::shared_ptr<Sorter> sorter_;
  std::shared_ptr<GearBuildSummary> syncSummary_;
  std::map<const GearBuildSummary*, std::shared_ptr<GearBuildSummary>> combined_;
  GearBuildSummaryList shown_;
  // The re-filtering of the results that the chosen order was last laid over.
  int sortedRevision_ = 0;
  SharedPage* frame_ = nullptr;
  FlowWidget* comments_ = nullptr;
  QPointer<AutoSizeText> searchText_;
  QPointer<AutoSizeText> filterText_;
  bool commentsWorking_ = false;
  std::optional<BuildSimulatorState> buttonsState_;  // what the button row shows, none: build it
  FlowWidget* buttons_ = nullptr;
  DynamicGrid* grid_ = nullptr;
  SearchClock* clock_ = nullptr;
};
