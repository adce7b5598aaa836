// Texts of the search-option cards: a localised text, and the explanation lines under a card's
// controls.
#pragma once

#include <QtCore/QString>

#include <optional>

#include "features/pages/build/options/option_style.h"
#include "ui/kit/text_style.h"

class QWidget;

namespace option_texts {

QString tr(const char* key, const char* defaultText);
// A wrapping explanation line in the body style, or in `style`.
QWidget* explanation(const QString& text, const std::optional<TextStyle>& style = std::nullopt);
// A column of views, `spacing` apart, for a card's body.
QWidget* column(std::initializer_list<QWidget*> views, int spacing = st::optionCard.bodyGap);

}  // namespace option_texts
