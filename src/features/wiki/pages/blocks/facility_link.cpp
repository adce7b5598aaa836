/*
 * Puts a facility row and a book icon side by side, then wraps both in a tap area that navigates
 * to the given address.
 */
#include "features/wiki/pages/blocks/facility_link.h"

#include <QtWidgets/QHBoxLayout>

#include "ui/kit/controls_tap_area.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/standard_icons.h"
#include "ui/kit/theme_colors.h"
#include "ui/shell/nav.h"

namespace {

// The book at a facility link's end.
constexpr int kFacilityLinkBookWidth = 24;
constexpr int kFacilityLinkBook = 16;

}  // namespace

namespace detail_blocks {

QWidget* facilityLink(QWidget* content, const std::string& url, bool wholeRow) {
  if (content == nullptr) return nullptr;
  // With its mouse events ignored, the content passes taps on its inner entries on to the
  // enclosing tap area, so those taps open the facility and not the entries' own targets.
  if (wholeRow) content->setAttribute(Qt::WA_TransparentForMouseEvents);
  QWidget* row = kit_detail::plainBox();
  auto* layout = new QHBoxLayout(row);
  kit_detail::flush(layout);
  // Stretch 1 gives the content all the spare width, so the book stays pinned at the row's end.
  layout->addWidget(content, 1);
  auto* book = new StandardIconView(StandardIcon::book, kFacilityLinkBook, SharedColor::primaryColor);
  book->setFixedWidth(kFacilityLinkBookWidth);
  layout->addWidget(book, 0, Qt::AlignVCenter);
  auto* area = new TapArea(row, [url] { Nav::navigate(url); });
  area->setObjectName("facilityLink");
  area->setProperty("url", QString::fromStdString(url));
  return area;
}

}  // namespace detail_blocks
