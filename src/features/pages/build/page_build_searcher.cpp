#include "features/pages/build/page_build_searcher.h"

#include <QtCore/QMargins>
#include <QtCore/QVariantAnimation>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include "base/buildsim/records/search_issue_report.h"
#include "domain/buildsim/coordinator/cache_simulator.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/user_data.h"
#include "domain/pages/build/search_page_model.h"
#include "features/pages/build/build_style.h"
#include "features/pages/build/extra_skill_widgets.h"
#include "features/pages/build/options/build_option.h"
#include "features/pages/build/options/build_options.h"
#include "features/pages/build/options/option_texts.h"
#include "features/pages/build/options/search_option_cards.h"
#include "features/pages/build/search_control.h"
#include "features/pages/build/search_start.h"
#include "ui/flow/flow_widget.h"
#include "ui/frame/shared_page.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/controls_push_button.h"
#include "ui/kit/decorated_box.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/masonry_layout.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/standard_icons.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"
#include "ui/kit/scroll_anchor.h"
#include "ui/kit/themed_scroll_bars.h"
#include "ui/shell/nav.h"
#include "ui/shell/page_navigator.h"
#include "ui/shell/responsive_host.h"
#include "ui/shell/spinners.h"

namespace {

// The search page: the option cards in a masonry grid under the tool buttons, the bottom bar with
// the floating button at its end.
struct BuildSearcherStyle {
  int gap = tok::gapSmall;  // around the grid and between its cards
  int toolsGap = 8;
  QMargins toolsPadding{8, 8, 8, 8};  // inside the tools' panel
  qreal toolsRadius = tok::cornerSmall;
  QMargins toolsMargin{0, 8, 0, 16};  // around the tools' panel
  QMargins barPadding{tok::gapSmall, tok::gapSmall, tok::gapSmall,
                      tok::gapSmall};  // around the bottom bar's buttons
  int face = 32;                       // the floating button's list icon, and the magnifier over it
  int magnifierStart = 3;              // the magnifier's place over the list icon before it turns
};
constexpr BuildSearcherStyle kBuildSearcherStyle{};

// A small tool button: no wider than an option card's button, its caption on one line that shrinks to fit.
QWidget* toolButton(const QString& caption, std::function<void()> onPressed, const char* name) {
  QWidget* button = build_options::mainStyleButton(std::move(onPressed), caption);
  button->setObjectName(name);
  return button;
}

// The list icon with, while a search works, a magnifier circling over it once every 2.5 seconds.
// The tween runs only while the face is shown.
class FloatingFace : public QWidget {
 public:
  explicit FloatingFace(bool circling) : circling_(circling) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const int face = kBuildSearcherStyle.face;
    setFixedSize(face, face);
    auto* list = new StandardIconView(StandardIcon::listAlt, face, SharedColor::contrastColor, this);
    list->setGeometry(0, 0, face, face);
    if (!circling_) return;
    magnifier_ = new StandardIconView(StandardIcon::search, face, SharedColor::contrastColor, this);
    const int start = kBuildSearcherStyle.magnifierStart;
    magnifier_->setGeometry(start, start, face, face);
    tween_ = new QVariantAnimation(this);
    tween_->setStartValue(0.0);
    tween_->setEndValue(1.0);
    tween_->setDuration(search_page::kMagnifierTurnMs);
    tween_->setLoopCount(-1);
    connect(tween_, &QVariantAnimation::valueChanged, this, [this](const QVariant& t) {
      const auto [x, y] = search_page::magnifierOffset(t.toDouble());
      magnifier_->move(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
    });
  }
  bool circling() const { return circling_; }

 protected:
  void showEvent(QShowEvent* e) override {
    QWidget::showEvent(e);
    if (tween_) tween_->start();
  }
  void hideEvent(QHideEvent* e) override {
    QWidget::hideEvent(e);
    if (tween_) tween_->stop();
  }

 private:
  bool circling_;
  QWidget* magnifier_ = nullptr;
  QVariantAnimation* tween_ = nullptr;
};

}  // namespace

