// A scroll wheel of entries 20 px high: dragged or turned with the mouse wheel, or moved one entry
// with the arrow keys. It snaps to the nearest entry when let go (a short animation) and reports
// the settled entry once; the entry under the band in its middle is the selected one.
//
// Own widget on QAbstractScrollArea (no QScroller): the vertical offset is the scroll bar's value
// in pixels, hidden; entry i sits under the band at offset 20 × i.
#pragma once

#include <QtWidgets/QAbstractScrollArea>

#include <functional>
#include <vector>

class QVariantAnimation;

class WheelPicker : public QAbstractScrollArea {
  Q_OBJECT

 public:
  static constexpr int kEntryHeight = 20;
  using EntryBuilder = std::function<QWidget*(int index)>;

  // `count` entries built by `builder`; starts on `initial` (clamped into the entries).
  WheelPicker(int count, const EntryBuilder& builder, int initial, QWidget* parent = nullptr);

  int count() const { return static_cast<int>(entries_.size()); }
  // The entry under the band once the wheel is still.
  int currentIndex() const { return current_; }
  // Moves to `index` (clamped), animated or at once; reports it when it differs from the current.
  void moveTo(int index, bool animated);
  bool isSettling() const;
  QWidget* entry(int index) const { return entries_.at(static_cast<std::size_t>(index)); }

  // Called with the entry the wheel settled on, once per settle on a new entry.
  std::function<void(int index)> onSettled;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int bandTop() const;
  void placeEntries();
  void snap();
  void settle();

  std::vector<QWidget*> entries_;
  QWidget* content_;
  QVariantAnimation* animation_;
  int current_ = 0;
  bool dragging_ = false;
  int pressY_ = 0;
  int pressOffset_ = 0;
  int wheelRemainder_ = 0;
};
