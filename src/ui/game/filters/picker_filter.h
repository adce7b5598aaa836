// A row of scroll wheels, centred, that edits one entry index per wheel: the editor of the
// comparator-and-threshold filters. It starts from a copy of the filter's values and hands the
// whole selection on after each settled change.
#pragma once

#include <QtWidgets/QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class WheelPicker;

class PickerFilter : public QWidget {
  Q_OBJECT

 public:
  struct Options {
    int columns = 0;
    std::function<int(int column)> itemCount;
    // The wheel's width; none lets it share the free width.
    std::function<std::optional<int>(int column)> columnWidth;
    std::function<QWidget*(int column, int index)> itemBuilder;
    // One entry index per wheel; missing or out-of-range entries start on the nearest entry.
    std::vector<std::int64_t> initial;
    // The whole selection after a wheel settled on a new entry.
    std::function<void(const std::vector<std::int64_t>& data)> onChanged;
  };

  explicit PickerFilter(Options options, QWidget* parent = nullptr);

  const std::vector<std::int64_t>& data() const { return data_; }
  WheelPicker* wheel(int column) const { return wheels_.at(static_cast<std::size_t>(column)); }

 private:
  std::vector<std::int64_t> data_;
  std::vector<WheelPicker*> wheels_;
};
