/*
 * Provides the frame shared by every facility drawer page. The constructor stacks a fixed header
 * over a FlowWidget, whose builder calls buildBody. buildBody creates a fresh IndexedScrollList,
 * lets the page's BodyBuilder fill it through tagged, group, captionSection, section, atStart and
 * primaryText, then wraps it in a scroll area and records both in list_ and area_. A group toggle
 * calls flow_.rebuild(), which repeats only buildBody, so the header and back button persist. The
 * back button is a direct child outside the layout, repositioned by placeFooter on every resize.
 */
#include "features/wiki/pages/facility/page_end_drawer_facility.h"

#include <QtCore/QMargins>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include "domain/gamedata/local.h"
#include "features/wiki/pages/detail/drawer_back_button.h"
#include "features/wiki/pages/detail/indexed_scroll_list.h"
#include "features/wiki/pages/facility/facility_style.h"
#include "ui/flow/flow_widget.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/decorated_box.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_image.h"
#include "ui/kit/stack_box.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_tokens.h"
#include "ui/shell/app_op.h"

namespace {

// The frame of a facility drawer: the header with the icon and title, the scrolled body, the back
// button over its lower corner.
struct FacilityDrawerStyle {
  int header = 60;  // the header's height, and its icon frame's side
  int headerIcon = 40;
  int headerGap = 8;  // between the icon frame and the title
  QMargins headerPadding{tok::gapSmall, 0, tok::gapSmall, 0};
  int titleTextPx = 18;
  int titleWeight = 700;
  int titleMinTextPx = tok::textBody;
  QMargins bodyPadding{tok::gapSmall, tok::gapSmall, tok::gapSmall, 0};
  int rowGap = 4;                  // between the body's rows
  int endSpace = 60;               // below the last row, where the back button stands
  int footerLift = tok::gapSmall;  // the back button, from the drawer's bottom
  int sectionGap = 4;              // between a section's texts
};
// One constant instance that all pages' frames read their sizes from.
constexpr FacilityDrawerStyle kFacilityDrawerStyle{};

}  // namespace

// A highlight of -1 becomes no highlight. Any other value, including other negatives, is kept as
// the tag to look for.
PageEndDrawerFacility::PageEndDrawerFacility(FacilityPage facility, std::int64_t highlight, QString iconName,
                                             BodyBuilder body, QWidget* parent)
    : QWidget(parent),
      facility_(facility),
      highlight_(highlight == -1 ? std::nullopt : std::optional<std::int64_t>(highlight)),
      iconName_(std::move(iconName)),
      body_(std::move(body)) {
  // The object name is the facility's path, converted from its data and size.
  setObjectName(
      QString::fromUtf8(facilityPath(facility).data(), static_cast<int>(facilityPath(facility).size())));
  setAttribute(Qt::WA_TranslucentBackground);
  auto* column = new QVBoxLayout(this);
  kit_detail::flush(column);
  column->addWidget(buildHeader());
  // Stretch 1 gives the body all the height left under the fixed 60-high header.
  column->addWidget(new FlowWidget(&flow_, [this](FlowWidget& context) { return buildBody(context); }), 1);

  // The back-button side is read once here. The footer is parented directly rather than added to
  // the column, so it floats over the body's lower corner.
  backAtStart_ = drawerBackAtStart();
  footer_ = buildDrawerBackButton(this);
  footer_->setParent(this);
  footer_->show();
  // This first placement uses whatever size the widget has now; resizeEvent places the footer
  // again once the real size arrives.
  placeFooter();
}

IndexedScrollList* PageEndDrawerFacility::list() const {
  return list_;
}

QScrollArea* PageEndDrawerFacility::scrollArea() const {
  return area_;
}

QWidget* PageEndDrawerFacility::buildHeader() const {
  const FacilityDrawerStyle& st = kFacilityDrawerStyle;
  ImageView* icon = SharedImage::getAssetImage(iconName_);
  icon->setFixedSize(st.headerIcon, st.headerIcon);
  auto* framed = new StackBox();
  framed->addBackground(SharedGame::strokeIconBg());
  framed->addLayer(icon, Qt::AlignCenter);
  framed->setFixedSize(st.header, st.header);

  AutoSizeText::Options o;
  o.style = AppTheme::cur()
                .detailTitle.withSize(st.titleTextPx)
                .withWeight(st.titleWeight)
                .withColor(SharedColor::primaryColor);
  o.minFontSize = st.titleMinTextPx;
  o.maxLines = 1;
  auto* title =
      new AutoSizeText(QString::fromStdString(Local::getFacilityText(facilityNumber(facility_), 0)), o);
  title->setObjectName("facilityTitle");

  QWidget* row = kit_detail::plainBox();
  row->setFixedHeight(st.header);
  auto* rowLayout = new QHBoxLayout(row);
  kit_detail::noMargins(rowLayout);
  rowLayout->setSpacing(st.headerGap);
  rowLayout->addWidget(framed);
  rowLayout->addWidget(title, 1);

  QWidget* header = kit_detail::plainBox();
  header->setObjectName("facilityHeader");
  auto* column = new QVBoxLayout(header);
  kit_detail::flush(column);
  column->setContentsMargins(st.headerPadding);
  column->addWidget(row);
  column->addWidget(shared_wiki_widgets::buildHorizonSeparator());
  return header;
}

