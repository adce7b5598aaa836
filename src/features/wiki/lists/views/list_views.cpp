/*
 * Builds the parts of a list page: the header row of buttons, the notice for an empty list, and
 * the scrolling grid of a delegate's rows. buildListWidget moves to the highlight, then hands the
 * delegate to the family registered under its view kind. The common family feeds buildListGrid a
 * builder that makes group headers for negative cell codes and entry cells for row codes. Each
 * entry cell is a FlowWidget tied to delegate.state(id), which rebuilds just that card. Callbacks
 * that can outlive the page hold the delegate weakly and do nothing once it is gone.
 */
#include "features/wiki/lists/views/list_views.h"

#include <QtCore/QMargins>
#include <QtCore/QPointer>
#include <QtWidgets/QBoxLayout>

#include <algorithm>
#include <map>
#include <memory>

#include "base/sdk/core/logger.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/weapon_type.h"
#include "domain/wiki/lists/choose_delegate.h"
#include "domain/wiki/lists/list_services.h"
#include "domain/wiki/lists/weapon_common_delegate.h"
#include "features/wiki/lists/views/list_style.h"
#include "features/wiki/lists/views/list_view_families.h"
#include "ui/dialogs/dialogs.h"
#include "ui/flow/flow_widget.h"
#include "ui/game/filters/dialog_filters.h"
#include "ui/game/wiki/data_entry.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/decorated_box.h"
#include "ui/kit/dynamic_grid.h"
#include "ui/kit/ink_well.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/standard_icons.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"
#include "ui/kit/wiki_assets.h"
#include "ui/shell/nav.h"
#include "ui/shell/page_navigator.h"
#include "ui/shell/view_registry.h"

