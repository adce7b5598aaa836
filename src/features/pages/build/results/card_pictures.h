// Pictures of kit views that repeat on every result card (framed gear, skill, element and slot
// icons, dividers and fold headers, round buttons): each is built once as the kit builds it,
// drawn into an image and painted from then on, instead of a stack of views per picture on every
// card.
#pragma once

#include <QtCore/QString>
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtWidgets/QSizePolicy>

#include <functional>

class QPainter;
class QWidget;

namespace card_pictures {

// What `make` builds, drawn at `size`; made once per key and size while a bounded store keeps it
// (theme colours belong in the key).
QImage picture(const QString& key, QSize size, const std::function<QWidget*()>& make);

// How what `make` builds asks to be laid out (its hints and policy; the policy grows along an
// axis its layout grows along), measured once per key: for pictures as wide as the card
// (dividers and fold headers), drawn with `picture` at the width the card gives them.
struct Hints {
  QSize hint;
  QSize minimum;
  QSizePolicy policy;
};
const Hints& wideHints(const QString& key, const std::function<QWidget*()>& make);

// Paints `area` with the finished picture of what `paint` draws over a rectangle of that size
// (from its top left corner), shared through the process's pixmap cache under `key` (which holds
// everything but the size and pixel ratio that shapes the picture), so entries that come back on
// card after card are drawn once.
void paintShared(QPainter& painter, const QRect& area, const QString& key,
                 const std::function<void(QPainter&)>& paint);

// The lines a name in a box of entries (a skill, a decoration) takes at most: a name wider than
// its room wraps to a second line at the same size.
inline constexpr int kNameLines = 2;
// The narrowest width in which `name` wraps whole into kNameLines lines in `font` (the kit's
// leastWrapWidth), measured once per font and name: the same names come back on card after card.
int leastNameWidth(const QString& name, const QFont& font);

}  // namespace card_pictures
