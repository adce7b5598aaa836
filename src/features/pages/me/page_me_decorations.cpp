/*
 * Supplies the collection page's hooks for the decoration-count tab from UserData::decors, and
 * watches decorsChanged for redraws. Each row joins the decoration's table row (for its icon size
 * and tint) with the count the user holds and the decoration's cap. A tap goes to the picker at
 * that decoration, and "new" goes to the bare picker. Deleting and reordering edit decors in
 * place, schedule the debounced decoration save and rebuild decorsChanged, with no reply awaited
 * here.
 */
#include "features/pages/me/page_me_decorations.h"

#include <QtCore/QMargins>
#include <QtWidgets/QHBoxLayout>

#include <algorithm>
#include <variant>

#include "base/sdk/service/dizezo.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/decor_row.h"
#include "domain/gamedata/delay_requests/delay_requests.h"
#include "domain/gamedata/user_data.h"
#include "domain/pages/me/collection_order.h"
#include "domain/pages/me/collection_texts.h"
#include "features/pages/me/me_style.h"
#include "ui/kit/controls_check_box.h"
#include "ui/kit/kit_account.h"
#include "ui/kit/outlined_text.h"
#include "ui/kit/reorderable_list.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/stack_box.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"
#include "ui/kit/wiki_assets.h"
#include "ui/shell/nav.h"

namespace {

// A saved decoration's row: its icon, its name and the count of it the user holds.
struct SavedDecorationRowStyle {
  // rowHeight returns this for every id at any width, so every decoration row is the same height.
  int height = 42;
  int icon = 20;                         // inside the row's icon frame
  int check = 16;                        // the selection check on the icon's corner
  QMargins checkOverhang{0, 0, -2, -2};  // it sticks out of the corner by this much
  int nameGap = tok::gap;
  int nameTextPx = tok::textLarge;
  int countTextPx = tok::textLarge;
  qreal countStroke = tok::thickOutline;
  int countGap = tok::gapSmall;  // between the count and the drag handle
};
constexpr SavedDecorationRowStyle kSavedDecorationRowStyle{};

// The decoration's picture in its slot size and colour; the question mark for an unknown one.
QWidget* decorationIcon(std::int64_t id) {
  const DataTDRow* row = Cache::getTableRowByIDSafely("accessorydata", id);
  if (row == nullptr) return shared_wiki_widgets::getAssetImage(QString());
  // The size stays 0 when the row has no size cell or when the cell holds something other than an
  // integer.
  int size = 0;
  if (const TdValue* cell = DecorRow::size(*row)) {
    if (const auto* v = std::get_if<std::int64_t>(cell)) size = static_cast<int>(*v);
  }
  std::optional<QColor> color;
  // Only a std::exception is caught here; when one is, the optional stays empty and buildDecorIcon
  // receives std::nullopt.
  try {
    color = QColor::fromRgba(DecorRow::color(*row).argb);
  } catch (const std::exception&) {
    // No colour of its own: the picture untinted.
  }
  return shared_wiki_widgets::buildDecorIcon(size, color);
}

}  // namespace

PageMeDecorations::PageMeDecorations(QWidget* parent) : CollectionPage(parent) {
  setObjectName(QStringLiteral("pageMeDecorations"));
  // start() is called in this constructor body rather than the base's, so any virtual hook it
  // calls reaches this class's overrides.
  start();
}

QColor PageMeDecorations::countColor(std::int64_t num, std::int64_t cap) {
  // The test is exact equality: 3 of cap 3 (or 0 of cap 0) gets the maxed colour, while 4 of cap 3
  // gets the contrast colour.
  return num == cap ? palette::skillMaxed : SharedColor::contrastColor;
}

std::string PageMeDecorations::pickerUrl(std::int64_t id) {
  std::string url = "app://sub/choose/my/accessorydata";
  // Ids of 0 or below give the bare picker; id 7 gives the base address followed by
  // "?highlight=7".
  if (id > 0) url += "?highlight=" + std::to_string(id);
  return url;
}

FlowState* PageMeDecorations::changeNotifier(UserData& userData) const {
  return &userData.decorsChanged;
}

std::vector<std::int64_t> PageMeDecorations::collectionIds(const UserData& userData) const {
  std::vector<std::int64_t> ids;
  ids.reserve(userData.decors.size());
  // The ids come in stored order, and duplicates are kept as they are.
  for (const UserDecor& d : userData.decors) ids.push_back(d.id);
  return ids;
}

std::vector<std::pair<std::int64_t, QString>> PageMeDecorations::shownOrder(const UserData& userData) const {
  std::vector<std::pair<std::int64_t, QString>> out;
  out.reserve(userData.decors.size());
  for (const UserDecor& d : userData.decors) {
    // The list is in stored order with no reversal, and each id is paired with its decoration
    // name.
    out.emplace_back(d.id, QString::fromStdString(collection_texts::decorationName(d.id)));
  }
  return out;
}

