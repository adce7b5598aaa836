// The views of the list framework: the header row with its buttons, the grid of a delegate's rows
// and the cards in it. A delegate names its view family (`ListDelegate::viewKind`); the family
// builds its grid. The common card grid, the skill grid and the decoration grid are registered
// by registerListViewFamilies; choosers with cards of their own add their family under a new kind.
//
// Cards rebuild alone on their entry's signal (`ListDelegate::state`), so a highlight or a choice
// rebuilds two cards, never the grid. Interface thread only.
#pragma once

#include <QtGui/QColor>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "domain/wiki/lists/list_delegate.h"

class DataEntry;
class QWidget;

// Builds the grid of one family of delegates.
class ListViewFamily {
 public:
  virtual ~ListViewFamily() = default;
  // The grid of the delegate's rows and groups, opening at the delegate's grid target.
  virtual QWidget* buildList(ListDelegate& delegate) = 0;

  // The family registered under the delegate's kind, else the common one.
  static ListViewFamily& of(const ListDelegate& delegate);
  static void add(const std::string& kind, std::shared_ptr<ListViewFamily> family);
};

// Registers the "common", "skills" and "decors" families and the entry names of the keyword
// search (ListServices). Called once at start-up by the program and the tools.
void registerListViewFamilies();

// --- What the page shows ---------------------------------------------------------------------
// The header row, 35 high: the delegate's header buttons in order.
QWidget* buildListHeader(ListDelegate& delegate);
// The grid: jumps to the highlight first (so the grid opens at it), then the family's grid.
QWidget* buildListWidget(ListDelegate& delegate);
// In place of the grid while the delegate has no rows: a line saying why (nothing starred, nothing
// matches, nothing at all); null while it has rows.
QWidget* buildListEmptyNotice(const ListDelegate& delegate);

// --- Pieces the families share ------------------------------------------------------------------
// A header button: the child on a box of `bgColor` (the theme's primary colour by default),
// corner radius 5, padded, with 3 of space around; a tap runs `onTap`.
QWidget* buildListHeaderButton(QWidget* child, std::function<void()> onTap,
                               const std::optional<QColor>& bgColor = std::nullopt);

// Options of buildCommonList.
struct CommonListOptions {
  // The view of a group header's cell code; none: no group headers are shown.
  std::function<QWidget*(int code)> groupBuilder;
  // A choice keeps the chooser open.
  bool multiSelect = false;
};
// The common card grid of the delegate's rows with cell width `cellWidth`.
QWidget* buildCommonList(ListDelegate& delegate, double cellWidth, const CommonListOptions& options = {});
// A group header of the common grid: the text in a horizontal divider.
QWidget* buildListGroupTitle(const QString& text);

// The scrolling grid of the delegate's rows, in its groups when it has them, opening at its grid
// target; `intrinsic` stretches the cards of a line to the line's height.
QWidget* buildListGrid(ListDelegate& delegate, double cellWidth, bool intrinsic,
                       std::function<QWidget*(int code)> builder);
// The cell width of a grid whose cards may need more than the nominal `cellWidth` (a chooser's
// level line beside the icon and the detail button): the least width the first item's card asks
// for, when that is more. Cells narrower than their card would squeeze the card's icon under its
// name tile.
double cellWidthFittingCards(const ListDelegate& delegate, double cellWidth,
                             const std::function<QWidget*(int code)>& builder);
// Builds the card of an entry; `context` is the view the card sits in.
using ListCardBuilder = std::function<QWidget*(const EntryRow& row, std::int64_t id, QWidget* context)>;
// The cell of the row at `code`: a view that builds `card` again on the entry's signal; a card
// whose entry cannot describe its row (a data fault) shows an empty cell and one log line.
QWidget* buildEntryCell(ListDelegate& delegate, const std::shared_ptr<DataEntry>& entry, int code,
                        ListCardBuilder card);
// Under a card's title: the icon suffix in a column 56 wide, a gap of 4, then `values`.
QWidget* buildCardBody(QWidget* iconSuffix, QWidget* values);
// A card: the title row over `body` on `color`, radius 1, padded 1, spaced 2; a tap on it runs
// `onTap` (the title handles its own taps).
QWidget* wrapListCard(QWidget* title, QWidget* body, const QColor& color, std::function<void()> onTap);

// The card colour of an entry: chosen and highlighted, chosen, highlighted, or neither.
QColor listCardColor(bool chosen, bool highlighted);
// The delegate's chooser side, or null for a wiki list.
class ChooseDelegate;
ChooseDelegate* chooserOf(ListDelegate& delegate);
// Opens the entry's address and moves the highlight to it.
void openListEntry(ListDelegate& delegate, const QString& url, std::int64_t id);
// Closes the chooser that holds `view` (pops its page stack).
void closeChooser(QWidget* view);
