/*
 * Paints the picture of one news item, back to front: sky gradient, stars and a moon's bite at
 * night, a haloed sun or moon, three ridges, a forest edge, a flying beast, then the banner with
 * the category's emblem. All drawing happens in the 160 × 90 design space the Canvas is given.
 * Every random choice comes from one Rng derived from the id and a fixed label, taken in a fixed
 * order, so adding, removing or reordering an rng call changes every later shape of every picture.
 */
#include "news_scene.h"

#include <algorithm>
#include <cmath>

#include "rng.h"
#include "vector_canvas.h"

namespace {

using Argb = std::uint32_t;

// top and bottom are the sky gradient's ends, sun the colour of the sun or moon; night adds the
// stars and the moon's bite.
struct Sky {
  Argb top, bottom, sun;
  bool night;
};

// Any value outside 0–2, a negative one included, gives night; newsScene passes id % 4, so id 6 is
// dusk.
Sky skyOf(int time) {
  switch (time) {
    case 0:  // dawn
      return {0xFF6A7AB8, 0xFFF4B88A, 0xFFFFE6B0, false};
    case 1:  // day
      return {0xFF4A90D8, 0xFFCDE8F6, 0xFFFFF6D0, false};
    case 2:  // dusk
      return {0xFF4A3A78, 0xFFF07A4A, 0xFFFFC860, false};
    default:  // night
      return {0xFF0C1230, 0xFF2A3A6A, 0xFFF0F0E0, true};
  }
}

// A ridge of hills across the picture at `base` (design units of a 160 × 90 space).
Path ridge(Rng& rng, double base, double height) {
  // y grows downward: the outline starts at the bottom edge, so the closed fill covers everything
  // below the crest line.
  Path p;
  p.moveTo(0, 90).lineTo(0, base);
  double x = 0;
  // Segments of 12–30 units are added until x reaches 160, so the last one may overshoot; the
  // closing line back to (160, 90) still seals the shape.
  while (x < 160) {
    const double step = rng.real(12, 30);
    const double peak = base - rng.real(0.3, 1.0) * height;
    // The control point raises the crest 30–100 % of height above base, while the end point stays
    // within 30 % of it, giving rounded humps.
    p.quadTo(x + step / 2, peak, x + step, base - rng.real(0, 0.3) * height);
    x += step;
  }
  p.lineTo(160, 90).close();
  return p;
}

// Draws centred on the origin; the caller moves and scales it onto the crest. A category other
// than 1–3 draws the scroll.
void emblem(Canvas& c, int category, Argb ink) {
  switch (category) {
    case 1: {  // update: a cog
      Path cog;
      cog.star(8, 0, 0, 8, 6);
      c.fill(cog, ink);
      Path hub;
      hub.circle(0, 0, 2.5);
      c.fill(hub, 0xFF7A1E2E);
      break;
    }
    case 2: {  // event: a trophy
      Path cup;
      cup.moveTo(-6, -7).lineTo(6, -7).quadTo(6, 2, 0, 3).quadTo(-6, 2, -6, -7).close();
      cup.rect(-1.2, 3, 2.4, 3);
      cup.rect(-4, 6, 8, 2);
      c.fill(cup, ink);
      break;
    }
    case 3: {  // maintenance: a wrench
      Path w;
      w.moveTo(-6, 6).lineTo(2, -2);
      c.stroke(w, 3, ink);
      Path head;
      head.circle(3.5, -3.5, 4);
      c.fill(head, ink);
      Path notch;
      notch.rect(3, -8, 3, 4);
      c.fill(notch, 0xFF7A1E2E);
      break;
    }
    default: {  // notice: a scroll
      Path s;
      s.rect(-5, -6, 10, 12);
      c.fill(s, ink);
      for (int i = 0; i < 3; ++i) {
        Path l;
        l.rect(-3.5, -3.5 + i * 3.2, 7, 1);
        c.fill(l, 0xFF7A1E2E);
      }
      break;
    }
  }
}

}  // namespace

