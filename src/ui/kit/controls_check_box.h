// Check boxes of the kit: the picture check box and the check box drawn by its caller.
//
// Both only show the value they are given: a tap is reported, and the caller decides the new value
// and sets it.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>

class TapArea;

// The pictures "common/ui_checkbox_on" and "common/ui_checkbox_off" at their own size.
class SharedCheckBox : public QWidget {
  Q_OBJECT

 public:
  // `onChanged` gets the current value, unchanged: the caller computes the new one. Without it the
  // check box is a plain picture that takes no taps.
  SharedCheckBox(bool value, std::function<void(bool)> onChanged = {}, QWidget* parent = nullptr);

  bool value() const { return value_; }
  void setValue(bool value);
  // The picture shown now.
  QWidget* image() const { return image_; }

 private:
  void rebuild();

  bool value_;
  std::function<void(bool)> onChanged_;
  TapArea* tapArea_ = nullptr;
  QWidget* image_ = nullptr;
};

// A check box whose look comes from `builder` (this view as context, value); taps call `onTap`.
class SharedImageCheckbox : public QWidget {
  Q_OBJECT

 public:
  using Builder = std::function<QWidget*(QWidget* context, bool value)>;

  SharedImageCheckbox(bool value, Builder builder, std::function<void()> onTap, QWidget* parent = nullptr);

  bool value() const { return value_; }
  void setValue(bool value);
  QWidget* view() const;

 private:
  bool value_;
  Builder builder_;
  TapArea* tapArea_;
};
