// The rich texts' factory for the application's "wiki" element, <wiki type="monsters" id="3">:
// after the element's own content, an inline link to that entry of the wiki (its 16 × 16 icon and
// its name in bold in the active primary colour), which opens the entry's page when tapped.
// Nothing is added when an attribute is missing or the game data has no such entry.
#pragma once

#include "ui/kit/html_fragment.h"

class TagWikiFactory : public HtmlTagFactory {
 public:
  std::optional<QString> build(const QString& tag, const QHash<QString, QString>& attributes) override;
  bool handles(const QString& tag) const override { return tag == "wiki"; }
};
