#include "features/wiki/lists/page/page_wiki_list.h"

#include <QtCore/QMargins>
#include <QtCore/QPointer>
#include <QtWidgets/QBoxLayout>

#include <cstdio>
#include <memory>

#include "base/sdk/core/logger.h"
#include "domain/wiki/lists/keyword_filter.h"
#include "domain/wiki/lists/list_delegate.h"
#include "features/wiki/lists/views/list_views.h"
#include "ui/flow/flow_widget.h"
#include "ui/frame/shared_page.h"
#include "ui/kit/controls_search_bar.h"
#include "ui/kit/dynamic_grid.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_widgets.h"
#include "ui/shell/page_navigator.h"

namespace {

// The footer under the list: the back button and the search bar.
struct WikiListFooterStyle {
  int footerHeight = 48;
  QMargins footerPadding{0, 0, 8, 0};  // clear of the search bar's end
  int footerGap = 8;                   // between the back button and the search bar
};
constexpr WikiListFooterStyle kWikiListFooterStyle{};

QString titleOf(const ListDelegate& delegate) {
  return QString::fromStdString(delegate.title());
}

// The short hash the console lines name a page or delegate by.
std::string shortHash(const void* p) {
  char text[16];
  std::snprintf(text, sizeof(text), "%05x",
                static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(p) & 0xFFFFF));
  return text;
}

}  // namespace

PageWikiList::PageWikiList(std::shared_ptr<ListDelegate> delegate, std::optional<std::int64_t> highlight,
                           bool picking, QWidget* parent)
    : QWidget(parent), delegate_(std::move(delegate)), highlight_(highlight), picking_(picking) {
  setObjectName(QStringLiteral("pageWikiList"));
  resetDelegate(*delegate_);
  // A keyword from the address shows in the field and applies.
  const bool keywordOn = delegate_->filterKeyword && delegate_->filterKeyword->filterOn;

  auto* body = kit_detail::plainBox();
  auto* column = new QVBoxLayout(body);
  kit_detail::flush(column);
  refreshSubscription_ = delegate_->refresher.controller().listen([this] {
    if (pendingKeystrokes_ > 0) {
      --pendingKeystrokes_;
      keystrokeSeen_ = true;
    } else {
      otherRefreshSeen_ = true;
    }
  });
  content_ =
      new FlowWidget(&delegate_->refresher, [this](FlowWidget& self) { return buildContent(self.child()); });
  column->addWidget(content_, 1);
  column->addWidget(buildFooter());
  frame_ = new SharedPage(titleOf(*delegate_), body, nullptr, this);
  auto* layout = new QVBoxLayout(this);
  kit_detail::noMargins(layout);
  layout->addWidget(frame_);
  // The title follows the delegate (a weapon list's type switch renames it).
  titleSubscription_ =
      delegate_->refresher.controller().listen([this] { frame_->setTitle(titleOf(*delegate_)); });

  if (keywordOn) {
    search_->setText(QString::fromStdString(delegate_->filterKeyword->keyword));
    delegate_->applyKeywordFilter(search_->text().toStdString());
    content_->build();
  }
  consolePrint(shortHash(this) + " ========init delegate: " + shortHash(delegate_.get()));
}

PageWikiList::~PageWikiList() = default;

void PageWikiList::resetDelegate(ListDelegate& delegate) {
  consolePrint("list: mainType: " + delegate.mainType.value_or("null"));
  if (&delegate != delegate_.get()) {
    // The delegate that reported belongs to this page from now on.
    if (auto shared = delegate.weak_from_this().lock()) delegate_ = std::move(shared);
  }
  // The delegate outlives the page: a change reported after the page went reaches nobody.
  delegate_->onChanged = [page = QPointer<PageWikiList>(this)](ListDelegate& changed) {
    if (page) page->resetDelegate(changed);
  };
  consolePrint("list: mainType2: " + delegate_->mainType.value_or("null"));
  delegate_->highlight = highlight_;
  delegate_->applyFilters();
  consolePrint("list: mainType3: " + delegate_->mainType.value_or("null"));
}

