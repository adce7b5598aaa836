/*
 * Lays out the extra-skill search page as one column: a status header, a grid of found entries,
 * the hide-slot-skills check and a bottom bar. The header and bar are FlowWidgets rebuilt on each
 * notice of the search notifier. So is a zero-sized follower, whose build only reads the entries
 * again and lets the clock follow the search. The selection, taken and unchecked entries live in
 * ExtraSkillWidgets::state(), shared with the tiles. continueSearch applies them to a copy of the
 * preset's conditions, and updateConditions applies them to the preset itself.
 */
#include "features/pages/build/page_build_search_extra.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <chrono>

#include "base/buildsim/records/extra_skill_list.h"
#include "domain/buildsim/coordinator/cache_simulator.h"
#include "domain/gamedata/app_persist.h"
#include "domain/pages/build/extra_page_model.h"
#include "features/pages/build/build_style.h"
#include "features/pages/build/extra_skill_widgets.h"
#include "features/pages/build/options/build_option.h"
#include "features/pages/build/options/option_texts.h"
#include "features/pages/build/search_clock.h"
#include "features/pages/build/search_control.h"
#include "features/pages/build/search_start.h"
#include "ui/flow/flow_widget.h"
#include "ui/frame/shared_page.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/dynamic_grid.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/standard_icons.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/themed_scroll_bars.h"
#include "ui/shell/app_op.h"
#include "ui/shell/page_navigator.h"
#include "ui/shell/spinners.h"

namespace {

// Maps each skill id in the preset's skill conditions to its wanted level and skips null
// conditions; a repeated id keeps the later level, so (A, 3) then (A, 5) gives A → 5.
IdMap<std::int64_t> wantedLevels() {
  IdMap<std::int64_t> wanted;
  for (const SkillConditionPtr& c : BuildOption::preset().skill) {
    if (c) wanted.insert_or_assign(c->skillId, c->level);
  }
  return wanted;
}

}  // namespace

PageBuildSearchExtra::PageBuildSearchExtra(QWidget* parent) : QWidget(parent) {
  setObjectName("pageBuildSearchExtra");
  hideSlotSkills_ = AppPersist::readBool("extra_skills_option_hide_slot_skills");
  // header_ stays null until buildHeader runs below, so the guard keeps an early tick from
  // touching it.
  clock_ = new SearchClock(this, [this] {
    if (header_) header_->build();
  });

  auto* body = kit_detail::plainBox();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(st::searchStatus.padding);
  column->setSpacing(st::searchStatus.gap);
  column->addWidget(buildHeader());

  // Kept as the shown list: updateEntries compares later reads with it.
  entries_ = ExtraSkillWidgets::entries(hideSlotSkills_);
  DynamicGrid::Options options;
  options.width = st::searchStatus.extraTileWidth;
  // A name that wraps makes its tile taller: the tiles of its line grow with it.
  options.intrinsic = true;
  grid_ = new DynamicGrid(
      static_cast<int>(entries_.size()),
      [this](int index) -> QWidget* {
        // An index outside the current entries yields no tile instead of reading past the vector.
        if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) return nullptr;
        // Wanted levels are read from the preset for each tile, so a tile built after the preset
        // changed shows the new levels.
        return ExtraSkillWidgets::buildTile(entries_[static_cast<std::size_t>(index)], wantedLevels());
      },
      options);
  grid_->setObjectName("extraSkillGrid");
  ThemedScrollBars::apply(grid_);
  column->addWidget(grid_, 1);

  // No notifier drives this check, so it is rebuilt only through markNeedsBuild; a tap ignores the
  // passed value and flips the stored flag.
  hideOption_ = new FlowWidget(nullptr, [this](FlowWidget&) -> QWidget* {
    return shared_widgets::buildCheckOption(
        option_texts::tr("loc_qyrn_hide_slot_skills", "隐藏空插槽对应技能"), hideSlotSkills_,
        [this](bool) { setHideSlotSkills(!hideSlotSkills_); });
  });
  column->addWidget(hideOption_);
  column->addWidget(buildBottomBar());

  // Found entries arrive when the skill phase ends; the grid follows the notifier.
  auto* follower = new FlowWidget(&CacheSimulator::instance().simUpdate(), [this](FlowWidget&) -> QWidget* {
    // Builds no widget: each notice from the search reads the entries again and lets the clock
    // follow the search's state.
    updateEntries();
    clock_->follow();
    return nullptr;
  });
  follower->setFixedSize(0, 0);
  column->addWidget(follower);

  frame_ = new SharedPage(option_texts::tr("loc_qyrn_page_title_search_extra_skills", "搜索额外技能"), body);
  auto* layout = new QVBoxLayout(this);
  kit_detail::noMargins(layout);
  layout->addWidget(frame_);
}

