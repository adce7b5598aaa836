#include "ui/shell/page_navigator_sliver.h"

#include <QtWidgets/QHBoxLayout>

PageNavigatorSliver::PageNavigatorSliver(const std::vector<QWidget*>& children, QWidget* parent)
    : QWidget(parent) {
  setFixedHeight(48);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (i > 0) row->addStretch(1);
    row->addWidget(children[i], 0, Qt::AlignVCenter);
  }
  if (children.size() == 1) row->addStretch(1);
}
