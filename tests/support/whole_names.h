// Whether a name is shown whole: none of its lines ends in "…", together they are the name, and
// they lie inside the tile that holds them. For the kit's text views (which say what they show at
// their size) and for painted texts (whose painters say which lines they draw, and where).
#pragma once

#include <QtCore/QRectF>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <set>

#include "ui/kit/auto_size_text.h"
#include "ui/kit/outlined_text.h"
#include "ui/kit/text_paint.h"

namespace whole_names {

// The characters of `text` but its blanks: lines broken between words lose the blank at the break,
// lines of Chinese or Japanese text break between characters without one.
inline QString withoutBlanks(QString text) {
  text.remove(QRegularExpression(QStringLiteral("\\s")));
  return text;
}

// Whether `lines`, what a view shows of `name`, show it whole.
inline ::testing::AssertionResult showsWhole(const QString& name, const QStringList& lines) {
  const QString shown = lines.join(QLatin1Char('|'));
  if (shown.contains(kEllipsis))
    return ::testing::AssertionFailure()
           << "\"" << name.toStdString() << "\" is cut: " << shown.toStdString();
  if (withoutBlanks(lines.join(QString())) != withoutBlanks(name))
    return ::testing::AssertionFailure()
           << "\"" << name.toStdString() << "\" shows as " << shown.toStdString();
  return ::testing::AssertionSuccess();
}

// Whether `inner` lies within `outer` (a tile, a cell, a view).
inline ::testing::AssertionResult liesWithin(const QRectF& inner, const QRectF& outer) {
  // Painted boxes meet at fractions of a pixel.
  if (outer.adjusted(-0.01, -0.01, 0.01, 0.01).contains(inner)) return ::testing::AssertionSuccess();
  const auto text = [](const QRectF& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
  };
  return ::testing::AssertionFailure() << text(inner) << " sticks out of " << text(outer);
}

// Whether a kit text view shows its text whole at its size, its lines within its height, and lies
// inside `tile` (one of its ancestors).
inline ::testing::AssertionResult viewShowsWhole(const OutlinedText* view, const QWidget* tile) {
  if (auto whole = showsWhole(view->text(), view->shownText().split(QLatin1Char('\n'))); !whole) return whole;
  if (view->hasHeightForWidth() && view->heightForWidth(view->width()) > view->height())
    return ::testing::AssertionFailure()
           << "\"" << view->text().toStdString() << "\" needs " << view->heightForWidth(view->width())
           << " px, has " << view->height();
  return liesWithin(QRectF(view->mapTo(tile, QPoint(0, 0)), view->size()), QRectF(tile->rect()));
}

inline ::testing::AssertionResult viewShowsWhole(const AutoSizeText* view, const QWidget* tile) {
  const TextBlock shown = view->shownBlock(view->size(), false);
  if (auto whole = showsWhole(view->text(), shown.lines); !whole) return whole;
  if (shown.size.height() > view->height() + 0.5 || shown.size.width() > view->width() + 0.5)
    return ::testing::AssertionFailure()
           << "\"" << view->text().toStdString() << "\" takes " << shown.size.width() << "x"
           << shown.size.height() << " in " << view->width() << "x" << view->height();
  return liesWithin(QRectF(view->mapTo(tile, QPoint(0, 0)), view->size()), QRectF(tile->rect()));
}

// Whether every name of `expected` was among those `seen` (a check that the walk met them all).
inline ::testing::AssertionResult sawAll(const std::set<QString>& expected, const std::set<QString>& seen) {
  QStringList missing;
  for (const QString& name : expected) {
    if (!seen.count(name)) missing << name;
  }
  if (missing.isEmpty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << missing.size() << " of " << expected.size()
                                       << " never shown: " << missing.join(", ").toStdString();
}

}  // namespace whole_names
