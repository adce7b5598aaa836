/*
 * Shows a dialog with one tile per extra skill in the `CacheSimulator` singleton's
 * `filterExtraSkills`, laid out in a `DynamicGrid`, with reset and update buttons below. Tiles are
 * built on demand by the grid's factory from `codes_`. Taps and resets only change the store
 * through `result_filter`. A `FlowWidget` following the store's `simUpdate` notifier calls
 * `rebuildTiles`, which refreshes `codes_`, the tile width and height and the item count, and then
 * resizes the panel through `panelSize` and `placePanels`. The update button writes the selection
 * into the preset before closing; every close pops with ok.
 */
#include "ui/game/widgets/results/shared_dialog_build_result_filter.h"

#include <QtCore/QMargins>
#include <QtCore/QSize>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <cmath>
#include <memory>

#include "base/buildsim/records/extra_skill_code.h"
#include "base/buildsim/records/simulator_preset.h"
#include "base/sdk/core/dialog_result.h"
#include "domain/buildsim/coordinator/cache_simulator.h"
#include "domain/buildsim/coordinator/result_filter.h"
#include "ui/dialogs/dialog_route.h"
#include "ui/flow/flow_widget.h"
#include "ui/game/filters/table_dialog_style.h"
#include "ui/game/widgets/results/extra_skill_tile.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/dynamic_grid.h"
#include "ui/kit/shared_image.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_tokens.h"
#include "ui/kit/themed_scroll_bars.h"
#include "ui/shell/app_op.h"

namespace {

// The result filter: the extra-skill tiles in a grid, the reset and update buttons below.
struct ResultFilterDialogStyle {
  QSize minPanel{320, 480};  // the panel grows with the window as far as its tiles need
  int windowMargin = 20;     // the panel keeps off the window's edges
  double tileWidth = 140;    // a tile's least width
  int gridTop = 75;
  int gridSides = 15;
  int bottom = tok::gap;  // below the buttons
  QMargins buttonsPadding{0, 5, 0, 0};
  int buttonsGap = tok::gap;
};
constexpr ResultFilterDialogStyle kResultFilterDialogStyle{};

}  // namespace

// `preset` is called each time it is needed rather than once, so the dialog always works on the
// preset that the function currently returns.
SharedDialogBuildResultFilter::SharedDialogBuildResultFilter(std::function<SimulatorPreset&()> preset,
                                                             QWidget* parent)
    : DialogView(
          [this] {
            close();
            return true;
          },
          parent),
      preset_(std::move(preset)) {
  setObjectName("resultFilterDialog");
  const ResultFilterDialogStyle& st = kResultFilterDialogStyle;
  panel_ = new DialogPanel(surface());
  // This is only a starting size; `placePanels` sets the real geometry from `panelSize`.
  panel_->resize(st.minPanel);
  background_ = SharedImage::imgTableBGPremium();
  background_->setParent(panel_);
  background_->setAttribute(Qt::WA_TransparentForMouseEvents);

  title_ = buildDialogTitle(dialogText("loc_qyrn_filter_results_skills", "过滤额外技能"), panel_);

  close_ = buildDialogClose([this] { close(); }, panel_);

  DynamicGrid::Options options;
  options.width = st.tileWidth;
  // The grid starts with no items. Its factory returns nullptr for any index outside `codes_`.
  grid_ = new DynamicGrid(
      0,
      [this](int index) -> QWidget* {
        if (index < 0 || static_cast<std::size_t>(index) >= codes_.size()) return nullptr;
        return buildTile(codes_[static_cast<std::size_t>(index)]);
      },
      options, panel_);
  grid_->setObjectName("filterTiles");
  ThemedScrollBars::apply(grid_);

  buttons_ = new QWidget(panel_);
  auto* row = new QHBoxLayout(buttons_);
  row->setContentsMargins(st.buttonsPadding);
  row->setSpacing(st.buttonsGap);
  QWidget* resetButton =
      shared_widgets::buildNavigateButton(dialogText("loc_qyrn_reset", "重置"), [this] { reset(); });
  resetButton->setObjectName("reset");
  QWidget* updateButton = shared_widgets::buildNavigateButton(
      dialogText("loc_qyrn_update_conditions", "更新配装条件"), [this] { updateConditions(); });
  updateButton->setObjectName("updateConditions");
  row->addWidget(resetButton, 1);
  row->addWidget(updateButton, 1);

  // New results, taps and resets all arrive through the store's notifier.
  auto* follower = new FlowWidget(&CacheSimulator::instance().simUpdate(), [this](FlowWidget&) -> QWidget* {
    rebuildTiles();
    return nullptr;
  });
  follower->setParent(panel_);
  follower->setFixedSize(0, 0);
}