PageBuildSearchExtra::~PageBuildSearchExtra() {
  // The clock stops before the frame is deleted, so no tick rebuilds the header while the page's
  // widgets are torn down.
  clock_->stop();
  delete frame_;
}

QWidget* PageBuildSearchExtra::buildHeader() {
  header_ = new FlowWidget(&CacheSimulator::instance().simUpdate(), [](FlowWidget&) -> QWidget* {
    const SearchStatusStyle& st = st::searchStatus;
    SearchControl& control = SearchControl::current();
    // State and elapsed time are read anew on every rebuild; the spinner below appears only while
    // the search works.
    const BuildSimulatorState state = control.state();
    const QString elapsed = AppOp::formatDuration(std::chrono::milliseconds(control.elapsedMilliseconds()));
    auto* box = kit_detail::plainBox();
    auto* column = new QVBoxLayout(box);
    kit_detail::noMargins(column);
    column->setSpacing(st.extraHeaderGap);

    auto* commentRow = new QHBoxLayout();
    commentRow->setSpacing(st.statusGap);
    if (state == BuildSimulatorState::Working) {
      auto* spinner = new FadingCircleSpinner(SharedColor::primaryColorActive, st.spinner);
      spinner->setFixedSize(st.spinner, st.spinner);
      commentRow->addWidget(spinner);
    }
    AutoSizeText::Options commentStyle;
    commentStyle.style = AppTheme::cur().label;
    commentStyle.maxLines = 1;
    commentStyle.minFontSize = st.commentMinTextPx;
    auto* comment = new AutoSizeText(QString::fromStdString(extra_page::headerComment(
                                         state, control.extraProgress(), elapsed.toStdString())),
                                     commentStyle);
    comment->setObjectName("extraComment");
    commentRow->addWidget(comment, 1);
    column->addLayout(commentRow);

    // The info row appears only when infoLine returns a text for this state, phase and the
    // preset's max.
    if (const auto info = extra_page::infoLine(state, control.extraPhase(), BuildOption::preset().max)) {
      auto* infoRow = new QHBoxLayout();
      infoRow->setSpacing(st.statusGap);
      auto* icon = new StandardIconView(StandardIcon::info, st.spinner, SharedColor::primaryColorActive);
      icon->setFixedSize(st.spinner, st.spinner);
      infoRow->addWidget(icon, 0, Qt::AlignTop);
      AutoSizeText::Options infoStyle;
      infoStyle.style = AppTheme::cur().body;
      auto* text = new AutoSizeText(QString::fromStdString(*info), infoStyle);
      text->setObjectName("extraInfo");
      infoRow->addWidget(text, 1);
      column->addLayout(infoRow);
    }
    return box;
  });
  return header_;
}

