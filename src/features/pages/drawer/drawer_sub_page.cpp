/*
 * Builds the frame around a drawer sub-page: the given content over the full height, then a bar
 * with a back button that pops the enclosing page navigator. Refresh-all reaches this frame and
 * forwards to the callback given at construction.
 */
#include "features/pages/drawer/drawer_sub_page.h"

#include <QtCore/QMargins>
#include <QtWidgets/QVBoxLayout>

#include "ui/kit/shared_widgets.h"
#include "ui/kit/theme_tokens.h"
#include "ui/shell/page_navigator.h"
#include "ui/shell/page_navigator_sliver.h"

namespace {

// The frame of the drawer's sub-pages: the content above the back button.
struct DrawerSubPageStyle {
  QMargins padding{tok::gapSmall, 0, tok::gap, tok::gap};
};
constexpr DrawerSubPageStyle kDrawerSubPageStyle{};

}  // namespace

DrawerSubPage::DrawerSubPage(QWidget* content, std::function<void()> onRefresh, QWidget* parent)
    : QWidget(parent), content_(content), onRefresh_(std::move(onRefresh)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kDrawerSubPageStyle.padding);
  column->setSpacing(0);
  // Stretch factor 1 gives the content all the height that the back bar leaves.
  column->addWidget(content_, 1);
  back_ = shared_widgets::buildBackButton([this] {
    // The navigator is looked up at tap time. If none is found, the tap does nothing.
    if (PageNavigator* stack = PageNavigator::of(this)) stack->pop();
  });
  column->addWidget(new PageNavigatorSliver({back_}));
}

void DrawerSubPage::refresh() {
  // An empty callback makes refresh do nothing.
  if (onRefresh_) onRefresh_();
}

#include "moc_drawer_sub_page.cpp"
