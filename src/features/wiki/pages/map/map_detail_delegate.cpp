#include "features/wiki/pages/map/map_detail_delegate.h"

#include <QtCore/QMargins>
#include <QtCore/QSize>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

#include "base/sdk/core/math_op.h"
#include "base/sdk/formats/data_td_row.h"
#include "base/sdk/service/dizezo.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/cache_startup.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/map_row.h"
#include "domain/wiki/pages/map_page_model.h"
#include "features/wiki/pages/detail/indexed_scroll_list.h"
#include "features/wiki/pages/map/map_controller.h"
#include "features/wiki/pages/map/map_controller_fill.h"
#include "features/wiki/pages/map/map_layer_widget.h"
#include "features/wiki/pages/map/map_widget.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/controls_check_box.h"
#include "ui/kit/controls_drop_down_menu.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/decorated_box.h"
#include "ui/kit/ink_well.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/pull_to_refresh.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/stack_box.h"
#include "ui/kit/standard_icons.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"
#include "ui/kit/wiki_assets.h"
#include "ui/shell/app_op.h"

namespace {

// The map page: the map under its overlays (the loot list with its bar across the top, the locate
// button and the floor switcher below them), the loot list's entries and the rank badge.
struct MapPageStyle {
  QSize areaHint{400, 600};  // what the map area asks for before the drawer gives it room
  // The overlay's buttons, from the area's top: below the list bar, or below the open list.
  int buttonsTopClosed = 45;
  int buttonsTopOpen = 285;
  int locateInset = tok::gapSmall;  // the locate button, from the area's left edge
  int locate = 40;                  // the locate button's circle
  int locateIcon = 20;
  int titleIcon = 20;  // the map icon beside the page's title
  int listHeight = 240;
  // The bar under the list: its hint or the selection, and the open/closed arrow.
  QMargins barPadding{15, 8, 15, 8};
  int barGap = 8;
  int barArrow = 20;
  int barMinTextPx = tok::textTiny;
  // One loot entry: the marker's icon on its frame with the check box, the name, the drop lines.
  int lootIcon = 24;
  int lootCheck = 16;
  int lootIconFrame = 32;
  int lootNameGap = tok::gapSmall;  // between the icon frame and the name
  QMargins lootPadding{0, 2, 0, 2};
  int lootLineGap = 2;                                      // between the entry's header and its drop lines
  QMargins dropLineIndent{25, 0, 0, 0};                     // a drop line, clear of the icon frame
  QMargins lootMargin{tok::gapSmall, 0, tok::gapSmall, 0};  // around an entry's panel
  // The rank chooser in the footer: a circle with the rank's badge shrunk into its inner square.
  int footer = 48;
  int rank = 40;
  int rankInner = 32;
  int rankTextPx = tok::textTitle;
  int rankMinTextPx = tok::textMin;
};
constexpr MapPageStyle kMapPageStyle{};

// Shared with the monster page, which chooses the same rank.
constexpr const char* kRankSetting = "wiki_detail_monster_hr_rank";
// The locate button: blue at half opacity, so the map shows through.
const QColor kLocateBlue(0x21, 0x96, 0xF3, 128);

QString mapText(const std::string& text) {
  return QString::fromStdString(text);
}

// The map filling the area, the loot list and its bar across the top, and the locate button and
// floor switcher at `buttonsTop` against the left and right edges. Placed by hand: the map takes
// the whole area whatever the overlays ask for, and the area asks for no height of its own, so
// the page's body fills the drawer instead of scrolling.
class MapPageArea : public QWidget {
 public:
  MapPageArea(QWidget* map, QWidget* top, QWidget* locate, QWidget* floors, int buttonsTop)
      : map_(map), top_(top), locate_(locate), floors_(floors), buttonsTop_(buttonsTop) {
    setObjectName("mapArea");
    setAttribute(Qt::WA_TranslucentBackground);
    for (QWidget* w : {map_, top_, locate_, floors_}) {
      w->setParent(this);
      w->show();
    }
  }
  QSize sizeHint() const override { return kMapPageStyle.areaHint; }
  QSize minimumSizeHint() const override { return {0, 0}; }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    map_->setGeometry(rect());
    top_->setGeometry(0, 0, width(), std::min(height(), top_->sizeHint().height()));
    const QSize locate = locate_->sizeHint();
    locate_->setGeometry(kMapPageStyle.locateInset, buttonsTop_, locate.width(), locate.height());
    const QSize floors = floors_->sizeHint();
    floors_->setGeometry(width() - floors.width(), buttonsTop_, floors.width(), floors.height());
    top_->raise();
    locate_->raise();
    floors_->raise();
  }

