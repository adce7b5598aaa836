/*
 * Builds the search results page: a frame holding a column of comment rows, a grid of result
 * cards, a hidden follower and a button row. Three FlowWidgets listen to the store's simUpdate.
 * The follower copies the filtered results into shown_ and either extends the grid or resets its
 * count. The comment and button rows rebuild only when their shape changes; otherwise they update
 * texts in place. The grid builds each card on demand from shown_ by index, and cards read the
 * page's sorter, pin and combined builds when they are built.
 */
#include "features/pages/build/results/page_build_results.h"

#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <chrono>

#include "base/buildsim/records/simulator_preset.h"
#include "domain/buildsim/coordinator/cache_simulator.h"
#include "domain/gamedata/local.h"
#include "features/pages/build/build_style.h"
#include "features/pages/build/options/build_option.h"
#include "features/pages/build/options/option_texts.h"
#include "features/pages/build/results/result_card.h"
#include "features/pages/build/search_clock.h"
#include "features/pages/build/search_control.h"
#include "features/pages/build/search_start.h"
#include "ui/flow/flow_widget.h"
#include "ui/frame/shared_page.h"
#include "ui/game/widgets/results/dialog_sort.h"
#include "ui/game/widgets/results/shared_dialog_build_result_filter.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/dynamic_grid.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/themed_scroll_bars.h"
#include "ui/shell/app_op.h"
#include "ui/shell/page_navigator.h"
#include "ui/shell/spinners.h"

namespace {

// Looks up `key` through Local::tr, with `def` as the fallback text and `args` filled into its
// placeholders.
QString formatted(const char* key, const char* def, FormatArgs args) {
  return QString::fromStdString(Local::tr(key, {.args = std::move(args), .def = def}));
}

}  // namespace

PageBuildResults::PageBuildResults(QWidget* parent)
    : QWidget(parent),
      sorter_(std::make_shared<Sorter>()),
      sortedRevision_(CacheSimulator::instance().filterRevision()) {
  setObjectName("pageBuildResults");
  // Each tick rebuilds the comments so the elapsed time advances; the null check is needed because
  // the clock exists before buildComments sets comments_.
  clock_ = new SearchClock(this, [this] {
    if (comments_) comments_->build();
  });

  auto* body = kit_detail::plainBox();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(st::searchStatus.padding);
  column->setSpacing(st::searchStatus.gap);
  column->addWidget(buildComments());

  DynamicGrid::Options options;
  options.width = st::searchStatus.resultCardWidth;
  // The grid starts with no items; rebuildGrid sets the count once the follower first runs.
  grid_ = new DynamicGrid(
      0,
      [this](int index) -> QWidget* {
        // An index outside the copy yields no card rather than reading past shown_.
        if (index < 0 || static_cast<std::size_t>(index) >= shown_.size()) return nullptr;
        return result_card::build(*this, shown_[static_cast<std::size_t>(index)]);
      },
      options);
  grid_->setObjectName("resultGrid");
  ThemedScrollBars::apply(grid_);
  column->addWidget(grid_, 1);

  // The grid takes its copy of the filtered results at every event of the store.
  auto* follower = new FlowWidget(&CacheSimulator::instance().simUpdate(), [this](FlowWidget&) -> QWidget* {
    rebuildGrid();
    clock_->follow();
    return nullptr;
  });
  // The follower's builder returns nullptr, so it shows nothing; a zero size keeps it from taking
  // room in the column.
  follower->setFixedSize(0, 0);
  column->addWidget(follower);
  column->addWidget(buildButtons());

  frame_ = new SharedPage(option_texts::tr("loc_qyrn_builds_result", "配装结果"), body);
  auto* layout = new QVBoxLayout(this);
  kit_detail::noMargins(layout);
  layout->addWidget(frame_);
}

PageBuildResults::~PageBuildResults() {
  // The clock is stopped first so its callback cannot reach comments_ during teardown.
  clock_->stop();
  // Deleting the frame here destroys the grid and the rows, whose callbacks read shown_ and other
  // members, while those members still exist. Left to ~QWidget, the children would outlive the
  // members.
  delete frame_;
}

// Picks one of three texts. While working it uses the searching text. Otherwise, if fewer results
// were found than the preset's max, it uses the finished text; if not, the stopped-at-limit text.
// For example, with max 500, 500 found and the state not Working, the limit text is chosen.
QString PageBuildResults::searchComment() const {
  SearchControl& control = SearchControl::current();
  // Counts the unfiltered search results, not the filtered list.
  const auto found = static_cast<std::int64_t>(CacheSimulator::instance().searchResults().size());
  const std::string elapsed =
      AppOp::formatDuration(std::chrono::milliseconds(control.elapsedMilliseconds())).toStdString();
  if (control.state() == BuildSimulatorState::Working) {
    return formatted("loc_qyrn_result_searching_comment", "搜索中..找到结果: %d 个, 搜索时间: %s 秒",
                     {found, elapsed});
  }
  if (found < BuildOption::preset().max) {
    return formatted("loc_qyrn_result_search_finish_comment", "搜索结束。找到结果: %d 个, 搜索时间: %s 秒",
                     {found, elapsed});
  }
  return formatted("loc_qyrn_result_search_break_comment",
                   "搜索因达到设置上限数目停止。找到结果: %d 个, 搜索时间: %s 秒", {found, elapsed});
}

