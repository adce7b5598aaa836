// A key that names one view of the whole program: the view currently attached under it, or none.
//
// The view attaches itself when it is created and detaches when it goes; a restart attaches the
// new view before the old one is gone, so detaching only clears the key when it still names the
// view that leaves.
#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

template <class T>
class GlobalKey {
 public:
  T* current() const { return static_cast<T*>(view_.data()); }
  void attach(T* view) { view_ = view; }
  void detach(T* view) {
    if (view_.data() == view) view_ = nullptr;
  }

 private:
  QPointer<QWidget> view_;
};
