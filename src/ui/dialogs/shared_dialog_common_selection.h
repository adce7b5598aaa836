// The single-choice list dialog: a panel `width` × 480 with the title, a close mark and one row
// per item; the current row is marked and scrolled into view once the dialog is laid out.
//
// A tap on a row closes it with ok and the row's index; the close mark, a tap outside and the
// back action close it with ok and −1.
#pragma once

#include <QtCore/QString>

#include <any>
#include <functional>
#include <vector>

#include "ui/dialogs/dialog_parts.h"

class QScrollArea;

// One row. Views are made by their builders when the row is built (a view lives in one place).
struct DialogCommonSelectionItem {
  QString name;
  std::function<QWidget*()> icon;        // shown 20 × 20
  std::function<QWidget*()> customView;  // shown in place of the name
  bool enabled = true;
  std::any data;
};

class SharedDialogCommonSelection : public DialogView {
  Q_OBJECT

 public:
  static constexpr int kDefaultWidth = 320;

  SharedDialogCommonSelection(const QString& title, int data, std::vector<DialogCommonSelectionItem> items,
                              int width = kDefaultWidth, QWidget* parent = nullptr);

  // The row views, in item order (tests tap them).
  const std::vector<QWidget*>& rows() const { return rows_; }
  // The row marked as current, or −1 when none is.
  int markedRow() const { return marked_; }
  QWidget* closeMark() const { return close_; }
  QScrollArea* list() const { return list_; }
  DialogPanel* panel() const { return panel_; }

 protected:
  void tapOutside() override;
  void placePanels() override;
  void showEvent(QShowEvent* event) override;

 private:
  void closeWith(int index);
  void scrollToCurrent();

  DialogPanel* panel_;
  QWidget* background_;
  QWidget* title_;
  QScrollArea* list_;
  QWidget* close_;
  std::vector<QWidget*> rows_;
  int marked_ = -1;
  bool scrolled_ = false;
};
