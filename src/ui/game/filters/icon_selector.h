// A grid of choices with single or multiple selection: the editor of every filter that picks from
// a fixed list. Cells flow left to right and wrap; each holds one choice view, centred, on the
// contrast colour when chosen. With list type 0 the grid scrolls vertically, otherwise not.
//
// A tap in single mode chooses only the tapped cell (a second tap keeps it); in multiple mode it
// toggles that cell and keeps the others in the order they were chosen. The new selection goes to
// the tap callback; the selector shows whatever `data` it is given and changes it only on taps.
#pragma once

#include <QtWidgets/QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QScrollArea;

class WrapBox;

class IconSelector : public QWidget {
  Q_OBJECT

 public:
  // A cell's width and height; a missing one follows the choice view.
  struct CellSize {
    std::optional<int> width;
    std::optional<int> height;
  };
  using TapCallback = std::function<void(const std::vector<std::int64_t>& selection)>;
  using SizeCallback = std::function<CellSize(int index)>;

  static IconSelector* single(std::vector<QWidget*> children, std::vector<std::int64_t> data,
                              TapCallback tapCallback, SizeCallback sizeCallback = {});
  static IconSelector* multi(std::vector<QWidget*> children, std::vector<std::int64_t> data,
                             TapCallback tapCallback, int listType = 0, SizeCallback sizeCallback = {});

  bool singleMode() const { return singleMode_; }
  int listType() const { return listType_; }
  const std::vector<std::int64_t>& data() const { return data_; }
  int cellCount() const { return static_cast<int>(cells_.size()); }
  QWidget* cell(int index) const;
  bool isSelected(int index) const;
  // What a tap on cell `index` does.
  void tap(int index);

  bool hasHeightForWidth() const override { return listType_ != 0; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  class Cell;
  IconSelector(std::vector<QWidget*> children, std::vector<std::int64_t> data, TapCallback tapCallback,
               bool singleMode, int listType, SizeCallback sizeCallback);

  std::vector<std::int64_t> data_;
  TapCallback tapCallback_;
  bool singleMode_;
  int listType_;
  std::vector<Cell*> cells_;
  WrapBox* flow_;
  QScrollArea* scroll_ = nullptr;
};
