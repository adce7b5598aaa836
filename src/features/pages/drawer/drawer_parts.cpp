/*
 * Turns Local::tr results into Qt strings for the drawer pages, and builds the centred, one-line
 * group titles set inside a horizontal divider.
 */
#include "features/pages/drawer/drawer_parts.h"

#include "domain/gamedata/local.h"
#include "domain/pages/drawer/update_rows.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/theme_colors.h"

namespace drawer_parts {

QString loc(const char* key, const char* def, FormatArgs args) {
  Local::TrOptions options{.def = def};
  // Args are set only when some were given, so plain texts keep the options' default.
  if (!args.empty()) options.args = std::move(args);
  return QString::fromStdString(Local::tr(key, options));
}

QString loc(const LocalText& text) {
  Local::TrOptions options{.def = text.def};
  if (!text.args.empty()) options.args = text.args;
  return QString::fromStdString(Local::tr(text.key, options));
}

QWidget* groupTitle(const QString& text, int pixelSize) {
  AutoSizeText::Options o;
  o.style.color = SharedColor::primaryColor;
  o.style.size = pixelSize;
  // The least font size equals the size, so the title never shrinks its type to fit.
  o.minFontSize = pixelSize;
  o.maxLines = 1;
  o.alignment = Qt::AlignCenter;
  return shared_widgets::buildHorizontalDivider(new AutoSizeText(text, o));
}

}  // namespace drawer_parts