PageBuildSearcher::PageBuildSearcher(QWidget* parent) : QWidget(parent) {
  setObjectName("pageBuildSearcher");
  options_ = build_options::searchOptionCards();
  for (auto& option : options_) option->init();

  area_ = new QScrollArea();
  area_->setObjectName("searchCardArea");
  area_->setFrameShape(QFrame::NoFrame);
  area_->setWidgetResizable(true);
  area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  content_ = kit_detail::plainBox();
  auto* column = new QVBoxLayout(content_);
  const int gap = kBuildSearcherStyle.gap;
  column->setContentsMargins(gap, gap, gap, gap);
  column->setSpacing(0);
  tools_ = buildTools();
  grid_ = kit_detail::plainBox();
  grid_->setObjectName("searchCards");
  masonry_ = new MasonryLayout(1, gap, gap, grid_);
  for (auto& option : options_) {
    QWidget* view = option->buildWidget();
    cardViews_.push_back(view);
    masonry_->addWidget(view);
  }
  area_->setWidget(content_);
  ThemedScrollBars::apply(area_);
  // One column grows from the bottom edge upwards: while the view rests at its bottom, content that
  // settles after the first layout (cards measuring their texts) keeps it there.
  QScrollBar* vbar = area_->verticalScrollBar();
  connect(vbar, &QScrollBar::rangeChanged, this, [this, vbar](int, int max) {
    if (arrangedColumns_ == 1 && vbar->value() == restingMax_) vbar->setValue(max);
    restingMax_ = max;
  });
  arrange();

  // The floating button stands over the card area's lower right corner.
  auto* face = new FlowWidget(&CacheSimulator::instance().simUpdate(), [](FlowWidget& context) -> QWidget* {
    const bool circling = search_page::controlsFor(SearchControl::current().state()).circlingMagnifier;
    // The same face goes on turning through progress messages; only a change of state swaps it.
    if (auto* shown = dynamic_cast<FloatingFace*>(context.child()); shown && shown->circling() == circling)
      return shown;
    return new FloatingFace(circling);
  });
  floating_ = shared_widgets::buildFloatingButton(face, [this] { openResults(); });
  floating_->setObjectName("searchFloating");

  // The floating button ends the bottom bar, at the card area's lower right corner: over the
  // cards it would hide a card's controls wherever the window is short or scaled up.
  auto* bottom = kit_detail::plainBox();
  auto* bottomRow = new QHBoxLayout(bottom);
  kit_detail::flush(bottomRow);
  bottomRow->addWidget(buildBottomBar(), 1);
  bottomRow->addWidget(floating_, 0, Qt::AlignVCenter);

  auto* body = kit_detail::plainBox();
  auto* bodyColumn = new QVBoxLayout(body);
  kit_detail::flush(bodyColumn);
  bodyColumn->addWidget(area_, 1);
  bodyColumn->addWidget(bottom);

  frame_ = new SharedPage(option_texts::tr("loc_qyrn_page_title_search_builds", "搜索配装"), body);
  auto* layout = new QVBoxLayout(this);
  kit_detail::noMargins(layout);
  layout->addWidget(frame_);
}

PageBuildSearcher::~PageBuildSearcher() {
  // The card views follow the options' notifiers: they go first.
  delete frame_;
}

QWidget* PageBuildSearcher::buildTools() {
  const BuildSearcherStyle& st = kBuildSearcherStyle;
  auto* row = kit_detail::plainBox();
  auto* buttons = new QHBoxLayout(row);
  kit_detail::noMargins(buttons);
  buttons->setSpacing(st.toolsGap);
  buttons->addStretch(1);
  buttons->addWidget(toolButton(
                         option_texts::tr("loc_qyrn_reset_all_conditions", "重置所有技能"),
                         [this] { resetAll(); }, "resetAll"),
                     100);
  buttons->addWidget(toolButton(
                         option_texts::tr("loc_qyrn_report_search_issue", "报告配装问题"),
                         [this] { reportIssue(); }, "reportIssue"),
                     100);
  buttons->addStretch(1);
  BoxDecoration d;
  QColor fill = SharedColor::contrastColor;
  fill.setAlpha(96);
  d.fill = fill;
  d.radii = BoxDecoration::all(st.toolsRadius);
  auto* box = new DecoratedBox(row, d, st.toolsPadding);
  auto* tools = kit_detail::plainBox();
  tools->setObjectName("searchTools");
  auto* spaced = new QVBoxLayout(tools);
  spaced->setContentsMargins(st.toolsMargin);
  spaced->addWidget(box);
  return tools;
}

