// Where the keyboard focus goes when the view that holds it closes or hides: back to the control
// that opened that view, else to the first control of the page now shown; never on to whatever
// follows in the window's focus chain, as Qt would move it. The bottom tab bar's buttons follow
// the pages in that chain (pages are built after it), so a closing page would hand its focus to a
// tab button, and the next Return would switch the tab. The tab bar takes the focus only when the
// player moves it there with Tab.
//
// A view that opens (a page pushed on a stack, an entry of the overlay layer) keeps its opener;
// when it closes, it takes the focus from its controls before it hides and gives it back with
// giveBack. The application root and the overlay layer catch the moves Qt makes on its own when
// the focused control hides or is disabled (a page rebuilding its controls) and pass them to lose.
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QString>

class QWidget;

namespace FocusReturn {

// The control that had the focus when a view opened, the name it is known by on its page (a page
// that refreshes builds its controls again), and whether its focus ring showed.
struct Opener {
  QPointer<QWidget> control;
  QString name;
  bool ring = false;
};

// Whether `w` is `scope` or inside it (both may be null: then not).
bool within(const QWidget* scope, const QWidget* w);

// The opener that `control` (may be null) is.
Opener openerOf(QWidget* control);

// The control with the focus in the window of `view`, also while that window is not the active
// one; nullptr when none has it.
QWidget* focusIn(const QWidget* view);

// The opener of a view opening now over `view`'s window: the control with the focus there, or,
// when a navigation has just taken the focus away (leaveForNavigation) and nothing took it since,
// the control it was taken from.
Opener opener(const QWidget* view);
// Takes the focus from the control that has it before a navigation covers or hides it, and keeps
// that control as the opener of the view the navigation opens.
void leaveForNavigation();

// The page the player sees now in the application root of `view` (or the current root): the
// overlay entry that owns the keyboard, else the sub-page layer's page, else the selected main
// tab's page; nullptr when none shows.
QWidget* shownPage(const QWidget* view);
// The first control inside `page` that Tab reaches, or nullptr.
QWidget* firstControl(const QWidget* page);
// The page of the sub-page layer while it shows one over the main tabs (which stay shown under
// it): Tab and Shift+Tab go round its controls only, never on to the covered ones. nullptr while
// the layer shows nothing.
QWidget* coveringPage(const QWidget* view);

// Gives the focus back as a view opened over `view`'s window closes (the caller took it from the
// closing view before that hides): to the opener when it still shows on the page now shown, or to
// the control of its name there when the page built it again; else, when the player opened the
// view from the keyboard (the opener's ring showed), to that page's first control; else no
// control has it.
void giveBack(const Opener& opener, const QWidget* view);

// The focused `control` is hiding or being disabled: it loses the focus now and, once the
// current event is done, the control of the same name on the page then shown takes it (the page
// built that control again), else, when the player was on the keyboard (its ring showed), the
// page's first control does.
void lose(QWidget* control);
// Whether Qt is moving the focus on by itself because its control hides or was disabled (the
// control in `view`'s window that has it no longer shows or takes input).
bool isLost(const QWidget* view);

}  // namespace FocusReturn
