#include "features/wiki/pages/root/page_wiki_root.h"

#include <QtCore/QMargins>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include "base/sdk/core/logger.h"
#include "domain/gamedata/local.h"
#include "domain/wiki/pages/wiki_root_menu.h"
#include "features/wiki/pages/root/wiki_search_field.h"
#include "ui/frame/shared_page.h"
#include "ui/kit/decorated_box.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/masonry_layout.h"
#include "ui/kit/scroll_anchor.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_tokens.h"
#include "ui/kit/themed_scroll_bars.h"
#include "ui/shell/app_op.h"
#include "ui/shell/nav.h"
#include "ui/shell/responsive_host.h"

namespace {

// The root page: group cards of menu buttons in a masonry, the search field under them.
struct WikiRootStyle {
  int rowMaxWidth = 300;  // a row of one or two menu buttons, centred on its card
  int buttonGap = 4;      // between a row's buttons
  QMargins cardPadding{8, 4, 8, 8};
  int cardRowGap = 2;  // between a card's title and its rows
  qreal cardRadius = tok::cornerLarge;
  int cardMargin = tok::gap;  // around a card across; half of it along
  int columnGap = tok::gap;   // between the masonry's columns
  int menuFieldGap = 6;       // between the menu and the search field
  int fieldHeight = 30;
  int fieldSideMargin = 25;
};
constexpr WikiRootStyle kWikiRootStyle{};

QWidget* menuButton(const WikiMenuButton& button) {
  const std::string url = button.url;
  const auto go = [url] {
    consolePrint("go url: " + url);
    Nav::navigate(url);
  };
  const QString label = QString::fromStdString(button.label);
  QWidget* view =
      button.main ? SharedGame::buildMainButton(label, go) : SharedGame::buildMainSubButton(label, go);
  view->setObjectName(QString::fromStdString(url));
  return view;
}

// One or two buttons of equal width and height, the row as wide as the card allows up to 300,
// centred.
QWidget* menuRow(const WikiMenuRow& row) {
  QWidget* line = kit_detail::plainBox();
  line->setMaximumWidth(kWikiRootStyle.rowMaxWidth);
  // As high as its buttons need at its width: a main button whose caption wraps grows.
  line->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto* layout = new QHBoxLayout(line);
  kit_detail::noMargins(layout);
  layout->setSpacing(kWikiRootStyle.buttonGap);
  for (const WikiMenuButton& button : row.buttons) {
    QWidget* view = menuButton(button);
    view->setMinimumWidth(0);
    view->setSizePolicy(QSizePolicy::Ignored, view->sizePolicy().verticalPolicy());
    layout->addWidget(view, 1);
  }
  if (row.emptyCell) layout->addStretch(1);
  // Centred: the side room takes only what the row, at its widest, leaves.
  QWidget* centred = kit_detail::plainBox();
  auto* sides = new QHBoxLayout(centred);
  kit_detail::flush(sides);
  sides->addStretch(1);
  sides->addWidget(line, 1000);
  sides->addStretch(1);
  return centred;
}

// A group: its ornamented title over its rows, on a translucent card.
QWidget* groupCard(const WikiMenuGroup& group) {
  const WikiRootStyle& st = kWikiRootStyle;
  QWidget* inner = kit_detail::plainBox();
  auto* column = new QVBoxLayout(inner);
  column->setContentsMargins(st.cardPadding);
  column->setSpacing(st.cardRowGap);
  column->addWidget(SharedGame::buildGroupTitle(QString::fromStdString(group.title)));
  for (const WikiMenuRow& row : group.rows) column->addWidget(menuRow(row));
  BoxDecoration d;
  d.fill = kit_detail::withAlpha(SharedColor::contrastColor, 96);
  d.radii = BoxDecoration::all(st.cardRadius);
  auto* card = new DecoratedBox(inner, d, {},
                                QMargins(st.cardMargin, st.cardMargin / 2, st.cardMargin, st.cardMargin / 2));
  card->setObjectName("wikiGroup");
  return card;
}

}  // namespace

int PageWikiRoot::columnsFor(int width) {
  return ResponsiveHost::pick(sizeClassOf(width), std::array<int, 5>{1, 2, 3, 4, 6});
}

PageWikiRoot::PageWikiRoot(QWidget* parent) : QWidget(parent) {
  setObjectName("pageWikiRoot");
  // A tap on the page itself takes the focus from the search field (and so closes its box).
  setFocusPolicy(Qt::ClickFocus);
  QWidget* body = kit_detail::plainBox();
  auto* column = new QVBoxLayout(body);
  kit_detail::noMargins(column);
  column->setSpacing(kWikiRootStyle.menuFieldGap);
  scroll_ = new QScrollArea();
  scroll_->setObjectName("wikiMenu");
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  column->addWidget(scroll_, 1);
  field_ = new WikiSearchField(this);
  field_->setFixedHeight(kWikiRootStyle.fieldHeight);
  auto* fieldRow = new QHBoxLayout();
  fieldRow->setContentsMargins(kWikiRootStyle.fieldSideMargin, 0, kWikiRootStyle.fieldSideMargin, 0);
  fieldRow->addWidget(field_);
  column->addLayout(fieldRow);
  frame_ =
      new SharedPage(QString::fromStdString(Local::tr("loc_qyrn_wiki", Local::TrOptions{.def = "游戏百科"})),
                     body, nullptr, this);
  auto* layout = new QVBoxLayout(this);
  kit_detail::noMargins(layout);
  layout->addWidget(frame_);
  columns_ = columnsFor(window()->width());
  buildMenu();
}

QList<QWidget*> PageWikiRoot::groupCards() const {
  return cards_;
}

void PageWikiRoot::buildMenu(bool toStart) {
  const std::vector<WikiMenuGroup> menu = wikiRootMenu();
  auto* content = new QWidget();
  content->setObjectName("wikiMenuContent");
  content->setAttribute(Qt::WA_TranslucentBackground);
  cards_.clear();
  for (const WikiMenuGroup& group : menu) cards_.push_back(groupCard(group));
  // One column is built from the bottom: the first group sits right above the search field.
  auto* grid = new MasonryLayout(std::max(1, columns_), kWikiRootStyle.columnGap, 0, content);
  grid->setBottomUp(columns_ <= 1);
  for (QWidget* card : cards_) grid->addWidget(card);
  scroll_->setWidget(content);
  ThemedScrollBars::apply(scroll_);
  if (columns_ <= 1 && toStart) {
    AppOp::postFrame(
        content, [this] { scroll_->verticalScrollBar()->setValue(scroll_->verticalScrollBar()->maximum()); });
  }
}

void PageWikiRoot::refresh() {
  // The menu is built anew (its labels follow the language) where the player left it: every sub
  // page refreshes this page as it opens over it and again as it closes.
  ScrollAnchor::holdThroughRebuild(scroll_);
  buildMenu(atStart());
  refreshDescendants(this);
}

bool PageWikiRoot::atStart() const {
  // The bottom of one column, the top of several.
  const QScrollBar* bar = scroll_->verticalScrollBar();
  return columns_ <= 1 ? bar->value() >= bar->maximum() : bar->value() <= 0;
}

void PageWikiRoot::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  event->accept();
}

void PageWikiRoot::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int now = columnsFor(window()->width());
  if (now == columns_) return;
  // A menu resting at its start opens at the new start; one the player scrolled keeps the card at
  // its top (the kit's scroll anchor finds it in the menu built anew).
  const bool start = atStart();
  columns_ = now;
  buildMenu(start);
}

#include "moc_page_wiki_root.cpp"