QWidget* PageBuildSearcher::buildBottomBar() {
  bar_ = new FlowWidget(&CacheSimulator::instance().simUpdate(), [this](FlowWidget&) -> QWidget* {
    const search_page::Controls controls = search_page::controlsFor(SearchControl::current().state());
    auto* row = kit_detail::plainBox();
    row->setObjectName("searchBottomBar");
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(kBuildSearcherStyle.barPadding);
    layout->setSpacing(st::searchStatus.gap);
    layout->addWidget(shared_widgets::buildBackButton([this] {
      if (PageNavigator* stack = PageNavigator::of(this)) stack->pop();
    }));
    shared_widgets::NavigateButtonOptions search;
    search.enabled = controls.searchEnabled;
    QWidget* searchButton = shared_widgets::buildNavigateButton(
        option_texts::tr("loc_qyrn_button_search_builds", "搜索配装"), [this] { startSearch(); }, search);
    searchButton->setObjectName("searchButton");
    layout->addWidget(searchButton);
    shared_widgets::NavigateButtonOptions second;
    second.enabled = controls.secondEnabled;
    QString caption;
    if (controls.second == search_page::SecondButton::extraSearch) {
      caption = option_texts::tr("loc_qyrn_search_extra_skills", "搜索额外技能");
    } else {
      second.buttonColor = palette::danger;
      second.textStyle = AppTheme::cur().button.withColor(SharedColor::contrastColor);
      if (controls.second == search_page::SecondButton::stop) {
        caption = option_texts::tr("loc_qyrn_button_stop_search", "停止搜索");
      } else {
        caption = option_texts::tr("loc_qyrn_button_stopping", "停止中…");
        const int spinner = st::searchStatus.spinner;
        second.icon = new FadingCircleSpinner(palette::textOnDark, spinner);
        second.icon->setFixedSize(spinner, spinner);
      }
    }
    QWidget* secondButton = shared_widgets::buildNavigateButton(
        caption,
        [this, kind = controls.second] {
          if (kind == search_page::SecondButton::extraSearch) {
            startExtraSearch();
          } else {
            stop();
          }
        },
        second);
    secondButton->setObjectName("secondButton");
    layout->addWidget(secondButton);
    return row;
  });
  return bar_;
}

QWidget* PageBuildSearcher::bottomBar() const {
  return bar_ ? bar_->child() : nullptr;
}

QWidget* PageBuildSearcher::cardView(std::size_t i) const {
  return i < cardViews_.size() ? cardViews_[i] : nullptr;
}

int PageBuildSearcher::columns() const {
  return masonry_->columns();
}

void PageBuildSearcher::arrange() {
  const SizeClass size = ResponsiveHost::sizeClassFor(this);
  const int columns = search_page::kColumns[static_cast<std::size_t>(size)];
  if (columns == arrangedColumns_) return;
  const bool firstArrangement = arrangedColumns_ < 0;
  // A view resting at its start (the bottom of one column, the top of several) goes to the new
  // start; one the player scrolled keeps the card at its top (the kit's scroll anchor).
  const QScrollBar* bar = area_->verticalScrollBar();
  const bool atStart = arrangedColumns_ == 1 ? bar->value() >= bar->maximum() : bar->value() <= 0;
  arrangedColumns_ = columns;
  masonry_->setColumns(columns);
  if (!cardViews_.empty()) masonry_->setSpan(cardViews_.front(), search_page::kSkillsSpan[static_cast<std::size_t>(size)]);
  const bool upwards = columns == 1;
  masonry_->setBottomUp(upwards);
  auto* column = static_cast<QVBoxLayout*>(content_->layout());
  while (QLayoutItem* item = column->takeAt(0)) delete item;
  if (upwards) {
    // From the bottom edge upwards: the tools lowest, the grid above them, room left on top.
    column->addStretch(1);
    column->addWidget(grid_);
    column->addWidget(tools_);
  } else {
    column->addWidget(tools_);
    column->addWidget(grid_);
    column->addStretch(1);
  }
  if (!firstArrangement && atStart) scrollToStart();
}