void PageWikiList::replacePage(std::shared_ptr<ListDelegate> delegate, std::optional<std::int64_t> highlight,
                               bool picking) {
  // The state keeps the delegate of the page being replaced.
  (void)delegate;
  highlight_ = highlight;
  picking_ = picking;
}

QWidget* PageWikiList::buildContent(QWidget* previous) {
  // Only keystrokes since the last build: the cards still on screen still show what they showed
  // (a choice, a select-all or a mode switch refreshes too, and then every card is built anew).
  const bool keystrokesOnly = keystrokeSeen_ && !otherRefreshSeen_;
  keystrokeSeen_ = false;
  otherRefreshSeen_ = false;
  if (keystrokesOnly && previous != nullptr && refreshContent(*previous)) return previous;
  auto* box = kit_detail::plainBox();
  auto* column = new QVBoxLayout(box);
  kit_detail::flush(column);
  column->addWidget(buildListHeader(*delegate_));
  QWidget* empty = buildListEmptyNotice(*delegate_);
  column->addWidget(empty != nullptr ? empty : buildListWidget(*delegate_), 1);
  return box;
}

bool PageWikiList::refreshContent(QWidget& content) {
  // No rows now: the notice takes the grid's place, in a content built anew.
  if (delegate_->rows.empty()) return false;
  auto* column = qobject_cast<QBoxLayout*>(content.layout());
  QWidget* oldHeader = content.findChild<QWidget*>(QStringLiteral("listHeader"), Qt::FindDirectChildrenOnly);
  auto* grid = content.findChild<DynamicGrid*>(QStringLiteral("listGrid"), Qt::FindDirectChildrenOnly);
  if (column == nullptr || oldHeader == nullptr || grid == nullptr) return false;
  // The family's grid as it would be shown now (its cells, builder and opening cell), built but
  // never laid out, so none of its cells is built; the shown grid takes it over.
  const std::unique_ptr<QWidget> fresh(buildListWidget(*delegate_));
  const auto* freshGrid = qobject_cast<const DynamicGrid*>(fresh.get());
  if (freshGrid == nullptr) return false;  // a family with views around its grid: built anew
  QWidget* header = buildListHeader(*delegate_);
  kit_detail::replaceView(column, oldHeader, header);
  grid->refreshFrom(*freshGrid);
  return true;
}

QWidget* PageWikiList::buildFooter() {
  auto* footer = kit_detail::plainBox();
  footer->setObjectName(QStringLiteral("listFooter"));
  footer->setFixedHeight(kWikiListFooterStyle.footerHeight);
  auto* row = new QHBoxLayout(footer);
  row->setContentsMargins(kWikiListFooterStyle.footerPadding);
  row->setSpacing(kWikiListFooterStyle.footerGap);
  row->addWidget(shared_widgets::buildBackButton([this] { back(); }), 0, Qt::AlignVCenter);
  search_ = new SearchBar([this](const QString& text) { keywordChanged(text); },
                          [this](const QString& text) { keywordSubmitted(text); });
  search_->setObjectName(QStringLiteral("listSearchBar"));
  row->addWidget(search_, 1, Qt::AlignVCenter);
  return footer;
}

void PageWikiList::keywordChanged(const QString& text) {
  delegate_->applyKeywordFilter(text.toStdString());
  if (delegate_->onChanged) delegate_->onChanged(*delegate_);
  ++pendingKeystrokes_;
  delegate_->refresher.rebuild();
}

void PageWikiList::keywordSubmitted(const QString& text) {
  delegate_->onSubmitKeywordFilter(text.toStdString());
}

void PageWikiList::back() {
  consolePrint("aaaaaaaaa wiki list back!!!! context: " + shortHash(this));
  if (PageNavigator* stack = PageNavigator::of(this)) stack->pop(true);
}

#include "moc_page_wiki_list.cpp"
