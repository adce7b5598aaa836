// A grid of 24-high cells (hit-zone values, sharpness) laid out at a fixed width and drawn
// scaled, keeping its aspect ratio, to the space it is given: down and up. It only paints.
#pragma once

#include <QtWidgets/QWidget>

#include <vector>

class FitBox;

class SheetTable : public QWidget {
  Q_OBJECT

 public:
  SheetTable(const std::vector<QWidget*>& rows, qreal maxWidth, QWidget* parent = nullptr);

  qreal maxWidth() const { return maxWidth_; }
  // The laid-out table at its own width, before scaling.
  QWidget* content() const { return content_; }
  // The factor the table is drawn with in the current size.
  qreal scale() const;
  // The size the table is drawn at in the current size.
  QSizeF drawnSize() const;

  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  qreal maxWidth_;
  QWidget* content_;
  FitBox* fit_;
};

// Rows of a SheetTable.
class SheetRow {
 public:
  // A full-width line: the row header in a 24-high cell taking the width the cells leave, then
  // each cell in a 24-high box with an outer inset of 0.5, on contrast at alpha 128 when `withBG`.
  // Without a header, an invisible filler takes that width.
  static QWidget* build(const std::vector<QWidget*>& cells, QWidget* rowHeader = nullptr, bool withBG = true);
  // A right-aligned 16-high title with margins 5.
  static QWidget* buildCommonRowHeader(const QString& title);
};
