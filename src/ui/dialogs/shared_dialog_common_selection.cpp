/*
 * Builds the single-choice list dialog. The constructor fills a scroll area with one tappable row
 * per item, each made by selectionRow. Every way out goes through closeWith, which pops the route
 * with ok and an index. placePanels centres the fixed-height panel and lays the picture, title,
 * list and close mark inside it. On the first show, a task posted for after the frame scrolls the
 * marked row into view.
 */
#include "ui/dialogs/shared_dialog_common_selection.h"

#include <QtCore/QMargins>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include "ui/dialogs/dialog_route.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/controls_check_box.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/decorated_box.h"
#include "ui/kit/image_views.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_image.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"
#include "ui/kit/themed_scroll_bars.h"
#include "ui/shell/app_op.h"

namespace {

// A title over rows of a check box, an icon and a name, in a panel as wide as the caller asks.
struct SelectionDialogStyle {
  // The panel's fixed height; its width comes from the caller.
  int height = 480;
  int titleTop = 10;
  int check = 20;
  QMargins checkPadding{10, 10, 10, 10};
  int icon = 20;
  QMargins rowMargin{1, 1, 1, 1};       // between a row's tinted fill and its neighbours'
  // Top 55 leaves the title band clear. For example, a 320 × 480 panel gives the list 290 × 415 at
  // (15, 55).
  QMargins listMargin{15, 55, 15, 10};  // the rows' list inside the panel, below the title
  // The name text shrinks no smaller than this size.
  int minTextPx = tok::textBody;
};
constexpr SelectionDialogStyle kSelection{};

QWidget* selectionRow(const DialogCommonSelectionItem& item, bool current) {
  auto* content = new QWidget;
  auto* row = new QHBoxLayout(content);
  kit_detail::flush(row);
  // A check box without a change callback is only its picture: the row takes the tap.
  auto* check = new SharedCheckBox(current);
  check->setObjectName("check");
  check->setAttribute(Qt::WA_TransparentForMouseEvents);
  check->setFixedSize(kSelection.check, kSelection.check);
  auto* checkBox = new QWidget;
  auto* checkLayout = new QHBoxLayout(checkBox);
  checkLayout->setContentsMargins(kSelection.checkPadding);
  checkLayout->addWidget(check);
  row->addWidget(checkBox);
  auto* iconBox = new QWidget;
  // The icon slot keeps its size even with no icon, so names line up across rows.
  iconBox->setFixedSize(kSelection.icon, kSelection.icon);
  if (item.icon) {
    // A builder may return null; the slot then stays empty.
    if (QWidget* icon = item.icon()) {
      auto* iconLayout = new QHBoxLayout(iconBox);
      kit_detail::noMargins(iconLayout);
      iconLayout->addWidget(icon);
    }
  }
  row->addWidget(iconBox);
  // A custom view replaces the name text; when its builder returns null, the name is shown
  // instead.
  QWidget* label = item.customView ? item.customView() : nullptr;
  if (!label) {
    AutoSizeText::Options options;
    options.style = current ? AppTheme::cur().selectedItem : AppTheme::cur().unselectedItem;
    options.minFontSize = kSelection.minTextPx;
    options.maxLines = 1;
    label = new AutoSizeText(item.name, options);
    label->setObjectName("name");
  }
  row->addWidget(label, 1);
  BoxDecoration fill;
  // The tint comes from contrastColor when one is set, else the light text colour. The current row
  // gets alpha 128 and the others 64, so the marked row reads stronger.
  QColor tint = SharedColor::contrastColor.isValid() ? SharedColor::contrastColor : palette::textOnDark;
  tint.setAlpha(current ? 128 : 64);
  fill.fill = tint;
  return new DecoratedBox(content, fill, {}, kSelection.rowMargin);
}

}  // namespace

SharedDialogCommonSelection::SharedDialogCommonSelection(const QString& title, int data,
                                                         std::vector<DialogCommonSelectionItem> items,
                                                         int width, QWidget* parent)
    : DialogView(
          [this] {
            // Back closes with ok and -1, the same result as the close mark and a tap outside.
            closeWith(-1);
            return true;
          },
          parent) {
  setObjectName("selectionDialog");
  panel_ = new DialogPanel(surface());
  panel_->setFixedSize(width, kSelection.height);
  background_ = SharedImage::imgTableBGPremium();
  background_->setParent(panel_);
  background_->setAttribute(Qt::WA_TransparentForMouseEvents);

  title_ = buildDialogTitle(title, panel_);

  list_ = new QScrollArea(panel_);
  list_->setObjectName("items");
  list_->setFrameShape(QFrame::NoFrame);
  list_->setWidgetResizable(true);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setStyleSheet("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }");
  list_->setFocusPolicy(Qt::NoFocus);  // Tab goes from row to row
  ThemedScrollBars::apply(list_);
  auto* holder = new QWidget;
  auto* column = new QVBoxLayout(holder);
  kit_detail::flush(column);
  const int count = static_cast<int>(items.size());
  // An out-of-range current, such as 12 for 10 items or any negative number, marks no row.
  marked_ = data >= 0 && data < count ? data : -1;
  for (int i = 0; i < count; ++i) {
    // i is captured by value, so each row closes with its own index.
    auto* row = new TapArea(selectionRow(items[i], i == marked_), [this, i] { closeWith(i); });
    row->setObjectName("row" + QString::number(i));
    rows_.push_back(row);
    column->addWidget(row);
  }
  // The stretch keeps a short list packed at the top instead of spreading its rows.
  column->addStretch(1);
  list_->setWidget(holder);

  close_ = buildDialogClose([this] { closeWith(-1); }, panel_);
}

void SharedDialogCommonSelection::closeWith(int index) {
  // Every close is an ok result; only the index tells a choice from none (-1).
  DialogRoute::pop(this, DialogResult(DialogAction::ok, index));
}

void SharedDialogCommonSelection::tapOutside() {
  closeWith(-1);
}

void SharedDialogCommonSelection::placePanels() {
  panel_->move((width() - panel_->width()) / 2, (height() - panel_->height()) / 2);
  const QRect inside = panel_->rect();
  background_->setGeometry(inside);
  title_->setGeometry(0, kSelection.titleTop, inside.width(), title_->sizeHint().height());
  list_->setGeometry(inside.marginsRemoved(kSelection.listMargin));
  placeDialogClose(close_, inside.width());
}

void SharedDialogCommonSelection::showEvent(QShowEvent* event) {
  // The base show runs first on every show.
  DialogView::showEvent(event);
  // Only the first show scrolls; later shows leave the scroll position as it is.
  if (scrolled_) return;
  scrolled_ = true;
  // After the frame: the rows have their heights only once laid out.
  AppOp::postFrame(this, [this] { scrollToCurrent(); });
}

void SharedDialogCommonSelection::scrollToCurrent() {
  if (marked_ < 0) return;
  // Lays the holder out at once, so ensureWidgetVisible sees the rows' final positions.
  list_->widget()->adjustSize();
  // With zero margins, the row is scrolled just into view.
  list_->ensureWidgetVisible(rows_[marked_], 0, 0);
}

#include "moc_shared_dialog_common_selection.cpp"
