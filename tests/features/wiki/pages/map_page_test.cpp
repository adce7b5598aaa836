// The map detail page in the running shell, over the default data set: marker links (also from an
// item's description), taps on the map and the list, the list bar, the rank menu and its setting,
// and the map view kept across the page's rebuilds.
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>

#include "domain/gamedata/local.h"
#include "domain/wiki/pages/map_page_model.h"
#include "features/wiki/pages/detail/indexed_scroll_list.h"
#include "features/wiki/pages/map/map_detail_delegate.h"
#include "features/wiki/pages/map/map_widget.h"
#include "support/pointer_input.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/controls_drop_down_menu.h"
#include "ui/kit/html_text_view.h"
#include "ui/kit/kit_seams.h"
#include "ui/shell/kit_shell_seams.h"
#include "wiki_shell_fixture.h"

namespace {

class MapPage : public WikiShellFixture {
 protected:
  MapDetailDelegate* delegate() const {
    PageWikiDetail* page = shownDetail();
    return page ? dynamic_cast<MapDetailDelegate*>(&page->delegate()) : nullptr;
  }
  QString barText() const {
    auto* text = shownDetail()->body()->findChild<AutoSizeText*>("mapBarText");
    return text ? text->text() : QString();
  }

  // The map with the most markers and its first marker whose loot type yields items.
  struct MarkedMap {
    std::int64_t mapId = 0;
    std::int64_t markerId = 0;
    int lootType = 0;
  };
  static MarkedMap markedMap() {
    MarkedMap best;
    std::size_t most = 0;
    for (const DataTDRow* row : Cache::getTableRows("maps")) {
      const auto* markers = row->related("map_markers");
      if (!markers || markers->size() <= most) continue;
      for (const DataTDRow* marker : *markers) {
        const int loot = static_cast<int>(std::get<std::int64_t>(*marker->getField("loot_type_id")));
        if (MapPageModel::isBuiltInLootType(loot)) continue;
        most = markers->size();
        best = {std::get<std::int64_t>(row->id()), std::get<std::int64_t>(marker->id()), loot};
        break;
      }
    }
    return best;
  }
  static std::string mapUrl(const MarkedMap& map, bool withMarker) {
    std::string url = detailUrl("maps", map.mapId);
    if (withMarker) url += "&markerId=" + std::to_string(map.markerId);
    return url;
  }
};

TEST_F(MapPage, AMarkerLinkSelectsItsTypeOnceAndTapsToggleOrClear) {
  startProgram();
  const MarkedMap map = markedMap();
  ASSERT_NE(map.mapId, 0);
  go(mapUrl(map, true));
  ASSERT_NE(delegate(), nullptr);
  EXPECT_EQ(delegate()->selectedLootTypes, std::vector<int>{map.lootType});
  EXPECT_EQ(barText().toStdString(), Local::getMarkerGroupName(map.lootType));

  // Covered by another page and shown again: prepared from its address once more, the type is
  // still selected once, so one tap on it clears it.
  go(detailUrl("itemdata", firstId("itemdata")));
  back();
  ASSERT_NE(delegate(), nullptr);
  EXPECT_EQ(delegate()->selectedLootTypes, std::vector<int>{map.lootType});
  delegate()->onMapTap(map.lootType);
  settle();
  EXPECT_TRUE(delegate()->selectedLootTypes.empty());

  // Two types by taps, then a tap beside every marker clears both.
  delegate()->onMapTap(map.lootType);
  delegate()->onMapTap(1106);
  settle();
  EXPECT_EQ(barText().toStdString(), Local::getMarkerGroupName(1106) + " (2)");
  delegate()->onMapTap(-1);
  settle();
  EXPECT_TRUE(delegate()->selectedLootTypes.empty());

  // Without a marker link the page opens with nothing selected.
  delegate()->onMapTap(map.lootType);
  go(mapUrl(map, false));
  EXPECT_TRUE(delegate()->selectedLootTypes.empty());
}

// An item gathered on a map names the place in its description, a link to a marker: a tap on it
// opens the marker's map with its loot type selected.
TEST_F(MapPage, AnItemsGatheringPlaceOpensItsMap) {
  startProgram();
  const QRegularExpression tag(R"re(<wiki type="map_markers" id="(\d+)")re");
  std::int64_t item = 0;
  std::int64_t marker = 0;
  for (const DataTDRow* row : Cache::getTableRows("itemdata")) {
    const std::int64_t id = std::get<std::int64_t>(row->id());
    const QRegularExpressionMatch found = tag.match(QString::fromStdString(Local::getItemInfo(id)));
    if (!found.hasMatch()) continue;
    item = id;
    marker = found.captured(1).toLongLong();
    break;
  }
  ASSERT_NE(item, 0) << "the default set names where items are gathered";
  const DataTDRow& markerRow = Cache::getTableRowByID("map_markers", marker);
  const auto lootType = static_cast<int>(std::get<std::int64_t>(*markerRow.getField("loot_type_id")));
  const std::int64_t mapId = std::get<std::int64_t>(*markerRow.getField("map_id"));

  go(detailUrl("itemdata", item));
  auto* description = shownDetail()->body()->findChild<HtmlTextView*>("description");
  ASSERT_NE(description, nullptr);
  QPoint at(-1, -1);
  for (int y = 0; y < description->height() && at.x() < 0; y += 2) {
    for (int x = 0; x < description->width(); x += 2) {
      if (description->anchorAt({x, y}).contains("detail/maps?id=")) {
        at = {x, y};
        break;
      }
    }
  }
  ASSERT_GE(at.x(), 0) << "the description shows the link";
  EXPECT_EQ(
      description->anchorAt(at).toStdString(),
      "app://enddrawer/detail/maps?id=" + std::to_string(mapId) + "&markerId=" + std::to_string(marker));
  // Links go where the program sends them (its start installs this), for this test only.
  installKitShellSeams();
  const auto uninstall = qScopeGuard([] {
    LinkHandler::install(nullptr);
    PageStackAccess::install(nullptr);
  });
  tapAt(description, at);
  ASSERT_TRUE(QTest::qWaitFor([&] { return delegate() != nullptr; }));
  settle();
  EXPECT_EQ(delegate()->selectedLootTypes, std::vector<int>{lootType});
}

TEST_F(MapPage, TheRankMenuWritesTheSettingAndShowsThatRanksLists) {
  startProgram();
  const MarkedMap map = markedMap();
  go(mapUrl(map, false));
  ASSERT_NE(delegate(), nullptr);
  delegate()->toggleList();
  settle();
  ASSERT_NE(delegate()->lootList(), nullptr);
  const DataTDRow* mapRow = Cache::getTableRowByIDSafely("maps", map.mapId);
  const auto linesFor = [&](int rank) {
    std::size_t lines = 0;
    for (const MapPageModel::LootEntry& entry : MapPageModel::lootEntries(*mapRow))
      lines += MapPageModel::dropLines(entry, rank).size();
    return lines;
  };
  const auto shownLines = [&] {
    return static_cast<std::size_t>(delegate()->lootList()->findChildren<QWidget*>("mapDropLine").size());
  };
  EXPECT_EQ(delegate()->rank, 0);
  EXPECT_EQ(shownLines(), linesFor(0));

  auto* menu = shownDetail()->footer()->findChild<DropDownMenu*>("mapRank");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->selectedIndex(), 0);
  menu->choose(1);
  settle();
  EXPECT_EQ(delegate()->rank, 1);
  EXPECT_EQ(AppPersist::readInt("wiki_detail_monster_hr_rank"), 1);
  ASSERT_NE(delegate()->lootList(), nullptr);
  EXPECT_NE(linesFor(1), linesFor(0));
  EXPECT_EQ(shownLines(), linesFor(1));
  // The list stays open for the next map.
  go(detailUrl("maps", std::get<std::int64_t>(Cache::getTableRows("maps").front()->id())));
  EXPECT_TRUE(delegate()->listOpen);
  EXPECT_NE(delegate()->lootList(), nullptr);
}

TEST_F(MapPage, TheMapViewOutlivesRebuildsAndKeepsItsDrags) {
  startProgram();
  const MarkedMap map = markedMap();
  go(mapUrl(map, false));
  ASSERT_NE(delegate(), nullptr);
  QPointer<MapWidget> view = delegate()->mapView();
  ASSERT_NE(view, nullptr);
  const int builds = shownDetail()->buildCount();
  delegate()->toggleList();
  delegate()->onEntryTap(map.lootType);
  settle();
  EXPECT_GT(shownDetail()->buildCount(), builds);
  EXPECT_EQ(delegate()->mapView(), view.data());
  EXPECT_TRUE(shownDetail()->body()->isAncestorOf(view));

  // A drag down on the map pans it; it does not pull the page away.
  delegate()->toggleList();
  settle();
  const QPoint from(view->width() / 2, view->height() - 250);
  ASSERT_NE(view->childAt(from), nullptr);
  dragUnder(view.data(), from, from + QPoint(0, 200), 20);
  settle();
  EXPECT_TRUE(drawerOpen());
  EXPECT_NE(shownDetail(), nullptr);
}

}  // namespace