QWidget* PageBuildSearchExtra::buildBottomBar() {
  bar_ = new FlowWidget(&CacheSimulator::instance().simUpdate(), [this](FlowWidget&) -> QWidget* {
    // Updating and continuing are disabled while the search works; the back button stays enabled.
    const bool idle = SearchControl::current().state() != BuildSimulatorState::Working;
    auto* row = kit_detail::plainBox();
    row->setObjectName("extraBottomBar");
    auto* layout = new QHBoxLayout(row);
    kit_detail::noMargins(layout);
    layout->setSpacing(st::searchStatus.gap);
    layout->addWidget(shared_widgets::buildBackButton([this] {
      if (PageNavigator* stack = PageNavigator::of(this)) stack->pop();
    }));
    shared_widgets::NavigateButtonOptions o;
    o.enabled = idle;
    QWidget* update = shared_widgets::buildNavigateButton(
        option_texts::tr("loc_qyrn_update_conditions", "更新配装条件"), [this] { updateConditions(); }, o);
    update->setObjectName("updateConditions");
    layout->addWidget(update);
    QWidget* again = shared_widgets::buildNavigateButton(
        option_texts::tr("loc_qyrn_search_extra_skills_again", "继续搜索"), [this] { continueSearch(); }, o);
    again->setObjectName("continueSearch");
    layout->addWidget(again);
    return row;
  });
  return bar_;
}

QWidget* PageBuildSearchExtra::bottomBar() const {
  return bar_ ? bar_->child() : nullptr;
}

void PageBuildSearchExtra::setHideSlotSkills(bool hide) {
  hideSlotSkills_ = hide;
  // Written under the key the constructor reads, so the choice holds when the page is opened
  // again.
  AppPersist::write("extra_skills_option_hide_slot_skills", hide);
  hideOption_->markNeedsBuild();
  // Asking the search notifier to rebuild reaches the follower, which reads the entries again
  // under the new flag.
  CacheSimulator::instance().simUpdate().rebuild();
}

void PageBuildSearchExtra::updateEntries() {
  std::vector<std::int64_t> next = ExtraSkillWidgets::entries(hideSlotSkills_);
  if (next == entries_) return;
  entries_ = std::move(next);
  grid_->setItemCount(static_cast<int>(entries_.size()));
  grid_->refresh();
}

void PageBuildSearchExtra::continueSearch() {
  extra_page::Selection& state = ExtraSkillWidgets::state();
  // Kept before the selection is cleared, so its tile can still be redrawn below; 0 means nothing
  // was selected.
  const std::int64_t selected = state.selection;
  state.activated = extra_skill::continueActivated(state.activated, state.selection, state.canceled);
  state.selection = 0;
  state.canceled.clear();
  if (selected != 0) ExtraSkillWidgets::ref(selected).rebuild();
  // The activated entries go into a local copy of the preset's conditions; the saved preset is
  // left as it was.
  ConditionData conditions = search_start::presetConditions();
  extra_skill::applyActivated(conditions, state.activated);
  const WorkerUserSettings settings = search_start::settingsFor(std::move(conditions));
  // Old results are cleared before the new extra search begins.
  search_start::clearResults(true);
  SearchControl::current().beginExtraSearch(settings);
  search_start::reportFailure();
}

void PageBuildSearchExtra::updateConditions() {
  SimulatorPreset& preset = BuildOption::preset();
  // Unlike continueSearch, this changes the saved preset itself, then applies the changes before
  // the page is popped.
  extra_skill::applyActivated(preset, ExtraSkillWidgets::state().activated);
  preset.applyChanges();
  if (PageNavigator* stack = PageNavigator::of(this)) stack->pop();
}

void PageBuildSearchExtra::refresh() {
  // updateEntries refreshes the grid only on a change; the next line redraws the tiles anyway, as
  // the wanted levels may have changed while the entries stayed the same.
  updateEntries();
  grid_->refresh();
  header_->markNeedsBuild();
  bar_->markNeedsBuild();
  hideOption_->markNeedsBuild();
  frame_->refresh();
  clock_->schedule();
}

#include "moc_page_build_search_extra.cpp"
