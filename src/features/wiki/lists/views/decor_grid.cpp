// The decoration grid: decorations grouped by slot level, whole cards that choose, names that wrap
// whole in cells as wide as the longest needs, and in the owned-decoration chooser a count line up
// to the largest level cap of the decoration's skills.
#include <QtCore/QPointer>
#include <QtCore/QSize>
#include <QtWidgets/QBoxLayout>

#include <algorithm>
#include <vector>

#include "base/sdk/core/logger.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/decor_row.h"
#include "domain/gamedata/skill_row.h"
#include "domain/wiki/lists/choose_delegate.h"
#include "domain/wiki/lists/decors_list_mix.h"
#include "features/wiki/lists/views/list_style.h"
#include "features/wiki/lists/views/list_view_families.h"
#include "features/wiki/lists/views/list_views.h"
#include "ui/flow/flow_widget.h"
#include "ui/game/widgets/gear/skill_point_line.h"
#include "ui/game/wiki/data_entry.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/decorated_box.h"
#include "ui/kit/dynamic_grid.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"

namespace {

// A decoration chooser's count line beside the card's icon.
constexpr QSize kDecorCountLine{150, 24};

QColor decorCardColor(bool chosen, bool highlighted) {
  if (chosen && highlighted) return SharedColor::highlightSelectColor;
  if (chosen) return kit_detail::withAlpha(palette::chosenTeal, 128);
  if (highlighted) return SharedColor::selectColor;
  return kit_detail::withAlpha(SharedColor::contrastColor, 80);
}

// The largest minimum level cap of the decoration's skills (0 without skills).
std::int64_t countCap(const DataTDRow& decor) {
  std::int64_t cap = 0;
  for (int i = 0; i < 2; ++i) {
    const std::int64_t skillId = DecorRow::skillId(decor, i);
    if (skillId <= 0) continue;
    if (const DataTDRow* skill = Cache::getTableRowByIDSafely("skillcommondata", skillId))
      cap = std::max(cap, SkillRow::levelCapMin(*skill));
  }
  return cap;
}

// A long name wraps to a second line at the same size instead of being cut short (the tile holds
// two lines; in debug mode the id after the name shares them).
ListTitleOptions titleOptions() {
  ListTitleOptions title;
  title.nameMaxLines = 2;
  return title;
}

QString cardName(const DataEntry& entry, const EntryRow& row, std::int64_t id) {
  return shared_wiki_widgets::nameWithDebugId(entry.entryName(row), id);
}

// The room the longest name of the list needs in its lines. Every card's name is given that
// much, so the cells are as wide as a card with that name needs (cellWidthFittingCards) and no
// name is cut short at any window width. Taken over the rows before filtering, so the cells keep
// their width while the user types.
int nameRoom(const ListDelegate& d, const DataEntry& entry) {
  const ListRows rows = d.data();
  std::vector<QString> names;
  names.reserve(rows.size());
  for (const EntryRow& row : rows) names.push_back(cardName(entry, row, entry.entryId(row)));
  return shared_wiki_widgets::listTitleNameRoom(names, titleOptions());
}

QWidget* decorCard(ListDelegate& d, const std::shared_ptr<DataEntry>& entry, const EntryRow& row,
                   std::int64_t id, bool numMode, bool multiSelect, int nameRoom, QWidget* context) {
  ChooseDelegate* chooser = chooserOf(d);
  const std::int64_t chosenIndex = chooser ? chooser->isChosen(id) : -1;
  const bool chosen = chosenIndex != -1;
  const std::int64_t count = numMode && chosen ? chooser->selection(chosenIndex) : 0;
  const QString url = entry->url(row);
  ListDelegate* dp = &d;
  std::function<void()> open = [dp, url, id] { openListEntry(*dp, url, id); };
  std::function<void()> cardAction = open;
  if (chooser) {
    QPointer<QWidget> where(context);
    cardAction = [dp, chooser, id, chosen, multiSelect, where] {
      chooser->choose(id, !chosen);
      dp->setHighlight(id);
      dp->state(id).rebuild();
      if (!multiSelect && where) closeChooser(where);
    };
  }
  ListTitleOptions title = titleOptions();
  title.nameBuilder = [nameRoom](QWidget* name) {
    name->setMinimumWidth(nameRoom);
    return name;
  };
  QWidget* titleRow =
      shared_wiki_widgets::buildListTitle(entry->icon(row), cardName(*entry, row, id), url, open,
                                          chooser ? cardAction : nullptr, chooser != nullptr, chosen, title);
  auto* values = kit_detail::plainBox();
  auto* valuesColumn = new QVBoxLayout(values);
  kit_detail::flush(valuesColumn);
  if (numMode && chooser) {
    auto* line = new SkillPointLine(
        static_cast<int>(countCap(row.table())),
        [dp, chooser, id](bool, int value) {
          chooser->choose(id, true, value);
          dp->state(id).rebuild();
          dp->setHighlight(id);
        },
        true, static_cast<int>(count));
    line->setFixedSize(kDecorCountLine);
    valuesColumn->addWidget(line);
  }
  valuesColumn->addWidget(entry->buildAttributes(row, entry->attributes(row)));
  return wrapListCard(titleRow, buildCardBody(entry->buildIconSuffix(row), values),
                      decorCardColor(chosen, d.highlight == id), cardAction);
}

class DecorGridFamily : public ListViewFamily {
 public:
  QWidget* buildList(ListDelegate& delegate) override {
    ListDelegate* d = &delegate;
    const std::shared_ptr<DataEntry> entry = DataEntry::of("accessorydata");
    const bool numMode = delegate.numMode();
    const bool multiSelect = delegate.multiSelect();
    const int room = nameRoom(delegate, *entry);
    auto builder = [d, entry, numMode, multiSelect, room](int code) -> QWidget* {
      if (code < 0)
        return buildListGroupTitle(
            QString::fromStdString(DecorsListDelegateMix::groupTitle(GridCells::groupOfHeader(code))));
      return buildEntryCell(
          *d, entry, code,
          [d, entry, numMode, multiSelect, room](const EntryRow& row, std::int64_t id, QWidget* at) {
            return decorCard(*d, entry, row, id, numMode, multiSelect, room, at);
          });
    };
    // The cells are never narrower than a card needs: for the longest name, and in a chooser
    // for the count line of a fixed width beside the icon.
    const double width = cellWidthFittingCards(delegate, st::wikiListGrid.gridCellWidth, builder);
    return buildListGrid(delegate, width, false, builder);
  }
};

}  // namespace

std::shared_ptr<ListViewFamily> makeDecorGridFamily() {
  return std::make_shared<DecorGridFamily>();
}