// The count comes from `extraSkillNum`; a code missing there reads "x0".
QString SharedDialogBuildResultFilter::countText(std::int64_t code) {
  const CacheSimulator& store = CacheSimulator::instance();
  const auto countIt = store.extraSkillNum.find(code);
  return "x" + QString::number(countIt == store.extraSkillNum.end() ? 0 : countIt->second);
}

QWidget* SharedDialogBuildResultFilter::buildTile(std::int64_t code) {
  const CacheSimulator& store = CacheSimulator::instance();
  const std::int64_t key = extra_skill::keyOf(code);
  const std::int64_t level = result_filter::shownLevel(code);
  // The tile's wanted level comes from the preset's `getNeedSp` for the skill key. A negative key
  // or a key not in it gives 0.
  const IdMap<std::int64_t> wanted = preset_().getNeedSp();
  const auto wantedIt = key >= 0 ? wanted.find(key) : wanted.end();
  extra_skill_tile::Options options;
  options.count = countText(code);
  // A selected tile gets `selectColor`; any other gets `contrastColor` at half alpha.
  if (result_filter::isSelected(store.filterSkills, key, level)) {
    options.background = SharedColor::selectColor;
  } else {
    options.background = SharedColor::contrastColor;
    options.background.setAlpha(128);
  }
  auto* tile =
      new TapArea(extra_skill_tile::build(code, wantedIt == wanted.end() ? 0 : wantedIt->second, options),
                  [this, code] { tapTile(code); });
  tile->setObjectName(QStringLiteral("filterTile%1").arg(code));
  return tile;
}

// The tile order comes from `result_filter::tileOrder`, and grid index i shows `codes_[i]`.
void SharedDialogBuildResultFilter::rebuildTiles() {
  codes_ = result_filter::tileOrder(CacheSimulator::instance().filterExtraSkills);
  // Tiles as wide as the widest needs, so every name shows whole where the window allows.
  double tileWidth = kResultFilterDialogStyle.tileWidth;
  // The width check leaves `checked` unset, like `buildTile`, so no check-box width is counted.
  // The result is never below 140.
  for (const std::int64_t code : codes_) {
    extra_skill_tile::Options options;
    options.count = countText(code);
    tileWidth = std::max<double>(tileWidth, extra_skill_tile::naturalWidth(code, options));
  }
  // The height is measured once, on a temporary unparented tile, and then reused. An empty list
  // resets it to 0 so the next non-empty list is measured again.
  if (codes_.empty()) {
    tileHeight_ = 0;
  } else if (tileHeight_ == 0) {
    // Every tile is as high as the first (one line of text over the level line).
    std::unique_ptr<QWidget> sample(buildTile(codes_.front()));
    tileHeight_ = sample->sizeHint().height();
  }
  // The cell width is set before the item count, and `placePanels` then resizes the panel for the
  // new tiles.
  grid_->setCellWidth(tileWidth);
  grid_->setItemCount(static_cast<int>(codes_.size()));
  placePanels();
}

