/*
 * Builds the wiki's sheet tables. SheetRow::build lines up a row header with fixed-width SheetCell
 * boxes, each one row high. SheetTable stacks those rows into a column fixed at the given width
 * and at the height the rows then need. The column goes into a FitBox that is reset to the table's
 * full rect on every resize. scale() and heightForWidth() both work from that column's fixed size,
 * so callers size the table by width while its content keeps one nominal layout. The table and its
 * FitBox ignore the mouse.
 */
#include "ui/game/wiki/sheet_table.h"

#include <QtCore/QMargins>
#include <QtGui/QPainter>
#include <QtWidgets/QBoxLayout>

#include <algorithm>

#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/fit_box.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"

namespace {

// The sheet tables (sharpness, motion values): rows of fixed-height cells after a row header.
struct SheetTableStyle {
  int rowHeight = 24;
  QMargins cellPadding{1, 1, 1, 1};
  int cellSlack = 1;  // a cell is this much wider than its content
  QMargins headerPadding{5, 0, 5, 0};
  int headerTextHeight = 16;
};
constexpr SheetTableStyle kSheetTableStyle{};

// The box of one cell, a row high: its background fills the box less the half-pixel inset.
class SheetCell : public QWidget {
 public:
  SheetCell(QWidget* child, bool withBG) : withBG_(withBG) {
    setAttribute(Qt::WA_TranslucentBackground);
    auto* l = new QVBoxLayout(this);
    kit_detail::flush(l);
    l->setContentsMargins(kSheetTableStyle.cellPadding);
    l->addWidget(child, 0, Qt::AlignCenter);
    setFixedHeight(kSheetTableStyle.rowHeight);
    child->adjustSize();
    // The cell takes the larger of the child's hint and its width after adjustSize, plus
    // cellSlack. For example, a child hinting 30 but 32 wide after adjusting gives a 33-wide cell.
    setFixedWidth(std::max(child->sizeHint().width(), child->width()) + kSheetTableStyle.cellSlack);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!withBG_) return;
    QPainter p(this);
    // The rect shrinks by half a pixel on each side, so a 33×24 cell fills 32×23 starting at (0.5,
    // 0.5). With withBG_ unset nothing is painted and the translucent cell shows what lies behind
    // it.
    p.fillRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5),
               kit_detail::withAlpha(SharedColor::contrastColor, 128));
  }

 private:
  bool withBG_;
};

}  // namespace

SheetTable::SheetTable(const std::vector<QWidget*>& rows, qreal maxWidth, QWidget* parent)
    : QWidget(parent), maxWidth_(maxWidth) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  content_ = kit_detail::plainBox();
  auto* column = new QVBoxLayout(content_);
  kit_detail::flush(column);
  for (QWidget* row : rows) column->addWidget(row);
  // The width is fixed first so that sizeHint reports the height the rows need at that width. The
  // resulting fixed size is the nominal size that scale, sizeHint and heightForWidth all read.
  content_->setFixedWidth(qRound(maxWidth));
  content_->setFixedHeight(content_->sizeHint().height());
  fit_ = new FitBox(content_, FitBox::Mode::contain, Qt::AlignCenter, this);
  fit_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

qreal SheetTable::scale() const {
  const QSize nominal = content_->size();
  // An empty content, or a table not yet given a size, reports 1 instead of dividing by zero or
  // returning 0.
  if (nominal.isEmpty() || width() <= 0 || height() <= 0) return 1;
  // The smaller ratio keeps the aspect ratio. Content 300×120 in a 150×100 table gives min(0.5,
  // 0.833) = 0.5.
  return std::min(width() / qreal(nominal.width()), height() / qreal(nominal.height()));
}

QSizeF SheetTable::drawnSize() const {
  return QSizeF(content_->size()) * scale();
}

QSize SheetTable::sizeHint() const {
  return content_->size();
}

int SheetTable::heightForWidth(int width) const {
  const QSize nominal = content_->size();
  // Content with no width returns its own height rather than dividing by zero.
  if (nominal.width() <= 0) return nominal.height();
  // Height follows the width ratio. Content 300×120 asked for width 150 gives 120 × 0.5 = 60.
  return qRound(nominal.height() * (width / qreal(nominal.width())));
}

void SheetTable::resizeEvent(QResizeEvent*) {
  fit_->setGeometry(rect());
}

QWidget* SheetRow::build(const std::vector<QWidget*>& cells, QWidget* rowHeader, bool withBG) {
  auto* line = kit_detail::plainBox();
  auto* l = new QHBoxLayout(line);
  kit_detail::flush(l);
  // Without a header, a plain box takes its place. Stretch 1 with minimum width 0 lets the header
  // take all the width the fixed cells leave, down to nothing.
  QWidget* header = rowHeader != nullptr ? rowHeader : kit_detail::plainBox();
  header->setObjectName(QStringLiteral("rowHeader"));
  header->setFixedHeight(kSheetTableStyle.rowHeight);
  header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  header->setMinimumWidth(0);
  l->addWidget(header, 1);
  for (QWidget* cell : cells) l->addWidget(new SheetCell(cell, withBG));
  line->setFixedHeight(kSheetTableStyle.rowHeight);
  return line;
}

QWidget* SheetRow::buildCommonRowHeader(const QString& title) {
  auto* line = kit_detail::plainBox();
  auto* l = new QHBoxLayout(line);
  kit_detail::flush(l);
  l->setContentsMargins(kSheetTableStyle.headerPadding);
  l->addStretch(1);
  QWidget* text = shared_wiki_widgets::buildCommonText(
      title, AppTheme::cur().caption.withColor(SharedColor::contrastColor), 1);
  text->setFixedHeight(kSheetTableStyle.headerTextHeight);
  text->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  l->addWidget(text, 0, Qt::AlignRight | Qt::AlignVCenter);
  return line;
}

#include "moc_sheet_table.cpp"
