/*
 * Builds the inline HTML link for a wiki element from the current game data's entry for its type
 * and id. It returns nothing when the tag, an attribute, the game data or the entry is missing.
 */
#include "ui/kit/tag_wiki_factory.h"

#include "ui/kit/asset_paths.h"
#include "ui/kit/kit_seams.h"
#include "ui/kit/theme_colors.h"

std::optional<QString> TagWikiFactory::build(const QString& tag, const QHash<QString, QString>& attributes) {
  if (tag != "wiki" || !attributes.contains("type") || !attributes.contains("id")) return std::nullopt;
  const KitGameData* data = KitGameData::current();
  if (!data) return std::nullopt;
  // Text that is not a whole number counts as 0.
  bool whole = false;
  // Surrounding spaces are trimmed first. Text such as "abc", or empty text, fails to parse and
  // looks up entry 0.
  qint64 id = attributes.value("id").trimmed().toLongLong(&whole);
  if (!whole) id = 0;
  const std::optional<KitWikiEntry> entry = data->wikiEntry(attributes.value("type"), id);
  if (!entry) return std::nullopt;

  QString html = "<a href=\"" + entry->url.toHtmlEscaped() +
                 "\" style=\"color:" + SharedColor::primaryColorActive.name(QColor::HexRgb) +
                 ";font-weight:700;text-decoration:none\">";
  // The picture layer checks the name again; a refused one simply shows no icon here.
  if (!entry->iconName.isEmpty() && AssetPaths::isSafeName(entry->iconName)) {
    QString source = "asset:" + entry->iconName;
    // Only a valid tint is added, as eight hex digits with alpha first and without the '#':
    // "#80ff0000" becomes "80ff0000".
    if (entry->iconTint && entry->iconTint->isValid())
      source += "?tint=" + entry->iconTint->name(QColor::HexArgb).mid(1);
    html += "<img src=\"" + source.toHtmlEscaped() + "\" width=\"16\" height=\"16\">";
  }
  html += entry->name.toHtmlEscaped() + "</a>";
  return html;
}
