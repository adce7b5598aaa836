/*
 * Helpers the option cards build their text from: a localised lookup as a QString, an auto-sized
 * text in the theme's body style unless a style is given, and a transparent, margin-free column.
 */
#include "features/pages/build/options/option_texts.h"

#include <QtWidgets/QVBoxLayout>

#include "domain/gamedata/local.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/theme.h"

namespace option_texts {

QString tr(const char* key, const char* defaultText) {
  return QString::fromStdString(Local::tr(key, {.def = defaultText}));
}

QWidget* explanation(const QString& text, const std::optional<TextStyle>& style) {
  AutoSizeText::Options o;
  o.style = style.value_or(AppTheme::cur().body);
  return new AutoSizeText(text, o);
}

QWidget* column(std::initializer_list<QWidget*> views, int spacing) {
  auto* box = new QWidget();
  box->setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QVBoxLayout(box);
  kit_detail::noMargins(layout);
  layout->setSpacing(spacing);
  for (QWidget* v : views) {
    // Null views are skipped, so a caller can pass a view it leaves out in some states without
    // breaking the column.
    if (v) layout->addWidget(v);
  }
  return box;
}

}  // namespace option_texts