 private:
  QWidget* map_;
  QWidget* top_;
  QWidget* locate_;
  QWidget* floors_;
  int buttonsTop_;
};

// A filled circle of `size` with `face` centred on it.
QWidget* mapCircle(QWidget* face, const QColor& fill, int size) {
  BoxDecoration d;
  d.fill = fill;
  d.circle = true;
  auto* centred = new StackBox();
  centred->addLayer(face, Qt::AlignCenter);
  auto* circle = new DecoratedBox(centred, d);
  circle->setFixedSize(size, size);
  return circle;
}

// The colour the map draws the markers of a loot type in (white when none is listed).
QColor lootColour(const std::vector<MarkerDefine>& markers, int lootType) {
  for (const MarkerDefine& m : markers) {
    if (m.lootId == lootType) return QColor::fromRgba(m.color);
  }
  return palette::textOnDark;
}

// The scroll area IndexedScrollList::wrap put `list` into.
QScrollArea* scrollAreaOf(QWidget* list) {
  QWidget* viewport = list ? list->parentWidget() : nullptr;
  return viewport ? qobject_cast<QScrollArea*>(viewport->parentWidget()) : nullptr;
}

QWidget* centredText(const QString& text, const TextStyle& style) {
  AutoSizeText::Options o;
  o.style = style;
  o.minFontSize = kMapPageStyle.barMinTextPx;
  o.maxLines = 1;
  o.alignment = Qt::AlignCenter;
  o.textAlign = TextAlign::center;
  return new AutoSizeText(text, o);
}

// The rank selector's face: a circle in the active colour with the rank's badge ("LR", "HR",
// "MR") in the contrast colour, shrunk to fit the circle's inner square.
class MapRankBadge : public QWidget {
 public:
  MapRankBadge(QString text, int size) : text_(std::move(text)) {
    setFixedSize(size, size);
    setAttribute(Qt::WA_TranslucentBackground);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(SharedColor::primaryColorActive);
    p.drawEllipse(QRectF(rect()));
    const MapPageStyle& st = kMapPageStyle;
    QFont font = AppTheme::cur().button.font();
    const qreal half = st.rankInner / 2.0;
    const QRectF inner(QPointF(width() / 2.0 - half, height() / 2.0 - half),
                       QSizeF(st.rankInner, st.rankInner));
    int pixels = st.rankTextPx;
    font.setPixelSize(pixels);
    while (pixels > st.rankMinTextPx && QFontMetricsF(font).horizontalAdvance(text_) > inner.width())
      font.setPixelSize(--pixels);
    p.setFont(font);
    p.setPen(SharedColor::contrastColor);
    p.drawText(inner, Qt::AlignCenter, text_);
  }

 private:
  QString text_;
};

int persistedRank() {
  const std::optional<PreferenceValue> stored = AppPersist::read(kRankSetting);
  const auto* value = stored ? std::get_if<std::int64_t>(&*stored) : nullptr;
  return value ? static_cast<int>(std::clamp<std::int64_t>(*value, 0, 2)) : 0;
}

}  // namespace

MapDetailDelegate::MapDetailDelegate()
    : controller(std::make_shared<MapController>()), rank(persistedRank()) {}

MapDetailDelegate::~MapDetailDelegate() = default;

MapWidget* MapDetailDelegate::mapView() const {
  return map_;
}

IndexedScrollList* MapDetailDelegate::lootList() const {
  return list_;
}

void MapDetailDelegate::parseDelegateParams(const DetailParams& query) {
  const auto param = [&](const char* name) -> std::optional<std::string> {
    const auto it = query.find(name);
    return it == query.end() ? std::nullopt : std::optional<std::string>(it->second);
  };
  if (const std::optional<std::string> marker = param("markerId")) {
    // Added once: the drawer prepares the page again whenever it comes back on top.
    MapPageModel::addMarkerLink(selectedLootTypes, MathOp::parseInt(*marker));
    // After the next frame the page's map view and list exist.
    AppOp::postFrame(&lifetime_, [this] {
      controller->selectMarker(selectedLootTypes);
      scrollToLastSelected();
    });
  } else {
    selectedLootTypes.clear();
  }
  const std::int64_t mapId = MathOp::parseInt(param("id"));
  const DataTDRow* row = nullptr;
  try {
    row = Cache::getTableRowByIDSafely("maps", mapId);
  } catch (const std::exception&) {
    row = nullptr;
  }
  if (row == nullptr) {
    // The route shows no page without its row; kept safe for a direct call.
    Dizezo::log().warning("map: no map " + std::to_string(mapId));
    return;
  }
  const MapPageModel::MapParams params = MapPageModel::params(*row);
  offset = params.offset;
  layerScale = params.layerScale;
  layerCount = params.layerCount;
}

