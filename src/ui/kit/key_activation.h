// Keyboard use of the kit's tappable views, as standard buttons have it: Tab and Shift+Tab move
// the focus to them, Space, Enter and Return run their tap while they have it, and a ring in the
// theme's colours shows which one has it. A click does not take the focus (a text field keeps
// it). Escape stays the back action.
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
// Whether the focus ring of `view` is on: it shows whenever `view` does.
bool ringShown(const QWidget* view);
// Paints the focus ring over `area` (for views that take the focus for parts of themselves).
void paintRing(QPainter& painter, const QRect& area, int radius = kRingRadius);
// Gives the focus at once to the shown field inside `scope` marked by focusOnOpen, else to the
// shown default button (see makeDefault); false when there is neither.
bool focusDefault(QWidget* scope);
// Moves the focus to the next (or previous) control inside `scope` that Tab reaches, going round
// at the ends; the controls outside `scope` are never reached.
void moveFocusWithin(QWidget* scope, bool next);

}  // namespace KeyActivation
