/*
 * Shows the about text in a scroll area wrapped in a drawer sub-page. Each refresh of the sub-page
 * runs rebuild, which swaps in a newly built content widget and keeps the vertical scroll
 * position.
 */
#include "features/pages/drawer/page_drawer_about.h"

#include <QtCore/QMargins>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include "build_settings.h"
#include "features/pages/drawer/drawer_parts.h"
#include "features/pages/drawer/drawer_sub_page.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/themed_scroll_bars.h"

namespace {

// The drawer's about page.
struct DrawerAboutStyle {
  QMargins padding{20, 50, 20, 50};  // around the text
};
constexpr DrawerAboutStyle kDrawerAboutStyle{};

}  // namespace

PageDrawerAbout::PageDrawerAbout(QWidget* parent) : QWidget(parent) {
  setObjectName("pageDrawerAbout");
  scroll_ = new QScrollArea();
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // rebuild needs only scroll_, so it can run before the frame exists. The frame's refresh
  // callback runs it again later.
  rebuild();
  frame_ = new DrawerSubPage(scroll_, [this] { rebuild(); });
  auto* layout = new QVBoxLayout(this);
  kit_detail::noMargins(layout);
  layout->addWidget(frame_);
}

void PageDrawerAbout::rebuild() {
  // The position is read before the old content is deleted and set again on the new content, so a
  // refresh does not jump back to the top.
  const int position = scroll_->verticalScrollBar()->value();
  auto* content = new QWidget();
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(kDrawerAboutStyle.padding);
  // The build setting's about text is the fallback for the key. The local string keeps the c_str
  // pointer valid through the call.
  const std::string about(build_settings::aboutText);
  column->addWidget(SharedGame::buildRubyText(drawer_parts::loc("loc_common_about_me", about.c_str())));
  column->addStretch(1);
  // takeWidget returns the old content and gives up ownership of it, so it is deleted here. On the
  // first call there is none, and deleting null does nothing.
  delete scroll_->takeWidget();
  scroll_->setWidget(content);
  ThemedScrollBars::apply(scroll_);
  scroll_->verticalScrollBar()->setValue(position);
}

#include "moc_page_drawer_about.cpp"