QString PageBuildResults::filterComment() const {
  const CacheSimulator& store = CacheSimulator::instance();
  // With no filter skills the text is empty; buildComments reads that as "no filter row".
  if (store.filterSkills.empty()) return {};
  return formatted("loc_qyrn_result_filter_comment", "技能过滤后结果: %d 个",
                   {static_cast<std::int64_t>(store.filterResults.size())});
}

QWidget* PageBuildResults::buildComments() {
  comments_ = new FlowWidget(&CacheSimulator::instance().simUpdate(), [this](FlowWidget& self) -> QWidget* {
    const bool working = SearchControl::current().state() == BuildSimulatorState::Working;
    const QString filter = filterComment();
    // A batch or the clock changes only the texts: the rows stay, so the page is not laid out
    // again with the comments briefly missing (which would build and drop a line of cards).
    if (self.child() && searchText_ && working == commentsWorking_ &&
        filter.isEmpty() == filterText_.isNull()) {
      searchText_->setText(searchComment());
      if (filterText_) filterText_->setText(filter);
      return self.child();
    }
    // Records which layout this build has, for the next reuse test.
    commentsWorking_ = working;
    const SearchStatusStyle& st = st::searchStatus;
    auto* box = kit_detail::plainBox();
    auto* column = new QVBoxLayout(box);
    kit_detail::noMargins(column);
    column->setSpacing(st.resultCommentsGap);
    AutoSizeText::Options style;
    style.style = AppTheme::cur().label;
    style.maxLines = 1;
    style.minFontSize = st.commentMinTextPx;
    auto* searchRow = new QHBoxLayout();
    searchRow->setSpacing(st.statusGap);
    // The spinner exists only while working, which is why a change of `working` forces a rebuild.
    if (working) {
      auto* spinner = new FadingCircleSpinner(SharedColor::primaryColorActive, st.spinner);
      spinner->setFixedSize(st.spinner, st.spinner);
      searchRow->addWidget(spinner);
    }
    searchText_ = new AutoSizeText(searchComment(), style);
    searchText_->setObjectName("searchComment");
    searchRow->addWidget(searchText_, 1);
    column->addLayout(searchRow);
    // Cleared so that a null filterText_ marks an absent filter row for the reuse test.
    filterText_ = nullptr;
    if (!filter.isEmpty()) {
      filterText_ = new AutoSizeText(filter, style);
      filterText_->setObjectName("filterComment");
      column->addWidget(filterText_);
    }
    return box;
  });
  return comments_;
}

QWidget* PageBuildResults::buildButtons() {
  buttons_ = new FlowWidget(&CacheSimulator::instance().simUpdate(), [this](FlowWidget& self) -> QWidget* {
    const BuildSimulatorState state = SearchControl::current().state();
    // Only the search's state changes the row (its first button).
    if (self.child() && buttonsState_ == state) return self.child();
    buttonsState_ = state;
    auto* row = kit_detail::plainBox();
    row->setObjectName("resultsButtons");
    auto* layout = new QHBoxLayout(row);
    kit_detail::noMargins(layout);
    layout->setSpacing(st::searchStatus.gap);
    layout->addWidget(shared_widgets::buildBackButton([this] {
      // Pops only when the page sits inside a navigator.
      if (PageNavigator* stack = PageNavigator::of(this)) stack->pop();
    }));
    shared_widgets::NavigateButtonOptions first;
    QString caption;
    // Ended offers a new search. Any other state shows a danger-coloured stop button; while
    // Preparing it also shows a spinner and the stopping caption.
    if (state == BuildSimulatorState::Ended) {
      caption = option_texts::tr("loc_qyrn_button_search_builds", "搜索配装");
    } else {
      first.buttonColor = palette::danger;
      first.textStyle = AppTheme::cur().button.withColor(SharedColor::contrastColor);
      if (state == BuildSimulatorState::Preparing) {
        caption = option_texts::tr("loc_qyrn_button_stopping", "停止中…");
        const int spinner = st::searchStatus.spinner;
        first.icon = new FadingCircleSpinner(palette::textOnDark, spinner);
        first.icon->setFixedSize(spinner, spinner);
      } else {
        caption = option_texts::tr("loc_qyrn_button_stop_search", "停止搜索");
      }
    }
    QWidget* firstButton = shared_widgets::buildNavigateButton(
        caption,
        [this, state] {
          // The captured state matches the caption, since the row is rebuilt on each state change;
          // while Preparing, stop() does nothing.
          if (state == BuildSimulatorState::Ended) {
            searchAgain();
          } else {
            stop();
          }
        },
        first);
    // The name lets firstButton() find this button inside the current row.
    firstButton->setObjectName("firstButton");
    // Stretch 2 against 1 and 1 gives this button twice the share of spare width that sort and
    // filter each get.
    layout->addWidget(firstButton, 2);
    QWidget* sort = shared_widgets::buildNavigateButton(option_texts::tr("loc_qyrn_sort", "排序"),
                                                        [this] { openSort(); });
    sort->setObjectName("sortButton");
    layout->addWidget(sort, 1);
    QWidget* filter = shared_widgets::buildNavigateButton(option_texts::tr("loc_qyrn_filter", "过滤"),
                                                          [this] { openFilter(); });
    filter->setObjectName("filterButton");
    layout->addWidget(filter, 1);
    return row;
  });
  return buttons_;
}

