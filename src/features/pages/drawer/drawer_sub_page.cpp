#include "features/pages/drawer/drawer_sub_page.h"

#include <QtWidgets/QVBoxLayout>

#include "ui/kit/shared_widgets.h"
#include "ui/kit/theme_home_metrics.h"
#include "ui/shell/page_navigator.h"
#include "ui/shell/page_navigator_sliver.h"

DrawerSubPage::DrawerSubPage(QWidget* content, std::function<void()> onRefresh, QWidget* parent)
    : QWidget(parent), content_(content), onRefresh_(std::move(onRefresh)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(st::drawerSubPage.padding);
  column->setSpacing(0);
  column->addWidget(content_, 1);
  back_ = shared_widgets::buildBackButton([this] {
    if (PageNavigator* stack = PageNavigator::of(this)) stack->pop();
  });
  column->addWidget(new PageNavigatorSliver({back_}));
}

void DrawerSubPage::refresh() {
  if (onRefresh_) onRefresh_();
}

#include "moc_drawer_sub_page.cpp"
