// Colour texts as the game data writes them, read in CSS order.
#pragma once

#include <QtCore/QStringView>
#include <QtGui/QColor>

#include <optional>

// Reads "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (the "#" optional; alpha last, as in CSS),
// "rgb(r, g, b)" and "rgba(r, g, b, a)" (channels 0–255 or percentages, alpha 0–1 or a
// percentage; commas or blanks, "/" before the alpha) and the named web colours. Surrounding
// blanks and letter case do not matter. Anything else gives none.
std::optional<QColor> parseCssColor(QStringView text);