int PageMeDecorations::rowHeight(std::int64_t, int) const {
  return kSavedDecorationRowStyle.height;
}

QWidget* PageMeDecorations::buildRowContent(std::int64_t id) {
  // The count is read from the current user data each time a row is built. With no data, or with
  // the id absent, the row shows 0; with a duplicate id, the first entry's count is used.
  const std::shared_ptr<UserData> data = userData();
  std::int64_t num = 0;
  if (data) {
    const auto it = std::find_if(data->decors.begin(), data->decors.end(),
                                 [id](const UserDecor& d) { return d.id == id; });
    if (it != data->decors.end()) num = it->num;
  }
  const std::int64_t cap = collection_texts::decorationCap(id);

  QHBoxLayout* layout = nullptr;
  const SavedDecorationRowStyle& st = kSavedDecorationRowStyle;
  // rowContent fills in the layout pointer, which stays null until this call.
  QWidget* row = rowContent(layout, st.height);

  QWidget* icon = framedIcon(SharedGame::strokeSubIconBg(), decorationIcon(id), st.icon);
  // In select mode the framed icon is replaced by a stack holding the icon plus a check box. The
  // box ignores its new state and calls tapItem(id), so the selection itself decides whether it is
  // shown checked on the next build.
  if (selectMode()) {
    // The selection check box sits on the icon's bottom-right corner.
    auto* check = new SharedCheckBox(selection().contains(id), [this, id](bool) { tapItem(id); });
    check->setObjectName(QStringLiteral("rowCheck"));
    check->setFixedSize(st.check, st.check);
    auto* stack = new StackBox();
    stack->addLayer(icon);
    stack->addLayer(check, Qt::AlignRight | Qt::AlignBottom, st.checkOverhang);
    stack->setFixedSize(st::collectionPage.iconFrame, st::collectionPage.iconFrame);
    icon = stack;
  }
  layout->addWidget(icon);
  layout->addSpacing(st.nameGap);
  // The stretch factor of 1 on the name pushes the count and the grip to the row's right end.
  layout->addWidget(nameText(QString::fromStdString(collection_texts::decorationName(id)), st.nameTextPx), 1);

  OutlinedText::Options o;
  o.style = TextStyle().withColor(countColor(num, cap)).withSize(st.countTextPx).withWeight(700);
  o.strokeColor = SharedColor::primaryColor;
  o.strokeWidth = st.countStroke;
  // With 2 held and a cap of 3, the text reads "2 / 3".
  auto* count = new OutlinedText(QStringLiteral("%1 / %2").arg(num).arg(cap), o);
  count->setObjectName(QStringLiteral("decorationCount"));
  layout->addWidget(count);
  layout->addSpacing(st.countGap);
  // The grip appears only while reordering is allowed, so in other states the count ends the row.
  if (canReorder()) {
    auto* grip = new DragHandle(SharedColor::primaryColor, st::collectionPage.trailing);
    grip->setObjectName(QStringLiteral("dragHandle"));
    layout->addWidget(grip);
  }
  return row;
}

QString PageMeDecorations::emptyText() const {
  return text("loc_qyrn_empty_decors", "您还没有设置装饰品数量限制喔！点击此处添加~");
}

void PageMeDecorations::openItem(std::int64_t id) {
  Nav::navigate(pickerUrl(id));
}

void PageMeDecorations::createItem() {
  // When signed out, the login request is made and nothing navigates; openItem has no such check.
  if (signedIn()) {
    Nav::navigate(pickerUrl(0));
  } else {
    KitAccount::requestLogin(this);
  }
}

void PageMeDecorations::deleteItems(std::vector<std::int64_t> ids) {
  const std::shared_ptr<UserData> data = userData();
  // With no user data, nothing is erased and the selection is kept.
  if (!data) return;
  for (const std::int64_t id : ids) {
    const auto it = std::find_if(data->decors.begin(), data->decors.end(),
                                 [id](const UserDecor& d) { return d.id == id; });
    // Only the first entry matching each id is erased, and ids not in the list are skipped. The
    // logged number is the count of ids asked for, not the count erased.
    if (it != data->decors.end()) data->decors.erase(it);
  }
  Dizezo::log().finest("装饰品已删除" + std::to_string(ids.size()) + "件");
  emptySelection();
  // Nothing is posted now: the debounced save sends the shortened list.
  userdata::decorDelayRequest().delayRequest();
  // Rebuilding the notifier is what makes the page read the shortened list again.
  data->decorsChanged.rebuild();
}

void PageMeDecorations::moveShown(std::size_t from, std::size_t to) {
  const std::shared_ptr<UserData> data = userData();
  // When moveListItem reports no move, neither a save nor a rebuild happens.
  if (!data || !moveListItem(data->decors, from, to)) return;
  userdata::decorDelayRequest().delayRequest();
  data->decorsChanged.rebuild();
}

#include "moc_page_me_decorations.cpp"
