/*
 * Provides the pieces shared by detail pages. These are a title box with buttons to the previous
 * and next entries in the page order, and a scroll view that keeps its position across rebuilds
 * and turns pull-to-refresh into going back. They also include the title text with an optional
 * second-language name, and collapsible groups whose toggles rebuild the page through the
 * delegate's flow. type and id, set by parseTypeID, are read by neighbours, entry, buildTitleMover
 * and toString, so they must be set before those run.
 */
#include "features/wiki/pages/detail/detail_delegate.h"

#include <QtCore/QMargins>
#include <QtCore/QSize>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/data/data_set_inputs.h"
#include "base/sdk/formats/data_td_row.h"
#include "domain/gamedata/cache.h"
#include "features/wiki/pages/detail/detail_order.h"
#include "ui/game/wiki/data_entry.h"
#include "ui/kit/controls_push_button.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/pull_to_refresh.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/standard_icons.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/themed_scroll_bars.h"
#include "ui/shell/app_op.h"
#include "ui/shell/nav.h"

namespace {

// The mover buttons to the neighbouring entries beside a detail page's title box, and the footer
// of a page without footer buttons.
struct WikiDetailMoverStyle {
  QSize emptyFooter{0, 48};  // no width, the back button's height
  int moverGap = 4;          // between the title box and the mover buttons
  QMargins moverPadding{0, 0, 4, 0};
  int moverButtonGap = 2;
  QSize moverButton{40, 28};
  QMargins moverButtonPadding{8, 2, 8, 2};
  int moverIcon = 16;
};
constexpr WikiDetailMoverStyle kWikiDetailMoverStyle{};

// Builds one fixed-size arrow button. When there is no neighbour, the button is disabled and
// onPressed is an empty function.
QWidget* moverButton(StandardIcon icon, bool enabled, std::function<void()> onPressed) {
  const WikiDetailMoverStyle& st = kWikiDetailMoverStyle;
  auto* arrow = new StandardIconView(icon, st.moverIcon, SharedColor::primaryColor);
  arrow->setFixedSize(st.moverIcon, st.moverIcon);
  MainStylePushButton::Options options;
  options.enabled = enabled;
  options.padding = st.moverButtonPadding;
  auto* button = new MainStylePushButton(std::move(onPressed), arrow, options);
  button->setFixedSize(st.moverButton);
  return button;
}

std::string rowUrl(const DataEntry* entry, const std::string& type, const DataTDRow& row) {
  if (entry) return entry->url(row).toStdString();
  return "app://enddrawer/detail/" + type + "?id=" + tdValueToString(row.id());
}

}  // namespace

void DetailDelegate::parseTypeID(const std::string& table, std::int64_t entryId) {
  type = table;
  id = entryId;
}

QWidget* DetailDelegate::buildFooter() {
  QWidget* box = kit_detail::plainBox();
  box->setFixedSize(kWikiDetailMoverStyle.emptyFooter);
  return box;
}

// Finds the current id's position in detailOrder with a linear scan. Rows whose id is not an int64
// never match.
DetailDelegate::Neighbours DetailDelegate::neighbours() const {
  const std::vector<const DataTDRow*> ordered = detailOrder(type, id);
  std::optional<std::size_t> index;
  for (std::size_t i = 0; i < ordered.size(); ++i) {
    const auto* rowId = std::get_if<std::int64_t>(&ordered[i]->id());
    if (rowId && *rowId == id) {
      index = i;
      break;
    }
  }
  // A neighbour whose id is not an integer is reported as id 0.
  const auto idAt = [&](std::size_t i) {
    const auto* rowId = std::get_if<std::int64_t>(&ordered[i]->id());
    return rowId ? *rowId : std::int64_t{0};
  };
  Neighbours result;
  // Example: with ordered ids [5, 9, 12], id 9 gives previous 5 and next 12, and id 5 has no
  // previous. An absent id 7 has no previous and has next 5.
  if (index && *index >= 1) result.previous = idAt(*index - 1);
  // An id missing from the order has the first entry as its next one.
  const std::size_t nextIndex = index ? *index + 1 : 0;
  if (nextIndex < ordered.size()) result.next = idAt(nextIndex);
  return result;
}