Image newsScene(std::int64_t id, int category, int width, int height) {
  Image image(width, height);
  Canvas c(image, 160, 90);
  Rng rng = Rng::derive(static_cast<std::uint64_t>(id), "news-scene");
  const Sky sky = skyOf(static_cast<int>(id % 4));
  Path all;
  all.rect(0, 0, 160, 90);
  c.fill(all, Canvas::linear({0, 0}, {0, 60}, sky.top, sky.bottom));
  if (sky.night) {
    // Forty small stars, only in the upper half, above the ridges.
    for (int i = 0; i < 40; ++i) {
      Path star;
      star.circle(rng.real(0, 160), rng.real(0, 45), rng.real(0.2, 0.5));
      c.fill(star, 0xD0FFFFFF);
    }
  }
  // Sun or moon, with a soft halo.
  const double sx = rng.real(30, 130), sy = rng.real(14, 30);
  // Three translucent discs of radius 18, 14 and 10 over one another, so the glow thickens toward
  // the body.
  for (int i = 3; i >= 1; --i) {
    Path halo;
    halo.circle(sx, sy, 6 + i * 4);
    c.fill(halo, withAlpha(sky.sun, 28));
  }
  Path sun;
  sun.circle(sx, sy, 6);
  c.fill(sun, sky.sun);
  if (sky.night) {
    Path bite;
    bite.circle(sx + 3, sy - 2, 5.5);
    // A disc in the sky's colour covers part of the moon and leaves a crescent; sy / 60 matches
    // the gradient's span of 0–60, so at sy 30 it mixes top and bottom half and half.
    c.fill(bite, mixArgb(sky.top, sky.bottom, std::clamp(sy / 60, 0.0, 1.0)));
  }
  // Three ridges, paler with distance, in the scene's own hue.
  const double hue = rng.real(0, 360);
  const double light = sky.night ? 0.18 : 0.42;
  // Layer 0 is drawn first, mixed most with the sky (55 %) and set highest (base 44), so it reads
  // as farthest; layers 1 and 2 are darker, lower and overdraw it.
  for (int layer = 0; layer < 3; ++layer) {
    const Argb near = hslArgb(hue + layer * 12, 0.32, light - layer * 0.08);
    const Argb far = mixArgb(near, sky.bottom, 0.55 - layer * 0.2);
    c.fill(ridge(rng, 44 + layer * 12, 18 - layer * 3),
           Canvas::linear({0, 30}, {0, 90}, far, mixArgb(far, 0xFF000000, 0.2)));
  }
  // A forest edge in the foreground.
  const Argb forest = hslArgb(hue + 60, 0.35, sky.night ? 0.1 : 0.22);
  // Starting at −4 and running past 164 with 7-unit-wide triangles leaves no gap at either edge;
  // each apex is 14–22 units above the bottom.
  for (double x = -4; x < 164; x += rng.real(4, 7)) {
    const double h = rng.real(8, 16);
    Path tree;
    tree.polygon({{x - 3.5, 90}, {x, 90 - h - 6}, {x + 3.5, 90}});
    c.fill(tree, forest);
  }
  // A flying beast far away.
  c.save();
  c.translate(rng.real(20, 140), rng.real(20, 36));
  c.scale(rng.real(0.7, 1.3));
  Path beast;
  beast.moveTo(-10, -2)
      .quadTo(-5, -6, 0, -1)
      .quadTo(5, -6, 10, -2)
      .quadTo(5, -3, 1, 1)
      .lineTo(0, 3)
      .lineTo(-1, 1)
      .quadTo(-5, -3, -10, -2)
      .close();
  c.fill(beast, withAlpha(0xFF101018, 200));
  c.restore();
  // The banner: a ribbon across the top left corner with the category's emblem on a crest.
  Path ribbon;
  ribbon.polygon({{0, 6}, {40, 6}, {36, 13}, {40, 20}, {0, 20}});
  c.fill(ribbon, withAlpha(0xFF7A1E2E, 230));
  Path crest;
  crest.moveTo(14, 2).lineTo(30, 2).lineTo(30, 20).quadTo(22, 28, 14, 20).close();
  c.outlined(crest, 0xFF9A2A3A, 0xFFF2C21D, 0.6);
  c.save();
  // (22, 12) lies inside the crest's outline, and 0.8 shrinks the emblem to fit it.
  c.translate(22, 12);
  c.scale(0.8);
  emblem(c, category, 0xFFF2E6C8);
  c.restore();
  return image;
}
