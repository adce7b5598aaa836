/*
 * Builds the starred-entries page and rebuilds its content and footer from scratch whenever
 * something changes. The constructor lays out a header band, a content holder and a footer holder
 * inside a shared page frame, then follows the current user data so that each star change queues a
 * rebuild. Each rebuild asks buildDetail for one of four views: the not-logged-in view, the empty
 * view, the sort list or the groups. buildDetail reads the stored group order fresh each time,
 * cleans it against the groups present and arranges them. A drop in sort mode stores the moved
 * order before rebuilding. The groups' scroll area is kept across rebuilds, so its content is
 * swapped in place.
 */
#include "features/pages/me/stars/page_sub_stars.h"

#include <QtCore/QMargins>
#include <QtCore/QSize>
#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include "base/sdk/formats/data_td.h"
#include "base/sdk/service/dizezo.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/user_data.h"
#include "domain/pages/me/collection_order.h"
#include "features/pages/me/stars/star_item_view.h"
#include "ui/frame/shared_page.h"
#include "ui/game/wiki/data_entry.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/decorated_box.h"
#include "ui/kit/dynamic_grid.h"
#include "ui/kit/image_views.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/reorderable_list.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/standard_icons.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_tokens.h"
#include "ui/kit/scroll_anchor.h"
#include "ui/kit/themed_scroll_bars.h"
#include "ui/shell/init.h"
#include "ui/shell/nav.h"

namespace {

// The starred page: groups of starred wiki entries, a footer with the back and sort buttons.
struct StarsPageStyle {
  int headerBand = 35;  // left free for the page frame's title
  QMargins contentPadding{tok::gapSmall, tok::gapSmall, tok::gapSmall, tok::gapSmall};
  QMargins footerPadding{tok::gapSmall, tok::gapSmall, tok::gapSmall, tok::gapSmall};
  int footerGap = tok::gapSmall;
  int sortTextPx = tok::textLarge;
  int sortIcon = 20;
  QSize sortButton{160, 44};
  int minTextPx = tok::textTiny;
  int emptyTextPx = tok::textTitle;
  int itemExtent = 200;                // the least width of an entry's cell in a group
  int captionHeight = 30;              // a group's bar in sort mode
  QMargins captionMargin{0, 2, 0, 2};  // above and below that bar
  QMargins captionPadding{tok::gapSmall, tok::gapSmall, tok::gapSmall, tok::gapSmall};
  int captionTextPx = tok::textLarge;
  int grip = 20;  // the bar's drag handle
};
constexpr StarsPageStyle kStarsPageStyle{};

// Looks up the localized text under `key`, falling back to `defaultText`.
QString starsText(const char* key, const char* defaultText) {
  return QString::fromStdString(Local::tr(key, {.def = defaultText}));
}

// One starred entry: its icon, its name, the developer's link copy and the remove icon, which
// unstars exactly the address the entry was read from. A tap elsewhere opens the entry.
QWidget* buildWikiItem(const DataEntry& entry, const DataTDRow& row, const std::string& storedUrl,
                       const QImage& frame) {
  const QString name = entry.entryName(row);
  // Opening and the copied link use the address the entry builds from the row. Unstarring uses
  // `storedUrl`, the string kept in the starred list, so it matches what `isStarred` checks in
  // unstar.
  const QString url = entry.url(row);
  StarItemView::Actions actions;
  actions.open = [url] { Nav::navigate(url); };
  actions.unstar = [storedUrl] { PageSubStars::unstar(storedUrl); };
  // Outside debug mode `copyLink` stays empty. StarItemView then draws no link icon and gives the
  // name that room.
  if (Init::debugMode()) {
    // Puts a Markdown link on the clipboard, e.g. "[name](app-address)".
    actions.copyLink = [name, url] { QGuiApplication::clipboard()->setText("[" + name + "](" + url + ")"); };
  }
  return new StarItemView(entry.icon(row), name, frame, std::move(actions));
}

}  // namespace

