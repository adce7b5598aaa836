/*
 * Drives a collection page. `start` builds a fixed column once: a header holder, a separator, a
 * stacked content area and a bottom holder. After that, the header and the bottom bar are built
 * again from scratch and swapped into their holders whenever a mode, the selection or the data
 * changes. Data flows from the user data through `readItems` into `collection_`, `order_` and
 * `shown_`. `applyFilter` then picks the content view and the list's row count, and the list
 * builds its rows on demand through `buildRow`. Changes to the user data arrive through the
 * follower, which calls `scheduleReload`.
 */
#include "features/pages/me/collection_page.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include "base/sdk/service/dizezo.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/delay_requests/delay_request.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/user_data.h"
#include "features/pages/me/me_style.h"
#include "features/pages/me/saved_collection.h"
#include "ui/dialogs/dialogs.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/controls_check_box.h"
#include "ui/kit/controls_search_bar.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/ink_well.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/reorderable_list.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/stack_box.h"
#include "ui/kit/standard_icons.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/wiki_assets.h"
#include "ui/shell/app_op.h"
#include "ui/shell/global_state.h"
#include "ui/shell/init.h"

namespace {

// A fixed-size empty box.
QWidget* blank(int width, int height) {
  // The box is returned without a parent, so the layout it is added to takes ownership; the
  // translucent background lets the row fill show through it.
  auto* box = new QWidget();
  box->setAttribute(Qt::WA_TranslucentBackground);
  box->setFixedSize(width, height);
  return box;
}

}  // namespace

// No parts exist until `start()` runs, so the subclass constructor must call it before the page is
// used.
CollectionPage::CollectionPage(QWidget* parent)
    : QWidget(parent),
      follower_([this](UserData& data) { return changeNotifier(data); }, [this] { scheduleReload(); }) {
  setAttribute(Qt::WA_TranslucentBackground);
}

CollectionPage::~CollectionPage() = default;

bool CollectionPage::signedIn() {
  return Dizezo::isLogin();
}

QString CollectionPage::text(const char* key, const char* defaultText) {
  return QString::fromStdString(Local::tr(key, {.def = defaultText}));
}

QString CollectionPage::developerSuffix(std::int64_t id, std::int64_t sortId) {
  // Outside debug mode names gain nothing; in debug mode id 7 with sortId 3 gives " [ID7] [S3]".
  if (!Init::debugMode()) return {};
  return QStringLiteral(" [ID%1] [S%2]").arg(id).arg(sortId);
}

QWidget* CollectionPage::rowContent(QHBoxLayout*& line, int height) {
  auto* row = new QWidget();
  row->setAttribute(Qt::WA_TranslucentBackground);
  // A height of 0 or below leaves the row's height to the layout.
  if (height > 0) row->setFixedHeight(height);
  // `line` is an out-parameter: the caller lays the row's parts through it, and the layout belongs
  // to `row`.
  line = new QHBoxLayout(row);
  line->setContentsMargins(st::collectionPage.rowPadding);
  line->setSpacing(0);
  return row;
}

QWidget* CollectionPage::framedIcon(QWidget* frame, QWidget* icon, int iconSize) {
  icon->setFixedSize(iconSize, iconSize);
  auto* box = new StackBox();
  box->addBackground(frame);
  box->addLayer(icon, Qt::AlignCenter);
  // The box, not the icon, sets the outer size, so every framed icon is `iconFrame` square
  // whatever `iconSize` is.
  box->setFixedSize(st::collectionPage.iconFrame, st::collectionPage.iconFrame);
  return box;
}

QWidget* CollectionPage::nameText(const QString& name, qreal size) {
  AutoSizeText::Options o;
  o.style = TextStyle().withColor(SharedColor::primaryColor).withSize(size).withWeight(700);
  o.minFontSize = st::collectionPage.minTextPx;
  o.maxLines = 1;
  o.wrapWords = false;
  auto* label = new AutoSizeText(name, o);
  label->setObjectName(QStringLiteral("itemName"));
  return label;
}

std::shared_ptr<UserData> CollectionPage::userData() const {
  return UserData::current();
}

