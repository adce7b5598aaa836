// The entries of a result card's skills and decorations boxes in columns: as many columns as the
// width allows for a nominal entry width (at least one), the entries of a line sharing it equally,
// each line as tall as its tallest entry. The kit's fixed grid lays them out the same way; this
// table does it without a scroll area of its own, which every box of every card paid for.
#pragma once

#include <QtWidgets/QWidget>

#include <vector>

class EntryTable : public QWidget {
  Q_OBJECT

 public:
  // Takes the entries over.
  EntryTable(const QList<QWidget*>& entries, double entryWidth, QWidget* parent = nullptr);

  int columns() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return {1, 0}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Cell {
    QWidget* entry;
    QRect geometry;
  };
  // The entries' places at `width`; returns the total height.
  int arrange(int width, std::vector<Cell>* cells) const;
  void placeEntries();

  QList<QWidget*> entries_;
  double entryWidth_;
};
