// A row of segments drawn by the caller, of which one or several are selected.
//
// The group edits the caller's selection list in place; the caller shares it with the group.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <vector>

class SharedRadioGroup : public QWidget {
  Q_OBJECT

 public:
  // position: 0 for the first segment (also a single one), 2 for the last, 1 for the others.
  using ItemBuilder = std::function<QWidget*(QWidget* context, int index, int position, bool selected)>;
  using OnChanged = std::function<void(int index, const std::vector<int>& selection)>;

  struct Rules {
    bool singleSelection = true;  // at most one index is selected
    bool allowEmpty = false;      // the selection may become empty
    bool readOnly = false;        // taps do not change the selection
  };

  SharedRadioGroup(int count, ItemBuilder itemBuilder, std::shared_ptr<std::vector<int>> selection,
                   const Rules& rules, OnChanged onChanged, QWidget* parent = nullptr);

  // What a tap on segment `index` does to `selection`.
  static void applyTap(std::vector<int>& selection, int index, const Rules& rules);

  // A tap on segment `index`: the rule above, then `onChanged`, then the segments are rebuilt.
  void tap(int index);
  const std::vector<int>& selection() const { return *selection_; }
  // The view `itemBuilder` made for segment `index`.
  QWidget* segment(int index) const;

 private:
  void rebuild();

  int count_;
  ItemBuilder itemBuilder_;
  std::shared_ptr<std::vector<int>> selection_;
  Rules rules_;
  OnChanged onChanged_;
  std::vector<QWidget*> segments_;
};
