// A column of many cards that shows its first cards at once and adds the rest a few at a time on
// later turns of the event loop, so a page with a hundred related cards opens as fast as one with
// ten and stays responsive while the rest arrive. The cards come in order; nothing is left out.
//
//   auto* column = new DeferredColumn(rows.size(), [&rows](std::size_t i) { return cardOf(rows[i]); });
//
// The builder is kept until the last card is built, so it must own (or outlive) what it reads.
// Deleting the column stops the building.
#pragma once

#include <QtWidgets/QWidget>

#include <cstddef>
#include <functional>

class QVBoxLayout;

class DeferredColumn : public QWidget {
  Q_OBJECT

 public:
  using Builder = std::function<QWidget*(std::size_t index)>;
  // Builds cards 0 to `eager` − 1 now and the others later, each later turn taking about
  // `sliceMs` milliseconds (at least one card).
  DeferredColumn(std::size_t count, Builder build, std::size_t eager = 8, int sliceMs = 8,
                 QWidget* parent = nullptr);

  std::size_t count() const { return count_; }
  std::size_t built() const { return built_; }
  bool complete() const { return built_ == count_; }

 Q_SIGNALS:
  // After the last card of a later turn is built (a column whose eager cards were all has no later
  // turn and never sends it).
  void completed();

 private:
  void buildUpTo(std::size_t end);
  void buildSlice();
  void grow();

  QVBoxLayout* layout_;
  Builder build_;
  std::size_t count_;
  std::size_t built_ = 0;
  int sliceMs_;
};
