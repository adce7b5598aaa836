/*
 * Builds the main-tab host: a stacked area of four TabPages over a bar of four TabButtons, with
 * live badges on the build and me tabs. The global TabController holds the selected tab, and its
 * changed signal drives showSelected, which flips the stack, refreshes the visible page and marks
 * the selected button. A TabPage shows a progress indicator while the global loading flag is set
 * and builds its view lazily, the first time it is refreshed while selected and not loading. Taps
 * go through tapTab, which either switches tab or pops the current tab's page stack to its root.
 */
#include "ui/shell/script_root_widget.h"

#include <QtCore/QPoint>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QVBoxLayout>

#include "base/sdk/core/logger.h"
#include "ui/flow/flow_widget.h"
#include "ui/kit/key_activation.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"
#include "ui/shell/app_root.h"
#include "ui/shell/cover_picture.h"
#include "ui/shell/global_state.h"
#include "ui/shell/page_navigator.h"
#include "ui/shell/page_navigator_controller.h"
#include "ui/shell/shell_data.h"
#include "ui/shell/spinners.h"
#include "ui/shell/startup_probe.h"
#include "ui/shell/tab_controller.h"
#include "ui/shell/view_registry.h"

namespace {

// The bar of the four main tabs under the pages: an icon over each tab's label.
struct ShellTabBarStyle {
  int height = 60;
  int icon = 24;
  int iconTop = 8;   // from the tab's top
  int labelGap = 4;  // between the icon and the label
  int textPx = tok::textBody;
  int selectedTextPx = tok::textLarge;
  int badge = 12;             // the spinner or dot over a tab's icon
  QPoint badgeOffset{5, -7};  // the badge's top right from the icon's top right
  int focusRadius = 6;        // the focus ring's corners
};
// One constant instance is read by the bar, the buttons and the badges, so a value changed here
// moves them all together.
constexpr ShellTabBarStyle kTabBar{};
// White at half alpha, shared by both badges' indicators.
const QColor kBadgeColor(255, 255, 255, 128);

struct TabDef {
  const char* labelKey;
  const char* labelDefault;
  const char* icon;
};

// Indexed in step with kMainTabNames, the pages and the buttons: entry i labels and draws tab i,
// and its second field is the text tr falls back to.
const std::array<TabDef, 4> kTabs = {{
    {"loc_common_tab_home", "游戏资讯", "ui/tab_item_home.png"},
    {"loc_common_tab_build", "配装", "ui/tab_item_build.png"},
    {"loc_common_tab_wiki", "百科全书", "ui/tab_item_wiki.png"},
    {"loc_common_tab_me", "我的", "ui/tab_item_me.png"},
}};

// Each call reads the registry, so a view registered after start-up is used from then on.
QWidget* buildTabView(int i, QWidget* parent) {
  // The registry's factories in tab order; i must lie in 0–3, as the array is indexed directly.
  const ViewRegistry::ViewFactory* factories[] = {&ViewRegistry::tabHome, &ViewRegistry::tabBuild,
                                                  &ViewRegistry::tabWiki, &ViewRegistry::tabMe};
  const ViewRegistry::ViewFactory& factory = *factories[i];
  // An empty factory yields nullptr, which TabPage keeps as no view and retries on its next
  // refresh.
  return factory ? factory(parent) : nullptr;
}

}  // namespace

int currentMainTab() {
  TabController* tabs = AppRoot::globalTabController();
  return tabs ? tabs->index() : 0;
}

void switchMainTab(int index) {
  // Without a controller the call does nothing; with one, its changed signal makes the connected
  // host show the new tab.
  if (TabController* tabs = AppRoot::globalTabController()) tabs->setIndex(index);
}

// --- ScriptRootWidget ---------------------------------------------------------------------

