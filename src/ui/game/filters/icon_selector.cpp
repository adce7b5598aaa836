#include "ui/game/filters/icon_selector.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

#include "ui/kit/theme_colors.h"
#include "ui/kit/themed_scroll_bars.h"
#include "ui/kit/wrap_box.h"

namespace {

// One choice of an icon selector: the view in its box, with a margin the chosen fill covers too.
struct IconSelectorStyle {
  int defaultCell = 36;  // the box of a choice whose selector gives no size
  int cellMargin = 2;
  qreal cellRadius = 8;
  qreal selectedLine = 1;  // the thin line around a chosen cell's fill
};
constexpr IconSelectorStyle kIconSelectorStyle{};

}  // namespace

// One choice: the view centred in a box of the cell's size, with the cell's margin around it; the
// contrast colour fills box and margin when chosen, so a choice that fills its box shows it too.
class IconSelector::Cell : public QWidget {
 public:
  Cell(QWidget* child, CellSize size, std::function<void()> onTap, QWidget* parent)
      : QWidget(parent), child_(child), onTap_(std::move(onTap)) {
    child_->setParent(this);
    child_->setAttribute(Qt::WA_TransparentForMouseEvents);
    const QSize hint = child_->sizeHint().expandedTo(QSize(1, 1));
    box_ = QSize(size.width.value_or(hint.width()), size.height.value_or(hint.height()));
    const int margin = kIconSelectorStyle.cellMargin;
    setFixedSize(box_.grownBy(QMargins(margin, margin, margin, margin)));
  }

  void setSelected(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    update();
  }
  bool selected() const { return selected_; }

 protected:
  void resizeEvent(QResizeEvent*) override {
    // The choice fills the box as far as its own maximum size lets it, centred.
    const QSize inside = box_.boundedTo(child_->maximumSize());
    child_->setGeometry((width() - inside.width()) / 2, (height() - inside.height()) / 2, inside.width(),
                        inside.height());
  }
  void paintEvent(QPaintEvent*) override {
    if (!selected_) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A thin primary line keeps the choice legible on the light table picture.
    QColor line = SharedColor::primaryColor;
    line.setAlpha(140);
    const IconSelectorStyle& st = kIconSelectorStyle;
    painter.setPen(QPen(line, st.selectedLine));
    painter.setBrush(SharedColor::contrastColor);
    // The pen straddles the outline: inset by half its width.
    const qreal half = st.selectedLine / 2;
    painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), st.cellRadius, st.cellRadius);
  }
  void mousePressEvent(QMouseEvent* event) override {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    const bool tapped = pressed_ && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (tapped && onTap_) onTap_();
  }

 private:
  QWidget* child_;
  QSize box_;
  std::function<void()> onTap_;
  bool selected_ = false;
  bool pressed_ = false;
};

IconSelector* IconSelector::single(std::vector<QWidget*> children, std::vector<std::int64_t> data,
                                   TapCallback tapCallback, SizeCallback sizeCallback) {
  return new IconSelector(std::move(children), std::move(data), std::move(tapCallback), true, 0,
                          std::move(sizeCallback));
}

IconSelector* IconSelector::multi(std::vector<QWidget*> children, std::vector<std::int64_t> data,
                                  TapCallback tapCallback, int listType, SizeCallback sizeCallback) {
  return new IconSelector(std::move(children), std::move(data), std::move(tapCallback), false, listType,
                          std::move(sizeCallback));
}

IconSelector::IconSelector(std::vector<QWidget*> children, std::vector<std::int64_t> data,
                           TapCallback tapCallback, bool singleMode, int listType, SizeCallback sizeCallback)
    : data_(std::move(data)),
      tapCallback_(std::move(tapCallback)),
      singleMode_(singleMode),
      listType_(listType) {
  if (listType_ == 0) {
    scroll_ = new QScrollArea(this);
    scroll_->setWidgetResizable(true);
    flow_ = new WrapBox();
    scroll_->setWidget(flow_);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ThemedScrollBars::apply(scroll_);
  } else {
    flow_ = new WrapBox(this);
  }
  for (std::size_t i = 0; i < children.size(); ++i) {
    const int index = static_cast<int>(i);
    const CellSize size = sizeCallback
                              ? sizeCallback(index)
                              : CellSize{kIconSelectorStyle.defaultCell, kIconSelectorStyle.defaultCell};
    auto* cell = new Cell(
        children[i], size, [this, index] { tap(index); }, flow_);
    cell->setSelected(isSelected(index));
    cells_.push_back(cell);
  }
  flow_->setViews({cells_.begin(), cells_.end()});
}

QWidget* IconSelector::cell(int index) const {
  return cells_.at(static_cast<std::size_t>(index));
}

bool IconSelector::isSelected(int index) const {
  return std::find(data_.begin(), data_.end(), index) != data_.end();
}

void IconSelector::tap(int index) {
  std::vector<std::int64_t> selection = data_;
  if (singleMode_) selection.clear();
  const auto it = std::find(selection.begin(), selection.end(), index);
  if (it != selection.end()) {
    selection.erase(it);
  } else {
    selection.push_back(index);
  }
  data_ = selection;
  for (int i = 0; i < cellCount(); ++i) cells_[static_cast<std::size_t>(i)]->setSelected(isSelected(i));
  if (tapCallback_) tapCallback_(selection);
}

int IconSelector::heightForWidth(int width) const {
  return flow_->heightForWidth(width);
}

QSize IconSelector::sizeHint() const {
  return flow_->sizeHint();
}

void IconSelector::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (scroll_) {
    scroll_->setGeometry(rect());
  } else {
    flow_->setGeometry(0, 0, width(), std::max(height(), flow_->heightForWidth(width())));
  }
}

#include "moc_icon_selector.cpp"
