// Pull-to-refresh over a scroll area: pulling the content down while it shows its top, past the
// trigger distance, and letting go asks for a refresh. A header above the content follows it down
// and tells what happens: pull further, release, refreshing, then the outcome for a moment before
// it folds away.
//
// A pull is a drag with the left button anywhere on the content, or the wheel turned up (or a
// touchpad pushed down) while the content is at its top; the wheel "lets go" when it stops. A drag
// that became a pull is not a tap: the press's view never sees its release. The widget is the
// refresh's controller too: the owner answers refreshRequested with refreshCompleted or
// refreshFailed.
#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <array>

#include "ui/kit/standard_icons.h"
#include "ui/kit/text_style.h"

class QAbstractScrollArea;
class QVariantAnimation;
class PullToRefreshHeader;

class PullToRefresh : public QWidget {
  Q_OBJECT

 public:
  enum class State {
    idle,        // pulled less than the trigger distance (or not at all)
    canRefresh,  // pulled far enough: letting go refreshes
    refreshing,
    completed,
    failed,
  };

  struct Options {
    int triggerDistance = 60;
    int headerHeight = 60;
    int iconTextSpacing = 15;
    int iconSize = 20;
    // How long the completed and failed states stay before the header folds away.
    int resultShownMs = 600;
    // The header's text of each state, in the order of State.
    std::array<QString, 5> texts;
    TextStyle textStyle;
    QColor iconColor;
    // The icons of the two pulling states (a spinner, a tick and a mark stand for the others).
    StandardIcon idleIcon = StandardIcon::arrowDown;
    StandardIcon canRefreshIcon = StandardIcon::refresh;
  };

  // Takes `scroll` as the content; it fills the widget.
  PullToRefresh(QAbstractScrollArea* scroll, Options options, QWidget* parent = nullptr);

  State state() const { return state_; }
  // How far the content is pulled down, in pixels.
  int pullOffset() const;
  QAbstractScrollArea* scrollArea() const { return scroll_; }
  PullToRefreshHeader* header() const { return header_; }
  const Options& options() const { return options_; }

  // Marks `view` as one that handles its own drags and wheel turns (a pan-and-zoom map): presses,
  // moves and wheel turns on it or inside it never start a pull.
  static void keepDragsOn(QWidget* view);

  // The refresh ended well or not: the header shows the outcome, then folds away. Outside a
  // refresh (a reload the owner started itself) nothing happens.
  void refreshCompleted();
  void refreshFailed();

 Q_SIGNALS:
  // The user let go past the trigger distance.
  void refreshRequested();
  void stateChanged(PullToRefresh::State state);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  bool atTop() const;
  bool onContent(QObject* watched) const;
  void setState(State state);
  void setOffset(qreal offset);
  void follow(qreal pulled);
  void letGo();
  void settleTo(qreal offset);
  void settled();
  void finish(State outcome);
  void place();

  QAbstractScrollArea* scroll_;
  Options options_;
  PullToRefreshHeader* header_;
  QVariantAnimation* settle_;
  QTimer wheelStop_;
  QTimer resultTimer_;
  QElapsedTimer lastWheelScroll_;
  State state_ = State::idle;
  qreal offset_ = 0;
  // The drag under way: where it started, whether it became a pull, who got the press.
  bool tracking_ = false;
  bool pulling_ = false;
  qreal pressY_ = 0;
  qreal wheelPull_ = 0;
};

// The band above the content: the state's icon (a spinner while refreshing) and text, centred.
class PullToRefreshHeader : public QWidget {
  Q_OBJECT

 public:
  explicit PullToRefreshHeader(const PullToRefresh::Options& options, QWidget* parent = nullptr);
  void setState(PullToRefresh::State state);
  PullToRefresh::State state() const { return state_; }
  QString text() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const PullToRefresh::Options& options_;
  PullToRefresh::State state_ = PullToRefresh::State::idle;
  QTimer spin_;
  QElapsedTimer clock_;
};
