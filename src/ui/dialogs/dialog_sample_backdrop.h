// What a dialog's snapshot sample is shown on: the window's background picture, optionally under
// the dialog barrier, with the dialog's view filling it.
#pragma once

#include <QtWidgets/QWidget>

class DialogSampleBackdrop : public QWidget {
  Q_OBJECT

 public:
  DialogSampleBackdrop(QWidget* view, bool barrier, QWidget* parent = nullptr);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // The barrier over the picture: painted by a child above it.
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* view_;
  QWidget* background_;
  QWidget* shade_ = nullptr;
  bool barrier_;
};
