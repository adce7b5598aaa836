// Preparing an HTML fragment of the game's texts for the kit's renderer.
//
// The texts use a small subset (p, div, span, br, b, a, img, inline font-size, color,
// text-align, class "indent"). Preparation rewrites every element once: per-element styles of the
// caller are merged into its style attribute, unitless font sizes become pixels, indented spans
// become indented blocks, comments and event attributes are dropped, and the application's own
// tags (such as "wiki") are replaced by what a tag factory makes of them.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

// What a per-element style hook sees of an element.
struct HtmlElementInfo {
  QString tag{};        // lower case
  QString classAttr{};  // the whole class attribute
  QString parentTag{};  // lower case, empty at the top
  bool firstChild = false;
};
// Extra CSS declarations for an element ("font-size:14px;padding-left:4px"), or an empty text.
using HtmlStyleBuilder = std::function<QString(const HtmlElementInfo&)>;

// Turns an application tag into HTML, written after the element's own content (which stays,
// like that of any element the renderer does not know).
class HtmlTagFactory {
 public:
  virtual ~HtmlTagFactory() = default;
  // Replacement HTML for the element `tag` (lower case) with `attributes` (names lower case);
  // none when the factory makes nothing of it (only the content is shown).
  virtual std::optional<QString> build(const QString& tag, const QHash<QString, QString>& attributes) = 0;
  // Tags this factory answers for; any other unknown tag is passed on to the renderer.
  virtual bool handles(const QString& tag) const = 0;
};

struct HtmlPrepareOptions {
  HtmlStyleBuilder styleBuilder;
  HtmlTagFactory* tagFactory = nullptr;
};

QString prepareHtml(const QString& html, const HtmlPrepareOptions& options = {});

// "font-size:16" → "font-size:16px" in a style text.
QString withPixelFontSizes(const QString& style);

// The factory each render of a rich text gets (a new one per render); none installed: a new
// TagWikiFactory, which links "wiki" elements to their entries.
using HtmlTagFactoryMaker = std::function<std::unique_ptr<HtmlTagFactory>()>;
void setRubyTagFactoryMaker(HtmlTagFactoryMaker maker);
std::unique_ptr<HtmlTagFactory> makeRubyTagFactory();