void PageBuildSearcher::scrollToStart() {
  QMetaObject::invokeMethod(
      area_,
      [area = QPointer<QScrollArea>(area_), upwards = arrangedColumns_ == 1] {
        if (!area) return;
        QScrollBar* bar = area->verticalScrollBar();
        bar->setValue(upwards ? bar->maximum() : 0);
      },
      Qt::QueuedConnection);
}

void PageBuildSearcher::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrange();
}

void PageBuildSearcher::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  arrange();
  // The page opens at its start; shown again (its tab chosen again, a page over it gone), it is
  // where the player left it.
  if (opened_) return;
  opened_ = true;
  scrollToStart();
}

void PageBuildSearcher::startSearch() {
  const WorkerUserSettings settings = search_start::settingsFor(search_start::presetConditions());
  search_start::clearResults(false);
  SearchControl::current().beginSearch(settings);
  search_start::reportFailure();
  Nav::navigate(std::string("app://build/searchresults"));
}

void PageBuildSearcher::startExtraSearch() {
  const WorkerUserSettings settings = search_start::settingsFor(search_start::presetConditions());
  search_start::clearResults(true);
  ExtraSkillWidgets::state().restart();
  SearchControl::current().beginExtraSearch(settings);
  search_start::reportFailure();
  Nav::navigate(std::string("app://build/searchextra"));
}

void PageBuildSearcher::stop() {
  SearchControl& control = SearchControl::current();
  if (control.state() == BuildSimulatorState::Preparing) return;
  control.resetSearch();
}

void PageBuildSearcher::resetAll() {
  SimulatorPreset fresh;
  fresh.sex = BuildOption::preset().sex.clone();
  if (Cache::ud) Cache::ud->curSimCondition = std::move(fresh);
  BuildOption::onEdit();
  refresh();
}

void PageBuildSearcher::reportIssue() {
  std::vector<nlohmann::ordered_json> talismans;
  std::vector<std::pair<std::int64_t, std::int64_t>> decors;
  if (const std::shared_ptr<UserData>& ud = Cache::ud) {
    for (const auto& t : ud->talismans) {
      if (t) talismans.push_back(t->toJson());
    }
    for (const UserDecor& d : ud->decors) decors.emplace_back(d.id, d.num);
  }
  const std::string report = searchIssueReport(BuildOption::preset(), talismans, decors);
  QGuiApplication::clipboard()->setText(QString::fromStdString(report));
  SharedGame::showWarning(
      QString::fromStdString(Local::tr(
          "loc_qyrn_copied", {.args = FormatArgs{Local::tr("loc_qyrn_build_details", {.def = "配装详情"})},
                              .def = "已复制【%s】到剪贴板!"})),
      palette::toastCopied);
}

void PageBuildSearcher::openResults() {
  Nav::navigate(search_page::floatingTarget(SearchControl::current().extraPhase()));
}

void PageBuildSearcher::refresh() {
  // The cards build their contents anew where the player left them: every sub page (a chooser)
  // refreshes this page as it opens over it and again as it closes.
  ScrollAnchor::holdThroughRebuild(area_);
  for (auto& option : options_) option->refresher().rebuild();
  if (bar_) bar_->markNeedsBuild();
  frame_->refresh();
}

#include "moc_page_build_searcher.cpp"