void CollectionPage::start() {
  // This is read before anything is built, so the first `shownOrder` and the header arrow use the
  // stored direction; collections without a setting keep false.
  if (const char* setting = revertSortSetting()) revertSort_ = AppPersist::readBool(setting);

  const CollectionPageStyle& st = st::collectionPage;
  auto* column = new QVBoxLayout(this);
  kit_detail::flush(column);

  auto* headerArea = new QWidget(this);
  // The fixed height keeps the page's layout steady while headers of different content replace
  // each other.
  headerArea->setFixedHeight(st.headerHeight);
  // Each rebuilt header is placed into `headerHolder_` through `replaceContent`.
  headerHolder_ = new QVBoxLayout(headerArea);
  kit_detail::noMargins(headerHolder_);
  column->addWidget(headerArea);
  column->addWidget(shared_widgets::buildSeparator());

  // The stack holds three pages in a fixed order (sign-in prompt, empty text, list), and
  // `showContent` picks one of them.
  content_ = new QStackedWidget(this);
  notLogin_ = shared_widgets::buildNotLogin();
  notLogin_->setObjectName(QStringLiteral("notLogin"));
  content_->addWidget(notLogin_);
  AutoSizeText::Options empty;
  empty.style = TextStyle().withColor(SharedColor::primaryColor).withSize(st.emptyTextPx).withWeight(700);
  empty.minFontSize = st.minTextPx;
  empty.alignment = Qt::AlignCenter;
  empty.textAlign = TextAlign::center;
  auto* emptyText = new AutoSizeText(this->emptyText(), empty);
  // Tapping the empty prompt creates an item, just as the new button does.
  emptyView_ = new TapArea(emptyText, [this] { createItem(); });
  emptyView_->setObjectName(QStringLiteral("emptyText"));
  content_->addWidget(emptyView_);

  ReorderableList::Options list;
  // Indexes outside `shown_` get height 0 instead of reading past the vector. For example, a build
  // row of 42 plus `rowGap` 3 asks for 45.
  list.rowHeight = [this](int row, int width) {
    // The row box leaves this gap below itself (the kit's group box without corners).
    return row < static_cast<int>(shown_.size()) ? rowHeight(shown_[row], width) + st::collectionPage.rowGap
                                                 : 0;
  };
  list.buildRow = [this](int row) { return buildRow(row); };
  // Rows are keyed by item id, and an index outside `shown_` gets -1.
  list.rowKey = [this](int row) -> qint64 {
    return row < static_cast<int>(shown_.size()) ? shown_[static_cast<std::size_t>(row)] : -1;
  };
  // `from` and `to` are positions in `shown_`, which match the full order only while no filter is
  // set; `reload` then rereads the order the subclass wrote.
  list.moved = [this](int from, int to) {
    // Drops happen only while every item is shown.
    if (!canReorder()) return;
    moveShown(static_cast<std::size_t>(from), static_cast<std::size_t>(to));
    reload();
  };
  list.ghostBackground = palette::dragGhost;
  // An alpha of 192 out of 255 leaves the dragged row's ghost about three quarters opaque.
  list.ghostBackground.setAlpha(192);
  list.sidePadding = st.listSidePadding;
  list_ = new ReorderableList(std::move(list));
  list_->setObjectName(QStringLiteral("collectionList"));
  content_->addWidget(list_);
  column->addWidget(content_, 1);

  auto* bottomArea = new QWidget(this);
  bottomHolder_ = new QVBoxLayout(bottomArea);
  kit_detail::noMargins(bottomHolder_);
  column->addWidget(bottomArea);

  // Every change of the field's text goes to `setSearchText`. The field is created once and stays
  // hidden until search mode lays it into the bar.
  searchBar_ = new SearchBar([this](const QString& t) { setSearchText(t); });
  searchBar_->setParent(this);
  searchBar_->hide();

  // `follow` comes first so that later changes queue reloads. `rebuildHeader` comes last because
  // it reads `collection_` for the count and the select-all state.
  follower_.follow(userData());
  rebuildBottomBar();
  readItems();
  rebuildHeader();
}

// --- Data ------------------------------------------------------------------------------------

void CollectionPage::scheduleReload() {
  // Many notifications within one event-loop turn lead to a single reload. The flag clears before
  // `reload` runs, so a change fired during the reload queues another.
  if (reloadQueued_) return;
  reloadQueued_ = true;
  // Passing `this` as the context makes Qt drop the queued call if the page is destroyed first.
  QTimer::singleShot(0, this, [this] {
    reloadQueued_ = false;
    reload();
  });
}

void CollectionPage::reload() {
  // The header is rebuilt after the items because it shows `collection_`'s size and whether every
  // item is selected.
  readItems();
  rebuildHeader();
}