QWidget* PageBuildResults::firstButton() const {
  // Returns nullptr until the button row has been built.
  return buttons_ && buttons_->child() ? buttons_->child()->findChild<QWidget*>("firstButton") : nullptr;
}

void PageBuildResults::rebuildGrid() {
  CacheSimulator& store = CacheSimulator::instance();
  // sortedRevision_ starts at the store's revision from construction, so only a filter change made
  // since then re-sorts. The sort is applied to the store's own list.
  if (store.filterRevision() != sortedRevision_) {
    sortedRevision_ = store.filterRevision();
    // A filter change lays the results out again in search order: the order the user chose on
    // this page holds over the new list (a filter narrows what is shown, not how it is ordered).
    sorter_->applySort(store.filterResults);
  }
  const GearBuildSummaryList& fresh = store.filterResults;
  // A new batch only extends the list: the cards already built stay as they are. Anything else
  // (a new search, filter or order, or a redraw of the same list) builds the cards again.
  const bool appended =
      fresh.size() > shown_.size() && std::equal(shown_.begin(), shown_.end(), fresh.begin());
  // The copy is taken before the grid count changes, because the grid's builder reads shown_ by
  // index.
  shown_ = fresh;
  if (appended) {
    grid_->appendItems(static_cast<int>(shown_.size()));
  } else {
    grid_->setItemCount(static_cast<int>(shown_.size()));
  }
}

void PageBuildResults::refreshCards() {
  grid_->refresh();
}

void PageBuildResults::refresh() {
  // Texts and styles may have changed (language, theme): build the rows anew.
  searchText_ = nullptr;
  buttonsState_.reset();
  comments_->markNeedsBuild();
  buttons_->markNeedsBuild();
  refreshCards();
  frame_->refresh();
}

void PageBuildResults::togglePin(const std::shared_ptr<GearBuildSummary>& result) {
  // Combined builds depend on the pinned summary, so they are dropped on every toggle. When a pin
  // is set, any call releases it, whatever `result` is passed.
  combined_.clear();
  syncSummary_ = syncSummary_ ? nullptr : result;
}

std::shared_ptr<GearBuildSummary> PageBuildResults::getCombinedBuild(
    const std::shared_ptr<GearBuildSummary>& result) {
  // Unpinned, or given a null result, this hands back `result` unchanged.
  if (!syncSummary_ || !result) return result;
  // The cache is keyed by the result's address; its summary is computed once, when the entry is
  // first made.
  std::shared_ptr<GearBuildSummary>& combined = combined_[result.get()];
  if (!combined) {
    combined = GearBuildSummary::fromBuildWeapon(*result, *syncSummary_);
    combined->summary();
  }
  return combined;
}

void PageBuildResults::searchAgain() {
  // Settings are derived from the preset conditions before the old results are cleared and the new
  // search begins.
  const WorkerUserSettings settings = search_start::settingsFor(search_start::presetConditions());
  search_start::clearResults(false);
  SearchControl::current().beginSearch(settings);
  search_start::reportFailure();
}

void PageBuildResults::stop() {
  SearchControl& control = SearchControl::current();
  // Nothing is done while Preparing; the button row shows "stopping" in that state.
  if (control.state() == BuildSimulatorState::Preparing) return;
  control.resetSearch();
}

void PageBuildResults::openSort() {
  dialog_sort::showDialogSorter(
      sorter_,
      [page = QPointer<PageBuildResults>(this)](std::shared_ptr<Sorter> sorter) {
        if (page) page->applySorter(std::move(sorter));
      },
      this);
}

void PageBuildResults::applySorter(std::shared_ptr<Sorter> sorter) {
  // A null sorter keeps the current one, but the list is still sorted again.
  if (sorter) sorter_ = std::move(sorter);
  CacheSimulator& store = CacheSimulator::instance();
  sorter_->applySort(store.filterResults);
  // Rebuilding simUpdate runs every listener. The follower then sees a list of the same length in
  // a new order, so rebuildGrid resets the count and every card is built again.
  store.simUpdate().rebuild();
}

void PageBuildResults::openFilter() {
  // Every filtered result has its summary computed before the dialog opens.
  for (const auto& result : CacheSimulator::instance().filterResults) {
    if (result) result->summary();
  }
  dialogs::showDialogBuildResultFilter([]() -> SimulatorPreset& { return BuildOption::preset(); }, this);
}

#include "moc_page_build_results.cpp"
