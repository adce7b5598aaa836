/*
 * Implements the filter dialog as an overlay entry that lays a fixed 320×400 panel over a dimmed
 * barrier and edits the list's own filters in place. Two FlowWidgets share flow_: one rebuilds the
 * column of rows through buildRows, and the other rebuilds the selected filter's editor through
 * buildEditor. Each tap handler first changes curIndex_ or a filter and then calls
 * flow_.rebuild(), so both sides are recreated from the current state. The panel's children are
 * positioned by hand in placePanels, not by layouts. close() runs its body at most once: it
 * removes the entry from the overlay host and hands the filter list to onDone.
 */
#include "ui/game/filters/dialog_filters.h"

#include <QtCore/QMargins>
#include <QtCore/QPointer>
#include <QtCore/QSize>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/local.h"
#include "ui/flow/flow_widget.h"
#include "ui/game/filters/filter_editors.h"
#include "ui/game/filters/table_dialog_style.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/controls_check_box.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/overlay_host.h"
#include "ui/kit/shared_image.h"
#include "ui/kit/standard_icons.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_tokens.h"
#include "ui/kit/themed_scroll_bars.h"

namespace {

// The filter dialog: the rows of filters on the left, the selected filter's editor on its table
// picture on the right, the reset at the top right.
struct FilterDialogStyle {
  QSize panel{320, 400};
  int rowsLeft = 15;
  int rowsTop = 60;  // the rows' and the table picture's top
  int rowsWidth = 110;
  int tableLeft = 130;
  int editorLeft = 135;
  int editorTop = 70;
  int margin = 15;  // the rows, the table and the editor keep this off the right and bottom edges
  // The reset: its label and glyph, at most half the panel less `resetRoom` wide.
  int resetGlyph = 20;             // also the reset's height
  int resetRight = tok::gapSmall;  // from the panel's right edge
  int resetRoom = 50;
  QMargins resetPadding{4, 0, 0, 0};
  int resetGap = 3;  // between the label and the glyph
  int resetTextPx = tok::textBody;
  // One filter row: its band, check box and name.
  int rowHeight = 30;
  int rowsGap = 2;
  qreal rowRadius = tok::cornerSmall;
  QMargins rowPadding{4, 0, 2, 0};
  int rowGap = 4;  // between the check box and the name
  int check = 12;
  int rowMinTextPx = tok::textTiny;
};
constexpr FilterDialogStyle kFilterDialogStyle{};

// Black at alpha 138 out of 255, about 54 % opaque, painted over the whole overlay behind the
// panel.
const QColor kBarrier(0, 0, 0, 138);

// One filter row: the row's band, its check box and its label.
class FilterRow : public QWidget {
 public:
  // A fixed height keeps every row 30 px tall, so the column never stretches rows to fill the
  // scroll area.
  FilterRow(bool selected, QWidget* parent) : QWidget(parent), selected_(selected) {
    setFixedHeight(kFilterDialogStyle.rowHeight);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor band = SharedColor::contrastColor;
    // The selected row's band is drawn at alpha 128 and the others at 64, so the selected band is
    // twice as opaque.
    band.setAlpha(selected_ ? 128 : 64);
    painter.setPen(Qt::NoPen);
    painter.setBrush(band);
    painter.drawRoundedRect(QRectF(rect()), kFilterDialogStyle.rowRadius, kFilterDialogStyle.rowRadius);
  }

 private:
  bool selected_;
};

}  // namespace

