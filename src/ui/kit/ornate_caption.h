// The caption of the ornate main button: outlined text, centred, that wraps to a second line at
// its full size when it is longer than the button, so a long name reads whole in type as large as
// its neighbours'. Only a single word wider than the whole line makes it smaller, just enough for
// that word and never below a least size (Chinese and Japanese text breaks between characters, so
// a long name without spaces wraps at its full size).
#pragma once

#include <QtWidgets/QWidget>

#include <optional>

#include "ui/kit/outlined_text.h"

class OrnateCaption : public QWidget {
  Q_OBJECT

 public:
  // `options` as an OutlinedText's (its line limit applies); `leastPixelSize` the smallest size a
  // long word may take.
  OrnateCaption(const QString& text, const OutlinedText::Options& options, int leastPixelSize,
                QWidget* parent = nullptr);

  const QString& text() const { return text_; }
  // The pixel size the caption is drawn at in a box `width` wide (the current one by default).
  int pixelSizeFor(int width) const;
  int shownPixelSize() const { return pixelSizeFor(width()); }
  // The lines as they are drawn at the current size, joined by line breaks.
  QString shownText() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont fontFor(int width) const;

  QString text_;
  OutlinedText::Options options_;
  int leastPixelSize_;
  QFont font_;
  QColor fill_;
  mutable std::pair<int, int> sizeFor_{-1, 0};    // the last width asked, and its pixel size
  mutable std::pair<int, int> heightFor_{-1, 0};  // the last width asked, and its height
  mutable std::optional<QSize> hint_;
  std::optional<TextBlock> painted_;  // the block last painted, at paintedSize_
  QSize paintedSize_;
};
