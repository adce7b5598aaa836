// The extra-skill search page: the progress of an extra-skill search, the skill levels and spare
// slots it found that could still be added to the conditions, and the actions on them — select
// one entry and continue the search with it taken in, uncheck taken entries again, and write the
// taken entries into the saved conditions.
//
// The header's time is redrawn on every whole second while the search works (and only while the
// page is shown); everything that depends on the search follows the search notifier.
#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <cstdint>
#include <vector>

#include "ui/shell/refreshable.h"

class DynamicGrid;
class FlowWidget;
class SearchClock;
class SharedPage;

class PageBuildSearchExtra : public QWidget, public Refreshable {
  Q_OBJECT

 public:
  explicit PageBuildSearchExtra(QWidget* parent = nullptr);
  ~PageBuildSearchExtra() override;

  bool hideSlotSkills() const { return hideSlotSkills_; }
  void setHideSlotSkills(bool hide);
  // Runs the search again with the selection taken in and the unchecked entries dropped.
  void continueSearch();
  // Writes the taken entries into the saved conditions and goes back.
  void updateConditions();

  // The entries shown now, and their grid.
  const std::vector<std::int64_t>& shownEntries() const { return entries_; }
  DynamicGrid* grid() const { return grid_; }
  FlowWidget* header() const { return header_; }
  QWidget* bottomBar() const;

  void refresh() override;

 private:
  QWidget* buildHeader();
  QWidget* buildBottomBar();
  // Reads the entries again; the grid is rebuilt only when they changed.
  void updateEntries();

  bool hideSlotSkills_ = false;
  std::vector<std::int64_t> entries_;
  SharedPage* frame_ = nullptr;
  FlowWidget* header_ = nullptr;
  FlowWidget* bar_ = nullptr;
  FlowWidget* hideOption_ = nullptr;
  DynamicGrid* grid_ = nullptr;
  SearchClock* clock_ = nullptr;
};
