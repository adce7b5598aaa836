// An indeterminate progress line along the top edge of a view: a segment that runs across while
// it is shown.
#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

// The indeterminate progress line along the top of the event-quest view. The colours are the
// theme's of the moment, given by the view that shows it.
struct ThinProgressBarStyle {
  int height = 3;
  int periodMs = 1500;  // one run of the segment across
  qreal segment = 0.3;  // the running part's share of the width
  QColor track;         // behind the segment
  QColor bar;
};

class ThinProgressBar : public QWidget {
 public:
  using Style = ThinProgressBarStyle;

  explicit ThinProgressBar(const Style& style, QWidget* parent = nullptr);
  const Style& style() const { return style_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  Style style_;
  QTimer tick_;
  QElapsedTimer clock_;
};