namespace {

// A list page's header with its buttons, and the notice shown when no entry is listed.
struct WikiListPageStyle {
  int headerHeight = 35;
  int headerIcon = 16;  // the filter, star, type, tree and talisman-kind buttons' icons
  // Padded across; along, as much as the header leaves around the icon.
  QMargins headerButtonPadding{20, 5, 20, 5};
  qreal headerButtonRadius = tok::corner;
  QMargins headerButtonMargin{3, 3, 3, 3};
  QMargins emptyNoticePadding{20, 20, 20, 20};
  int emptyNoticeMinTextPx = tok::textSmall;
};
// Shared by the header builder, the header buttons and the empty notice.
constexpr WikiListPageStyle kWikiListPageStyle{};

// A list card: the title row over the icon suffix and the attribute values.
struct WikiListCardStyle {
  int suffixWidth = 56;  // the column of the icon suffix, left of the values
  int suffixGap = 4;     // between that column and the values
  qreal radius = 1;
  QMargins border{1, 1, 1, 1};  // inside the tinted fill
  QMargins margin{2, 2, 2, 2};  // around the fill, between cards
  int brokenHeight = 60;        // the empty cell of an entry that could not be shown
};
// Shared by buildCardBody, wrapListCard and brokenCard.
constexpr WikiListCardStyle kWikiListCardStyle{};

const Logger& viewsLog() {
  return Logger::get("ListViews");
}

QString qs(const std::string& text) {
  return QString::fromStdString(text);
}

// Built on first call, so add and of work whatever the order of static initialisation. The
// transparent std::less<> lets find take any key comparable with std::string.
std::map<std::string, std::shared_ptr<ListViewFamily>, std::less<>>& families() {
  static std::map<std::string, std::shared_ptr<ListViewFamily>, std::less<>> all;
  return all;
}

// A view that lives as long as the delegate may: callbacks that outlive a page (a dialog still
// open) hold the delegate weakly.
std::weak_ptr<ListDelegate> weakOf(ListDelegate& delegate) {
  // Empty when the delegate is not owned by a shared_ptr; lock then yields null and every tap
  // handler built on it does nothing.
  return delegate.weak_from_this();
}

// A lit icon takes the primary colour and sits on litColor's accent fill. An unlit icon takes the
// contrast colour and sits on buildListHeaderButton's default primary fill.
QWidget* iconView(StandardIcon icon, bool lit) {
  auto* view = new StandardIconView(icon, kWikiListPageStyle.headerIcon,
                                    lit ? SharedColor::primaryColor : SharedColor::contrastColor);
  return view;
}

// Accent at alpha 150 while lit. Otherwise no colour, so buildListHeaderButton falls back to the
// primary fill.
std::optional<QColor> litColor(bool lit) {
  if (!lit) return std::nullopt;
  return kit_detail::withAlpha(SharedColor::accentColor, 150);
}

// No button for a delegate without filters. Its lit state is read once, when the header is built.
QWidget* filterButton(ListDelegate& delegate) {
  if (!delegate.hasFilters()) return nullptr;
  const bool lit = delegate.anyFilterOn();
  auto weak = weakOf(delegate);
  // The dialog opens over the window of the button.
  auto anchor = std::make_shared<QPointer<QWidget>>();
  QWidget* button = buildListHeaderButton(
      iconView(StandardIcon::filterAlt, lit),
      [weak, anchor] {
        const auto d = weak.lock();
        if (!d || !*anchor) return;
        // The result callback again holds the delegate weakly, because the dialog may still be
        // open after the page is gone. Only the filters the dialog kept are applied.
        showDialogFilters(anchor->data(), d->filterKey(), d->filters, [weak](const FilterList& kept) {
          if (const auto live = weak.lock()) live->setFilters(kept);
        });
      },
      litColor(lit));
  *anchor = button;
  button->setObjectName(QStringLiteral("listFilterButton"));
  return button;
}

QWidget* starButton(ListDelegate& delegate) {
  const Filter* star = delegate.starFilter();
  // No button when the delegate has no star filter; the filter's on flag at build time decides
  // whether the button is lit.
  if (!star) return nullptr;
  const bool lit = star->filterOn;
  auto weak = weakOf(delegate);
  QWidget* button = buildListHeaderButton(
      iconView(StandardIcon::starRounded, lit),
      [weak] {
        if (const auto d = weak.lock()) d->toggleStarFilter();
      },
      litColor(lit));
  button->setObjectName(QStringLiteral("listStarButton"));
  return button;
}

// The weapon-type items of the type dialog, in type-index order.
std::vector<DialogCommonSelectionItem> weaponTypeItems() {
  // Indexed by weapon type: entry i names the type whose icon and name weaponIconName(i) and
  // weaponTypeName(i) give. The selection dialog's returned index is therefore a type index.
  static constexpr const char* kKeys[kWeaponTypeCount] = {
      "RefEquipment_0001_000", "RefEquipment_0001_003", "RefEquipment_0001_001", "RefEquipment_0001_002",
      "RefEquipment_0001_004", "RefEquipment_0001_005", "RefEquipment_0001_006", "RefEquipment_0001_007",
      "RefEquipment_0001_008", "RefEquipment_0001_009", "RefEquipment_0001_010", "RefEquipment_0001_013",
      "RefEquipment_0001_012", "RefEquipment_0001_011"};
  std::vector<DialogCommonSelectionItem> items;
  for (int i = 0; i < kWeaponTypeCount; ++i) {
    DialogCommonSelectionItem item;
    item.name = qs(Local::tr(kKeys[i]));
    const QString icon = shared_wiki_widgets::weaponIconName(i);
    // A factory rather than a widget, so each call builds a fresh icon from the captured name.
    item.icon = [icon] {
      return static_cast<QWidget*>(shared_wiki_widgets::getAssetImage(icon, palette::itemIconPale));
    };
    item.data = std::string(weaponTypeName(i));
    items.push_back(std::move(item));
  }
  return items;
}

QWidget* weaponTypeButton(ListDelegate& delegate) {
  auto* weapons = dynamic_cast<WeaponCommonDelegate*>(&delegate);
  // Only weapon delegates get this button; every other delegate gets null and the header skips it.
  if (!weapons) return nullptr;
  // Shows the type currently listed; the dialog below opens with that same subType preselected.
  QWidget* icon = shared_wiki_widgets::buildWeaponIcon(weapons->subType(), 1);
  icon->setFixedSize(kWikiListPageStyle.headerIcon, kWikiListPageStyle.headerIcon);
  auto weak = weakOf(delegate);
  QWidget* button = buildListHeaderButton(icon, [weak] {
    const auto d = std::dynamic_pointer_cast<WeaponCommonDelegate>(weak.lock());
    if (!d) return;
    dialogs::showDialogCommonSelection(
        qs(Local::tr("loc_qyrn_choose_weapontype_title", {.def = "选择武器种类"})), d->subType(),
        weaponTypeItems(), [weak](int index) {
          // The chosen index goes straight to switchWeaponType, which is valid because the items
          // are built in type-index order.
          if (const auto live = std::dynamic_pointer_cast<WeaponCommonDelegate>(weak.lock()))
            live->switchWeaponType(index);
        });
  });
  button->setObjectName(QStringLiteral("listWeaponTypeButton"));
  return button;
}

QWidget* weaponTreeButton(ListDelegate& delegate) {
  auto* weapons = dynamic_cast<WeaponCommonDelegate*>(&delegate);
  if (!weapons) return nullptr;
  auto weak = weakOf(delegate);
  QWidget* button = buildListHeaderButton(
      new StandardIconView(StandardIcon::accountTree, kWikiListPageStyle.headerIcon,
                           SharedColor::contrastColor),
      [weak] {
        const auto d = std::dynamic_pointer_cast<WeaponCommonDelegate>(weak.lock());
        // showWeaponTree is a registry hook that may be unset; then the tap does nothing.
        if (!d || !ViewRegistry::showWeaponTree) return;
        ViewRegistry::showWeaponTree(
            d->subType(), d->highlight, [weak](int action, std::optional<std::int64_t> weaponId) {
              const auto live = std::dynamic_pointer_cast<WeaponCommonDelegate>(weak.lock());
              // Only action 1 with a weapon id goes on. weaponTreeChosen may still return no
              // address, and then nothing is navigated.
              if (!live || action != 1 || !weaponId) return;
              if (const auto url = live->weaponTreeChosen(*weaponId)) Nav::navigate(*url);
            });
      });
  button->setObjectName(QStringLiteral("listWeaponTreeButton"));
  return button;
}

QWidget* selectAllButton(ListDelegate& delegate) {
  auto* chooser = chooserOf(delegate);
  if (!chooser) return nullptr;
  auto weak = weakOf(delegate);
  // The select-all state is read once, at header build time.
  auto* area = new TapArea(shared_widgets::buildSelectAll(chooser->allChosen()), [weak] {
    const auto d = weak.lock();
    auto* live = d ? chooserOf(*d) : nullptr;
    if (!live) return;
    live->chooseAll();
    // The whole list is rebuilt here rather than single cards, because choosing all changes every
    // card.
    d->refresher.rebuild();
  });
  area->setObjectName(QStringLiteral("listSelectAll"));
  return area;
}

// The talisman choosers' switch between the game's talismans and the user's: lit while the user's
// are shown.
QWidget* customButton(ListDelegate& delegate) {
  auto* chooser = chooserOf(delegate);
  if (!chooser) return nullptr;
  // The lit state follows customMode at build time: lit while the user's talismans are listed.
  const bool on = chooser->customMode();
  QWidget* icon = shared_wiki_widgets::getAssetImage(QStringLiteral("items/item_icon_11"));
  icon->setFixedSize(kWikiListPageStyle.headerIcon, kWikiListPageStyle.headerIcon);
  auto weak = weakOf(delegate);
  QWidget* button = buildListHeaderButton(
      icon,
      [weak] {
        const auto d = weak.lock();
        if (auto* live = d ? chooserOf(*d) : nullptr) live->switchCustomMode();
      },
      litColor(on));
  button->setObjectName(QStringLiteral("listCustomButton"));
  return button;
}

// The view of a card whose entry descriptor could not describe its row: an empty cell of the
// card's height, so a malformed row never ends the program.
QWidget* brokenCard(std::int64_t id, const std::exception& e) {
  // One warning per failed build, naming the entry id and the exception's message.
  viewsLog().warning("no card for entry " + std::to_string(id) + ": " + e.what());
  auto* box = kit_detail::plainBox();
  box->setFixedHeight(kWikiListCardStyle.brokenHeight);
  return box;
}

QWidget* commonCard(ListDelegate& delegate, const std::shared_ptr<DataEntry>& entry, const EntryRow& row,
                    std::int64_t id, bool multiSelect, QWidget* context) {
  ChooseDelegate* chooser = chooserOf(delegate);
  // isChosen gives the entry's position among the choices, or -1 when it is not chosen; a wiki
  // list with no chooser counts as not chosen.
  const std::int64_t chosenIndex = chooser ? chooser->isChosen(id) : -1;
  const bool chosen = chosenIndex != -1;
  const QString url = entry->url(row);
  ListDelegate* d = &delegate;
  // The raw delegate pointer is used because the card lives inside the delegate's grid; compare
  // the header buttons, which hold it weakly.
  std::function<void()> open = [d, url, id] { openListEntry(*d, url, id); };
  std::function<void()> chooseAction;
  if (chooser) {
    QPointer<QWidget> where(context);
    // The captured chosen state and index are only as old as this card. Each choice rebuilds the
    // card through state(id), which makes a fresh lambda with the new values.
    chooseAction = [d, chooser, id, chosen, chosenIndex, multiSelect, where] {
      // Highlight, then toggle, then rebuild this card, so the rebuilt card shows both the new
      // choice and the highlight.
      d->setHighlight(id);
      chooser->choose(id, !chosen, chosenIndex);
      d->state(id).rebuild();
      // A single-select chooser closes after one choice; where is a QPointer, so a context already
      // deleted is skipped.
      if (!multiSelect && where) closeChooser(where);
    };
  }
  ListTitleOptions title;
  title.nameBuilder = entry->buildNameSuffix(row);
  QWidget* titleRow = shared_wiki_widgets::buildListTitle(
      entry->icon(row), shared_wiki_widgets::nameWithDebugId(entry->entryName(row), id), url, open,
      chooseAction, chooser != nullptr, chosen, title);

  QWidget* body =
      buildCardBody(entry->buildIconSuffix(row), entry->buildAttributes(row, entry->attributes(row)));
  // A tap anywhere on the card opens the entry and moves the highlight, the same as the title's
  // open action.
  return wrapListCard(titleRow, body, listCardColor(chosen, delegate.highlight == id), open);
}

// The "common" family: the card grid with the delegate's own width and group titles.
class CommonFamily : public ListViewFamily {
 public:
  QWidget* buildList(ListDelegate& delegate) override {
    CommonListOptions options;
    options.multiSelect = delegate.multiSelect();
    ListDelegate* d = &delegate;
    // Whether titles are shown is decided from the first group alone. If it has no title, no group
    // of this list gets a title builder.
    if (!delegate.groups || delegate.groups->empty() ||
        !delegate.groupTitle(delegate.groups->front().first)) {
      // An ungrouped list, or one whose groups show no title.
    } else {
      options.groupBuilder = [d](int code) -> QWidget* {
        // The header code is mapped back to its group key. A null return leaves buildCommonList to
        // put an empty box in that cell.
        const std::optional<std::string> text = d->groupTitle(GridCells::groupOfHeader(code));
        return text ? buildListGroupTitle(qs(*text)) : nullptr;
      };
    }
    return buildCommonList(delegate, delegate.cellWidth(), options);
  }
};

}  // namespace