QWidget* DetailDelegate::buildTitleMover(QWidget* titleBox) {
  const Neighbours around = neighbours();
  const std::shared_ptr<DataEntry> descriptor = entry();
  // go turns an optional neighbour into the button's callback. With no neighbour the callback is
  // empty, so the button has nothing to call.
  const auto go = [descriptor, table = type](std::optional<std::int64_t> target) -> std::function<void()> {
    if (!target) return {};
    return [descriptor, table, target] {
      // The neighbour is looked up again at the tap: the row list is the cache's, not a copy.
      if (DataTDRow* row = Cache::getTableRowByIDSafely(table, *target)) {
        Nav::navigate(rowUrl(descriptor.get(), table, *row));
      }
    };
  };
  auto* mover = kit_detail::plainBox();
  mover->setObjectName("titleMover");
  auto* row = new QHBoxLayout(mover);
  kit_detail::noMargins(row);
  row->setSpacing(kWikiDetailMoverStyle.moverGap);
  // Stretch 1 gives the title box all the width left after the fixed-size mover buttons.
  row->addWidget(titleBox, 1);
  auto* buttons = new QVBoxLayout();
  buttons->setContentsMargins(kWikiDetailMoverStyle.moverPadding);
  buttons->setSpacing(kWikiDetailMoverStyle.moverButtonGap);
  QWidget* up = moverButton(StandardIcon::arrowUp, around.previous.has_value(), go(around.previous));
  QWidget* down = moverButton(StandardIcon::arrowDown, around.next.has_value(), go(around.next));
  up->setObjectName("previousEntry");
  down->setObjectName("nextEntry");
  buttons->addWidget(up);
  buttons->addWidget(down);
  row->addLayout(buttons);
  return mover;
}

QWidget* DetailDelegate::buildDetailScrollView(QWidget* context, PullToRefresh* controller, QWidget* body) {
  auto* scroll = qobject_cast<QScrollArea*>(controller->scrollArea());
  QScrollBar* bar = scroll->verticalScrollBar();
  // The position is read before setWidget swaps in the new body, which has no height yet and so
  // cannot hold the old value.
  const int kept = bar->value();
  scroll->setWidget(body);
  ThemedScrollBars::apply(scroll);
  if (kept > 0) {
    // The new body is laid out on the next turn; the position is restored once it has its height.
    AppOp::postFrame(body, [bar, kept] { bar->setValue(std::min(kept, bar->maximum())); });
  }
  // Dropping every earlier connection stops each rebuild from adding another goBack handler, so
  // one pull goes back only once.
  QObject::disconnect(controller, &PullToRefresh::refreshRequested, nullptr, nullptr);
  QObject::connect(controller, &PullToRefresh::refreshRequested, context, [context] {
    // On the first page above the drawer's empty root this closes the drawer, else it returns to
    // the page below: what the back button does.
    AppOp::goBack(context);
  });
  // Returns the controller, which now wraps the new body, rather than the body itself.
  return controller;
}

QString DetailDelegate::getTitleText(const DataTDRow& row, Local::NameFunction name) const {
  const auto* rowId = std::get_if<std::int64_t>(&row.id());
  // A row whose id is not an integer is named with key 0.
  const std::int64_t key = rowId ? *rowId : 0;
  const DataSetInputs& languages = ConfigManager::inputs;
  std::string text = name(key, false);
  // When the two data languages differ, the second-language name follows in brackets, as "A [B]".
  if (languages.dataLang != languages.secondDataLang) text += " [" + name(key, true) + "]";
  return QString::fromStdString(text);
}

std::shared_ptr<DataEntry> DetailDelegate::entry() const {
  return DataEntry::of(type);
}

std::function<void(bool)> DetailDelegate::groupToggle() {
  // Every group toggle rebuilds the whole page through flow, whatever the new state. The lambda
  // captures this, so the delegate must outlive the groups it builds.
  return [this](bool) { flow.rebuild(); };
}

QWidget* DetailDelegate::buildGroup(const QString& title, const std::vector<QWidget*>& children,
                                    const std::string& key) {
  return SharedGame::buildDetailGroup(title, children, key, groupToggle());
}

std::string DetailDelegate::toString() const {
  return "DetailDelegate(type: " + type + ", id: " + std::to_string(id) + ")";
}
