// Shows a floating view in the overlay layer, placed from the position of an anchor view.
//
// `AnchoredOverlay` wraps the anchor; while its flag is on, one entry in the overlay layer holds
// what the overlay builder makes from the anchor point (the centre of the anchor, in the entry's
// coordinates), measured each time the entry is built. Flag changes take effect on the next turn of
// the event loop, so switching on and off within one turn leaves no entry behind. Destroying or
// hiding the anchor removes the entry.
#pragma once

#include <QtCore/QPointF>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>

class AnchoredOverlay : public QWidget {
  Q_OBJECT

 public:
  // Makes the floating view; `layer` is the entry that covers the overlay layer (the builder's
  // context), `anchor` the anchor's centre in its coordinates. The view becomes a child of `layer`
  // and is placed by the builder (see `CenterAbout`).
  using OverlayBuilder = std::function<QWidget*(QWidget* layer, QPointF anchor)>;

  AnchoredOverlay(QWidget* child, OverlayBuilder overlayBuilder, QWidget* parent = nullptr);
  ~AnchoredOverlay() override;

  void setShow(bool show);
  // A floating view that the user works (a menu) takes the keyboard while it shows; one that only
  // tells something (a bubble, the default) leaves the focus where it is.
  void setTakesKeyboard(bool takes) { takesKeyboard_ = takes; }
  bool showFlag() const { return show_; }
  QWidget* child() const { return child_; }
  // The entry in the overlay layer, while there is one.
  QWidget* entry() const { return entry_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void scheduleSync();
  void sync();
  void removeEntry();

  QWidget* child_;
  OverlayBuilder overlayBuilder_;
  bool show_ = false;
  bool takesKeyboard_ = false;
  bool syncQueued_ = false;
  QPointer<QWidget> entry_;
};

// Places `child` in `layer` so that the point at `translation` of the child's own size (for
// example (−0.5, −1): its bottom centre) lands on `position`, and keeps it there as its size
// changes.
class CenterAbout : public QWidget {
  Q_OBJECT

 public:
  CenterAbout(QPointF position, QPointF translation, QWidget* child, QWidget* layer);

  QWidget* child() const { return child_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void place();

  QPointF position_;
  QPointF translation_;
  QWidget* child_;
};