// The follower is told how to reach `starsChanged` on a UserData and to queue a rebuild when it
// fires. It is pointed at the current data only once the layout exists.
PageSubStars::PageSubStars(QWidget* parent)
    : QWidget(parent),
      follower_([](UserData& data) { return &data.starsChanged; }, [this] { scheduleRebuild(); }) {
  setObjectName(QStringLiteral("pageSubStars"));
  setAttribute(Qt::WA_TranslucentBackground);
  auto* body = kit_detail::plainBox();
  auto* column = new QVBoxLayout(body);
  kit_detail::flush(column);
  column->addSpacing(kStarsPageStyle.headerBand);
  auto* contentArea = kit_detail::plainBox();
  contentHolder_ = new QVBoxLayout(contentArea);
  contentHolder_->setContentsMargins(kStarsPageStyle.contentPadding);
  // The content area gets stretch 1 and the footer none, so the footer keeps its own height and
  // the content takes the rest.
  column->addWidget(contentArea, 1);
  auto* footer = kit_detail::plainBox();
  footerHolder_ = new QVBoxLayout(footer);
  kit_detail::noMargins(footerHolder_);
  column->addWidget(footer);

  auto* frame = new SharedPage(starsText("loc_qyrn_my_stars", "我的收藏"), body, nullptr, this);
  auto* fill = new QVBoxLayout(this);
  kit_detail::noMargins(fill);
  fill->addWidget(frame);
  // Both holders must exist before this first rebuild, which puts content into them.
  follower_.follow(UserData::current());
  rebuild();
}

PageSubStars::~PageSubStars() = default;

void PageSubStars::unstar(const std::string& storedUrl) {
  const std::shared_ptr<UserData> data = UserData::current();
  // Toggling an address that is no longer starred would star it again.
  if (!Dizezo::isLogin() || !data || !data->isStarred(storedUrl)) return;
  // After the checks above, this toggle can only remove the star.
  data->updateStarWiki(storedUrl);
}

void PageSubStars::toggleSortMode() {
  sortMode_ = !sortMode_;
  // The rebuild shows the sort list or the groups according to the new flag. The footer is rebuilt
  // too, so the button's colours follow.
  rebuild();
}

void PageSubStars::moveGroup(std::size_t from, std::size_t to) {
  // When moveListItem reports no move, nothing is stored or rebuilt.
  if (!moveListItem(order_, from, to)) return;
  // This write must come first: rebuild rereads the order from the setting, so without it the move
  // would be lost.
  AppPersist::write(kOrderSetting, order_);
  rebuild();
}

void PageSubStars::refresh() {
  // Follows whatever UserData::current returns now, then rebuilds from it.
  follower_.follow(UserData::current());
  rebuild();
}

// Coalesces changes: any number of star changes in one event-loop turn give a single rebuild. With
// `this` as context, the queued call is dropped if the page is destroyed first.
void PageSubStars::scheduleRebuild() {
  if (rebuildQueued_) return;
  rebuildQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    // The flag is cleared before rebuilding, so a change made during the rebuild queues another
    // one.
    rebuildQueued_ = false;
    rebuild();
  });
}

void PageSubStars::rebuild() {
  // Only buildSortList sets this again. Outside sort mode it stays null rather than pointing at
  // the list being replaced.
  sortList_ = nullptr;
  QWidget* was = content_;
  // When the groups are rebuilt in place, buildDetail returns the same scroll area and nothing is
  // replaced.
  content_ = buildDetail();
  if (content_ != was) {
    // The groups' area leaves with the content it was.
    if (was == groupsScroll_) groupsScroll_ = nullptr;
    kit_detail::replaceContent(contentHolder_, content_);
  }
  // Rebuilt every time so that the sort button's colours match sortMode_.
  rebuildFooter();
}

void PageSubStars::rebuildFooter() {
  const StarsPageStyle& st = kStarsPageStyle;
  auto* row = kit_detail::plainBox();
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(st.footerPadding);
  line->setSpacing(st.footerGap);
  backButton_ = shared_widgets::buildBackButton([this] { shared_widgets::popPage(this); });
  backButton_->setObjectName(QStringLiteral("backButton"));
  line->addWidget(backButton_);
  line->addStretch(1);

  // Sort mode swaps ink and face: contrast text on the active primary colour marks the mode as on.
  const QColor ink = sortMode_ ? SharedColor::contrastColor : SharedColor::primaryColor;
  const QColor face = sortMode_ ? SharedColor::primaryColorActive : SharedColor::contrastColor;
  AutoSizeText::Options o;
  o.style = TextStyle().withColor(ink).withSize(st.sortTextPx).withWeight(700);
  o.minFontSize = st.minTextPx;
  o.maxLines = 1;
  // Kept to one unbroken line, shrinking from sortTextPx down to minTextPx.
  o.wrapWords = false;
  auto* caption = new AutoSizeText(starsText("loc_qyrn_sort_groups", "分组排序"), o);
  auto* icon = new StandardIconView(StandardIcon::sort, st.sortIcon, ink);
  icon->setFixedSize(st.sortIcon, st.sortIcon);
  sortButton_ = shared_wiki_widgets::buildFooterButton(
      caption, [this] { toggleSortMode(); }, face, icon);
  sortButton_->setObjectName(QStringLiteral("sortGroups"));
  sortButton_->setFixedSize(st.sortButton);
  line->addWidget(sortButton_);
  kit_detail::replaceContent(footerHolder_, row);
}

