#include "ui/kit/html_fragment.h"

#include <QtCore/QRegularExpression>

#include <vector>

#include "ui/kit/tag_wiki_factory.h"

namespace {

// Tags that have no end tag.
bool isVoid(const QString& tag) {
  static const QStringList voids = {"br", "img", "hr", "wbr", "meta", "input", "col", "area", "source"};
  return voids.contains(tag);
}

// The application's own tags whose content is never shown as text.
bool isApplicationTag(const QString& tag) {
  return tag == "wiki";
}

bool isNameStart(QChar c) {
  return c.isLetter();
}
bool isNameChar(QChar c) {
  return c.isLetterOrNumber() || c == '-' || c == '_' || c == ':';
}

QString escapeAttribute(const QString& value) {
  QString out = value;
  out.replace('&', "&amp;").replace('"', "&quot;").replace('<', "&lt;").replace('>', "&gt;");
  return out;
}

struct Tag {
  bool end = false;
  bool selfClosing = false;
  QString name;  // lower case
  std::vector<std::pair<QString, QString>> attributes;
};

// Reads a tag starting at html[i] == '<'; returns the index after it, or -1 when this is not a
// tag (the '<' is then text).
qsizetype readTag(const QString& html, qsizetype i, Tag& tag) {
  const qsizetype n = html.size();
  qsizetype j = i + 1;
  if (j < n && html[j] == '/') {
    tag.end = true;
    ++j;
  }
  if (j >= n || !isNameStart(html[j])) return -1;
  const qsizetype nameStart = j;
  while (j < n && isNameChar(html[j])) ++j;
  tag.name = html.mid(nameStart, j - nameStart).toLower();
  for (;;) {
    while (j < n && html[j].isSpace()) ++j;
    if (j >= n) return -1;
    if (html[j] == '>') return j + 1;
    if (html[j] == '/' && j + 1 < n && html[j + 1] == '>') {
      tag.selfClosing = true;
      return j + 2;
    }
    if (html[j] == '/') {
      ++j;
      continue;
    }
    const qsizetype attrStart = j;
    while (j < n && !html[j].isSpace() && html[j] != '=' && html[j] != '>' && html[j] != '/') ++j;
    QString name = html.mid(attrStart, j - attrStart).toLower();
    if (name.isEmpty()) return -1;
    while (j < n && html[j].isSpace()) ++j;
    QString value;
    if (j < n && html[j] == '=') {
      ++j;
      while (j < n && html[j].isSpace()) ++j;
      if (j < n && (html[j] == '"' || html[j] == '\'')) {
        const QChar quote = html[j];
        const qsizetype close = html.indexOf(quote, j + 1);
        if (close < 0) return -1;
        value = html.mid(j + 1, close - j - 1);
        j = close + 1;
      } else {
        const qsizetype valueStart = j;
        while (j < n && !html[j].isSpace() && html[j] != '>') ++j;
        value = html.mid(valueStart, j - valueStart);
      }
    }
    tag.attributes.emplace_back(std::move(name), std::move(value));
  }
}

struct Open {
  QString name;     // as written (lower case)
  QString emitted;  // what was written out; empty for an application tag, which writes no tag
  int children = 0;
  QString suffix;  // an application tag's replacement, written after its content
};

QString htmlClosingTag(const Open& open) {
  return open.emitted.isEmpty() ? open.suffix : "</" + open.emitted + ">";
}

QString joinDeclarations(const QString& first, const QString& second) {
  QString a = first.trimmed(), b = second.trimmed();
  if (a.isEmpty()) return b;
  if (b.isEmpty()) return a;
  if (!a.endsWith(';')) a += ';';
  return a + b;
}

HtmlTagFactoryMaker& factoryMaker() {
  static HtmlTagFactoryMaker maker;
  return maker;
}

}  // namespace

QString withPixelFontSizes(const QString& style) {
  static const QRegularExpression unitless(R"((font-size\s*:\s*)(\d+(?:\.\d+)?)(\s*(?:;|!|$)))",
                                           QRegularExpression::CaseInsensitiveOption);
  QString out = style;
  out.replace(unitless, R"(\1\2px\3)");
  return out;
}