QString MapDetailDelegate::title(const DataTDRow& row) {
  const auto* rowId = std::get_if<std::int64_t>(&row.id());
  return mapText(Local::getMapName(rowId ? *rowId : 0));
}

QWidget* MapDetailDelegate::buildIcon(const DataTDRow&) {
  auto* icon = shared_wiki_widgets::getAssetImage(QStringLiteral("items/item_icon_69"));
  auto* box = new StackBox();
  icon->setFixedSize(kMapPageStyle.titleIcon, kMapPageStyle.titleIcon);
  box->addLayer(icon, Qt::AlignCenter);
  return box;
}

void MapDetailDelegate::rebuildMap(const DataTDRow& row) {
  fillMapController(*controller, row);
  const auto* rowId = std::get_if<std::int64_t>(&row.id());
  mapRowId = rowId ? *rowId : 0;
  // A floor carried over from a map with more floors shows this map's top floor.
  const int floors = static_cast<int>(controller->layers.size());
  currentFloor = std::clamp(currentFloor, 0, std::max(0, floors - 1));
}

MapWidget* MapDetailDelegate::takeMapView(QWidget* context) {
  if (map_ && mapOfView_ == mapRowId && context->isAncestorOf(map_)) return map_;
  auto* view = new MapWidget(controller, [this](int lootType) { onMapTap(lootType); });
  view->setObjectName("mapView");
  PullToRefresh::keepDragsOn(view);
  map_ = view;
  mapOfView_ = mapRowId;
  // A new view starts on the first floor with nothing highlighted.
  if (currentFloor != 0) controller->changeFloor(currentFloor);
  if (!selectedLootTypes.empty()) controller->selectMarker(selectedLootTypes);
  return view;
}

QWidget* MapDetailDelegate::buildDetail(QWidget* context, const DataTDRow& row) {
  rebuildMap(row);
  // The list's position survives the rebuild a tap on one of its entries causes.
  const QScrollArea* oldList = scrollAreaOf(list_);
  const int listScrolled = oldList ? oldList->verticalScrollBar()->value() : 0;
  MapWidget* map = takeMapView(context);
  QWidget* top = buildOverlay();
  auto* floors = new MapLayerWidget([this](int floor) { chooseFloor(floor); }, currentFloor,
                                    static_cast<int>(controller->layers.size()));
  floors->setObjectName("mapFloors");
  auto* area = new MapPageArea(map, top, buildLocateButton(), floors,
                               listOpen ? kMapPageStyle.buttonsTopOpen : kMapPageStyle.buttonsTopClosed);

  QWidget* body = kit_detail::plainBox();
  body->setObjectName("mapDetail");
  auto* column = new QVBoxLayout(body);
  kit_detail::flush(column);
  column->addWidget(area, 1);
  column->addWidget(shared_widgets::buildSeparator());
  if (list_ && listScrolled > 0) {
    QPointer<IndexedScrollList> list = list_;
    AppOp::postFrame(list_, [list, listScrolled] {
      if (QScrollArea* scroll = scrollAreaOf(list)) scroll->verticalScrollBar()->setValue(listScrolled);
    });
  }
  return body;
}

QWidget* MapDetailDelegate::buildOverlay() {
  list_ = nullptr;
  if (!listOpen) return buildBottomPanel();
  QWidget* column = kit_detail::plainBox();
  auto* layout = new QVBoxLayout(column);
  kit_detail::flush(layout);
  QWidget* list = buildList();
  list->setFixedHeight(kMapPageStyle.listHeight);
  layout->addWidget(list);
  layout->addWidget(buildBottomPanel());
  return column;
}

QWidget* MapDetailDelegate::buildLocateButton() {
  const MapPageStyle& st = kMapPageStyle;
  auto* icon = new StandardIconView(StandardIcon::locate, st.locateIcon, SharedColor::contrastColor);
  icon->setFixedSize(st.locateIcon, st.locateIcon);
  auto* button = new InkWell(mapCircle(icon, kLocateBlue, st.locate), [this] { controller->reset(); });
  button->setFixedSize(st.locate, st.locate);
  button->setObjectName("mapLocate");
  return button;
}

