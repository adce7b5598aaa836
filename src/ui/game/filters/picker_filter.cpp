/*
 * Builds a centred row of wheel pickers, one per column, with each column's chosen index kept in
 * `data_`; when a wheel settles, its index is stored and the whole vector goes to `onChanged`.
 */
#include "ui/game/filters/picker_filter.h"

#include <QtWidgets/QHBoxLayout>

#include <algorithm>

#include "ui/game/filters/wheel_picker.h"
#include "ui/kit/kit_helpers.h"

PickerFilter::PickerFilter(Options options, QWidget* parent) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  kit_detail::flush(row);
  row->addStretch(1);
  data_.resize(static_cast<std::size_t>(std::max(options.columns, 0)), 0);
  for (int m = 0; m < options.columns; ++m) {
    const int count = options.itemCount ? options.itemCount(m) : 0;
    const auto column = static_cast<std::size_t>(m);
    const std::int64_t wanted = column < options.initial.size() ? options.initial[column] : 0;
    // A start value out of range shows the nearest item: with 5 items, 9 shows index 4; with no
    // items, 0.
    data_[column] = std::clamp<std::int64_t>(wanted, 0, std::max(count - 1, 0));
    auto* wheel = new WheelPicker(
        count, [&options, m](int i) { return options.itemBuilder(m, i); }, static_cast<int>(data_[column]),
        this);
    // A column with no given width shares the row's leftover space.
    if (const std::optional<int> width = options.columnWidth ? options.columnWidth(m) : std::nullopt) {
      wheel->setFixedWidth(*width);
      row->addWidget(wheel);
    } else {
      row->addWidget(wheel, 1);
    }
    wheel->onSettled = [this, column, onChanged = options.onChanged](int index) {
      data_[column] = index;
      if (onChanged) onChanged(data_);
    };
    wheels_.push_back(wheel);
  }
  row->addStretch(1);
}

#include "moc_picker_filter.cpp"
