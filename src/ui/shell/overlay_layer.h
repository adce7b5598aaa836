// The one full-window layer above the main scaffold: it holds the drawers, dialogs, bottom
// popups and anchored overlays, each as an entry that fills the layer, the newest on top.
//
// While it holds no entry the layer is hidden, so input reaches the views below.
//
// The newest entry that is not passive (OverlayHost::markPassive) owns the keyboard, as a modal
// window would: it takes the focus when it is inserted (its default button when it has one),
// Tab and Shift+Tab go round its own controls only, and a view under it that takes the focus
// gives it back at once. When it leaves, the focus returns to the control that had it before
// (FocusReturn).
#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <vector>

#include "ui/shell/focus_return.h"

class OverlayLayer : public QWidget {
  Q_OBJECT

 public:
  explicit OverlayLayer(QWidget* parent = nullptr);

  // The overlay layer of the application root above `view`, else of the current root.
  static OverlayLayer* of(const QWidget* view);

  // Takes the entry, places it over the others and shows the layer.
  void insert(QWidget* entry);
  // Hides the entry and deletes it after the current event; hides the layer when it was the last.
  void remove(QWidget* entry);
  // The entries, oldest first.
  std::vector<QWidget*> entries() const;
  // The entry that owns the keyboard now, or nullptr.
  QWidget* keyboardEntry() const;

 Q_SIGNALS:
  void entriesChanged();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  struct Entry {
    QPointer<QWidget> view;
    // The control that had the focus when the entry came.
    FocusReturn::Opener focusBefore;
  };

  void takeFocus(QWidget* entry);
  void giveFocusBack(const Entry& left);
  void keepFocusInside(QWidget* now);

  std::vector<Entry> entries_;
  bool movingFocus_ = false;
};
