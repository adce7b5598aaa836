// The search field of list pages: one line, white, framed in black, with the hint inside the field
// (it never floats above it) and a clear mark at its end.
#pragma once

#include <QtWidgets/QLineEdit>

#include <functional>

class SearchBar : public QLineEdit {
  Q_OBJECT

 public:
  // The field holds the text: the caller reads and sets it through the QLineEdit calls.
  // `onChanged` is told every edit by the user; `onSubmitted` (optional) every Enter.
  SearchBar(std::function<void(const QString&)> onChanged,
            std::function<void(const QString&)> onSubmitted = {}, QWidget* parent = nullptr);

  // What a tap on the clear mark does: empties the field and reports "".
  void clearSearch();
  // What the Enter key does: reports the text; a text that is not empty is then selected whole
  // and keeps the focus, so the next search can be typed at once.
  void submit();

  QWidget* clearMark() const { return clearMark_; }

 Q_SIGNALS:
  // The clear mark emptied the field (after the change was reported).
  void cleared();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::function<void(const QString&)> onChanged_;
  std::function<void(const QString&)> onSubmitted_;
  QWidget* clearMark_;
};