// --- Registry ------------------------------------------------------------------------------------

ListViewFamily& ListViewFamily::of(const ListDelegate& delegate) {
  auto& all = families();
  // An unknown view kind falls back to "common". If even that was never registered, a common
  // family is created and kept, so of always returns a family.
  auto it = all.find(delegate.viewKind());
  if (it == all.end()) it = all.find("common");
  if (it == all.end()) it = all.emplace("common", std::make_shared<CommonFamily>()).first;
  return *it->second;
}

void ListViewFamily::add(const std::string& kind, std::shared_ptr<ListViewFamily> family) {
  // Replaces any family already registered under the same kind.
  families()[kind] = std::move(family);
}

void registerListViewFamilies() {
  ListViewFamily::add("common", std::make_shared<CommonFamily>());
  ListViewFamily::add("skills", makeSkillGridFamily());
  ListViewFamily::add("decors", makeDecorGridFamily());
  // Search names come from DataEntry descriptors only; any other entry kind gets an empty name.
  ListServices::setEntryNamer([](const DataEntryBase& entry, const EntryRow& row) -> std::string {
    const auto* described = dynamic_cast<const DataEntry*>(&entry);
    return described ? described->entryName(row).toStdString() : std::string();
  });
}

// --- Page parts ----------------------------------------------------------------------------------

