// The filter dialog: a list's filters as rows of check boxes on the left, the selected filter's
// editor on the right, and a reset of all filters. It works on the list's own filter objects, so
// every change is made as it happens; it always ends with ok and the filter list (there is no
// cancel), by a tap outside the panel or the back action.
//
// It is an entry of the kit's overlay host over the window (never a nested event loop), so it
// needs no shell: samples and tests show it over any widget. The selected row is remembered per
// list in the settings registry under the list's key, written at once when it changes.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>
#include <string>

#include "base/flow/flow_state.h"
#include "domain/filters/filter.h"
#include "ui/dialogs/dialog_parts.h"

class FlowWidget;
class QScrollArea;

class DialogFilters : public DialogView {
  Q_OBJECT

 public:
  DialogFilters(std::string settingsKey, FilterList filters, std::function<void(const FilterList&)> onDone,
                QWidget* parent = nullptr);

  const FilterList& filters() const { return filters_; }
  // The selected row, −1 for none.
  int curIndex() const { return curIndex_; }
  FlowVoid& flow() { return flow_; }
  DialogPanel* panel() const { return panel_; }
  // The editor shown now, or null.
  QWidget* editor() const;
  // The row views in filter order (rebuilt with the content).
  QWidget* rowText(int index) const;
  QWidget* rowCheckBox(int index) const;
  QWidget* resetButton() const { return reset_; }

  // What the row taps and the reset button do.
  void tapRowText(int index);
  void tapRowCheckBox(int index);
  void resetFilters();
  // Leaves the overlay and hands the list on (once).
  void close();

 protected:
  void tapOutside() override { close(); }
  void placePanels() override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void select(int index);
  QWidget* buildRows();
  QWidget* buildEditor();

  std::string settingsKey_;
  FilterList filters_;
  std::function<void(const FilterList&)> onDone_;
  int curIndex_ = -1;
  FlowVoid flow_;
  bool closed_ = false;

  DialogPanel* panel_;
  QWidget* background_;
  QWidget* table_;
  QWidget* title_;
  QWidget* reset_;
  QScrollArea* rowsArea_;
  FlowWidget* rows_;
  FlowWidget* editorArea_;
};

// Shows the filter dialog over the window of `anchor` (the list's filter button); `onDone` gets
// the filter list when it closes. Returns the dialog, which deletes itself once closed.
DialogFilters* showDialogFilters(QWidget* anchor, const std::string& settingsKey, FilterList filters,
                                 std::function<void(const FilterList&)> onDone);
