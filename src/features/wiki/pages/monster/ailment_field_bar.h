// The four-cell bar of an ailment figure: four outlined cells, overlaid from the left by a bar
// of `parts` cells painted with a gradient of the row colour (alpha 128 one bar length left of
// the bar, 225 at its right end). It only paints.
#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

class AilmentFieldBar : public QWidget {
  Q_OBJECT

 public:
  AilmentFieldBar(int parts, const QColor& colour, QWidget* parent = nullptr);

  int parts() const { return parts_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int parts_;
  QColor colour_;
};