// Ending the dialog through close() here, as tapOutside also does, means onDone runs only once,
// whichever way the dialog ends.
DialogFilters::DialogFilters(std::string settingsKey, FilterList filters,
                             std::function<void(const FilterList&)> onDone, QWidget* parent)
    : DialogView(
          [this] {
            close();
            return true;
          },
          parent),
      settingsKey_(std::move(settingsKey)),
      filters_(std::move(filters)),
      onDone_(std::move(onDone)) {
  setObjectName("dialogFilters");
  // A remembered index outside [0, number of filters) leaves no row selected. For example, a
  // stored 5 with three filters gives −1, as does a negative stored value.
  const std::int64_t remembered = AppPersist::readInt(settingsKey_);
  curIndex_ = remembered >= 0 && remembered < static_cast<std::int64_t>(filters_.size())
                  ? static_cast<int>(remembered)
                  : -1;

  const FilterDialogStyle& st = kFilterDialogStyle;
  panel_ = new DialogPanel(surface());
  panel_->setFixedSize(st.panel);
  background_ = SharedImage::imgTableBGPremium();
  table_ = SharedImage::imgTableBG();
  // Both pictures become children of the panel and let mouse events pass through. Because they are
  // created before the other children, they stack underneath the rows, the editor, the title and
  // the reset.
  for (QWidget* picture : {background_, table_}) {
    picture->setParent(panel_);
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
  }

  auto* title =
      new QLabel(QString::fromStdString(Local::tr("loc_common_filters", {.def = "过滤器"})), panel_);
  title->setObjectName("filtersTitle");
  // Plain text format makes a translated title that contains markup appear literally.
  title->setTextFormat(Qt::PlainText);
  title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  const TextStyle& titleStyle = AppTheme::cur().title;
  title->setFont(titleStyle.font());
  QPalette palette = title->palette();
  palette.setColor(QPalette::WindowText, titleStyle.colorOr(SharedColor::primaryColor));
  title->setPalette(palette);
  title->setAttribute(Qt::WA_TransparentForMouseEvents);
  title_ = title;

  // The reset says what it does: at the top right, where dialogs keep their close, a bare icon
  // was read as one.
  const QString resetText = QString::fromStdString(Local::tr("loc_qyrn_reset", {.def = "重置"}));
  auto* resetFace = new QWidget;
  auto* resetRow = new QHBoxLayout(resetFace);
  resetRow->setContentsMargins(st.resetPadding);
  resetRow->setSpacing(st.resetGap);
  auto* resetLabel = new QLabel(resetText);
  resetLabel->setObjectName("filtersResetText");
  TextStyle resetStyle;
  resetStyle.size = st.resetTextPx;
  resetStyle.weight = QFont::Bold;
  resetLabel->setFont(resetStyle.font());
  QPalette resetPalette = resetLabel->palette();
  resetPalette.setColor(QPalette::WindowText, SharedColor::primaryColor);
  resetLabel->setPalette(resetPalette);
  resetRow->addWidget(resetLabel);
  resetRow->addWidget(
      new StandardIconView(StandardIcon::removeCircle, st.resetGlyph, SharedColor::primaryColor));
  // The tap area wraps the label-and-glyph face, so a tap anywhere on the face resets all filters.
  reset_ = new TapArea(
      resetFace, [this] { resetFilters(); }, panel_);
  reset_->setObjectName("filtersReset");
  reset_->setAccessibleName(resetText);
  reset_->setToolTip(resetText);
  reset_->setCursor(Qt::PointingHandCursor);

  rowsArea_ = new QScrollArea(panel_);
  rowsArea_->setWidgetResizable(true);
  // The rows are rebuilt by buildRows on each flow_ rebuild. They sit in a resizable scroll area
  // with the horizontal bar off, so a long list scrolls only vertically.
  rows_ = new FlowWidget(&flow_, [this](FlowWidget&) { return buildRows(); });
  rowsArea_->setWidget(rows_);
  rowsArea_->setFrameShape(QFrame::NoFrame);
  rowsArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ThemedScrollBars::apply(rowsArea_);

  // The editor area is a direct child of the panel with no scroll area of its own. It is rebuilt
  // from buildEditor on the same flow_ as the rows, so the rows and the editor always change
  // together.
  editorArea_ = new FlowWidget(
      &flow_, [this](FlowWidget&) { return buildEditor(); }, panel_);
  editorArea_->setObjectName("filtersEditor");
}

