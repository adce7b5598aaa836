/*
 * Builds SVG documents from compiled-in templates. The constructor writes the XML head and the
 * opening svg element with its size and viewBox. Each add looks up a template by name, takes its
 * declared entity defaults, overrides them with the caller's values, and replaces every entity
 * reference in the root element's body. It then prefixes the part's ids and appends the body to
 * body_ inside a group. text() closes the root, and the svg helpers format colours and numbers as
 * the templates take them.
 */
#include "svg_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "picture_sources.h"

namespace {

// lower_bound needs pictureSources() sorted by name in ascending order; otherwise a present
// template can be missed and reported as unknown.
std::string_view templateText(std::string_view name) {
  const auto sources = pictureSources();
  const auto it = std::lower_bound(sources.begin(), sources.end(), name,
                                   [](const PictureSource& s, std::string_view n) { return s.name < n; });
  if (it == sources.end() || it->name != name)
    throw std::runtime_error("no picture template " + std::string(name));
  return it->text;
}

// The entities a template declares, with their defaults: <!ENTITY name "value">.
PictureParams declaredEntities(std::string_view text) {
  PictureParams out;
  constexpr std::string_view kDeclaration = "<!ENTITY";
  // Each declaration's name runs from the first non-blank after "<!ENTITY" to the next blank, and
  // its value lies between the next pair of double quotes, so <!ENTITY size "12"> yields size =
  // 12. The scan stops at the first declaration it cannot parse, and a repeated name keeps its
  // last value.
  for (std::size_t at = text.find(kDeclaration); at != std::string_view::npos;
       at = text.find(kDeclaration, at)) {
    at += kDeclaration.size();
    const std::size_t name = text.find_first_not_of(" \t\n", at);
    const std::size_t nameEnd = text.find_first_of(" \t\n", name);
    const std::size_t open = text.find('"', nameEnd);
    const std::size_t close = open == std::string_view::npos ? open : text.find('"', open + 1);
    if (name == std::string_view::npos || nameEnd == std::string_view::npos ||
        close == std::string_view::npos)
      break;
    out[std::string(text.substr(name, nameEnd - name))] =
        std::string(text.substr(open + 1, close - open - 1));
    // Resuming after the closing quote keeps the value's own text out of the next search.
    at = close;
  }
  return out;
}

// `text` with `prefix` put after every occurrence of each of `marks`.
std::string prefixAfter(const std::string& text, std::initializer_list<std::string_view> marks,
                        const std::string& prefix) {
  std::string out = text;
  for (std::string_view mark : marks) {
    // Moving past the inserted prefix keeps the next find from matching the same mark again. For
    // example, with prefix "p2-", id="a" becomes id="p2-a" and url(#a) becomes url(#p2-a), so
    // references still match their targets.
    for (std::size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at)) {
      at += mark.size();
      out.insert(at, prefix);
      at += prefix.size();
    }
  }
  return out;
}

// What lies between the root element's start and end tags.
std::string_view bodyOf(std::string_view text, std::string_view name) {
  // The body starts after the '>' of the first "<svg" tag and ends at the last "</svg>", which
  // drops the prolog and its DOCTYPE entity declarations.
  const auto root = text.find("<svg");
  const auto start = root == std::string_view::npos ? root : text.find('>', root);
  const auto end = text.rfind("</svg>");
  if (start == std::string_view::npos || end == std::string_view::npos || end < start)
    throw std::runtime_error("picture template " + std::string(name) + " has no <svg> element");
  return text.substr(start + 1, end - start - 1);
}

}  // namespace

SvgPicture::SvgPicture(int width, int height, double viewWidth, double viewHeight) {
  head_ =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"" +
      std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " +
      svg::number(viewWidth) + " " + svg::number(viewHeight) + "\">\n";
}

SvgPicture& SvgPicture::add(std::string_view name, const PictureParams& params,
                            const std::string& transform) {
  const std::string_view text = templateText(name);
  PictureParams values = declaredEntities(text);
  for (const auto& [key, value] : params) {
    if (!values.count(key))
      throw std::runtime_error("picture template " + std::string(name) + " declares no entity " + key);
    values[key] = value;
  }
  const std::string_view body = bodyOf(text, name);
  std::string filled;
  filled.reserve(body.size());
  // Every '&' starts a reference whose name runs to the next ';'. Any name not declared by the
  // template throws, and this includes the standard XML references such as &amp;.
  for (std::size_t i = 0; i < body.size();) {
    const std::size_t amp = body.find('&', i);
    if (amp == std::string_view::npos) {
      filled.append(body.substr(i));
      break;
    }
    filled.append(body.substr(i, amp - i));
    const std::size_t semi = body.find(';', amp);
    const std::string entity(body.substr(amp + 1, semi == std::string_view::npos ? 0 : semi - amp - 1));
    const auto value = values.find(entity);
    if (value == values.end())
      throw std::runtime_error("picture template " + std::string(name) + " uses an undeclared entity at " +
                               std::string(body.substr(amp, 16)));
    filled.append(value->second);
    i = semi + 1;
  }
  // Ids of this part: "p<N>-" before each, and before every reference to one.
  const std::string prefix = "p" + std::to_string(++parts_) + "-";
  filled = prefixAfter(filled, {" id=\"", "url(#", "href=\"#"}, prefix);
  body_ += transform.empty() ? "<g>" : "<g transform=\"" + transform + "\">";
  body_ += filled;
  body_ += "</g>\n";
  return *this;
}

std::string SvgPicture::text() const {
  return head_ + body_ + "</svg>\n";
}

namespace svg {

std::string colour(Argb argb) {
  char buffer[8];
  // Keeps only the low 24 bits, so 0x80FF8000 gives "#ff8000". The buffer fits '#', six digits and
  // the terminator.
  std::snprintf(buffer, sizeof buffer, "#%06x", argb & 0xFFFFFFu);
  return buffer;
}

std::string number(double value) {
  char buffer[32];
  // Values below 0.0005 in magnitude print as 0, which avoids "-0.000". Trailing zeros and then a
  // bare point are cut, so 12.5 gives "12.5", 3.0 gives "3" and 0.0001 gives "0".
  std::snprintf(buffer, sizeof buffer, "%.3f", std::abs(value) < 5e-4 ? 0.0 : value);
  std::string s(buffer);
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return s;
}

}  // namespace svg