ScriptRootWidget::ScriptRootWidget(QWidget* parent) : QWidget(parent), tabs_(AppRoot::globalTabController()) {
  consolePrint("======= root init =======");
  setObjectName("tabParent");

  // The body, with stretch 1, takes all the height left above the fixed-height bar.
  auto* column = new QVBoxLayout(this);
  kit_detail::flush(column);
  auto* body = new QWidget(this);
  // showSelected reaches this stacked layout through pages_[0]'s parent, so all four pages must
  // stay children of body.
  auto* stack = new QStackedLayout(body);
  for (int i = 0; i < 4; ++i) {
    // The builder captures i by value, so page i always asks the registry for tab i's factory.
    pages_[i] = new TabPage(
        i, [i](QWidget* p) { return buildTabView(i, p); }, body);
    stack->addWidget(pages_[i]);
  }
  column->addWidget(body, 1);

  bar_ = new QWidget(this);
  bar_->setObjectName("tabbar");
  bar_->setFixedHeight(kTabBar.height);
  // Auto-fill with the palette's Window role paints the bar's black background.
  bar_->setAutoFillBackground(true);
  QPalette palette = bar_->palette();
  palette.setColor(QPalette::Window, palette::windowBlack);
  bar_->setPalette(palette);
  auto* row = new QHBoxLayout(bar_);
  kit_detail::flush(row);

  // Build tab: spins while the search coordinator is working.
  auto* searchBadge = new FlowWidget(ShellData::current().simUpdate(), [](FlowWidget&) -> QWidget* {
    if (!ShellData::current().searchWorking()) return nullptr;
    return new FadingCircleSpinner(kBadgeColor, kTabBar.badge);
  });
  // Me tab: follows the saves of the current user data (rebound on refresh: the data is
  // replaced at every start-up).
  meBadge_ = new FlowWidget(ShellData::current().syncState(), [](FlowWidget& view) -> QWidget* {
    // A null flow, as the neutral data gives, shows no badge.
    const auto* state = static_cast<const FlowInt*>(view.flow());
    if (!state) return nullptr;
    // 1 (waiting) spins, 2 (sending) pulses, and 0 or any other value shows nothing.
    if (state->value == 1) return new FadingCircleSpinner(kBadgeColor, kTabBar.badge);
    if (state->value == 2) return new PulsingCircle(kBadgeColor, kTabBar.badge);
    return nullptr;
  });
  searchBadge->setObjectName("searchBadge");
  meBadge_->setObjectName("syncBadge");
  // Only the build and me tabs carry a badge; the index matches kTabs.
  QWidget* badges[] = {nullptr, searchBadge, nullptr, meBadge_};
  for (int i = 0; i < 4; ++i) {
    buttons_[i] = createTabButton(i, shellAssetFile(kTabs[i].icon), badges[i]);
    row->addWidget(buttons_[i], 1);
  }
  column->addWidget(bar_);

  // Without a controller nothing switches the stack by signal, and taps on other tabs reach a
  // switchMainTab that does nothing.
  if (tabs_) connect(tabs_, &TabController::changed, this, [this] { showSelected(); });
  // The first refresh sets the labels, binds the me badge and shows the selected tab.
  refresh();
}

TabButton* ScriptRootWidget::createTabButton(int i, const QString& icon, QWidget* badge) {
  auto* button = new TabButton(icon, badge, bar_);
  // Names follow kMainTabNames, e.g. tab_build for i = 1.
  button->setObjectName(QString("tab_") + kMainTabNames[i]);
  connect(button, &TabButton::tapped, this, [this, i] { tapTab(i); });
  return button;
}

void ScriptRootWidget::tapTab(int i) {
  // Takes the focus from whatever holds it, such as a text field, before the tab changes.
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  // A tap on the tab already shown pops that tab's page stack, found by its name in kMainTabNames,
  // back to its root instead of switching.
  if (i == currentMainTab()) {
    PageNavigatorController* registry = PageNavigatorController::of(this);
    // No registry above this widget, or no stack of that name, leaves the tap without effect.
    if (PageNavigator* stack = registry ? registry->getNavigator(kMainTabNames[i]) : nullptr)
      stack->popToRoot();
    return;
  }
  switchMainTab(i);
}

void ScriptRootWidget::showSelected() {
  const int selected = currentMainTab();
  // Stack indices match tab indices because the pages were added in order 0–3.
  static_cast<QStackedLayout*>(pages_[0]->parentWidget()->layout())->setCurrentIndex(selected);
  // Refreshing the page here lets it build its view on its first selection.
  pages_[selected]->refresh();
  for (int i = 0; i < 4; ++i) buttons_[i]->setSelected(i == selected);
}

void ScriptRootWidget::refresh() {
  ShellData& data = ShellData::current();
  for (int i = 0; i < 4; ++i) {
    // Re-read on each refresh, as tr may answer differently once the data below changes.
    buttons_[i]->setLabel(data.tr(kTabs[i].labelKey, QString::fromUtf8(kTabs[i].labelDefault)));
  }
  // Compared by pointer, so setFlow runs only when syncState returns a different object.
  if (meBadge_->flow() != data.syncState()) meBadge_->setFlow(data.syncState());
  showSelected();
  // This reaches all four TabPages through body, so the selected one is refreshed twice and the
  // others only toggle their indicator.
  refreshDescendants(this);
}

// --- TabPage --------------------------------------------------------------------------------

TabPage::TabPage(int index, ViewBuilder builder, QWidget* parent)
    : QWidget(parent), index_(index), builder_(std::move(builder)), progress_(new QWidget(this)) {
  // E.g. tabPageBuilder2 for the wiki tab.
  setObjectName(QString("tabPageBuilder%1").arg(index));
  auto* centre = new QVBoxLayout(progress_);
  // The indicator is centred in progress_, which resizeEvent keeps over the whole page.
  centre->addWidget(new CircularProgress(progress_), 0, Qt::AlignCenter);
}

