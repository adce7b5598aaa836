// The selected main tab. One per inner application root, made anew when the root is.
#pragma once

#include <QtCore/QObject>

class TabController : public QObject {
  Q_OBJECT

 public:
  TabController(int length, int initialIndex, QObject* parent = nullptr)
      : QObject(parent), length_(length), index_(initialIndex) {}

  int index() const { return index_; }
  int length() const { return length_; }
  // Selects the tab at once; an index outside the tabs is ignored.
  void setIndex(int index) {
    if (index < 0 || index >= length_ || index == index_) return;
    index_ = index;
    emit changed(index_);
  }

 Q_SIGNALS:
  void changed(int index);

 private:
  int length_;
  int index_;
};
