// Mark pictograms: the five elements and the ailments on round badges, a monster's special
// attacks, skill emblems, the stat marks and medals.
#include <cmath>
#include <tuple>

#include "pictogram_parts.h"

namespace pictogram_parts {

namespace {

// Three strokes through the centre at 0, 60 and 120 degrees make six arms. Each arm end gets a
// pair of branches running from 0.55 r to 0.8 r along the axis; with r = 36 that is from 19.8 to
// 28.8 along the axis, spreading 10.08 to each side.
void snowflake(Canvas& c, Argb colour, double r, double width) {
  for (int i = 0; i < 3; ++i) {
    // Each rotation is wrapped in save and restore. Without that, the translate and rotate would
    // pile up from one pass to the next.
    c.save();
    c.translate(50, 50);
    c.rotate(i * 60.0);
    line(c, {{0, -r}, {0, r}}, width, colour);
    for (double sgn : {-1.0, 1.0}) {
      line(c, {{0, sgn * r * 0.55}, {-r * 0.28, sgn * r * 0.8}}, width * 0.7, colour);
      line(c, {{0, sgn * r * 0.55}, {r * 0.28, sgn * r * 0.8}}, width * 0.7, colour);
    }
    c.restore();
  }
}

void skull(Canvas& c, Argb bone, Argb dark) {
  Path head;
  head.moveTo(26, 56)
      .cubicTo(18, 18, 82, 18, 74, 56)
      .lineTo(66, 64)
      .lineTo(66, 78)
      .lineTo(34, 78)
      .lineTo(34, 64)
      .close();
  // Outlining in the dark colour lets the same dark tone serve for the edge, the eyes, the nose
  // and the teeth.
  c.outlined(head, bone, dark, 2.5);
  Path eyes;
  eyes.ellipse(40, 50, 7, 8).ellipse(60, 50, 7, 8);
  c.fill(eyes, dark);
  Path nose;
  nose.polygon({{50, 58}, {46, 66}, {54, 66}});
  c.fill(nose, dark);
  // The three teeth marks divide the jaw, which spans x 34 to 66, between y 70 and 78.
  for (double x : {42.0, 50.0, 58.0}) line(c, {{x, 70}, {x, 78}}, 2, dark);
}

// The five elements, fire to dragon.
}  // namespace

// Elements 0 to 3 have named cases, and every other value, negative or above 4, draws the dragon
// eye.
void elementMark(Canvas& c, int element) {
  switch (element) {
    case 0:  // fire
      badge(c, 0xFF6E1608, 0xFFB8341C);
      // The flame path is built twice, once for the gradient fill and once for the dark stroke.
      c.fill(flamePath(0.9), Canvas::linear({50, 14}, {50, 88}, 0xFFFFE27A, 0xFFF06A1E));
      c.stroke(flamePath(0.9), 2.5, 0xFF5A1206);
      break;
    case 1: {  // water
      badge(c, 0xFF0C2F5E, 0xFF2A6DB8);
      Path d = dropPath(50, 54, 22);
      c.fill(d, Canvas::linear({50, 10}, {50, 84}, 0xFFCFEFFF, 0xFF3C9BEA));
      c.stroke(d, 2.5, 0xFF0A2646);
      Path shine;
      shine.ellipse(42, 58, 4, 9);
      c.fill(shine, 0xC0FFFFFF);
      break;
    }
    case 2:  // thunder
      badge(c, 0xFF3E3208, 0xFF8A7414);
      c.fill(boltPath(), Canvas::linear({50, 8}, {50, 92}, 0xFFFFF6A8, 0xFFF2C314));
      c.stroke(boltPath(), 2.5, 0xFF3A2C04);
      break;
    case 3:  // ice
      badge(c, 0xFF124450, 0xFF3C98AE);
      // A wide dark snowflake is drawn under a narrower light one with the same radius, so the
      // dark shows as an outline 2 units wide on each side.
      snowflake(c, 0xFF123A46, 36, 10);
      snowflake(c, 0xFFE6FBFF, 36, 6);
      break;
    default: {  // dragon: a slit eye between horns
      badge(c, 0xFF2A0C30, 0xFF7A2A70);
      Path horns;
      // The two horns mirror each other about x 50 and share one path and one outlined call.
      horns.moveTo(22, 40).quadTo(14, 20, 26, 8).quadTo(26, 26, 36, 36).close();
      horns.moveTo(78, 40).quadTo(86, 20, 74, 8).quadTo(74, 26, 64, 36).close();
      c.outlined(horns, 0xFFE8D8C0, 0xFF2A0C30, 2);
      Path eye;
      eye.moveTo(12, 56).quadTo(50, 20, 88, 56).quadTo(50, 92, 12, 56).close();
      c.fill(eye, Canvas::linear({50, 30}, {50, 82}, 0xFFFFD04A, 0xFFE0401E));
      c.stroke(eye, 2.5, 0xFF1E0822);
      Path pupil;
      pupil.moveTo(50, 34).quadTo(58, 56, 50, 78).quadTo(42, 56, 50, 34).close();
      c.fill(pupil, 0xFF1E0822);
      break;
    }
  }
}

// Only the numbers in the named cases draw anything. Any other number leaves the canvas untouched,
// with no badge at all.
void ailmentMark(Canvas& c, int misc) {
  switch (misc) {
    case 146: {  // poison: a bubbling drop
      badge(c, 0xFF3A1250, 0xFF8A3FB8);
      Path d = dropPath(46, 58, 20);
      c.fill(d, Canvas::linear({46, 18}, {46, 84}, 0xFFE2B8FF, 0xFF9A3CD6));
      c.stroke(d, 2.5, 0xFF2A0C3C);
      Path bubbles;
      bubbles.circle(72, 30, 7).circle(80, 52, 5).circle(66, 14, 4);
      c.outlined(bubbles, 0xFFD6A4FF, 0xFF2A0C3C, 2);
      break;
    }
    case 147:  // deadly poison: a skull over the poison colours
      badge(c, 0xFF240834, 0xFF6A1E94);
      skull(c, 0xFFE6C8FF, 0xFF240834);
      break;
    case 148: {  // paralysis: sparks around a figure's stiff arms
      badge(c, 0xFF4A4206, 0xFFB8A420);
      Path spark;
      spark.moveTo(14, 50).lineTo(28, 36).lineTo(36, 58).lineTo(50, 34).lineTo(60, 60).lineTo(72, 38).lineTo(
          86, 50);
      // Each spark line is stroked twice, first wide and dark and then narrow and bright, which
      // gives an outlined line. The same pattern is used for the z's, the fumes and the swirl
      // below.
      c.stroke(spark, 10, 0xFF3C3404);
      c.stroke(spark, 5, 0xFFFFF27A);
      Path spark2;
      spark2.moveTo(24, 74).lineTo(38, 64).lineTo(50, 78).lineTo(62, 64).lineTo(76, 74);
      c.stroke(spark2, 8, 0xFF3C3404);
      c.stroke(spark2, 4, 0xFFFFF27A);
      break;
    }
    case 149: {  // stun: stars circling
      badge(c, 0xFF5A4A10, 0xFFD8B83A);
      Path orbit;
      orbit.ellipse(50, 58, 34, 14);
      c.stroke(orbit, 4, 0xFF4A3A08);
      for (Point p : {Point{22, 52}, Point{54, 44}, Point{78, 66}}) {
        Path s;
        s.star(5, p.x, p.y, 13, 5.5);
        c.outlined(s, 0xFFFFF6C0, 0xFF4A3A08, 2);
      }
      break;
    }
    case 150: {  // sleep: a moon and two z's
      badge(c, 0xFF0E1848, 0xFF2C3C8E);
      Path moon;
      moon.moveTo(44, 16)
          .cubicTo(14, 22, 14, 80, 50, 84)
          .cubicTo(66, 84, 76, 76, 80, 66)
          .cubicTo(48, 74, 28, 46, 44, 16)
          .close();
      c.outlined(moon, 0xFFFFF0B0, 0xFF0A1236, 2.5);
      for (auto [x, y, s] : {std::tuple{62.0, 22.0, 14.0}, std::tuple{76.0, 42.0, 10.0}}) {
        // The four points run top left, top right, bottom left, bottom right, which traces a Z.
        // The tuples give two of them, with sides of 14 and 10.
        line(c, {{x, y}, {x + s, y}, {x, y + s}, {x + s, y + s}}, 7, 0xFF0A1236);
        line(c, {{x, y}, {x + s, y}, {x, y + s}, {x + s, y + s}}, 3.5, 0xFFFFFFFF);
      }
      break;
    }
    case 151: {  // blast: a burst
      badge(c, 0xFF6A2A06, 0xFFE0701C);
      Path burst;
      burst.star(10, 50, 50, 40, 20, 9);
      c.fill(burst, Canvas::linear({50, 10}, {50, 90}, 0xFFFFE08A, 0xFFE2361C));
      c.stroke(burst, 2.5, 0xFF4A1404);
      Path core;
      core.star(8, 50, 50, 16, 9);
      c.fill(core, 0xFFFFFAE0);
      break;
    }
    case 152: {  // bleeding: three drops under a gash
      badge(c, 0xFF48080C, 0xFFA81C24);
      line(c, {{20, 24}, {80, 42}}, 8, 0xFFFFD6D6);
      for (Point p : {Point{30, 62}, Point{52, 70}, Point{72, 58}}) {
        Path d = dropPath(p.x, p.y, 8);
        c.outlined(d, 0xFFFF4A4A, 0xFF3A0406, 2);
      }
      break;
    }
    case 161: {  // webbed
      badge(c, 0xFF3A3A3A, 0xFF8A8A8A);
      // Four spokes rotated 45 degrees apart, each a full diameter, give eight rays. The three
      // octagon rings are stroked over them.
      for (int i = 0; i < 4; ++i) {
        c.save();
        c.translate(50, 50);
        c.rotate(i * 45.0);
        line(c, {{0, -40}, {0, 40}}, 3, 0xFFF0F0F0);
        c.restore();
      }
      for (double r : {12.0, 24.0, 36.0}) {
        Path ring;
        ring.regular(8, 50, 50, r, 22.5);
        c.stroke(ring, 2.5, 0xFFF0F0F0);
      }
      break;
    }
    case 163: {  // stench: rising fumes
      badge(c, 0xFF384010, 0xFF7A8A26);
      for (int i = 0; i < 3; ++i) {
        const double x = 28 + i * 22;
        Path fume;
        fume.moveTo(x, 86).cubicTo(x - 12, 70, x + 12, 56, x, 40).cubicTo(x - 10, 28, x + 8, 20, x, 12);
        c.stroke(fume, 9, 0xFF262C08);
        c.stroke(fume, 5, 0xFFD4E86A);
      }
      break;
    }
    case 164: {  // frenzy: a swirl
      badge(c, 0xFF2C0A30, 0xFF7A1E7E);
      Path swirl;
      // The swirl has 81 points, each turning 0.16 radian and moving 0.44 units further out. The
      // last point, i = 80, is at 12.8 radians, about two turns, with a radius of 39.2. Only the
      // first point starts a new subpath.
      for (int i = 0; i <= 80; ++i) {
        const double a = i * 0.16, r = 4 + i * 0.44;
        const double x = 50 + r * std::cos(a), y = 50 + r * std::sin(a);
        i == 0 ? swirl.moveTo(x, y) : swirl.lineTo(x, y);
      }
      c.stroke(swirl, 9, 0xFF1C041E);
      c.stroke(swirl, 5, 0xFFFF7AE6);
      break;
    }
    case 167: {  // defence down: a shield with a falling arrow
      badge(c, 0xFF1E2A3A, 0xFF4A6A8A);
      Path shield;
      shield.moveTo(50, 12)
          .lineTo(80, 24)
          .cubicTo(80, 56, 68, 76, 50, 88)
          .cubicTo(32, 76, 20, 56, 20, 24)
          .close();
      c.outlined(shield, 0xFFD8E4F0, 0xFF141C28, 2.5);
      Path arrow;
      arrow.polygon({{42, 28}, {58, 28}, {58, 54}, {68, 54}, {50, 76}, {32, 54}, {42, 54}});
      c.outlined(arrow, 0xFFE0402A, 0xFF3A0A04, 2);
      break;
    }
    case 169: {  // freezing: an ice block
      badge(c, 0xFF103A4C, 0xFF4AA8C8);
      Path cube;
      cube.polygon({{50, 14}, {84, 30}, {84, 68}, {50, 86}, {16, 68}, {16, 30}});
      c.outlined(cube, 0xFFDFF8FF, 0xFF0C2C3A, 2.5);
      line(c, {{16, 30}, {50, 46}, {84, 30}}, 2.5, 0xFF5AB8D8);
      line(c, {{50, 46}, {50, 86}}, 2.5, 0xFF5AB8D8);
      break;
    }
    default:
      break;
  }
}

// The monster's special attacks: each a scene of its own.
void specialAttackMark(Canvas& c, int misc) {
  // The badge is drawn for every misc value before the switch, including values that fall to the
  // storm default.
  badge(c, 0xFF2E2A26, 0xFF6E665E);
  const Argb ink = 0xFFF6EEDC, dark = 0xFF1A1612;
  // The numbers 170, 171 and 173 to 176 have named cases. Every other number, 172 included, draws
  // the storm.
  switch (misc) {
    case 170:  // roar: sound waves
      for (int i = 0; i < 3; ++i) {
        Path arcPath;
        // The three arcs share a centre at (24, 50), have radii 20, 36 and 52, and each sweeps 90
        // degrees.
        arcPath.arc(24, 50, 20 + i * 16, 20 + i * 16, -45, 90);
        c.stroke(arcPath, 8, dark);
        c.stroke(arcPath, 4.5, ink);
      }
      break;
    case 171:  // wind pressure: gusts
      for (int i = 0; i < 3; ++i) {
        const double y = 28 + i * 22;
        Path gust;
        // Each gust is a straight run ending at x 64, which then curls round an arc of radius 8
        // centred just above it.
        gust.moveTo(14, y).lineTo(64, y).arc(64, y - 8, 8, 8, 90, -270);
        c.stroke(gust, 8, dark);
        c.stroke(gust, 4.5, ink);
      }
      break;
    case 173: {  // tremor: cracked ground
      Path ground;
      ground.rect(10, 60, 80, 24);
      c.outlined(ground, 0xFFB89A70, dark, 2.5);
      line(c, {{50, 60}, {44, 70}, {54, 76}, {48, 84}}, 3, dark);
      for (int i = 0; i < 3; ++i) line(c, {{30.0 + i * 20, 50}, {24.0 + i * 20, 20}}, 5, ink);
      break;
    }
    case 174: {  // shockwave rings
      for (double r : {12.0, 24.0, 36.0}) {
        Path ring;
        ring.ellipse(50, 60, r, r * 0.45);
        c.stroke(ring, 6, dark);
        c.stroke(ring, 3, ink);
      }
      line(c, {{50, 14}, {50, 44}}, 8, ink);
      break;
    }
    case 175: {  // falling rocks
      for (Point p : {Point{30, 30}, Point{66, 24}, Point{50, 64}}) {
        Path rock;
        rock.regular(6, p.x, p.y, 14, 12);
        c.outlined(rock, 0xFFB0A490, dark, 2.5);
      }
      line(c, {{30, 48}, {30, 56}}, 3, ink);
      line(c, {{66, 42}, {66, 52}}, 3, ink);
      break;
    }
    case 176: {  // whirlwind
      for (int i = 0; i < 4; ++i) {
        Path band;
        // The bands narrow and step right as they go down. i = 0 is centred at (44, 22) with a
        // half width of 34, and i = 3 at (56, 76) with 13.
        band.ellipse(50 + (i - 1.5) * 4, 22 + i * 18, 34 - i * 7, 7);
        c.stroke(band, 6, dark);
        c.stroke(band, 3, ink);
      }
      break;
    }
    default: {  // storm: a cloud with a bolt
      Path cloud;
      cloud.circle(36, 40, 16).circle(56, 32, 20).circle(72, 44, 14).roundedRect(22, 40, 62, 18, 9);
      c.outlined(cloud, ink, dark, 2.5);
      Path bolt;
      bolt.polygon({{52, 56}, {40, 74}, {50, 74}, {44, 92}, {64, 68}, {54, 68}, {60, 56}});
      c.outlined(bolt, 0xFFFFE04A, dark, 2);
      break;
    }
  }
}

namespace {
// This is the number of glyph cases below: cases 0 to 14 plus the default. Both the glyph switch
// and the skill emblem's split of n use it.
constexpr int kSkillGlyphs = 16;
}  // namespace

void skillGlyph(Canvas& c, int glyph, Argb ink) {
  const Argb dark = 0x99000000;
  // Each shape is stroked wide in dark and then filled over, so only the outer half of the stroke
  // shows, as a 2.5 unit rim.
  auto shape = [&](const Path& p) {
    c.stroke(p, 5, dark);
    c.fill(p, ink);
  };
  // Glyph numbers wrap modulo kSkillGlyphs. A negative glyph leaves a negative remainder and draws
  // the target in the default.
  switch (glyph % kSkillGlyphs) {
    case 0:
      shape(bladePath({30, 74}, {72, 24}, 12));
      line(c, {{22, 66}, {38, 82}}, 6, ink);
      break;
    case 1: {
      Path s;
      s.moveTo(50, 18).lineTo(76, 28).cubicTo(76, 56, 66, 72, 50, 84).cubicTo(34, 72, 24, 56, 24, 28).close();
      shape(s);
      break;
    }
    case 2: {
      Path h;
      h.moveTo(50, 80).cubicTo(14, 56, 20, 20, 50, 36).cubicTo(80, 20, 86, 56, 50, 80).close();
      shape(h);
      break;
    }
    case 3: {
      Path boot;
      boot.polygon({{34, 18}, {54, 18}, {54, 58}, {80, 66}, {80, 80}, {30, 80}});
      shape(boot);
      break;
    }
    case 4: {
      Path eye;
      eye.moveTo(16, 50).quadTo(50, 18, 84, 50).quadTo(50, 82, 16, 50).close();
      shape(eye);
      Path iris;
      iris.circle(50, 50, 10);
      c.fill(iris, dark);
      break;
    }
    case 5: {
      Path fist;
      fist.roundedRect(28, 30, 44, 40, 10);
      fist.roundedRect(30, 66, 24, 16, 4);
      shape(fist);
      for (int i = 1; i < 4; ++i) line(c, {{28.0 + i * 11, 32}, {28.0 + i * 11, 46}}, 2.5, dark);
      break;
    }
    case 6: {
      Path flask;
      flask.moveTo(42, 20).lineTo(58, 20).lineTo(58, 38).lineTo(76, 78).lineTo(24, 78).lineTo(42, 38).close();
      shape(flask);
      break;
    }
    case 7:
      shape(boltPath());
      break;
    case 8: {
      Path f;
      f.moveTo(28, 82).cubicTo(26, 50, 50, 22, 78, 18).cubicTo(74, 48, 54, 72, 28, 82).close();
      shape(f);
      break;
    }
    case 9: {
      Path clock;
      clock.circle(50, 50, 30);
      shape(clock);
      // The two hands are drawn in dark over the filled face, meeting at the centre.
      line(c, {{50, 50}, {50, 30}}, 4, dark);
      line(c, {{50, 50}, {64, 56}}, 4, dark);
      break;
    }
    case 10: {
      Path star;
      star.star(5, 50, 52, 34, 14);
      shape(star);
      break;
    }
    case 11: {
      Path crown;
      crown.polygon({{20, 74}, {20, 34}, {36, 52}, {50, 28}, {64, 52}, {80, 34}, {80, 74}});
      shape(crown);
      break;
    }
    case 12: {
      Path hour;
      hour.polygon({{28, 20}, {72, 20}, {50, 50}, {72, 80}, {28, 80}, {50, 50}});
      shape(hour);
      break;
    }
    case 13: {
      Path anvil;
      anvil.polygon({{16, 32}, {84, 32}, {70, 50}, {62, 50}, {66, 74}, {34, 74}, {38, 50}, {30, 50}});
      shape(anvil);
      break;
    }
    case 14: {
      Path leaf;
      leaf.moveTo(24, 78).cubicTo(20, 40, 50, 20, 80, 20).cubicTo(80, 54, 60, 80, 24, 78).close();
      shape(leaf);
      line(c, {{26, 76}, {66, 34}}, 3, dark);
      break;
    }
    default: {
      Path target;
      target.circle(50, 50, 30);
      shape(target);
      Path inner;
      inner.circle(50, 50, 16);
      c.stroke(inner, 4, dark);
      Path dot;
      dot.circle(50, 50, 5);
      c.fill(dot, dark);
      break;
    }
  }
}

// Skill emblems: a glyph on a coloured roundel; the palette turns with the number, so every
// number below kSkillGlyphs × 14 has a picture of its own.
void skillEmblem(Canvas& c, long n) {
  // The low part of n picks the glyph and the rest picks the palette. For example, n = 35 gives
  // glyph 3 and palette 2, and the hue is 2 × 137.5 + 20 = 295.
  const int glyph = static_cast<int>(n % kSkillGlyphs);
  const int palette = static_cast<int>(n / kSkillGlyphs);
  const double hue = std::fmod(palette * 137.5 + 20, 360.0);
  const Argb dark = hslArgb(hue, 0.55, 0.22), light = hslArgb(hue, 0.6, 0.48);
  Path plate;
  // Odd palettes get an octagon turned 22.5 degrees and even palettes a hexagon, so neighbouring
  // palettes differ in outline as well as hue.
  plate.regular(palette % 2 ? 8 : 6, 50, 50, 46, palette % 2 ? 22.5 : 0);
  // Both gradient stops share the palette's hue: the lighter one at the top and the darker one at
  // the bottom.
  c.fill(plate, Canvas::linear({50, 4}, {50, 96}, light, dark));
  c.stroke(plate, 3, withAlpha(0xFFFFFFFF, 110));
  skillGlyph(c, glyph, 0xFFFFF8E8);
}

// Numbers without a case here go to skillEmblem(200 + n). For example, n = 6 becomes 206, which
// gives glyph 14 and palette 12, with hue 1670 mod 360 = 230.
void statMark(Canvas& c, long n) {
  const Ink red = colourInk(0xFFE05A3A), blue = colourInk(0xFF5A8ED8), grey = colourInk(0xFFB8B8B8);
  switch (n) {
    case 0:  // attack: a sword
      shaft(c, {18, 90}, {30, 76}, 7, red);
      // The shaft, blade and guard all meet at (30, 76). The guard is drawn last so it covers the
      // joint.
      blade(c, {30, 76}, {86, 14}, 16, red);
      guard(c, {30, 76}, 10, 9, red);
      break;
    case 1: {  // no element: a crossed-out circle
      Path ring;
      ring.circle(50, 50, 34);
      // The ring and the slash are each stroked wide in the line colour and then narrower in the
      // fill colour, which gives outlined bars.
      c.stroke(ring, 14, grey.line);
      c.stroke(ring, 8, grey.fill);
      line(c, {{26, 74}, {74, 26}}, 14, grey.line);
      line(c, {{26, 74}, {74, 26}}, 8, grey.fill);
      break;
    }
    case 2: {  // sharpness: a blade edge over the colour bar
      blade(c, {8, 50}, {92, 26}, 18, grey);
      const Argb bars[] = {0xFFE0402F, 0xFFF08A24, 0xFFF2D43B, 0xFF5FC04A, 0xFF3F7FE0, 0xFFF2F2F2};
      // The six bars are 13.3 units wide from x 10, so the last ends at 89.8, just inside the
      // frame stroked over them, which ends at 90.
      for (int i = 0; i < 6; ++i) {
        Path bar;
        bar.rect(10 + i * 13.3, 70, 13.3, 16);
        c.fill(bar, bars[i]);
      }
      Path frame;
      frame.rect(10, 70, 80, 16);
      c.stroke(frame, 3, 0xFF2C2C2C);
      break;
    }
    case 3: {  // affinity: a critical spark on an edge
      Path spark;
      spark.star(4, 56, 44, 40, 10, 0);
      c.outlined(spark, 0xFFF4E27A, 0xFF5A3A08, 3);
      Path small;
      // The smaller star sits at the lower left in a different colour, and its final argument is
      // 45 where the large star's is 0.
      small.star(4, 24, 76, 16, 5, 45);
      c.outlined(small, 0xFFE07AE0, 0xFF3A0A3A, 2.5);
      break;
    }
    case 4: {  // defence: a shield
      Path s;
      s.moveTo(50, 8).lineTo(86, 22).cubicTo(86, 60, 70, 80, 50, 94).cubicTo(30, 80, 14, 60, 14, 22).close();
      solid(c, s, blue);
      line(c, {{50, 22}, {50, 80}}, 4, blue.line);
      line(c, {{24, 40}, {76, 40}}, 4, blue.line);
      break;
    }
    case 5: {  // resistance (tinted per element): a shield ringed by waves
      Path s;
      s.moveTo(50, 20).lineTo(74, 30).cubicTo(74, 58, 64, 72, 50, 82).cubicTo(36, 72, 26, 58, 26, 30).close();
      // This case draws in kLight, and nothing in it varies with any element.
      solid(c, s, kLight);
      Path ring;
      // The two arcs each sweep 140 degrees, from 200 and from 20, leaving 40 degree gaps around
      // 180 and 0 degrees.
      ring.arc(50, 52, 42, 42, 200, 140);
      c.stroke(ring, 9, kLight.line);
      c.stroke(ring, 5, kLight.fill);
      Path ring2;
      ring2.arc(50, 52, 42, 42, 20, 140);
      c.stroke(ring2, 9, kLight.line);
      c.stroke(ring2, 5, kLight.fill);
      Path core;
      core.circle(50, 48, 9);
      c.fill(core, kLight.shade);
      break;
    }
    case 7: {  // health: a heart
      Path h;
      h.moveTo(50, 88).cubicTo(6, 58, 10, 12, 50, 32).cubicTo(90, 12, 94, 58, 50, 88).close();
      solid(c, h, colourInk(0xFFE8465A));
      Path shine;
      shine.ellipse(32, 38, 6, 9);
      c.fill(shine, 0xA0FFFFFF);
      break;
    }
    case 8: {  // stamina: a running boot with speed lines
      Path boot;
      boot.polygon({{40, 12}, {62, 12}, {62, 56}, {90, 66}, {90, 86}, {34, 86}});
      solid(c, boot, colourInk(0xFFF0B83A));
      for (int i = 0; i < 3; ++i) line(c, {{8, 36.0 + i * 16}, {28, 36.0 + i * 16}}, 5, 0xFF6A4A08);
      break;
    }
    case 10:  // attack of a meal: crossed blades
      blade(c, {16, 84}, {80, 14}, 13, red);
      blade(c, {84, 84}, {20, 14}, 13, red);
      break;
    case 12: {  // defence of a meal: a round shield with a boss
      Path s;
      s.circle(50, 50, 40);
      solid(c, s, blue);
      Path boss;
      boss.circle(50, 50, 12);
      solid(c, boss, {blue.shade, blue.shade, blue.line});
      // The rivets sit at 45, 135, 225 and 315 degrees, 28 units from the centre, which puts them
      // between the boss and the rim.
      for (int i = 0; i < 4; ++i) {
        c.save();
        c.translate(50, 50);
        c.rotate(45 + i * 90.0);
        Path rivet;
        rivet.circle(0, -28, 4);
        c.fill(rivet, blue.line);
        c.restore();
      }
      break;
    }
    case 13: {  // element resistance of a meal: a shield with the five element colours
      Path s;
      s.moveTo(50, 8).lineTo(86, 22).cubicTo(86, 60, 70, 80, 50, 94).cubicTo(30, 80, 14, 60, 14, 22).close();
      solid(c, s, grey);
      const Argb colours[] = {0xFFD15D5D, 0xFF5BA3C6, 0xFFBEC651, 0xFF7AD7E4, 0xFFA346C4};
      for (int i = 0; i < 5; ++i) {
        Path dot;
        // The five dots step 72 degrees starting at −90, so i = 0 sits straight above the centre
        // at (50, 28).
        dot.circle(50 + 20 * std::cos((i * 72 - 90) * 3.14159265 / 180),
                   48 + 20 * std::sin((i * 72 - 90) * 3.14159265 / 180), 8);
        c.outlined(dot, colours[i], 0xFF2C2C2C, 2);
      }
      break;
    }
    case 21: {  // phial
      Path vial;
      vial.moveTo(40, 14)
          .lineTo(60, 14)
          .lineTo(60, 30)
          .lineTo(70, 40)
          .lineTo(70, 84)
          .quadTo(70, 92, 62, 92)
          .lineTo(38, 92)
          .quadTo(30, 92, 30, 84)
          .lineTo(30, 40)
          .lineTo(40, 30)
          .close();
      solid(c, vial, grey);
      Path liquid;
      liquid.rect(34, 56, 32, 32);
      c.fill(liquid, 0xFF4AC0A0);
      line(c, {{34, 56}, {66, 56}}, 2.5, 0xFF1E5A4A);
      break;
    }
    default:
      // The 200 offset sends uncovered stat numbers into palettes from 12 upward, away from low
      // skill numbers.
      skillEmblem(c, 200 + n);
      break;
  }
}

void medal(Canvas& c, long n) {
  // The hue turns 47 degrees per medal, the metal cycles through n modulo 3, and the glyph is n /
  // 3. For example, n = 4 gives hue 188, silver, and glyph 1.
  const double hue = std::fmod(n * 47.0, 360.0);
  Path ribbon;
  ribbon.polygon({{30, 6}, {48, 6}, {58, 44}, {40, 44}});
  ribbon.polygon({{70, 6}, {52, 6}, {42, 44}, {60, 44}});
  c.outlined(ribbon, hslArgb(hue, 0.6, 0.5), 0xFF2A2016, 2.5);
  Path disc;
  disc.circle(50, 64, 28);
  // A negative n leaves a negative remainder, which is neither 0 nor 1, so it takes the third
  // metal.
  const bool gold = n % 3 == 0, silver = n % 3 == 1;
  const Argb metal = gold ? 0xFFE8C050 : silver ? 0xFFD0D4DA : 0xFFC8844A;
  c.fill(disc, Canvas::linear({50, 36}, {50, 92}, mixArgb(metal, 0xFFFFFFFF, 0.4), metal));
  c.stroke(disc, 3, 0xFF2A2016);
  // The transforms apply in this order, moving the glyph's centre (50, 50) onto the disc at (50,
  // 64) at 0.42 scale. For example, the point (80, 50) becomes (30, 0), then (12.6, 0), then
  // (62.6, 64).
  c.save();
  c.translate(50, 64);
  c.scale(0.42);
  c.translate(-50, -50);
  skillGlyph(c, static_cast<int>(n / 3), mixArgb(metal, 0xFF000000, 0.55));
  c.restore();
}

}  // namespace pictogram_parts
