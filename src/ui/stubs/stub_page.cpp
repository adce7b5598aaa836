/*
 * Builds a page showing its URL and a text field above a tall blank filler, all inside a scroll
 * area, and counts its refreshes. refresh bumps the counter, then passes the refresh on to the
 * widgets below it through refreshDescendants.
 */
#include "ui/stubs/stub_page.h"

#include <QtCore/QMargins>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include "ui/kit/kit_helpers.h"
#include "ui/kit/themed_scroll_bars.h"

namespace {

// The stand-in page's lines, and the empty room below them to scroll through.
constexpr QMargins kStubPagePadding{16, 16, 16, 16};
// The filler's minimum height, which keeps the content taller than any viewport under about 2000
// pixels, so there is range to scroll.
constexpr int kStubPageScrollRoom = 2000;

}  // namespace

StubPage::StubPage(const std::string& url, QWidget* parent) : QWidget(parent), url_(url) {
  setObjectName("stubPage");
  auto* outer = new QVBoxLayout(this);
  // No margins, so the scroll area fills the whole page.
  kit_detail::noMargins(outer);
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName("stubScroll");
  // The content follows the viewport's width, and its height never drops below the laid-out
  // minimum.
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  // The viewport and the content leave their background unpainted, so what lies behind the page
  // shows through.
  scroll_->viewport()->setAutoFillBackground(false);
  auto* content = new QWidget;
  content->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(kStubPagePadding);
  auto* label = new QLabel(QString::fromStdString(url), content);
  label->setObjectName("stubUrl");
  // The URL can be selected with the mouse but not edited.
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Qt::white);
  label->setPalette(palette);
  field_ = new QLineEdit(content);
  field_->setObjectName("stubField");
  field_->setPlaceholderText("stub");
  column->addWidget(label);
  column->addWidget(field_);
  // Room to scroll.
  auto* filler = new QWidget(content);
  filler->setMinimumHeight(kStubPageScrollRoom);
  column->addWidget(filler);
  scroll_->setWidget(content);
  ThemedScrollBars::apply(scroll_);
  outer->addWidget(scroll_);
}

void StubPage::refresh() {
  ++refreshes_;
  // The counter goes up before the descendants refresh.
  refreshDescendants(this);
}