bool TabPage::showsProgress() const {
  // isVisibleTo asks whether the indicator would show if this page were shown, so the answer holds
  // for pages the stack hides.
  return progress_->isVisibleTo(const_cast<TabPage*>(this));
}

void TabPage::refresh() {
  const bool loading = GlobalState::instance().loading.value;
  progress_->setVisible(loading);
  // Built only once loading is over, when none exists yet and this tab is selected; a tab never
  // selected stays unbuilt.
  if (!loading && !view_ && currentMainTab() == index_) {
    view_ = builder_(this);
    if (view_) {
      // Reparented in case the builder chose another parent, then sized to the page by hand, as
      // the page has no layout.
      view_->setParent(this);
      view_->setGeometry(rect());
      // Only the home tab's view is watched, and only with the start-up probe on, to mark its
      // first paint.
      if (index_ == 0 && StartupProbe::enabled()) view_->installEventFilter(this);
    }
  }
  if (view_) {
    // During a later load the built view is hidden, not deleted, so its state survives.
    view_->setVisible(!loading);
    // Refreshes pass further down only once a view exists.
    refreshDescendants(this);
  }
}

bool TabPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_ && event->type() == QEvent::Paint) {
    // Marked after the paint itself has run.
    QMetaObject::invokeMethod(
        this, [] { StartupProbe::mark(StartupProbe::HomePainted); }, Qt::QueuedConnection);
    // The filter removes itself, so only the first paint is marked.
    view_->removeEventFilter(this);
  }
  // False lets the paint reach the view as usual.
  return false;
}

void TabPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  progress_->setGeometry(rect());
  if (view_) view_->setGeometry(rect());
}

// --- TabButton ------------------------------------------------------------------------------

TabButton::TabButton(const QString& iconFile, QWidget* badge, QWidget* parent)
    : QWidget(parent), icon_(iconFile), badge_(badge) {
  setCursor(Qt::PointingHandCursor);
  if (badge_) {
    // The badge becomes the button's child at a fixed size and lets clicks fall through to the
    // button.
    badge_->setParent(this);
    badge_->setFixedSize(kTabBar.badge, kTabBar.badge);
    badge_->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  // A key activation emits tapped as a click does; the last argument is the focus ring's corner
  // radius.
  KeyActivation::enable(
      this,
      [this] {
        emit tapped();
        // A tap takes the focus from text fields; the key's own button keeps it, so Tab goes on
        // from here.
        if (isVisible()) setFocus(Qt::TabFocusReason);
      },
      kTabBar.focusRadius);
}

void TabButton::setSelected(bool selected) {
  // Repaints only on an actual change.
  if (selected_ == selected) return;
  selected_ = selected;
  update();
}

QRect TabButton::iconRect() const {
  // Centred across the button: a 100-pixel-wide button gives x = (100 − 24) / 2 = 38, so the icon
  // covers 38–61, rows 8–31.
  return QRect((width() - kTabBar.icon) / 2, kTabBar.iconTop, kTabBar.icon, kTabBar.icon);
}

void TabButton::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (badge_) {
    const QRect icon = iconRect();
    // Puts the badge's top right 5 pixels right of and 7 above the icon's: with the icon at 38–61,
    // x = 62 + 5 − 12 = 55 and y = 8 − 7 = 1.
    badge_->move(icon.right() + 1 + kTabBar.badgeOffset.x() - kTabBar.badge,
                 icon.top() + kTabBar.badgeOffset.y());
  }
}

void TabButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRect icon = iconRect();
  // A pixmap that failed to load is skipped, and the label is still drawn.
  if (!icon_.isNull()) painter.drawPixmap(icon, icon_);
  QFont font = painter.font();
  font.setPixelSize(selected_ ? kTabBar.selectedTextPx : kTabBar.textPx);
  painter.setFont(font);
  painter.setPen(selected_ ? palette::textOnDark : palette::faintTextOnDark);
  // The label starts 4 pixels below the icon's bottom row (31, so y = 35) and runs to the button's
  // bottom, 25 pixels in the 60-pixel bar.
  painter.drawText(
      QRect(0, icon.bottom() + kTabBar.labelGap, width(), height() - icon.bottom() - kTabBar.labelGap),
      Qt::AlignHCenter | Qt::AlignTop, label_);
}

void TabButton::mouseReleaseEvent(QMouseEvent* event) {
  // Fires only when the left button is released inside the button, so dragging off before release
  // sends no tap.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit tapped();
}

#include "moc_script_root_widget.cpp"
