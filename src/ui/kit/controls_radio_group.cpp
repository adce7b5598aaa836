/*
 * Builds a row of tap areas, one per index, each holding the view the item builder returns for
 * that index. A tap edits the shared selection list by the rules, reports the result, then
 * discards the whole row and builds it anew, so every segment is redrawn with its new selected
 * flag. The list sits behind a shared pointer, so the caller and the group read and change the
 * same vector.
 */
#include "ui/kit/controls_radio_group.h"

#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>

#include <algorithm>

#include "ui/kit/controls_tap_area.h"
#include "ui/kit/kit_helpers.h"

SharedRadioGroup::SharedRadioGroup(int count, ItemBuilder itemBuilder,
                                   std::shared_ptr<std::vector<int>> selection, const Rules& rules,
                                   OnChanged onChanged, QWidget* parent)
    : QWidget(parent),
      count_(std::max(0, count)),
      itemBuilder_(std::move(itemBuilder)),
      selection_(selection ? std::move(selection) : std::make_shared<std::vector<int>>()),
      rules_(rules),
      onChanged_(std::move(onChanged)) {
  auto* layout = new QHBoxLayout(this);
  kit_detail::flush(layout);
  rebuild();
}

// Example with single selection and {2}: tapping 4 clears and gives {4}; tapping 2 clears, finds
// nothing to erase, and without allowEmpty puts 2 back, giving {2}. With several allowed, {1, 3}
// and a tap on 3 gives {1}; only the first copy of a duplicate index is erased.
void SharedRadioGroup::applyTap(std::vector<int>& selection, int index, const Rules& rules) {
  if (rules.readOnly) return;
  const bool wasUnselected = std::find(selection.begin(), selection.end(), index) == selection.end();
  if (rules.singleSelection) selection.clear();
  if (wasUnselected) {
    selection.push_back(index);
    return;
  }
  const auto it = std::find(selection.begin(), selection.end(), index);
  if (it != selection.end()) selection.erase(it);
  if (!rules.allowEmpty && selection.empty()) selection.push_back(index);
}

void SharedRadioGroup::tap(int index) {
  applyTap(*selection_, index, rules_);
  // Tells afterwards whether the callback deleted the group; the rebuild is then skipped.
  QPointer<SharedRadioGroup> self(this);
  if (onChanged_) {
    auto onChanged = onChanged_;
    auto selection = selection_;  // both outlive a caller that deletes the group
    onChanged(index, *selection);
  }
  if (self) rebuild();
}

QWidget* SharedRadioGroup::segment(int index) const {
  // Out-of-range indexes give null; the stored widgets are the tap areas, so the builder's view is
  // taken from inside one.
  if (index < 0 || index >= static_cast<int>(segments_.size())) return nullptr;
  return static_cast<TapArea*>(segments_[index])->child();
}

void SharedRadioGroup::rebuild() {
  auto* row = static_cast<QHBoxLayout*>(layout());
  // The old segments may be inside their own tap handler: they go after the current event.
  for (QWidget* old : segments_) {
    row->removeWidget(old);
    old->hide();
    old->deleteLater();
  }
  segments_.clear();
  while (row->count() > 0) delete row->takeAt(0);
  for (int i = 0; i < count_; ++i) {
    // Count 3 gives positions 0, 1, 2; count 2 gives 0, 2; count 1 gives 0, since the first test
    // wins.
    const int position = i == 0 ? 0 : (i == count_ - 1 ? 2 : 1);
    const bool selected = std::find(selection_->begin(), selection_->end(), i) != selection_->end();
    auto* area = new TapArea(itemBuilder_(this, i, position, selected), [this, i] { tap(i); });
    row->addWidget(area);
    segments_.push_back(area);
  }
  // Keeps the segments packed at the start of the row.
  row->addStretch(1);
}

#include "moc_controls_radio_group.cpp"