void CollectionPage::deleteAtService(
    const std::string& path, std::vector<std::int64_t> ids, std::vector<nlohmann::ordered_json> versions,
    std::function<void(UserData&, const std::vector<std::int64_t>&)> removeLocally, std::string logText) {
  // The reply may arrive after the page is gone. The QPointer is then null, and the local removal
  // still runs.
  QPointer<CollectionPage> page(this);
  saved_collection::postRemoval(
      path, ids, versions,
      [page, ids, removeLocally = std::move(removeLocally), logText = std::move(logText)](bool removed) {
        if (removed) {
          // The removal applies to whichever user data is current when the reply arrives, found
          // through `UserData::current()` rather than through the page.
          if (const std::shared_ptr<UserData> data = UserData::current()) removeLocally(*data, ids);
          // Saves refused for a full account may fit now.
          DelayRequest::roomMade();
          // For example, a `logText` of "配装已删除" with 2 ids logs "配装已删除2件".
          Dizezo::log().finest(logText + std::to_string(ids.size()) + "件");
        }
        // The selection clears and the list is reread whether or not the removal succeeded, so a
        // failed delete shows the items again, unselected.
        if (page) {
          page->selection_.clear();
          page->reload();
        }
      });
}

void CollectionPage::readItems() {
  const std::shared_ptr<UserData> data = userData();
  // When signed out, or when there is no user data, every list empties. `showContent` then shows
  // the sign-in prompt, or the empty text when signed in without data.
  if (data && signedIn()) {
    // `collectionRead` runs first so that the subclass's index is current when the ids, the order
    // and later rows are built.
    collectionRead(*data);
    collection_ = collectionIds(*data);
    order_ = shownOrder(*data);
  } else {
    collection_.clear();
    order_.clear();
  }
  applyFilter();
}

void CollectionPage::applyFilter(bool filterOnly) {
  // `shown_` is rebuilt from `order_` on every call, keeping `order_`'s sequence and dropping ids
  // whose text does not fuzzy-contain `searchText_`.
  shown_.clear();
  shown_.reserve(order_.size());
  for (const auto& [id, text] : order_) {
    if (AppOp::fuzzyContains(text, searchText_)) shown_.push_back(id);
  }
  // Rows may be kept only for a filter-only change that leaves the look unchanged. For example,
  // typing the first character makes `canReorder` false, so the grips must go and every row is
  // rebuilt even with `filterOnly` set.
  const RowLook look{selectMode_, searchMode_, canReorder()};
  showContent(filterOnly && look == rowLook_);
  // The look is stored after use, so the next call compares against what the current rows show.
  rowLook_ = look;
}

void CollectionPage::showContent(bool keepRows) {
  // Sign-in is checked first, then an empty collection. A filter that matches nothing still shows
  // the list, with 0 rows.
  if (!signedIn()) {
    content_->setCurrentWidget(notLogin_);
    // The list drops its rows while another view covers it.
    list_->setRowCount(0);
    return;
  }
  if (collection_.empty()) {
    content_->setCurrentWidget(emptyView_);
    list_->setRowCount(0);
    return;
  }
  content_->setCurrentWidget(list_);
  list_->setRowCount(static_cast<int>(shown_.size()), keepRows);
}

QWidget* CollectionPage::content() const {
  return content_->currentWidget();
}

void CollectionPage::refresh() {
  follower_.follow(userData());
  rebuildBottomBar();
  readItems();
  rebuildHeader();
}

// --- Rows ------------------------------------------------------------------------------------

QWidget* CollectionPage::buildRow(int row) {
  // A row index outside `shown_` gives null.
  if (row < 0 || row >= static_cast<int>(shown_.size())) return nullptr;
  const std::int64_t id = shown_[static_cast<std::size_t>(row)];
  // Selected rows fill with the select colour; the others use the contrast colour at alpha 128 of
  // 255.
  const QColor fill = selection_.contains(id) ? SharedColor::selectColor
                                              : kit_detail::withAlpha(SharedColor::contrastColor, 128);
  QWidget* box = shared_widgets::buildGroupWidget(buildRowContent(id), fill, true, 2);
  // The whole row box is the tap target, and `tapItem` decides between opening the item and
  // toggling its selection.
  auto* tap = new InkWell(box, [this, id] { tapItem(id); });
  tap->setObjectName(QStringLiteral("row%1").arg(id));
  return tap;
}

QWidget* CollectionPage::buildTrailing(std::int64_t id) {
  const int trailing = st::collectionPage.trailing;
  // Every branch returns a widget `trailing` square, so row content keeps the same width in every
  // mode.
  if (searchMode_) return blank(trailing, trailing);
  if (selectMode_) {
    // The box's checked state is only its initial look. A click goes through `tapItem`, which
    // toggles the selection and rebuilds every row.
    auto* check = new SharedCheckBox(selection_.contains(id), [this, id](bool) { tapItem(id); });
    check->setFixedSize(trailing, trailing);
    check->setObjectName(QStringLiteral("rowCheck"));
    return check;
  }
  if (canReorder()) {
    auto* grip = new DragHandle(SharedColor::primaryColor, trailing);
    grip->setObjectName(QStringLiteral("dragHandle"));
    return grip;
  }
  return blank(trailing, trailing);
}

