// The build search page: the ten search-option cards over the saved conditions, two tools above
// them (reset all conditions, report a search issue), a bottom bar (back, search, extra-skill
// search or stop) and a floating button to the last search's results.
//
// The cards stand in a masonry grid whose columns follow the window's width class. With one
// column the card area runs from the bottom edge upwards — the tools lowest, the wanted-skills
// card just above them — and opens at the bottom; with more it runs top-down, tools first. The
// buttons and the floating button's face follow the coordinator through the search notifier.
#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

#include "ui/shell/refreshable.h"

class BuildOption;
class FlowWidget;
class MasonryLayout;
class QScrollArea;
class SharedPage;

class PageBuildSearcher : public QWidget, public Refreshable {
  Q_OBJECT

 public:
  explicit PageBuildSearcher(QWidget* parent = nullptr);
  ~PageBuildSearcher() override;

  // The ten cards in their order: skills, weapon, locked gear, armour, talisman and weapon
  // exclusions, decorations, empty slots, rank, result limit.
  const std::vector<std::unique_ptr<BuildOption>>& options() const { return options_; }

  // The controls' actions.
  void startSearch();
  void startExtraSearch();
  void stop();
  void resetAll();
  void reportIssue();
  void openResults();

  QScrollArea* cardArea() const { return area_; }
  // The tools box and the view of card i, where they stand now (tests read their places).
  QWidget* toolsBox() const { return tools_; }
  QWidget* cardView(std::size_t i) const;
  int columns() const;
  QWidget* bottomBar() const;
  QWidget* floatingButton() const { return floating_; }

  // Every card is built again against the current conditions; the bars follow the coordinator.
  void refresh() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* buildTools();
  QWidget* buildBottomBar();
  QWidget* buildFloatingFace();
  // Puts the tools and the grid in the order and direction of the column count.
  void arrange();
  void scrollToStart();

  std::vector<std::unique_ptr<BuildOption>> options_;
  std::vector<QWidget*> cardViews_;
  SharedPage* frame_ = nullptr;
  QScrollArea* area_ = nullptr;
  QWidget* content_ = nullptr;
  QWidget* tools_ = nullptr;
  QWidget* grid_ = nullptr;
  MasonryLayout* masonry_ = nullptr;
  FlowWidget* bar_ = nullptr;
  QWidget* floating_ = nullptr;
  int arrangedColumns_ = -1;
  int restingMax_ = 0;  // the card area's last scroll range end
  bool opened_ = false;  // shown once
};
