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
//
// An entry may cover the views under the layer (a drawer once it has slid in, dimming them with
// its scrim). While one does, the layer shows a picture of those views, taken when the cover
// began, in their place. Being opaque, it keeps the window from drawing them at all, whatever asks
// them to repaint (an animation, a timer, an image arriving), and their animations rest
// (AnimationTicker::setResting). They stay shown, keeping their geometry, scroll positions and
// inputs, and go on laying out: a resize draws them live and takes the picture anew once their
// layouts have settled, and a refresh of the application root (a setting changed in the main
// drawer) takes it anew too. The moment no entry covers them any more they are drawn live again,
// as they are by then.
#pragma once

#include <QtCore/QPointer>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

#include <vector>

#include "ui/shell/focus_return.h"
#include "ui/shell/refreshable.h"

class OverlayLayer : public QWidget, public Refreshable {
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
  // Marks `entry` as covering the views under the layer, or no longer (at the start of its
  // leaving, so they are drawn live while it goes). Leaving the layer ends a cover too.
  void setCovering(QWidget* entry, bool covering);
  // Whether an entry covers the views under the layer now.
  bool covered() const { return covered_; }

  // Refreshes the entries, and under a cover the picture of the views beneath, which a refresh
  // has just passed through too.
  void refresh() override;

 Q_SIGNALS:
  void entriesChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  struct Entry {
    QPointer<QWidget> view;
    // The control that had the focus when the entry came.
    FocusReturn::Opener focusBefore;
    bool covering = false;
  };

  void takeFocus(QWidget* entry);
  void giveFocusBack(const Entry& left);
  void keepFocusInside(QWidget* now);
  // Starts or ends the cover of the views under the layer as the entries ask.
  void updateCovered();
  // The views under the layer that are shown, lowest first.
  std::vector<QWidget*> viewsBeneath() const;
  // Draws the views under the layer into the picture shown in their place, or drops it.
  void takeStill();
  void dropStill();
  // Takes the picture anew once the layouts asked for by now have been applied.
  void retakeStill();

  std::vector<Entry> entries_;
  bool movingFocus_ = false;
  bool covered_ = false;
  std::vector<QPointer<QWidget>> resting_;  // the views whose animations the cover holds
  QPixmap still_;
  bool stillQueued_ = false;
};