QWidget* PageSubStars::buildDetail() {
  // Cleared first, so the not-logged-in and empty views leave groups() empty.
  groups_.clear();
  if (!Dizezo::isLogin()) return shared_widgets::buildNotLogin();
  const std::shared_ptr<UserData> data = UserData::current();
  if (!data || data->starWikis.empty()) return buildEmpty();

  // The icon frame's picture is read once. The temporary view is freed at the end of the block,
  // and only its image is kept.
  if (iconFrame_.isNull()) {
    std::unique_ptr<ImageView> frame(SharedGame::iconBg());
    iconFrame_ = frame->image();
  }
  // Groups of tables the wiki has entries for; the rest show nothing and stay starred.
  groups_ = star_groups::group(data->starWikis);
  std::erase_if(groups_, [](const StarGroup& g) { return DataEntry::of(g.table) == nullptr; });
  // Read anew on each rebuild, so an order that moveGroup stored takes effect here. Outside sort
  // mode the cleaned order is used but not written back.
  order_ = AppPersist::readStringList(kOrderSetting);
  star_groups::cleanOrder(order_, groups_);
  star_groups::arrange(groups_, order_);
  if (sortMode_) {
    // Shown in sort mode: the cleaned order is what the user now sees, so it is stored.
    AppPersist::write(kOrderSetting, order_);
    return buildSortList();
  }
  return buildGroups();
}

QWidget* PageSubStars::buildEmpty() {
  AutoSizeText::Options o;
  o.style =
      TextStyle().withColor(SharedColor::primaryColor).withSize(kStarsPageStyle.emptyTextPx).withWeight(700);
  o.minFontSize = kStarsPageStyle.minTextPx;
  o.alignment = Qt::AlignCenter;
  o.textAlign = TextAlign::center;
  auto* text = new AutoSizeText(
      starsText("loc_qyrn_my_stars_empty_wiki",
                "没有找到收藏的百科词条。\n\n点击百科词条的图标来收藏喔! \n\n点击这里跳转至百科页面~"),
      o);
  // A tap opens the wiki tab and closes this page. `tap` is captured so popPage knows which page
  // it is in.
  auto* tap = new TapArea(text, nullptr);
  tap->setOnTap([tap] {
    Nav::navigate(std::string("app://wiki/"));
    shared_widgets::popPage(tap);
  });
  tap->setObjectName(QStringLiteral("emptyStars"));
  return tap;
}

QWidget* PageSubStars::buildSortList() {
  ReorderableList::Options options;
  // Every caption row has the same height: the bar plus its margins, 30 + 2 + 2 = 34.
  options.rowHeight = [](int, int) {
    return kStarsPageStyle.captionHeight + kStarsPageStyle.captionMargin.top() +
           kStarsPageStyle.captionMargin.bottom();
  };
  options.buildRow = [this](int row) -> QWidget* {
    // A row outside the groups gets no view.
    if (row < 0 || row >= static_cast<int>(groups_.size())) return nullptr;
    return buildSortGroup(groups_[static_cast<std::size_t>(row)]);
  };
  options.moved = [this](int from, int to) {
    // Rebuilding deletes the list that called: after the drop has returned.
    QTimer::singleShot(0, this, [this, from, to] {
      moveGroup(static_cast<std::size_t>(from), static_cast<std::size_t>(to));
    });
  };
  options.ghostOpacity = 0.7;
  sortList_ = new ReorderableList(std::move(options));
  sortList_->setObjectName(QStringLiteral("groupSortList"));
  // One row per group, in the arranged order; row indices are what `moved` reports.
  sortList_->setRowCount(static_cast<int>(groups_.size()));
  return sortList_;
}

