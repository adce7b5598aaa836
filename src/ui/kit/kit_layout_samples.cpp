/*
 * Builds the sample pages of the kit's layout views by name: a grid of 300 items of three heights,
 * a grid split into groups with headers, a large board shown panned and zoomed, and another board
 * in a two-axis scroll view. The cells, headers and board are painted views made here, coloured by
 * `sampleHue` from their numbers. The pan-and-zoom and two-axis pages own the stream and the
 * controller their views are given by address, and set the starting view through them once the
 * view is built.
 */
#include "ui/kit/kit_layout_samples.h"

#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include "ui/kit/bidirectional_scroll_view.h"
#include "ui/kit/bidirectional_scroll_view_controller.h"
#include "ui/kit/dynamic_grid.h"
#include "ui/kit/gesture_transformable.h"
#include "ui/kit/gesture_transformable_stream.h"

namespace {

// Spreads neighbouring numbers 47 degrees apart on the hue wheel, wrapping at 360: 8 gives 376, so
// hue 16. Saturation and value stay fixed, so every colour is equally pale.
QColor sampleHue(int n) {
  return QColor::fromHsv((n * 47) % 360, 90, 235);
}

// A framed, coloured cell whose height varies with its number, so lines take their tallest cell.
class SampleCell : public QWidget {
 public:
  SampleCell(const QString& text, const QColor& colour, int height)
      : text_(text), colour_(colour), height_(height) {}
  QSize sizeHint() const override { return {120, height_}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by 2 so the 1.5-wide outline is not cut off at the view's edges.
    const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
    p.setPen(QPen(colour_.darker(160), 1.5));
    p.setBrush(colour_);
    p.drawRoundedRect(box, 6, 6);
    p.setPen(Qt::black);
    p.drawText(box, Qt::AlignCenter, text_);
  }

 private:
  QString text_;
  QColor colour_;
  int height_;
};

class SampleHeader : public QWidget {
 public:
  explicit SampleHeader(const QString& text) : text_(text) {}
  QSize sizeHint() const override { return {200, 30}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(60, 45, 35));
    p.setPen(Qt::white);
    p.drawText(rect().adjusted(10, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text_);
  }

 private:
  QString text_;
};

// A large drawing for the pan-and-zoom and two-axis samples: a grid of labelled nodes and links.
class SampleBoard : public QWidget {
 public:
  explicit SampleBoard(QSize size) { setFixedSize(size); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(245, 238, 225));
    p.setPen(QPen(QColor(210, 200, 185), 1));
    for (int x = 0; x < width(); x += 50) p.drawLine(x, 0, x, height());
    for (int y = 0; y < height(); y += 50) p.drawLine(0, y, width(), y);
    int n = 0;
    // Nodes sit every 200 starting at 100, numbered row by row; at 1400 by 1000 that is 7 across
    // and 5 down, numbered 0 to 34.
    for (int y = 100; y < height(); y += 200) {
      for (int x = 100; x < width(); x += 200, ++n) {
        // A link runs to the right-hand neighbour only when that node is drawn: at width 1400 one
        // goes from x 1100 to 1300, but none leaves 1300.
        if (x + 200 < width()) {
          p.setPen(QPen(QColor(120, 90, 60), 3));
          p.drawLine(x, y, x + 200, y);
        }
        p.setPen(QPen(QColor(90, 60, 40), 2));
        p.setBrush(sampleHue(n));
        p.drawEllipse(QPointF(x, y), 36, 36);
        p.setPen(Qt::black);
        p.drawText(QRectF(x - 36, y - 36, 72, 72), Qt::AlignCenter, QString::number(n));
      }
    }
  }
};

QWidget* itemGrid() {
  DynamicGrid::Options options;
  options.width = 200;
  return new DynamicGrid(
      300,
      [](int code) {
        // Heights cycle 40, 54, 68 with the item number, so neighbouring cells differ.
        return new SampleCell(QStringLiteral("Item %1").arg(code), sampleHue(code), 40 + (code % 3) * 14);
      },
      options);
}

QWidget* groupedGrid() {
  DynamicGrid::Options options;
  options.width = 200;
  std::vector<GridCells::Group> groups = {{0, 5}, {1, 2}, {2, 9}, {3, 4}, {4, 0}, {5, 7}, {6, 3}, {7, 11}};
  return new DynamicGrid(
      groups,
      [](int code) -> QWidget* {
        // GridCells tells header codes apart from item codes and gives a header's group number;
        // all items share one height.
        if (GridCells::isHeader(code))
          return new SampleHeader(QStringLiteral("Group %1").arg(GridCells::groupOfHeader(code)));
        return new SampleCell(QStringLiteral("Item %1").arg(code), sampleHue(code), 44);
      },
      options);
}

// Shown zoomed and moved by an owner record, the way the map page sets its view.
class PanZoomSample : public QWidget {
 public:
  PanZoomSample() {
    auto* view = new GestureTransformable(new SampleBoard({1400, 1000}), {1400, 1000});
    view->setStream(&stream_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(view);
    // Starts the view at translation (-120, -60) and scale 1.4.
    stream_.add({.translation = {-120, -60}, .scale = 1.4});
  }

 private:
  GestureTransformableStream stream_;
};

class BiScrollSample : public QWidget {
 public:
  BiScrollSample() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new BidirectionalScrollView(new SampleBoard({1600, 1200}), &controller_));
    // Hands (150, 100) to the controller's jumpTo once the scroll view that uses it exists.
    controller_.jumpTo({150, 100});
  }

 private:
  BidirectionalScrollViewController controller_;
};

}  // namespace

QStringList layoutSampleNames() {
  return {"dynamic_grid", "dynamic_grid.groups", "pan_zoom", "bi_scroll"};
}

// Unknown names give nullptr, which buildKitSample passes on as its own answer.
QWidget* buildLayoutSample(const QString& name) {
  if (name == "dynamic_grid") return itemGrid();
  if (name == "dynamic_grid.groups") return groupedGrid();
  if (name == "pan_zoom") return new PanZoomSample;
  if (name == "bi_scroll") return new BiScrollSample;
  return nullptr;
}