QWidget* MapDetailDelegate::buildBottomPanel() {
  const MapPageStyle& st = kMapPageStyle;
  const TextStyle style = AppTheme::cur().caption.withColor(SharedColor::contrastColor);
  QWidget* content = kit_detail::plainBox();
  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(st.barPadding);
  row->setSpacing(st.barGap);
  if (!selectedLootTypes.empty()) {
    auto* reset =
        new TapArea(centredText(mapText(Local::tr("loc_qyrn_reset", Local::TrOptions{.def = "重置"})),
                                style.withColor(SharedColor::accentColor)),
                    [this] { resetSelection(); });
    reset->setObjectName("mapReset");
    reset->setCursor(Qt::PointingHandCursor);
    row->addWidget(reset);
    QWidget* text = centredText(mapText(MapPageModel::barText(selectedLootTypes)), style);
    text->setObjectName("mapBarText");
    row->addWidget(text, 1);
  } else {
    const std::string hint =
        listOpen ? Local::tr("loc_qyrn_tap_to_collapse", Local::TrOptions{.def = "点击收起列表"})
                 : Local::tr("loc_qyrn_tap_to_expand", Local::TrOptions{.def = "点击展开列表"});
    QWidget* text = centredText(mapText(hint), style);
    text->setObjectName("mapBarText");
    row->addWidget(text, 1);
  }
  auto* arrow = new StandardIconView(listOpen ? StandardIcon::arrowUp : StandardIcon::arrowDown, st.barArrow,
                                     SharedColor::contrastColor);
  arrow->setFixedSize(st.barArrow, st.barArrow);
  row->addWidget(arrow, 0, Qt::AlignVCenter);
  auto* bar = new TapArea(shared_widgets::buildGroupWidget(content, palette::bubbleFill, false, 3),
                          [this] { toggleList(); });
  bar->setObjectName("mapListBar");
  bar->setCursor(Qt::PointingHandCursor);
  return bar;
}

QWidget* MapDetailDelegate::buildList() {
  const MapPageStyle& st = kMapPageStyle;
  auto* list = new IndexedScrollList();
  list->setObjectName("mapLootList");
  list_ = list;
  const DataTDRow* mapRow = nullptr;
  try {
    mapRow = Cache::getTableRowByIDSafely("maps", mapRowId);
  } catch (const std::exception&) {
    mapRow = nullptr;
  }
  const std::vector<MapPageModel::LootEntry> entries =
      mapRow ? MapPageModel::lootEntries(*mapRow) : std::vector<MapPageModel::LootEntry>{};
  for (const MapPageModel::LootEntry& entry : entries) {
    const int lootType = entry.lootType;
    const bool selected =
        std::find(selectedLootTypes.begin(), selectedLootTypes.end(), lootType) != selectedLootTypes.end();
    const QColor colour = lootColour(controller->markers, lootType);
    // The marker's icon in its colour on the stroke frame, its check box at the bottom right.
    QString iconName;
    try {
      iconName = mapText(MapRow::getIconName(*entry.marker, true));
    } catch (const std::exception&) {
      iconName.clear();  // an icon id without a name: the question mark
    }
    auto* icon = shared_wiki_widgets::getAssetImage(iconName, colour);
    icon->setFixedSize(st.lootIcon, st.lootIcon);
    auto* check = new SharedCheckBox(selected);
    check->setFixedSize(st.lootCheck, st.lootCheck);
    auto* iconBlock = new StackBox();
    iconBlock->addBackground(SharedGame::strokeIconBg());
    iconBlock->addLayer(icon, Qt::AlignCenter);
    iconBlock->addLayer(check, Qt::AlignRight | Qt::AlignBottom);
    iconBlock->setFixedSize(st.lootIconFrame, st.lootIconFrame);

    OutlinedText::Options nameStyle = shared_widgets::defaultOutline();
    nameStyle.strokeColor = SharedColor::primaryColor;
    nameStyle.style = nameStyle.style.withColor(SharedColor::contrastColor);
    nameStyle.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QWidget* header = kit_detail::plainBox();
    auto* headerRow = new QHBoxLayout(header);
    kit_detail::noMargins(headerRow);
    headerRow->setSpacing(st.lootNameGap);
    headerRow->addWidget(iconBlock);
    headerRow->addWidget(
        shared_widgets::buildOutlinedText(mapText(Local::getMarkerGroupName(lootType)), nameStyle), 1);

    QWidget* entryBox = kit_detail::plainBox();
    auto* column = new QVBoxLayout(entryBox);
    column->setContentsMargins(st.lootPadding);
    column->setSpacing(st.lootLineGap);
    column->addWidget(header);
    for (const MapPageModel::DropLine& line : MapPageModel::dropLines(entry, rank)) {
      auto* indented = kit_detail::plainBox();
      indented->setObjectName("mapDropLine");
      auto* lineRow = new QHBoxLayout(indented);
      lineRow->setContentsMargins(st.dropLineIndent);
      lineRow->addWidget(shared_wiki_widgets::buildDropMaterial(line.itemId, line.count, line.probability));
      column->addWidget(indented);
      if (line.separatorAfter) column->addWidget(shared_wiki_widgets::buildHorizonSeparator());
    }
    BoxDecoration fill;
    fill.fill = selected ? SharedColor::selectColor : palette::clear;
    auto* filled = new DecoratedBox(entryBox, fill);
    auto* tappable = new TapArea(filled, [this, lootType] { onEntryTap(lootType); });
    tappable->setObjectName(QStringLiteral("mapLoot%1").arg(lootType));
    QWidget* grouped = shared_widgets::buildGroupWidget(
        tappable, kit_detail::withAlpha(SharedColor::contrastColor, 128), true, 2);
    auto* margins = kit_detail::plainBox();
    auto* marginRow = new QHBoxLayout(margins);
    marginRow->setContentsMargins(st.lootMargin);
    marginRow->addWidget(grouped);
    list->addRow(margins, lootType);
  }
  QScrollArea* scroll = IndexedScrollList::wrap(list);
  BoxDecoration background;
  background.fill = kit_detail::withAlpha(SharedColor::contrastColor, 128);
  auto* box = new DecoratedBox(scroll, background);
  PullToRefresh::keepDragsOn(box);
  return box;
}