QWidget* PageEndDrawerFacility::buildBody(FlowWidget& context) {
  const FacilityDrawerStyle& st = kFacilityDrawerStyle;
  auto* list = new IndexedScrollList();
  list->column()->setContentsMargins(st.bodyPadding);
  list->column()->setSpacing(st.rowGap);
  body_(*this, *list);
  list->addSpace(st.endSpace);
  list->column()->addStretch(1);
  // A rebuilt body (a group toggled) stays where the reader was instead of jumping to the top.
  const int kept = area_ ? area_->verticalScrollBar()->value() : 0;
  QScrollArea* area = IndexedScrollList::wrap(list);
  area->setParent(&context);
  list_ = list;
  area_ = area;
  // The old position is restored one frame later, once the new list exists but may not be laid out
  // yet. Activating the layout first gives the scroll bar a range that can hold the old value. A
  // kept value of 0 skips the whole step.
  if (kept > 0) {
    AppOp::postFrame(area, [area, kept] {
      if (QLayout* layout = area->widget()->layout()) layout->activate();
      area->verticalScrollBar()->setValue(kept);
    });
  }
  if (highlight_) {
    // Cleared once, by whichever body of this page is still there after the frame; a second
    // build before the frame finds it cleared and does nothing.
    list->scrollToIndexWhenLaidOut(*highlight_, [this](bool) { highlight_.reset(); });
  }
  return area;
}

QWidget* PageEndDrawerFacility::tagged(IndexedScrollList& list, QWidget* row, std::int64_t tag) const {
  BoxDecoration d;
  // A matching tag gets the selection colour, and any other tag an invalid QColor. The colour is
  // fixed at build time, so it changes only when the body is rebuilt.
  d.fill = highlight_ && *highlight_ == tag ? SharedColor::selectColor : QColor();
  auto* box = new DecoratedBox(row, d);
  // The decorated box, not the bare row, is registered. The widget the list scrolls to is
  // therefore the one that carries the colour.
  list.registerIndex(tag, box);
  return box;
}

QWidget* PageEndDrawerFacility::group(const std::string& title, const std::vector<QWidget*>& rows,
                                      const std::string& key) {
  // The toggle's new state is ignored and the whole body is rebuilt through flow_. That is why
  // buildBody carries the scroll position across builds.
  return SharedGame::buildDetailGroup(QString::fromStdString(title), rows, key,
                                      [this](bool) { flow_.rebuild(); });
}

QWidget* PageEndDrawerFacility::captionRow() const {
  const std::string caption = Local::getFacilityText(facilityNumber(facility_), 1);
  // The caption is wrapped in an anchor whose inline font-size sets it at captionTextPx.
  QWidget* text = SharedGame::buildRubyText(
      QStringLiteral("<a style=\"font-size:%1px\">").arg(st::facilityRows.captionTextPx) +
      QString::fromStdString(caption) + "</a>");
  text->setObjectName("facilityCaption");
  return text;
}

QWidget* PageEndDrawerFacility::captionSection(QWidget* note) const {
  return section(captionRow(), note);
}

QWidget* PageEndDrawerFacility::section(QWidget* first, QWidget* second) {
  QWidget* column = kit_detail::plainBox();
  auto* layout = new QVBoxLayout(column);
  kit_detail::noMargins(layout);
  layout->setSpacing(kFacilityDrawerStyle.sectionGap);
  layout->addWidget(first);
  // Without a second widget the section holds only the first text.
  if (second != nullptr) layout->addWidget(second);
  // Asks for more width than any drawer has, so the section lays the texts out over its whole
  // width (and measures their wrapped height at that width) instead of at their natural width.
  layout->addSpacerItem(new QSpacerItem(4096, 0, QSizePolicy::Expanding, QSizePolicy::Fixed));
  return SharedGame::buildSection(column);
}

// A fixed width plus a trailing stretch keeps the view at the line's start at exactly width,
// instead of stretched across the drawer.
QWidget* PageEndDrawerFacility::atStart(QWidget* view, int width) {
  view->setFixedWidth(width);
  QWidget* line = kit_detail::plainBox();
  auto* layout = new QHBoxLayout(line);
  kit_detail::noMargins(layout);
  layout->addWidget(view);
  layout->addStretch(1);
  return line;
}

QWidget* PageEndDrawerFacility::primaryText(const QString& text, int px, int weight) {
  AutoSizeText::Options o;
  o.style = AppTheme::cur().body.withSize(px).withWeight(weight).withColor(SharedColor::primaryColor);
  o.maxLines = 1;
  return new AutoSizeText(text, o);
}

void PageEndDrawerFacility::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeFooter();
}

void PageEndDrawerFacility::placeFooter() {
  if (footer_ == nullptr) return;
  // Bounding the hint to the drawer's size keeps x at or above 0. For example, a 360-wide drawer
  // with a 48x48 hint puts the button at x 312 on the end side or x 0 on the start side, and at y
  // = height - 48 - footerLift.
  const QSize hint = footer_->sizeHint().boundedTo(size());
  const int x = backAtStart_ ? 0 : width() - hint.width();
  footer_->setGeometry(x, height() - hint.height() - kFacilityDrawerStyle.footerLift, hint.width(),
                       hint.height());
  // Raising keeps the button above the FlowWidget sibling, whose scroll area is replaced on every
  // rebuild.
  footer_->raise();
}

#include "moc_page_end_drawer_facility.cpp"