QWidget* DialogFilters::buildRows() {
  const FilterDialogStyle& st = kFilterDialogStyle;
  auto* column = new QWidget;
  auto* layout = new QVBoxLayout(column);
  kit_detail::noMargins(layout);
  layout->setSpacing(st.rowsGap);
  // The object names filterCheck<i> and filterText<i> let rowCheckBox and rowText find the views
  // again after each rebuild.
  for (int i = 0; i < static_cast<int>(filters_.size()); ++i) {
    const Filter& filter = *filters_[static_cast<std::size_t>(i)];
    const bool selected = i == curIndex_;
    auto* row = new FilterRow(selected, column);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(st.rowPadding);
    line->setSpacing(st.rowGap);
    // The check box starts from filterOn and ignores its own bool argument. tapRowCheckBox toggles
    // from the filter's state instead, so the box and the filter cannot drift apart.
    auto* check = new SharedCheckBox(filter.filterOn, [this, i](bool) { tapRowCheckBox(i); });
    check->setObjectName(QString("filterCheck%1").arg(i));
    check->setFixedSize(st.check, st.check);
    line->addWidget(check, 0, Qt::AlignVCenter);
    AutoSizeText::Options options;
    options.style = selected ? AppTheme::cur().selectedItem : AppTheme::cur().unselectedItem;
    options.minFontSize = st.rowMinTextPx;
    // A filter name may wrap to two lines and shrink down to the tiny text size before it runs out
    // of room.
    options.maxLines = 2;
    auto* text = new TapArea(new AutoSizeText(QString::fromStdString(filter.showName()), options),
                             [this, i] { tapRowText(i); });
    text->setObjectName(QString("filterText%1").arg(i));
    line->addWidget(text, 1);
    layout->addWidget(row);
  }
  // The trailing stretch keeps the rows packed at the top when they are shorter than the scroll
  // area.
  layout->addStretch(1);
  return column;
}

QWidget* DialogFilters::buildEditor() {
  // With no row selected, or with an index beyond the list, there is no editor and null is
  // returned.
  if (curIndex_ < 0 || curIndex_ >= static_cast<int>(filters_.size())) return nullptr;
  return buildFilterEditor(*filters_[static_cast<std::size_t>(curIndex_)], flow_);
}

QWidget* DialogFilters::editor() const {
  return editorArea_->child();
}

QWidget* DialogFilters::rowText(int index) const {
  // The lookup is by object name because the row views are recreated on every rebuild. An index
  // with no row gives null.
  return rows_->findChild<QWidget*>(QString("filterText%1").arg(index));
}

QWidget* DialogFilters::rowCheckBox(int index) const {
  return rows_->findChild<QWidget*>(QString("filterCheck%1").arg(index));
}

void DialogFilters::select(int index) {
  curIndex_ = index;
  // The selection is written at once under settingsKey_, so reopening the dialog for the same list
  // starts on this row. No rebuild happens here; the callers run flow_.rebuild() themselves.
  AppPersist::write(settingsKey_, std::int64_t{index});
}

void DialogFilters::tapRowText(int index) {
  // Indices outside the list are ignored. The first tap on another row's name only selects that
  // row; a tap on the selected row's name toggles its filter. For example, with row 0 selected,
  // tapping the name of row 2 selects row 2 and leaves its filter unchanged, and tapping it again
  // flips filterOn.
  if (index < 0 || index >= static_cast<int>(filters_.size())) return;
  Filter& filter = *filters_[static_cast<std::size_t>(index)];
  if (index != curIndex_) {
    select(index);
  } else {
    filter.checkFilter(!filter.filterOn);
  }
  flow_.rebuild();
}

void DialogFilters::tapRowCheckBox(int index) {
  if (index < 0 || index >= static_cast<int>(filters_.size())) return;
  Filter& filter = *filters_[static_cast<std::size_t>(index)];
  // A tap on a check box both selects its row, when it is not selected yet, and toggles that
  // filter, all in one tap.
  if (index != curIndex_) select(index);
  filter.checkFilter(!filter.filterOn);
  flow_.rebuild();
}