QWidget* buildListHeader(ListDelegate& delegate) {
  auto* header = kit_detail::plainBox();
  header->setObjectName(QStringLiteral("listHeader"));
  header->setFixedHeight(kWikiListPageStyle.headerHeight);
  auto* row = new QHBoxLayout(header);
  kit_detail::flush(row);
  // Buttons that do not apply to the delegate come back null and are skipped. A delegate can
  // therefore list a button it cannot show.
  for (const ListHeaderButton button : delegate.headerButtons()) {
    QWidget* view = nullptr;
    switch (button) {
      case ListHeaderButton::spacer:
        row->addStretch(1);
        // A spacer adds stretch instead of a widget, so the addWidget below is skipped.
        continue;
      case ListHeaderButton::selectAll:
        view = selectAllButton(delegate);
        break;
      case ListHeaderButton::weaponType:
        view = weaponTypeButton(delegate);
        break;
      case ListHeaderButton::weaponTree:
        view = weaponTreeButton(delegate);
        break;
      case ListHeaderButton::filter:
        view = filterButton(delegate);
        break;
      case ListHeaderButton::star:
        view = starButton(delegate);
        break;
      case ListHeaderButton::custom:
        view = customButton(delegate);
        break;
    }
    if (view) row->addWidget(view, 0, Qt::AlignVCenter);
  }
  return header;
}

