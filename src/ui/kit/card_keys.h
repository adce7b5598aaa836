// The keyboard rule of every list and grid of cards.
//
// A list of cards is one Tab stop: the cards inside take none of their own. While the list has the
// focus, one item is its current card, marked with the light fill of a current row under the kit's
// focus ring; the arrow keys move it (along a line and from line to line, Home and End to the first
// and last), bringing it into view, and Space, Enter or Return run its tap: the one the card names
// as its own (`setCardTap`: a chooser's card chooses), else its outermost. A card without a tap
// takes the focus into its first control instead. The other controls of the current card follow
// the list in the Tab order (Shift+Tab from what follows comes to the last of them first); no other
// card's are Tab stops, and keys a card's control leaves unused move nothing.
//
// A list makes one CardKeys over itself and what it tells of its cards (`Cards`), hands it its
// focusNextPrevChild and calls placeMark whenever its cards move; CardKeys takes the list's keys
// and focus events itself.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QRect>

#include <functional>
#include <optional>
#include <vector>

class QFocusEvent;
class QKeyEvent;
class QWidget;

class CardKeys : public QObject {
 public:
  // What a list tells the keyboard of its cards: items numbered 0 .. itemCount() - 1 in reading
  // order.
  class Cards {
   public:
    virtual ~Cards() = default;
    virtual int itemCount() const = 0;
    // The built view of `item`, or null (a scrolling list builds only the cards near its view).
    virtual QWidget* itemView(int item) const = 0;
    // The item an arrow key (Left, Right, Up, Down) leads to from `item`, or none. By default,
    // Left and Right go to the item before and after, Up and Down to the card of the line above or
    // below whose middle is nearest, by the places of the built views.
    virtual std::optional<int> itemAfterKey(int item, int key) const;
    // Brings `item` into view; by default the scroll areas around its view scroll to it.
    virtual void showItem(int item);
    // The first item whose view is seen whole, else the first seen in part; none when none is.
    virtual std::optional<int> firstShownItem() const;
  };

  // `list` is the Tab stop. The list owns this and deletes it before its own Cards part goes
  // (a member declared after what `cards` reads).
  CardKeys(QWidget* list, Cards& cards);
  ~CardKeys() override;

  // The item the keyboard is on, or none before the list first had the focus.
  std::optional<int> current() const { return current_; }
  // Makes `item` the current card and brings it into view.
  void setCurrent(int item);
  // Puts the current card's mark where its view now is (after the list laid its cards out).
  void placeMark();
  // The list's focusNextPrevChild: between the list and its current card's controls, and out of
  // the list through `onward` (the list's own base class).
  bool focusNextPrevChild(bool next, const std::function<bool(bool)>& onward);

  // Names `tap` (a view with a kit tap, inside a card) as the tap Return on the list runs for its
  // card, in place of the card's outermost.
  static void setCardTap(QWidget* tap);
  // What Return on the list runs for `card`: the tap it names, else its outermost; null for none.
  static QWidget* cardTap(QWidget* card);
  // The part of `view` the window shows, in `view`'s coordinates (empty when none).
  static QRect seenPart(const QWidget* view);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool keyPress(QKeyEvent* event);
  void focusIn(QFocusEvent* event);
  void focusOut();
  QWidget* currentView() const;
  // Whether `view` keeps its own Tab stop: the controls of the current card, but for its taps.
  bool keepsTabStop(const QWidget* view) const;
  // Whether `view`, inside `cell` (or the cell itself), is a tap the list runs: the one the card
  // names, or its outermost.
  static bool isListsOwnTap(const QWidget* view, const QWidget* cell);
  // The list's Tab stops while the focus is in it: itself, then its current card's controls.
  std::vector<QWidget*> tabStops() const;
  void runCurrent();

  QWidget* list_;
  Cards& cards_;
  std::optional<int> current_;
  QPointer<QWidget> mark_;     // over the current card while the list has the focus
  bool focusInside_ = false;   // the focus is on the list or a control of its current card
  bool leaving_ = false;       // Tab is moving the focus out of the list
  bool steering_ = false;      // the list itself is moving the focus between its stops
};
