// The data set's pictures as SVG documents put together from the template files of pictures/
// (compiled in; see picture_sources.h). A template is a whole SVG file of 100 × 100 units that can
// be viewed on its own: the values it lets the generator set (colours, a switched part's
// `display`, a few sizes) are XML entities declared in its DOCTYPE with their defaults, and the
// generator fills them in as text. The documents are drawn to PNG by datagen_render (Qt Svg) when
// the data set is built; the generator itself stays plain C++.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "colours.h"

// Values for a template's entities, by entity name.
using PictureParams = std::map<std::string, std::string>;

// An SVG document of `width` × `height` pixels over a `viewWidth` × `viewHeight` unit space, built
// from template parts laid over each other in the order they are added.
class SvgPicture {
 public:
  SvgPicture(int width, int height, double viewWidth = 100, double viewHeight = 100);

  // The body of `templateName` (e.g. "items/potion") with its entities filled in from `params` and
  // its defaults, under `transform` (an SVG transform, or empty). Ids get a prefix of their own, so
  // parts never share one. Throws std::runtime_error for an unknown template, a parameter it does
  // not declare, or an entity it uses without declaring.
  SvgPicture& add(std::string_view templateName, const PictureParams& params = {},
                  const std::string& transform = "");
  std::string text() const;

 private:
  std::string head_, body_;
  int parts_ = 0;
};

// Values as the templates take them.
namespace svg {

// "#rrggbb" of an ARGB colour (alpha is left out: the templates state their own opacities).
std::string colour(Argb argb);
// A number as SVG writes it: up to three decimals, no trailing zeros.
std::string number(double value);

}  // namespace svg