// Say the window is 800 × 600, so the panel can be at most 760 × 560. Take 30 tiles of 150 × 40
// with 130 pixels of chrome. The start is (320 − 30) / 140 = 2 columns, which needs 15 rows: 130 +
// 600 = 730 > 560. Since 30 + 3 × 150 = 480 ≤ 760 there is room for a third column, giving 10
// rows: 530 ≤ 560, so growth stops. The panel is then 480 × 530 with no scroll bar.
QSize SharedDialogBuildResultFilter::panelSize() const {
  const ResultFilterDialogStyle& st = kResultFilterDialogStyle;
  const int minWidth = st.minPanel.width();
  const int minHeight = st.minPanel.height();
  const int sides = 2 * st.gridSides;
  const int chrome = st.gridTop + buttons_->sizeHint().height() + st.bottom;
  const QSize most(std::max(minWidth, width() - 2 * st.windowMargin),
                   std::max(minHeight, height() - 2 * st.windowMargin));
  const auto tileWidth = static_cast<int>(std::ceil(grid_->cellWidth()));
  const int count = static_cast<int>(codes_.size());
  const auto rowsFor = [&](int columns) { return (count + columns - 1) / columns; };
  // As many columns as the least panel holds of the nominal width (tiles wider than it widen the
  // panel); more while the rows would not fit in the tallest panel and the widest takes another.
  int columns = std::clamp((minWidth - sides) / static_cast<int>(st.tileWidth), 1, std::max(1, count));
  while (columns > 1 && sides + columns * tileWidth > most.width()) --columns;
  while (columns < count && chrome + rowsFor(columns) * tileHeight_ > most.height() &&
         sides + (columns + 1) * tileWidth <= most.width()) {
    ++columns;
  }
  const int gridHeight = count == 0 ? 0 : rowsFor(columns) * tileHeight_;
  // A list that still scrolls keeps room for its bar beside the tiles.
  const int bar = chrome + gridHeight > most.height() ? grid_->verticalScrollBar()->sizeHint().width() : 0;
  return {std::clamp(sides + columns * tileWidth + bar, minWidth, most.width()),
          std::clamp(chrome + gridHeight, minHeight, most.height())};
}

void SharedDialogBuildResultFilter::tapTile(std::int64_t code) {
  // The tap passes on the skill key and the shown level. The tile changes later, when the store's
  // notifier triggers `rebuildTiles`.
  result_filter::tap(CacheSimulator::instance(), preset_(), extra_skill::keyOf(code),
                     result_filter::shownLevel(code));
}

void SharedDialogBuildResultFilter::reset() {
  result_filter::reset(CacheSimulator::instance(), preset_());
}

void SharedDialogBuildResultFilter::updateConditions() {
  SimulatorPreset& preset = preset_();
  // Changes are applied only when `writeConditions` reports that it wrote something; the dialog
  // closes either way.
  if (result_filter::writeConditions(CacheSimulator::instance().filterSkills, preset)) preset.applyChanges();
  close();
}

void SharedDialogBuildResultFilter::close() {
  // The ok result carries no data, unlike the sort dialog's.
  DialogRoute::pop(this, DialogResult(DialogAction::ok));
}

void SharedDialogBuildResultFilter::tapOutside() {
  close();
}

void SharedDialogBuildResultFilter::placePanels() {
  const QSize size = panelSize();
  panel_->setGeometry((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(),
                      size.height());
  const QRect inside = panel_->rect();
  background_->setGeometry(inside);
  title_->setGeometry(0, st::tableDialog.titleTop, inside.width(), title_->sizeHint().height());
  placeDialogClose(close_, inside.width());
  const int buttonsHeight = buttons_->sizeHint().height();
  const ResultFilterDialogStyle& st = kResultFilterDialogStyle;
  // The area is inset by the side margins, starts at `gridTop` and ends `bottom` above the panel's
  // foot. The grid takes its upper part, the buttons its lower part.
  const QRect area(st.gridSides, st.gridTop, inside.width() - 2 * st.gridSides,
                   inside.height() - st.gridTop - st.bottom);
  grid_->setGeometry(area.x(), area.y(), area.width(), area.height() - buttonsHeight);
  // `QRect::bottom()` is top + height − 1, hence the +1 before the buttons' height is taken off.
  buttons_->setGeometry(area.x(), area.bottom() + 1 - buttonsHeight, area.width(), buttonsHeight);
}

namespace dialogs {

void showDialogBuildResultFilter(std::function<SimulatorPreset&()> preset, QWidget* context,
                                 std::function<void(int action)> callback) {
  AppOp::showDialogWidget(
      new SharedDialogBuildResultFilter(std::move(preset)),
      [callback = std::move(callback)](int action, std::any) {
        // The callback gets the action whatever it is, and the result's data is dropped.
        if (callback) callback(action);
      },
      context);
}

}  // namespace dialogs

#include "moc_shared_dialog_build_result_filter.cpp"