QWidget* buildListWidget(ListDelegate& delegate) {
  // Jumping first makes the grid open at the highlighted entry.
  if (delegate.highlight) delegate.jumpTo(*delegate.highlight);
  return ListViewFamily::of(delegate).buildList(delegate);
}

QWidget* buildListEmptyNotice(const ListDelegate& delegate) {
  std::string text;
  switch (delegate.emptyReason()) {
    case ListDelegate::EmptyReason::none:
      // No notice while the delegate has rows to show.
      return nullptr;
    case ListDelegate::EmptyReason::nothingStarred:
      text = Local::tr("loc_qyrn_list_none_starred",
                       {.def = "此列表中没有收藏的条目。\n点击上方的星标按钮可显示全部条目。"});
      break;
    case ListDelegate::EmptyReason::noMatch:
      text = Local::tr("loc_qyrn_list_no_match", {.def = "没有符合条件的条目。"});
      break;
    case ListDelegate::EmptyReason::noRows:
      text = Local::tr("loc_qyrn_list_no_entries", {.def = "没有条目。"});
      break;
  }
  AutoSizeText::Options o;
  o.style = AppTheme::cur().name.withColor(SharedColor::primaryColor);
  // The text shrinks to fit the notice but never below this size.
  o.minFontSize = kWikiListPageStyle.emptyNoticeMinTextPx;
  o.alignment = Qt::AlignCenter;
  o.textAlign = TextAlign::center;
  auto* notice = new AutoSizeText(qs(text), o);
  notice->setObjectName(QStringLiteral("listEmptyNotice"));
  notice->setContentsMargins(kWikiListPageStyle.emptyNoticePadding);
  return notice;
}

QWidget* buildListHeaderButton(QWidget* child, std::function<void()> onTap,
                               const std::optional<QColor>& bgColor) {
  const WikiListPageStyle& st = kWikiListPageStyle;
  BoxDecoration decoration;
  // Without a colour the button sits on the theme's primary colour, which is the unlit look of the
  // filter, star and custom buttons.
  decoration.fill = bgColor.value_or(SharedColor::primaryColor);
  decoration.radii = BoxDecoration::all(st.headerButtonRadius);
  auto* box = new DecoratedBox(child, decoration, st.headerButtonPadding);
  auto* well = new InkWell(box, std::move(onTap));
  // The outer box carries the margin around the button, outside the ink well's tap area.
  auto* spaced = kit_detail::plainBox();
  auto* layout = new QHBoxLayout(spaced);
  layout->setContentsMargins(st.headerButtonMargin);
  layout->addWidget(well);
  return spaced;
}

