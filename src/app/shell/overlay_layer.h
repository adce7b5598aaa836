// The one full-window layer above the main scaffold: it holds the drawers, dialogs, bottom
// popups and anchored overlays, each as an entry that fills the layer, the newest on top.
//
// While it holds no entry the layer is hidden, so input reaches the views below.
#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <vector>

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

 Q_SIGNALS:
  void entriesChanged();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::vector<QPointer<QWidget>> entries_;
};