QString prepareHtml(const QString& html, const HtmlPrepareOptions& options) {
  QString out;
  out.reserve(html.size() + html.size() / 4);
  std::vector<Open> stack;
  const qsizetype n = html.size();
  qsizetype i = 0;
  while (i < n) {
    const QChar c = html[i];
    if (c != '<') {
      out += c;
      ++i;
      continue;
    }
    if (html.mid(i, 4) == "<!--") {
      const qsizetype close = html.indexOf("-->", i + 4);
      i = close < 0 ? n : close + 3;
      continue;
    }
    Tag tag;
    const qsizetype next = readTag(html, i, tag);
    if (next < 0) {
      out += "&lt;";
      ++i;
      continue;
    }
    i = next;
    if (tag.end) {
      // Close up to the matching element; an end tag without one is dropped.
      for (qsizetype k = static_cast<qsizetype>(stack.size()) - 1; k >= 0; --k) {
        if (stack[k].name != tag.name) continue;
        while (static_cast<qsizetype>(stack.size()) > k) {
          out += htmlClosingTag(stack.back());
          stack.pop_back();
        }
        break;
      }
      continue;
    }
    const bool factoryTag =
        isApplicationTag(tag.name) || (options.tagFactory && options.tagFactory->handles(tag.name));
    if (factoryTag) {
      // The element's own content stays; what the factory makes of the element follows it.
      QHash<QString, QString> attributes;
      for (const auto& [k, v] : tag.attributes) attributes.insert(k, v);
      QString replacement;
      if (options.tagFactory) {
        if (auto built = options.tagFactory->build(tag.name, attributes)) replacement = *built;
      }
      if (!stack.empty()) ++stack.back().children;
      if (tag.selfClosing)
        out += replacement;
      else
        stack.push_back({tag.name, QString(), 0, replacement});
      continue;
    }
    HtmlElementInfo info;
    info.tag = tag.name;
    info.parentTag = stack.empty() ? QString() : stack.back().name;
    info.firstChild = stack.empty() ? false : stack.back().children == 0;
    QString style, classAttr;
    std::vector<std::pair<QString, QString>> kept;
    for (auto& [k, v] : tag.attributes) {
      if (k.startsWith("on")) continue;  // no scripts here
      if (k == "style")
        style = v;
      else {
        if (k == "class") classAttr = v;
        kept.emplace_back(k, v);
      }
    }
    info.classAttr = classAttr;
    if (!stack.empty()) ++stack.back().children;
    QString extra = options.styleBuilder ? options.styleBuilder(info) : QString();
    if (!options.styleBuilder && classAttr.trimmed() == "indent") extra = "padding-left:14px";
    // The element's own style comes last, so it wins over the hook's.
    style = withPixelFontSizes(joinDeclarations(extra, style));
    QString emitted = tag.name;
    // The renderer indents blocks only: an indented span becomes an indented block, which also
    // keeps its wrapped lines aligned under the first.
    static const QRegularExpression indent(R"(padding-left\s*:)", QRegularExpression::CaseInsensitiveOption);
    if (tag.name == "span" && style.contains(indent)) {
      emitted = "div";
      style.replace(indent, "margin-left:");
      // A line break right before the new block would show as an empty line in Qt's layout
      // (a browser shows none): the block starts a new line of its own.
      if (out.endsWith(QLatin1String("<br>"))) out.chop(4);
    }
    out += '<' + emitted;
    for (const auto& [k, v] : kept) out += ' ' + k + "=\"" + escapeAttribute(v) + '"';
    if (!style.isEmpty()) out += " style=\"" + escapeAttribute(style) + '"';
    out += '>';
    if (isVoid(tag.name) || tag.selfClosing) continue;
    stack.push_back({tag.name, emitted, 0, {}});
  }
  while (!stack.empty()) {
    out += htmlClosingTag(stack.back());
    stack.pop_back();
  }
  return out;
}

void setRubyTagFactoryMaker(HtmlTagFactoryMaker maker) {
  factoryMaker() = std::move(maker);
}

std::unique_ptr<HtmlTagFactory> makeRubyTagFactory() {
  if (factoryMaker()) return factoryMaker()();
  return std::make_unique<TagWikiFactory>();
}