QWidget* PageSubStars::buildSortGroup(const StarGroup& group) {
  const StarsPageStyle& st = kStarsPageStyle;
  const std::shared_ptr<DataEntry> entry = DataEntry::of(group.table);
  auto* bar = kit_detail::plainBox();
  auto* line = new QHBoxLayout(bar);
  line->setContentsMargins(st.captionPadding);
  AutoSizeText::Options o;
  o.style = TextStyle().withColor(SharedColor::contrastColor).withSize(st.captionTextPx).withWeight(700);
  o.minFontSize = st.minTextPx;
  o.maxLines = 1;
  // Falls back to the table key when DataEntry::of gives no entry.
  line->addWidget(new AutoSizeText(entry ? entry->typeName() : QString::fromStdString(group.table), o), 1);
  auto* grip = new DragHandle(SharedColor::contrastColor, st.grip);
  grip->setObjectName(QStringLiteral("dragHandle"));
  line->addWidget(grip);
  BoxDecoration d;
  d.fill = SharedColor::primaryColor;
  auto* box = new DecoratedBox(bar, d, {}, st.captionMargin);
  // Each caption box is named after its table key.
  box->setObjectName(QString::fromStdString(group.table));
  return box;
}

QWidget* PageSubStars::buildGroups() {
  auto* column = kit_detail::plainBox();
  auto* lines = new QVBoxLayout(column);
  kit_detail::flush(lines);
  for (const StarGroup& group : groups_) {
    // Groups whose table has no entry give no view and are skipped. The stretch keeps the groups
    // at the top.
    if (QWidget* view = buildWikiGroup(group)) lines->addWidget(view);
  }
  lines->addStretch(1);
  if (groupsScroll_ && content_ == groupsScroll_) {
    // Shown already: the groups are built anew in it, where the player left them (every starring
    // anywhere, and every sub page opening and closing over this one, rebuilds them).
    ScrollAnchor::holdThroughRebuild(groupsScroll_);
    // takeWidget returns ownership of the old column. It is hidden and deleted later because a
    // collapse callback inside it calls rebuild, and deleting it now would delete the widget that
    // is still running.
    QWidget* old = groupsScroll_->takeWidget();
    old->hide();
    old->deleteLater();
    groupsScroll_->setWidget(column);
    return groupsScroll_;
  }
  groupsScroll_ = new QScrollArea();
  groupsScroll_->setObjectName(QStringLiteral("starGroups"));
  groupsScroll_->setFrameShape(QFrame::NoFrame);
  groupsScroll_->setWidgetResizable(true);
  // With no horizontal bar and a resizable widget, the grids are laid out to the area's width.
  groupsScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  groupsScroll_->setWidget(column);
  ThemedScrollBars::apply(groupsScroll_);
  return groupsScroll_;
}

QWidget* PageSubStars::buildWikiGroup(const StarGroup& group) {
  const std::shared_ptr<DataEntry> entry = DataEntry::of(group.table);
  if (!entry) return nullptr;
  QList<QWidget*> items;
  // `ids` and `urls` are parallel: index i names the same starred entry in both.
  for (std::size_t i = 0; i < group.ids.size(); ++i) {
    const std::int64_t id = group.ids[i];
    // A weapon is read from its type's table; a row the data lacks shows nothing.
    const std::string table(Cache::findSubTypeName(group.table, id));
    DataTD* data = entry->dataTable(table);
    if (data == nullptr || data->getRowIndex(id) < 0) continue;
    items.push_back(buildWikiItem(*entry, data->getRowByID(id), group.urls[i], iconFrame_));
  }
  // Each cell is at least itemExtent (200) wide; the grid fits as many per line as the width
  // allows.
  auto* grid = new DynamicGrid(items, kStarsPageStyle.itemExtent);
  grid->setAttribute(Qt::WA_TranslucentBackground);
  grid->setObjectName(QStringLiteral("starGrid"));
  QWidget* panel = SharedGame::buildGroupPanel(nullptr, grid);
  QWidget* view = SharedGame::buildDetailGroup(
      entry->typeName(), {panel}, kCollapsedPrefix + group.table, [this](bool) { rebuild(); }, 0);
  view->setObjectName(QString::fromStdString("group_" + group.table));
  return view;
}

#include "moc_page_sub_stars.cpp"