QWidget* MapDetailDelegate::buildFooter() {
  QStringList ranks;
  for (int i = 0; i < 3; ++i) ranks << mapText(Local::getHunterRankName(i));
  // The menu opens on a tap on its anchor, which does nothing else.
  const MapPageStyle& st = kMapPageStyle;
  auto* anchor = new MapRankBadge(QString::fromLatin1(MapPageModel::rankBadge(rank)), st.rank);
  auto* menu = new DropDownMenu(
      anchor, ranks, [this](int i) { chooseRank(i); }, rank);
  menu->setObjectName("mapRank");
  menu->setFixedSize(st.rank, st.rank);
  auto* box = new StackBox();
  box->addLayer(menu, Qt::AlignCenter);
  box->setFixedSize(st.footer, st.footer);
  return box;
}

std::string MapDetailDelegate::toString() const {
  return "MapDetailDelegate(id: " + std::to_string(id) +
         ", selected: " + std::to_string(selectedLootTypes.size()) + ", rank: " + std::to_string(rank) + ")";
}

void MapDetailDelegate::onMapTap(int lootType) {
  if (lootType < 0) {
    selectedLootTypes.clear();
  } else {
    MapPageModel::toggle(selectedLootTypes, lootType);
  }
  controller->selectMarker(selectedLootTypes);
  changed();
  if (!selectedLootTypes.empty()) scrollToLastSelected();
}

void MapDetailDelegate::onEntryTap(int lootType) {
  MapPageModel::toggle(selectedLootTypes, lootType);
  controller->selectMarker(selectedLootTypes);
  changed();
}

void MapDetailDelegate::toggleList() {
  listOpen = !listOpen;
  changed();
  if (listOpen && !selectedLootTypes.empty()) scrollToLastSelected();
}

void MapDetailDelegate::resetSelection() {
  selectedLootTypes.clear();
  controller->selectMarker(selectedLootTypes);
  changed();
}

void MapDetailDelegate::chooseFloor(int floor) {
  currentFloor = floor;
  controller->changeFloor(floor);
  changed();
}

void MapDetailDelegate::chooseRank(int newRank) {
  rank = std::clamp(newRank, 0, 2);
  AppPersist::write(kRankSetting, std::int64_t{rank});
  changed();
}

void MapDetailDelegate::scrollToLastSelected() {
  if (!list_ || selectedLootTypes.empty()) return;
  list_->scrollToIndexWhenLaidOut(selectedLootTypes.back());
}

void MapDetailDelegate::changed() {
  flow.rebuild();
}

void addMapDetailDelegate(CacheClassFactories& classes) {
  classes.detailDelegates["MapDetailDelegate"] = []() -> std::shared_ptr<DetailDelegateBase> {
    return std::make_shared<MapDetailDelegate>();
  };
}
