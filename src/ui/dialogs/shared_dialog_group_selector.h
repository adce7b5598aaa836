// The full-window group selector: a dark layer with one tappable name per group in the middle and
// a round back button in the bottom start corner.
//
// A name closes it with ok and the group's index; the back button, a tap elsewhere and the back
// action close it with cancel.
#pragma once

#include <QtCore/QStringList>

#include <vector>

#include "ui/dialogs/dialog_parts.h"

class SharedDialogGroupSelector : public DialogView {
  Q_OBJECT

 public:
  SharedDialogGroupSelector(int selected, const QStringList& groups, QWidget* parent = nullptr);

  const std::vector<QWidget*>& groupViews() const { return groups_; }
  QWidget* backButton() const { return back_; }

 protected:
  void tapOutside() override;
  void placePanels() override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void closeWith(int action, int index);

  QWidget* column_;
  QWidget* back_;
  std::vector<QWidget*> groups_;
};