// --- Header and bottom bar -------------------------------------------------------------------

void CollectionPage::rebuildHeader() {
  // A new header widget is built on each call and swapped in through `replaceContent`.
  header_ = new QWidget();
  header_->setObjectName(QStringLiteral("collectionHeader"));
  const CollectionPageStyle& st = st::collectionPage;
  auto* row = new QHBoxLayout(header_);
  row->setContentsMargins(st.headerPadding);
  row->setSpacing(st.headerGap);
  if (selectMode_) {
    // `allSelected` compares against the size of the whole collection, not the filtered count.
    auto* selectAll = new TapArea(shared_widgets::buildSelectAll(selection_.allSelected(collection_.size())),
                                  [this] { tapSelectAll(); });
    selectAll->setObjectName(QStringLiteral("selectAll"));
    row->addWidget(selectAll);
  } else {
    QWidget* icon = shared_wiki_widgets::buildItemIcon();
    icon->setFixedSize(st.headerIcon, st.headerIcon);
    row->addWidget(icon);
    QWidget* count =
        shared_widgets::buildSingleTag(QString::number(collection_.size()), SharedColor::primaryColor);
    count->setObjectName(QStringLiteral("itemCount"));
    row->addWidget(count);
  }
  row->addStretch(1);
  // The sort button appears only for collections that name a setting.
  if (revertSortSetting() != nullptr) {
    // The white arrow over a slightly larger one in the primary colour: a rim that keeps it
    // visible on the light page.
    const StandardIcon direction = revertSort_ ? StandardIcon::arrowDown : StandardIcon::arrowUp;
    auto* arrow = new StackBox();
    arrow->addLayer(new StandardIconView(direction, st.sortArrowRim, SharedColor::primaryColor),
                    Qt::AlignCenter);
    arrow->addLayer(new StandardIconView(direction, st.sortArrow, palette::textOnDark), Qt::AlignCenter);
    // The caption follows the current direction and reads descending while `revertSort_` is set.
    QWidget* sort = shared_widgets::buildHeaderTextButton(
        [this] { tapSortDirection(); }, arrow,
        revertSort_ ? text("loc_qyrn_sort_descending", "反序") : text("loc_qyrn_sort_ascending", "正序"));
    sort->setObjectName(QStringLiteral("sortDirection"));
    row->addWidget(sort);
  }
  kit_detail::replaceContent(headerHolder_, header_);
}