QWidget* buildCommonList(ListDelegate& delegate, double cellWidth, const CommonListOptions& options) {
  ListDelegate* d = &delegate;
  // The delegate's descriptor: a chooser may list rows of another kind than its table's (the
  // user's talismans).
  const std::shared_ptr<DataEntry> entry = std::dynamic_pointer_cast<DataEntry>(delegate.handler());
  auto groupBuilder = options.groupBuilder;
  const bool multiSelect = options.multiSelect;
  auto builder = [d, entry, groupBuilder, multiSelect](int code) -> QWidget* {
    // Negative codes are group headers. A missing builder or a null title still fills the cell
    // with an empty box, so the grid's cell count holds.
    if (code < 0) {
      QWidget* header = groupBuilder ? groupBuilder(code) : nullptr;
      return header ? header : kit_detail::plainBox();
    }
    return buildEntryCell(*d, entry, code,
                          [d, entry, multiSelect](const EntryRow& row, std::int64_t id, QWidget* at) {
                            return commonCard(*d, entry, row, id, multiSelect, at);
                          });
  };
  // Intrinsic, so the cards of a line share the line's height; wrapListCard's trailing stretch
  // keeps their content at the top.
  return buildListGrid(delegate, cellWidth, true, builder);
}

QWidget* buildListGrid(ListDelegate& delegate, double cellWidth, bool intrinsic,
                       std::function<QWidget*(int code)> builder) {
  DynamicGrid::Options options;
  options.width = cellWidth;
  options.intrinsic = intrinsic;
  options.controller = &delegate.gridController;
  // A card shows its entry alone (highlight and choice rebuild it through the entry's signal), so
  // the entry id keys it when the page hands this grid the cards of the one it replaces.
  ListDelegate* d = &delegate;
  // Headers and out-of-range codes get no key. A row code gets the id of its row, so a card of the
  // same entry is reused in place.
  options.cellKey = [d](int code) -> std::optional<std::int64_t> {
    if (code < 0 || code >= static_cast<int>(d->rows.size())) return std::nullopt;
    return d->rowId(d->rows[static_cast<std::size_t>(code)]);
  };
  DynamicGrid* grid = nullptr;
  // With groups, the grid takes each group's key and count, narrowed to int; without them, a flat
  // run of all rows.
  if (delegate.groups) {
    std::vector<GridCells::Group> groups;
    for (const auto& [key, count] : *delegate.groups)
      groups.push_back({static_cast<int>(key), static_cast<int>(count)});
    grid = new DynamicGrid(std::move(groups), std::move(builder), options);
  } else {
    grid = new DynamicGrid(static_cast<int>(delegate.rows.size()), std::move(builder), options);
  }
  grid->setObjectName(QStringLiteral("listGrid"));
  return grid;
}

double cellWidthFittingCards(const ListDelegate& delegate, double cellWidth,
                             const std::function<QWidget*(int code)>& builder) {
  // With no rows there is no card to measure, so the nominal width stands.
  if (delegate.rows.empty()) return cellWidth;
  // Every card of these grids has the same parts: the first one's least width is every card's.
  const std::unique_ptr<QWidget> sample(builder(0));
  return sample ? std::max(cellWidth, static_cast<double>(sample->minimumSizeHint().width())) : cellWidth;
}

