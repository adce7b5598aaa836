/*
 * Lays the children in one row of fixed height, with a stretch between each pair so they spread
 * across the width.
 */
#include "ui/shell/page_navigator_sliver.h"

#include <QtWidgets/QHBoxLayout>

#include "ui/kit/kit_helpers.h"

namespace {

// The band's height: room for the navigation buttons.
constexpr int kNavigatorSliverHeight = 48;

}  // namespace

PageNavigatorSliver::PageNavigatorSliver(const std::vector<QWidget*>& children, QWidget* parent)
    : QWidget(parent) {
  setFixedHeight(kNavigatorSliverHeight);
  auto* row = new QHBoxLayout(this);
  kit_detail::flush(row);
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (i > 0) row->addStretch(1);
    row->addWidget(children[i], 0, Qt::AlignVCenter);
  }
  // With one child the trailing stretch holds it at the start; with two, the stretch between them
  // puts them at the two ends.
  if (children.size() == 1) row->addStretch(1);
}