QWidget* CollectionPage::bottomButton(const char* name, StandardIcon icon, const QString& caption,
                                      void (CollectionPage::*action)(), const QColor& iconColor) {
  // `action` is a member pointer, so one helper serves every button; the lambda calls it on this
  // page.
  const int side = st::collectionPage.bottomGlyph;
  auto* glyph = new StandardIconView(icon, side, iconColor);
  glyph->setFixedSize(side, side);
  QWidget* button = shared_widgets::buildBottomButton(glyph, caption, [this, action] { (this->*action)(); });
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

void CollectionPage::rebuildBottomBar() {
  // The search field outlives the bar: it keeps its text when the bar changes.
  searchBar_->hide();
  // The field is reparented to the page before the old bar is replaced, so it no longer belongs to
  // the outgoing bar.
  searchBar_->setParent(this);
  bottom_ = new QWidget();
  bottom_->setObjectName(QStringLiteral("bottomBar"));
  auto* row = new QHBoxLayout(bottom_);
  row->setContentsMargins(st::collectionPage.bottomPadding);
  row->setSpacing(0);
  // Icons use black at alpha 138 of 255 unless a state calls for a colour.
  const QColor dim(0, 0, 0, 138);
  const QString cancel = text("loc_qyrn_cancel", "取消");
  // Search mode is checked before select mode: the field fills the row, followed by cancel.
  if (searchMode_) {
    row->addWidget(searchBar_, 1, Qt::AlignVCenter);
    searchBar_->show();
    row->addWidget(
        bottomButton("cancelButton", StandardIcon::close, cancel, &CollectionPage::tapCancel, dim));
  } else if (selectMode_) {
    row->addStretch(1);
    row->addWidget(bottomButton("deleteButton", StandardIcon::deleteOutline, text("loc_qyrn_delete", "删除"),
                                &CollectionPage::tapDelete, dim));
    row->addWidget(
        bottomButton("cancelButton", StandardIcon::close, cancel, &CollectionPage::tapCancel, dim));
  } else {
    row->addStretch(1);
    if (hasScanButton()) {
      row->addWidget(bottomButton("scanButton", StandardIcon::qrScanner, text("loc_qyrn_scan_build", "扫描"),
                                  &CollectionPage::scan, dim));
    }
    row->addWidget(bottomButton("searchButton", StandardIcon::search, text("loc_qyrn_search", "搜索"),
                                &CollectionPage::tapSearch,
                                searchText_.isEmpty() ? dim : SharedColor::accentColor));
    row->addWidget(bottomButton("selectButton", StandardIcon::radioChecked, text("loc_qyrn_select", "选择"),
                                &CollectionPage::tapSelect, dim));
    row->addWidget(bottomButton("newButton", StandardIcon::noteAdd, text("loc_qyrn_new", "新建"),
                                &CollectionPage::tapNew, dim));
  }
  kit_detail::replaceContent(bottomHolder_, bottom_);
}

// --- Actions ---------------------------------------------------------------------------------

void CollectionPage::tapSearch() {
  // The bar is rebuilt first so the field is laid into it. `applyFilter` then rebuilds the rows
  // without grips, because search mode changes the look. Focus comes last.
  searchMode_ = true;
  rebuildBottomBar();
  applyFilter();
  searchBar_->setFocus();
}

void CollectionPage::tapCancel() {
  // Search is checked first, so cancelling from search keeps both `searchText_` and any selection.
  if (searchMode_) {
    searchMode_ = false;
  } else if (selectMode_) {
    selectMode_ = false;
    selection_.clear();
  }
  modeChanged();
}

void CollectionPage::tapSelect() {
  selectMode_ = true;
  modeChanged();
}

// The bar, then the rows, then the header, so each one reflects the new mode.
void CollectionPage::modeChanged() {
  rebuildBottomBar();
  applyFilter();
  rebuildHeader();
}

void CollectionPage::tapNew() {
  createItem();
}

void CollectionPage::tapSelectAll() {
  // The toggle is made against the whole collection, including items the filter hides; the rows
  // and header are then redrawn.
  selection_.toggleAll(collection_);
  applyFilter();
  rebuildHeader();
}

void CollectionPage::tapSortDirection() {
  const char* setting = revertSortSetting();
  if (setting == nullptr) return;
  revertSort_ = !revertSort_;
  AppPersist::write(setting, revertSort_);
  // Instead of reloading locally, the page fires the global refresh-all notifier. The new
  // direction reaches `shownOrder` through `revertSort()`.
  GlobalState::instance().refreshAll.rebuild();
}

void CollectionPage::tapItem(std::int64_t id) {
  // Outside select mode a tap opens the item and changes nothing on the page.
  if (!selectMode_) {
    openItem(id);
    return;
  }
  selection_.toggle(id);
  applyFilter();
  rebuildHeader();
}

void CollectionPage::setSearchText(const QString& text) {
  // Repeating the same text returns early, so it causes no row rebuild.
  if (text == searchText_) return;
  searchText_ = text;
  // Passing true lets the list keep its rows when the look is unchanged.
  applyFilter(true);
}

void CollectionPage::tapDelete() {
  // Nothing happens when signed out or with an empty selection, and no dialog shows.
  if (!signedIn() || selection_.empty()) return;
  // For example, 3 selected items put 3 in place of %d in the message.
  const auto count = static_cast<std::int64_t>(selection_.ids().size());
  const QString message = QString::fromStdString(
      Local::tr("loc_qyrn_delete_confirm_message",
                {.args = FormatArgs{count}, .def = "您即将删除%d个数据，数据将无法找回，请您确认喔。"}));
  // The dialog can outlive the page; the guard turns null if the page is destroyed.
  QPointer<CollectionPage> page(this);
  dialogs::showConfirm(
      text("loc_qyrn_delete_confirm_title", "确认删除?"), message,
      [page](int action) {
        // Only action 1 proceeds. Any other action, or a page destroyed while the dialog was open,
        // does nothing.
        if (!page || action != 1) return;
        // What was selected when the user confirmed; selecting more from here on deletes nothing.
        std::vector<std::int64_t> ids = page->selection_.take();
        // `take()` has already emptied the selection, so the reload after `deleteItems` shows the
        // rows unselected while the service call is pending.
        page->deleteItems(std::move(ids));
        page->reload();
      },
      false, dialogs::ConfirmFocus::cancel);
}

#include "moc_collection_page.cpp"
