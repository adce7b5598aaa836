/*
 * Builds the page frame around a tab bar and a stack that starts with three placeholders. page()
 * swaps in each collection page the first time its tab is shown. The last tab shown is read from
 * page storage at start and written back on every tab change.
 */
#include "features/pages/me/page_me_root.h"

#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include "domain/gamedata/local.h"
#include "features/pages/me/me_tab_bar.h"
#include "features/pages/me/page_me_builds.h"
#include "features/pages/me/page_me_decorations.h"
#include "features/pages/me/page_me_talismans.h"
#include "ui/frame/shared_page.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/wiki_assets.h"
#include "ui/shell/page_storage.h"

PageMeRoot::PageMeRoot(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pageMeRoot"));
  setAttribute(Qt::WA_TranslucentBackground);
  auto* body = new QWidget();
  body->setAttribute(Qt::WA_TranslucentBackground);
  auto* column = new QVBoxLayout(body);
  kit_detail::flush(column);

  tabs_ = new MeTabBar();
  tabs_->addIconTab(shared_wiki_widgets::buildSetIcon(1), QStringLiteral("TabBuilds"));
  tabs_->addIconTab(shared_wiki_widgets::buildAmuletIcon(9), QStringLiteral("TabTalisman"));
  tabs_->addIconTab(
      shared_wiki_widgets::getAssetImage(QStringLiteral("items/item_icon_200"), palette::itemIconPale),
      QStringLiteral("TabDecor"));
  column->addWidget(tabs_);

  stack_ = new QStackedWidget();
  stack_->setObjectName(QStringLiteral("MyPageViews"));
  // The placeholders keep each stack index equal to its tab index before any real page exists.
  for (int i = 0; i < 3; ++i) {
    auto* placeholder = new QWidget();
    placeholder->setAttribute(Qt::WA_TranslucentBackground);
    stack_->addWidget(placeholder);
  }
  column->addWidget(stack_, 1);

  frame_ = new SharedPage(QString::fromStdString(Local::tr("loc_qyrn_my_page", {.def = "我的"})), body,
                          nullptr, this);
  auto* fill = new QVBoxLayout(this);
  kit_detail::noMargins(fill);
  fill->addWidget(frame_);

  const int stored = PageStorage::read(kStorageKey).toInt();
  // A stored value outside 0 to 2 falls back to tab 0, and so does a missing value, since toInt
  // gives 0. For example, a stored 5 opens tab 0.
  const int initial = stored >= 0 && stored < 3 ? stored : 0;
  // The index is set before the signal is connected, so the startup selection writes nothing to
  // storage; show() is called directly instead.
  tabs_->setCurrentIndex(initial);
  show(initial);
  connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
    PageStorage::write(kStorageKey, index);
    show(index);
  });
}

int PageMeRoot::currentTab() const {
  return tabs_->currentIndex();
}

void PageMeRoot::setCurrentTab(int index) {
  tabs_->setCurrentIndex(index);
}

CollectionPage* PageMeRoot::page(int index) {
  // For an index out of range this returns null, and show() then does nothing.
  if (index < 0 || index >= 3) return nullptr;
  if (pages_[index] == nullptr) {
    CollectionPage* made = nullptr;
    switch (index) {
      case 0:
        made = new PageMeBuilds();
        break;
      case 1:
        made = new PageMeTalismans();
        break;
      default:
        made = new PageMeDecorations();
        break;
    }
    QWidget* placeholder = stack_->widget(index);
    // Inserting at the index pushes the placeholder to index+1 before it is removed, so the
    // indices stay aligned. removeWidget does not delete the placeholder, so deleteLater does
    // that.
    stack_->insertWidget(index, made);
    stack_->removeWidget(placeholder);
    placeholder->deleteLater();
    pages_[index] = made;
  }
  return pages_[index];
}

void PageMeRoot::show(int index) {
  if (CollectionPage* shown = page(index)) stack_->setCurrentWidget(shown);
}

void PageMeRoot::refresh() {
  refreshDescendants(this);
}

#include "moc_page_me_root.cpp"
