#include "ui/kit/stack_box.h"

#include <QtCore/QEvent>
#include <QtWidgets/QLayoutItem>
#include <QtWidgets/QStyle>

#include <algorithm>

StackBox::StackBox(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
}

StackBox* StackBox::addLayer(QWidget* layer, Qt::Alignment alignment, const QMargins& margins) {
  layer->setParent(this);
  layer->show();
  layers_.push_back({layer, alignment, margins});
  updateGeometry();
  place();
  return this;
}

StackBox* StackBox::addBackground(QWidget* layer, const QMargins& margins) {
  addLayer(layer, {}, margins);
  layers_.back().sized = false;
  updateGeometry();
  return this;
}

QSize StackBox::sizeHint() const {
  QSize s(0, 0);
  for (const Layer& l : layers_) {
    if (!l.sized) continue;
    // As a layout would size it: a layer of fixed size counts at that size, not at its hint.
    const QSize hint =
        l.widget->sizeHint().boundedTo(l.widget->maximumSize()).expandedTo(l.widget->minimumSize());
    s = s.expandedTo(hint.expandedTo({0, 0}).grownBy(l.margins));
  }
  return s;
}

QSize StackBox::minimumSizeHint() const {
  QSize s(0, 0);
  for (const Layer& l : layers_) {
    if (!l.sized) continue;
    // As a layout would bound it: a layer of fixed (or least) size is never smaller than that, so
    // a row holding the box never squeezes it under its neighbours.
    const QSize least = QWidgetItem(l.widget).minimumSize();
    s = s.expandedTo(least.expandedTo({0, 0}).grownBy(l.margins));
  }
  return s;
}

bool StackBox::hasHeightForWidth() const {
  for (const Layer& l : layers_) {
    if (l.sized && l.widget->hasHeightForWidth()) return true;
  }
  return false;
}

int StackBox::heightForWidth(int width) const {
  int h = 0;
  for (const Layer& l : layers_) {
    if (!l.sized) continue;
    // A layer is never placed wider than its maximum, so it is measured at most that wide.
    const int inner = std::min(width - l.margins.left() - l.margins.right(), l.widget->maximumWidth());
    const int lh =
        l.widget->hasHeightForWidth() ? l.widget->heightForWidth(inner) : l.widget->sizeHint().height();
    h = qMax(h, lh + l.margins.top() + l.margins.bottom());
  }
  return h;
}

void StackBox::resizeEvent(QResizeEvent*) {
  place();
}

bool StackBox::event(QEvent* e) {
  if (e->type() == QEvent::LayoutRequest) {
    updateGeometry();
    place();
  }
  return QWidget::event(e);
}

void StackBox::place() {
  for (const Layer& l : layers_) {
    const QRect box = rect().marginsRemoved(l.margins);
    if (!l.alignment) {
      l.widget->setGeometry(box);
      continue;
    }
    // As a layout would size it (a layer of fixed size at that size, whatever its hint), within the
    // box: placed by a hint it lacks, a fixed-size layer would be centred as if it had no size.
    QSize size = l.widget->sizeHint()
                     .boundedTo(l.widget->maximumSize())
                     .expandedTo(l.widget->minimumSize())
                     .boundedTo(box.size())
                     .expandedTo({0, 0});
    Qt::Alignment a = l.alignment;
    if (!(a & Qt::AlignHorizontal_Mask)) {
      size.setWidth(box.width());
      a |= Qt::AlignLeft;
    }
    if (!(a & Qt::AlignVertical_Mask)) {
      size.setHeight(box.height());
      a |= Qt::AlignTop;
    } else if (l.widget->hasHeightForWidth()) {
      size.setHeight(qMin(box.height(), l.widget->heightForWidth(size.width())));
    }
    l.widget->setGeometry(QStyle::alignedRect(Qt::LeftToRight, a, size, box));
  }
}

LayerBox::LayerBox(const QSizeF& nominal, const QSize& preferred, QWidget* parent)
    : QWidget(parent), nominal_(nominal), preferred_(preferred) {
  setAttribute(Qt::WA_TranslucentBackground);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

LayerBox* LayerBox::addLayer(QWidget* layer, const QRectF& nominalRect) {
  layer->setParent(this);
  layer->show();
  layers_.emplace_back(layer, nominalRect);
  place();
  return this;
}

QRectF LayerBox::nominalRectOf(const QWidget* widget) const {
  for (const auto& [w, r] : layers_) {
    if (w == widget) return r;
  }
  return {};
}

void LayerBox::resizeEvent(QResizeEvent*) {
  place();
}

void LayerBox::place() {
  QRectF bounds(QPointF(0, 0), nominal_);
  for (const auto& [w, r] : layers_) bounds = bounds.united(r);
  if (bounds.isEmpty() || width() <= 0 || height() <= 0) return;
  const qreal scale = qMin(width() / bounds.width(), height() / bounds.height());
  const QPointF origin((width() - bounds.width() * scale) / 2 - bounds.left() * scale,
                       (height() - bounds.height() * scale) / 2 - bounds.top() * scale);
  for (const auto& [w, r] : layers_) {
    const QRectF target(origin + r.topLeft() * scale, r.size() * scale);
    w->setGeometry(target.toAlignedRect());
  }
}

#include "moc_stack_box.cpp"
