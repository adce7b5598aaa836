// A round red badge with a short white text that slides in with an elastic ease when built.
#pragma once

#include <QtCore/QPointF>
#include <QtWidgets/QWidget>

class Badge : public QWidget {
  Q_OBJECT

 public:
  explicit Badge(const QString& text, QWidget* parent = nullptr);
  const QString& text() const { return text_; }
  // The current slide offset in pixels (0 once arrived).
  QPointF slideOffset() const { return offset_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  QFont font_;
  QPointF offset_;
};

// The elastic-out curve (period 0.4) from 0 to 1.
qreal elasticOut(qreal t);
