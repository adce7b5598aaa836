// Text drawn twice: an outline of a given colour and width, and the text itself on top.
#pragma once

#include <QtGui/QColor>

class QPainter;
#include <QtWidgets/QWidget>

#include <optional>
#include <utility>

#include "app/kit/text_paint.h"
#include "app/kit/text_style.h"

class OutlinedText : public QWidget {
  Q_OBJECT

 public:
  struct Options {
    Qt::Alignment alignment = Qt::AlignCenter;  // where the text block sits in the view
    int maxLines = 1;                           // 0: no limit
    QColor strokeColor = Qt::white;
    qreal strokeWidth = 2.0;
    TextStyle style;  // over the theme's default text
    TextAlign textAlign = TextAlign::start;
  };

  OutlinedText(const QString& text, const Options& options, QWidget* parent = nullptr);

  const QString& text() const { return text_; }
  const Options& options() const { return options_; }
  QFont font() const { return font_; }
  QColor fillColor() const { return fill_; }

  // Drops the finished pictures every outlined text shares (the next paint of each draws anew).
  static void forgetSharedPictures();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return options_.maxLines != 1; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  Options options_;
  QFont font_;
  QColor fill_;
  // Measurements and the layout, made on first need (text and font are fixed).
  mutable std::optional<QSize> hint_;
  mutable std::pair<int, int> heightFor_{-2, 0};
  std::optional<TextBlock> painted_;
  int paintedWidth_ = -2;
};
