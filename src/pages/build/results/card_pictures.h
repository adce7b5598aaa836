// Pictures of kit views that repeat on every result card (framed gear, skill, element and slot
// icons): each is built once as the kit builds it, drawn into an image and shown from then on
// by one plain view, instead of a stack of views per icon on every card.
#pragma once

#include <QtCore/QString>
#include <QtGui/QImage>

#include <functional>

class QPainter;
class QWidget;

namespace card_pictures {

// What `make` builds, drawn at `size`; made once per key (theme colours belong in the key).
QImage picture(const QString& key, QSize size, const std::function<QWidget*()>& make);

// A view of `size` showing that picture.
QWidget* view(const QString& key, QSize size, const std::function<QWidget*()>& make);

// A view that takes the width its layout gives it and the height of what `make` builds, and shows
// the picture of that at its width (dividers and fold headers, as wide as the card).
QWidget* wideView(const QString& key, std::function<QWidget*()> make);

// Paints `view` with the finished picture of what `paint` draws over its rectangle, shared through
// the process's pixmap cache under `key` (which holds everything but the view's size and pixel
// ratio that shapes the picture), so entries that come back on card after card are drawn once.
void paintShared(QWidget& view, const QString& key, const std::function<void(QPainter&)>& paint);

}  // namespace card_pictures