void DialogFilters::resetFilters() {
  // Every filter is switched off and reset. curIndex_ stays as it is, so the same editor is
  // rebuilt and shows the reset values.
  for (const auto& filter : filters_) {
    filter->checkFilter(false);
    filter->reset();
  }
  flow_.rebuild();
}

void DialogFilters::close() {
  // close() can be reached from both tapOutside and the callback given to DialogView, so later
  // calls return at once.
  if (closed_) return;
  closed_ = true;
  OverlayHost::removeEntry(this);
  // Moved out first: the callback may open the next dialog.
  auto onDone = std::move(onDone_);
  // The state of a moved-from std::function is unspecified, so clearing onDone_ makes sure it is
  // empty.
  onDone_ = nullptr;
  if (onDone) onDone(filters_);
}

void DialogFilters::placePanels() {
  // The title and the reset share the table dialog's titleTop, so they sit on one line at the top
  // of the panel.
  const int titleTop = st::tableDialog.titleTop;
  const FilterDialogStyle& st = kFilterDialogStyle;
  const int panelWidth = st.panel.width();
  const int panelHeight = st.panel.height();
  // The panel is centred in the overlay with integer division; an odd leftover pixel goes to the
  // right and bottom.
  panel_->move((width() - panelWidth) / 2, (height() - panelHeight) / 2);
  background_->setGeometry(panel_->rect());
  // The table picture sits at (130, 60) and is 320 − 130 − 15 = 175 px wide and 400 − 60 − 15 =
  // 325 px high.
  table_->setGeometry(st.tableLeft, st.rowsTop, panelWidth - st.tableLeft - st.margin,
                      panelHeight - st.rowsTop - st.margin);
  title_->setGeometry(0, titleTop, panelWidth, title_->sizeHint().height());
  // The reset's width is capped at 320 / 2 − 50 = 110 px, so a long translated label is cut off
  // before it can run into the centred title.
  const int resetWidth = std::min(reset_->sizeHint().width(), panelWidth / 2 - st.resetRoom);
  // The reset is aligned to the right edge: its x is the panel width less resetRight less its
  // width, so a narrower label moves it to the right.
  reset_->setGeometry(panelWidth - st.resetRight - resetWidth, titleTop, resetWidth, st.resetGlyph);
  // The rows area spans x 15 to 125, 325 px high, and ends just left of the table picture at 130.
  rowsArea_->setGeometry(st.rowsLeft, st.rowsTop, st.rowsWidth, panelHeight - st.rowsTop - st.margin);
  // The editor sits at (135, 70) with a size of 170 × 315, which puts it 5 px inside the table
  // picture's left edge and 10 px below its top.
  editorArea_->setGeometry(st.editorLeft, st.editorTop, panelWidth - st.editorLeft - st.margin,
                           panelHeight - st.editorTop - st.margin);
}

void DialogFilters::paintEvent(QPaintEvent*) {
  // Only the barrier is painted here; the panel and its pictures paint over it.
  QPainter(this).fillRect(rect(), kBarrier);
}

DialogFilters* showDialogFilters(QWidget* anchor, const std::string& settingsKey, FilterList filters,
                                 std::function<void(const FilterList&)> onDone) {
  // The dialog is created without a parent; OverlayHost::insertEntry places it over the window of
  // `anchor`.
  auto* dialog = new DialogFilters(settingsKey, std::move(filters), std::move(onDone));
  OverlayHost::insertEntry(anchor, dialog);
  // The dialog itself holds the focus at first, so no control (the reset least of all) is armed
  // for Enter before the user moves there with Tab.
  dialog->setFocusPolicy(Qt::ClickFocus);
  dialog->setFocus(Qt::OtherFocusReason);
  return dialog;
}

#include "moc_dialog_filters.cpp"
