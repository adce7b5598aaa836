// The sort dialog of the results page: a 320 × 400 panel with the criteria in the sorter's
// order, each ticked or not and dragged by its handle into place, and the direction below.
// Ticks, order and direction change the sorter at once; every close (the close control at the
// top right, a tap outside the panel, the back action) ends with ok and the sorter. There is no
// ok or cancel button.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "domain/buildsim/summaries/result_sorter.h"
#include "ui/dialogs/dialog_parts.h"

class QVBoxLayout;

class DialogSort : public DialogView {
  Q_OBJECT

 public:
  explicit DialogSort(std::shared_ptr<Sorter> sorter, QWidget* parent = nullptr);

  const std::shared_ptr<Sorter>& sorter() const { return sorter_; }
  DialogPanel* panel() const { return panel_; }
  // The rows in the sorter's order, and each row's handle (tests drag them).
  const std::vector<QWidget*>& rows() const { return rows_; }
  QWidget* handle(int row) const;
  QWidget* directionOption() const { return direction_; }
  QWidget* closeButton() const { return close_; }

  // Ticks or unticks the criterion of a row.
  void toggle(int row);
  // Moves a row as a drop does: `to` counts positions before the move (rows().size() is last).
  void moveRow(int from, int to);
  void setAscending(bool ascending);
  void close();

 protected:
  void tapOutside() override;
  void placePanels() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void rebuildRows();
  void rebuildDirection();
  // The drop position of a drag now at `y` in the list's coordinates.
  int dropPosition(int y) const;

  std::shared_ptr<Sorter> sorter_;
  DialogPanel* panel_;
  QWidget* background_;
  QWidget* title_;
  QWidget* close_;
  QWidget* list_;
  QVBoxLayout* listLayout_;
  QWidget* direction_ = nullptr;
  std::vector<QWidget*> rows_;
  std::vector<QWidget*> handles_;
  int dragged_ = -1;
};

namespace dialog_sort {

// Shows the sort dialog over `context`; `onOk` gets the sorter when it closes with ok.
void showDialogSorter(std::shared_ptr<Sorter> sorter, std::function<void(std::shared_ptr<Sorter>)> onOk,
                      QWidget* context = nullptr);

}  // namespace dialog_sort
