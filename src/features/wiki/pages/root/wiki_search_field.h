// The search field of the wiki's first page, with its suggestion box above it.
//
// Suggestions are asked for 300 ms after the last change of the text (one single-shot timer that
// every edit restarts) and at once when the field gains the focus: the matches of the global search
// for a text, the recently opened detail pages for an empty field. Choosing one (a click, or the
// arrow keys and Enter) opens its page in the end drawer and closes the box; losing the focus
// closes it too. The clear mark empties the field, closes the box and gives up the focus.
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QTimer>

#include "ui/kit/controls_search_bar.h"

class WikiSuggestionBox;

class WikiSearchField : public SearchBar {
  Q_OBJECT

 public:
  static constexpr int kDebounceMs = 300;

  // The box is made a child of `boxHost` (the page), which it is laid over.
  explicit WikiSearchField(QWidget* boxHost, QWidget* parent = nullptr);

  WikiSuggestionBox* box() const { return box_; }
  bool boxShown() const;
  const QTimer& debounce() const { return debounce_; }
  // How many times suggestions were computed (tests).
  int requests() const { return requests_; }

  // Computes the suggestions for the current text and shows the box.
  void requestSuggestions();
  // Opens the page of suggestion `row` and closes the box.
  void choose(int row);
  void closeBox();

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Sizes the box for its rows and places it above the field, inside the host.
  void placeBox();

  QPointer<QWidget> host_;
  WikiSuggestionBox* box_;
  QTimer debounce_;
  int requests_ = 0;
};