QWidget* buildEntryCell(ListDelegate& delegate, const std::shared_ptr<DataEntry>& entry, int code,
                        ListCardBuilder card) {
  // A missing descriptor or an out-of-range code gives an empty box instead of a card.
  if (!entry || code < 0 || code >= static_cast<int>(delegate.rows.size())) return kit_detail::plainBox();
  const EntryRow row = delegate.rows[static_cast<std::size_t>(code)];
  const std::int64_t id = entry->entryId(row);
  auto* cell =
      new FlowWidget(&delegate.state(id), [row, id, card = std::move(card)](FlowWidget& context) -> QWidget* {
        try {
          return card(row, id, &context);
        } catch (const std::exception& e) {
          return brokenCard(id, e);
        }
      });
  // Tags the cell with its entry id as a Qt property.
  cell->setProperty("entryId", QVariant::fromValue(static_cast<qint64>(id)));
  return cell;
}

QWidget* buildCardBody(QWidget* iconSuffix, QWidget* values) {
  auto* below = kit_detail::plainBox();
  auto* row = new QHBoxLayout(below);
  kit_detail::noMargins(row);
  // The suffix column has a fixed width and the values take the rest (stretch 1); both stay at the
  // top when their heights differ.
  row->setSpacing(kWikiListCardStyle.suffixGap);
  auto* suffixBox = kit_detail::plainBox();
  suffixBox->setFixedWidth(kWikiListCardStyle.suffixWidth);
  auto* suffixLayout = new QVBoxLayout(suffixBox);
  kit_detail::noMargins(suffixLayout);
  suffixLayout->addWidget(iconSuffix, 0, Qt::AlignTop | Qt::AlignHCenter);
  row->addWidget(suffixBox, 0, Qt::AlignTop);
  row->addWidget(values, 1, Qt::AlignTop);
  return below;
}

QWidget* wrapListCard(QWidget* title, QWidget* body, const QColor& color, std::function<void()> onTap) {
  auto* content = kit_detail::plainBox();
  auto* column = new QVBoxLayout(content);
  kit_detail::flush(column);
  column->addWidget(title);
  // The body is optional: a null body leaves just the title.
  if (body) column->addWidget(body);
  column->addStretch(1);
  const WikiListCardStyle& st = kWikiListCardStyle;
  BoxDecoration decoration;
  decoration.fill = color;
  decoration.radii = BoxDecoration::all(st.radius);
  // The border pads inside the tinted fill, and the margin spaces cards apart outside it.
  auto* card = new DecoratedBox(content, decoration, st.border, st.margin);
  auto* tap = new TapArea(card, std::move(onTap));
  tap->setObjectName(QStringLiteral("listCard"));
  return tap;
}

QWidget* buildListGroupTitle(const QString& text) {
  QWidget* label = shared_wiki_widgets::buildCommonText(text, AppTheme::cur().groupTitle, 1);
  auto* box = kit_detail::plainBox();
  auto* layout = new QVBoxLayout(box);
  // The same padding as the skill grid's group headers, from the shared list grid style.
  layout->setContentsMargins(st::wikiListGrid.groupTitlePadding);
  layout->addWidget(shared_widgets::buildHorizontalDivider(label));
  box->setObjectName(QStringLiteral("listGroupTitle"));
  return box;
}

QColor listCardColor(bool chosen, bool highlighted) {
  // Chosen wins over highlighted for the colour, with a separate colour when both hold.
  // Highlighted alone is accent at alpha 128; neither is contrast at alpha 128.
  if (chosen && highlighted) return SharedColor::highlightSelectColor;
  if (chosen) return SharedColor::selectColor;
  if (highlighted) return kit_detail::withAlpha(SharedColor::accentColor, 128);
  return kit_detail::withAlpha(SharedColor::contrastColor, 128);
}

ChooseDelegate* chooserOf(ListDelegate& delegate) {
  // Only delegates of type 1 are cast; the dynamic_cast can still yield null.
  return delegate.delegateType() == 1 ? dynamic_cast<ChooseDelegate*>(&delegate) : nullptr;
}

void openListEntry(ListDelegate& delegate, const QString& url, std::int64_t id) {
  // Navigates first, then moves the highlight to the opened entry.
  Nav::navigate(url);
  delegate.setHighlight(id);
}

void closeChooser(QWidget* view) {
  // Pops the page stack that holds the view; nothing happens when the view sits in no stack.
  if (PageNavigator* stack = PageNavigator::of(view)) stack->pop(true);
}
