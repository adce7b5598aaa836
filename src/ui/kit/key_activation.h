// Keyboard use of the kit's tappable views, as standard buttons have it: Tab and Shift+Tab move
// the focus to them, Space, Enter and Return run their tap while they have it, and a ring in the
// theme's colours shows which one has it. A click does not take the focus (a text field keeps
// it). Escape stays the back action.
//
// Every other Tab stop shows the same ring (a field, a scroll area the arrow keys scroll): the
// application's style hands each view it polishes to `polish`. A view that shows its focus itself
// (a list marking its current card) says so with `drawsOwnRing`.
//
// A list of cards is one Tab stop (`gatherTabStops`): the views inside it take none of their own,
// except those it keeps (the controls of its current card); the arrow keys move between its cards.
#pragma once

#include <functional>

class QPainter;
class QRect;
class QWidget;

namespace KeyActivation {

// The focus ring's usual corner radius: the outer line's corners.
inline constexpr int kRingRadius = 4;

// Lets `view` take the keyboard focus and run `activate` on Space, Enter or Return (not while it
// is disabled). `radius` rounds the focus ring's corners.
void enable(QWidget* view, std::function<void()> activate, int radius = kRingRadius);
// The confirming button of a dialog: it takes the focus when it is shown, so Enter confirms.
void makeDefault(QWidget* view);
// The field a dialog is opened to type into: it takes the focus when the dialog is shown, before
// any default button, so typed text lands in it (and Space types a space instead of confirming).
void focusOnOpen(QWidget* field);
// Makes `view` show the focus ring while the keyboard has moved the focus to it, without taking
// any key (a text field, a scroll area). Nothing for a view that has it already.
void showRing(QWidget* view, int radius = kRingRadius);
// Marks `view` as showing the keyboard focus itself; `shown` says whether it shows it now.
void drawsOwnRing(QWidget* view);
void setOwnRingShown(QWidget* view, bool shown);
// Whether the focus ring of `view` is on: it shows whenever `view` does.
bool ringShown(const QWidget* view);
// The application's style calls it for every view it polishes: a Tab stop gets the ring (unless it
// has one, or shows its focus itself), and a view inside a gathering view (gatherTabStops) that
// this does not keep loses its Tab stop.
void polish(QWidget* view);
// `container`'s views (those shown from now on, and those already inside) take no Tab stop of
// their own, except those `keeps` keeps: the container is one stop. Called again, the container
// asks `keeps` anew of every view inside it (what it keeps changed).
void gatherTabStops(QWidget* container, std::function<bool(const QWidget*)> keeps);
void regatherTabStops(QWidget* container);
// Whether `view` has a tap of the kit.
bool isTap(const QWidget* view);
// The view of `view`'s window that has (or gets, once the window is active) the keyboard focus:
// the one its keys go to. QApplication::focusWidget() is null while the window is not active.
QWidget* focusedIn(const QWidget* view);
// Runs the tap of `view` as Space, Enter and Return do while it has the focus; false when Tab
// never reaches it (no tap of the kit).
bool activate(QWidget* view);
// The outermost view inside `scope` (or `scope` itself) that has a tap of the kit, or null: what
// Return on a card opens.
QWidget* firstTappable(QWidget* scope);
// Paints the focus ring over `area` (for views that take the focus for parts of themselves).
void paintRing(QPainter& painter, const QRect& area, int radius = kRingRadius);
// Gives the focus at once to the shown field inside `scope` marked by focusOnOpen, else to the
// shown default button (see makeDefault); false when there is neither.
bool focusDefault(QWidget* scope);
// Moves the focus to the next (or previous) control inside `scope` that Tab reaches, going round
// at the ends; the controls outside `scope` are never reached.
void moveFocusWithin(QWidget* scope, bool next);

// Where the keyboard focus was in a view built anew: the place of its Tab stop among the view's,
// and whether it showed the ring; no place when the focus was elsewhere.
struct FocusPlace {
  int stop = -1;
  bool ring = false;
};
// Before `view` goes for a view built anew: when the focus is on a Tab stop inside it, `holder`
// (which stays) holds it meanwhile, so hiding `view` does not move it on through the window.
FocusPlace holdFocus(QWidget* view, QWidget* holder);
// Once the new `view` is in place: the Tab stop at the same place in it takes the focus (the last
// one, when it has fewer), the ring showing as it did.
void restoreFocus(QWidget* view, const FocusPlace& place);

}  // namespace KeyActivation
