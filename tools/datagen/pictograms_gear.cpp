// Gear pictograms: the fourteen weapon kinds, armour parts, talismans, gems, kinsects and artian
// parts.
#include "pictogram_parts.h"

namespace pictogram_parts {

// Each case draws within the 100-unit square, with the grip first and the guard or shield after,
// so later parts paint over the joints of earlier ones.
void weapon(Canvas& c, WeaponKind kind, const Ink& ink) {
  switch (kind) {
    case WeaponKind::swordShield: {
      // The grip ends where the blade starts, at (34, 72), and the guard is centred on that point
      // over the joint.
      shaft(c, {26, 84}, {34, 72}, 6, ink);
      blade(c, {34, 72}, {74, 14}, 11, ink);
      guard(c, {34, 72}, 7, 5, ink);
      Path shield;
      shield.moveTo(54, 46)
          .lineTo(86, 46)
          .lineTo(86, 66)
          .quadTo(84, 84, 70, 94)
          .quadTo(56, 84, 54, 66)
          .close();
      solid(c, shield, ink);
      line(c, {{70, 52}, {70, 86}}, 3, ink.shade);
      break;
    }
    case WeaponKind::greatSword:
      shaft(c, {12, 92}, {26, 76}, 8, ink);
      blade(c, {26, 76}, {84, 12}, 24, ink);
      guard(c, {26, 76}, 13, 11, ink);
      break;
    case WeaponKind::longSword: {
      shaft(c, {10, 94}, {26, 78}, 6, ink);
      Path b;
      // The curved blade is two quadratic curves meeting at the tip (90, 8), so it is thick near
      // the grip and narrow at the point.
      b.moveTo(24, 84).quadTo(52, 60, 90, 8).quadTo(62, 44, 32, 74).close();
      solid(c, b, ink);
      Path tsuba;
      tsuba.circle(27, 77, 7);
      solid(c, tsuba, ink);
      break;
    }
    // The right grip and blade are the left ones mirrored about x = 50.
    case WeaponKind::dualBlades:
      shaft(c, {14, 92}, {24, 80}, 6, ink);
      blade(c, {24, 80}, {56, 14}, 11, ink);
      shaft(c, {86, 92}, {76, 80}, 6, ink);
      blade(c, {76, 80}, {44, 14}, 11, ink);
      break;
    case WeaponKind::lance: {
      shaft(c, {14, 90}, {62, 40}, 7, ink);
      Path tip;
      tip.polygon({{54, 40}, {92, 8}, {62, 50}});
      solid(c, tip, ink);
      Path shield;
      shield.roundedRect(8, 34, 30, 40, 8);
      solid(c, shield, ink);
      // The shade line runs down the shield's middle at x = 23, which is 8 + 30 / 2.
      line(c, {{23, 40}, {23, 68}}, 3, ink.shade);
      break;
    }
    case WeaponKind::gunlance: {
      shaft(c, {12, 90}, {56, 46}, 10, ink);
      Path barrel;
      barrel.polygon({{46, 46}, {84, 12}, {92, 20}, {56, 56}});
      solid(c, barrel, ink);
      Path muzzle;
      muzzle.circle(88, 16, 6);
      solid(c, muzzle, ink);
      Path bore;
      bore.circle(88, 16, 2.5);
      c.fill(bore, ink.line);
      break;
    }
    case WeaponKind::hammer: {
      shaft(c, {18, 92}, {58, 40}, 8, ink);
      Path head;
      // The head's centre is (40 + 44 / 2, 12 + 30 / 2) = (62, 27), so translate, rotate and
      // translate back turn it 38 degrees about its own centre. restore drops the rotation
      // afterwards.
      head.roundedRect(40, 12, 44, 30, 5);
      c.save();
      c.translate(62, 27);
      c.rotate(38);
      c.translate(-62, -27);
      solid(c, head, ink);
      c.restore();
      break;
    }
    case WeaponKind::huntingHorn: {
      shaft(c, {16, 92}, {48, 54}, 7, ink);
      Path bell;
      bell.moveTo(40, 58).cubicTo(44, 34, 60, 16, 90, 10).cubicTo(84, 36, 70, 56, 46, 64).close();
      solid(c, bell, ink);
      Path mouth;
      mouth.ellipse(80, 22, 8, 13);
      // The mouth uses the shade as both fill and shade, giving a darker inset with the normal
      // outline. The buckle, talisman centre, kinsect wings and artian ring use the same ink.
      solid(c, mouth, {ink.shade, ink.shade, ink.line});
      break;
    }
    case WeaponKind::switchAxe: {
      shaft(c, {18, 92}, {68, 20}, 7, ink);
      Path axe;
      axe.moveTo(56, 30).quadTo(80, 4, 94, 26).quadTo(86, 48, 66, 46).close();
      solid(c, axe, ink);
      break;
    }
    case WeaponKind::chargeBlade: {
      shaft(c, {30, 90}, {38, 78}, 6, ink);
      blade(c, {38, 78}, {72, 12}, 14, ink);
      Path shield;
      shield.polygon({{8, 40}, {30, 34}, {34, 64}, {18, 78}, {6, 62}});
      solid(c, shield, ink);
      Path phial;
      phial.roundedRect(16, 46, 8, 16, 3);
      c.fill(phial, ink.shade);
      break;
    }
    case WeaponKind::glaive: {
      // One shaft runs corner to corner, and both of its ends get a triangular tip.
      shaft(c, {12, 88}, {84, 16}, 6, ink);
      Path top;
      top.polygon({{72, 18}, {94, 6}, {84, 30}});
      solid(c, top, ink);
      Path bottom;
      bottom.polygon({{28, 82}, {6, 94}, {16, 70}});
      solid(c, bottom, ink);
      // The kinsect on its arm.
      Path bug;
      bug.ellipse(64, 62, 9, 6);
      // Small parts take a 2.5 outline instead of kOutline's 4.5, so the line does not swamp them.
      solid(c, bug, ink, 2.5);
      line(c, {{56, 56}, {50, 50}}, 2.5, ink.line);
      line(c, {{72, 56}, {78, 50}}, 2.5, ink.line);
      break;
    }
    case WeaponKind::lightBowgun: {
      Path gun;
      gun.polygon({{10, 46}, {80, 40}, {86, 52}, {52, 56}, {44, 74}, {32, 72}, {34, 58}, {10, 58}});
      solid(c, gun, ink);
      line(c, {{78, 40}, {92, 39}}, 4, ink.line);
      break;
    }
    case WeaponKind::heavyBowgun: {
      Path gun;
      gun.polygon({{6, 34}, {90, 26}, {94, 58}, {58, 64}, {50, 86}, {30, 84}, {32, 64}, {6, 62}});
      solid(c, gun, ink);
      Path scope;
      scope.roundedRect(40, 16, 28, 10, 4);
      solid(c, scope, ink);
      Path bore;
      bore.circle(80, 44, 6);
      c.fill(bore, ink.line);
      break;
    }
    case WeaponKind::bow: {
      Path arc;
      arc.moveTo(30, 8).quadTo(96, 50, 30, 92);
      // Stroking the arc at 13 in the line colour and again at 7 in the fill leaves a 3-unit dark
      // edge on each side. The string joins the arc's ends at x = 30.
      c.stroke(arc, 13, ink.line);
      c.stroke(arc, 7, ink.fill);
      line(c, {{30, 8}, {30, 92}}, 2, ink.line);
      shaft(c, {22, 50}, {80, 50}, 3, ink);
      Path head;
      head.polygon({{80, 42}, {94, 50}, {80, 58}});
      solid(c, head, ink, 2.5);
      break;
    }
  }
}

void helm(Canvas& c, const Ink& ink, bool ears) {
  Path p;
  p.moveTo(18, 72)
      .cubicTo(14, 20, 86, 20, 82, 72)
      .lineTo(66, 72)
      .lineTo(62, 54)
      .lineTo(38, 54)
      .lineTo(34, 72)
      .close();
  // Ears are drawn before the helm, so the helm is painted over where they meet.
  if (ears) {
    Path e;
    e.polygon({{22, 40}, {18, 10}, {40, 28}});
    e.polygon({{78, 40}, {82, 10}, {60, 28}});
    solid(c, e, ink);
  }
  solid(c, p, ink);
  line(c, {{50, 24}, {50, 50}}, 3, ink.shade);
}

void chest(Canvas& c, const Ink& ink) {
  Path p;
  p.polygon({{16, 26}, {36, 16}, {50, 28}, {64, 16}, {84, 26}, {78, 86}, {22, 86}});
  solid(c, p, ink);
  line(c, {{50, 34}, {50, 80}}, 3, ink.shade);
  line(c, {{30, 52}, {70, 52}}, 3, ink.shade);
}

void arms(Canvas& c, const Ink& ink) {
  Path p;
  p.polygon({{30, 12}, {62, 12}, {66, 54}, {82, 68}, {72, 90}, {40, 90}, {34, 60}});
  solid(c, p, ink);
  line(c, {{34, 40}, {64, 40}}, 3, ink.shade);
}

void waist(Canvas& c, const Ink& ink) {
  Path p;
  p.polygon({{12, 30}, {88, 30}, {82, 54}, {64, 76}, {36, 76}, {18, 54}});
  solid(c, p, ink);
  Path buckle;
  buckle.roundedRect(42, 32, 16, 14, 3);
  solid(c, buckle, {ink.shade, ink.shade, ink.line}, 2);
}

void legs(Canvas& c, const Ink& ink) {
  Path p;
  p.polygon({{26, 10}, {48, 10}, {48, 84}, {18, 90}});
  // Both legs are one path, so a single solid call fills and outlines them together.
  p.polygon({{52, 10}, {74, 10}, {82, 90}, {52, 84}});
  solid(c, p, ink);
}

void talisman(Canvas& c, const Ink& ink) {
  line(c, {{50, 4}, {50, 26}}, 4, ink.line);
  Path outer;
  outer.regular(6, 50, 58, 36);
  solid(c, outer, ink);
  Path inner;
  inner.regular(6, 50, 58, 16, 30);
  solid(c, inner, {ink.shade, ink.shade, ink.line});
}

// A cut gem with `facets` lines; pips under it tell the size when given.
void gem(Canvas& c, const Ink& ink, int facets, int pips) {
  Path p;
  // With pips, the lower point rises from 90 to 76 and the facet lines end at 74, leaving room for
  // the dots at y = 89.
  p.polygon({{50, 10}, {84, 38}, {50, pips ? 76.0 : 90.0}, {16, 38}});
  solid(c, p, ink);
  line(c, {{16, 38}, {84, 38}}, 2.5, ink.shade);
  for (int i = 0; i < facets; ++i) {
    // Facet tops are spread evenly between 24 and 76: three facets start at x = 37, 50 and 63.
    const double x = 24 + (i + 1) * 52.0 / (facets + 1);
    line(c, {{x, 38}, {50, pips ? 74.0 : 88.0}}, 2, ink.shade);
  }
  for (int i = 0; i < pips; ++i) {
    Path dot;
    // Pips are centred on x = 50, 15 apart: two pips sit at 42.5 and 57.5, three at 35, 50 and 65.
    dot.circle(50 + (i - (pips - 1) / 2.0) * 15, 89, 5.5);
    solid(c, dot, ink, 2);
  }
}

void kinsect(Canvas& c, const Ink& ink, bool horn) {
  Path wings;
  wings.ellipse(30, 40, 18, 10);
  wings.ellipse(70, 40, 18, 10);
  // Wings go first so the body is drawn over their inner ends.
  solid(c, wings, {ink.shade, ink.shade, ink.line}, 2.5);
  Path body;
  body.ellipse(50, 58, 16, 26);
  solid(c, body, ink);
  line(c, {{50, 40}, {50, 82}}, 2, ink.shade);
  // true draws a single horn; false draws a pair of pincers mirrored about x = 50.
  if (horn) {
    Path h;
    h.moveTo(46, 34).quadTo(44, 14, 54, 6).quadTo(52, 20, 56, 34).close();
    solid(c, h, ink, 2.5);
  } else {
    Path pincers;
    pincers.moveTo(40, 34).quadTo(30, 16, 44, 8).quadTo(40, 22, 46, 32).close();
    pincers.moveTo(60, 34).quadTo(70, 16, 56, 8).quadTo(60, 22, 54, 32).close();
    solid(c, pincers, ink, 2.5);
  }
}

void artianPart(Canvas& c, const Ink& ink, int kind) {
  switch (kind) {
    case 0: {  // core: a gem in a ring
      Path ring;
      ring.circle(50, 50, 36);
      solid(c, ring, {ink.shade, ink.shade, ink.line});
      Path g;
      g.regular(4, 50, 50, 22);
      solid(c, g, ink);
      break;
    }
    case 1:  // edge
      blade(c, {18, 82}, {82, 18}, 22, ink);
      break;
    case 2: {  // grip, wrapped
      shaft(c, {30, 86}, {70, 14}, 14, ink);
      // Four wraps sit at t = 0.2, 0.38, 0.56 and 0.74 along the grip from (30, 86) to (70, 14).
      // The first is at (38, 71.6), and each is a short tick ±(8, 4) across the grip.
      for (int i = 0; i < 4; ++i) {
        const double t = 0.2 + i * 0.18;
        const Point m{30 + 40 * t, 86 - 72 * t};
        line(c, {{m.x - 8, m.y - 4}, {m.x + 8, m.y + 4}}, 3, ink.line);
      }
      break;
    }
    // Every kind other than 0, 1 and 2 draws this ornament.
    default: {  // ornament: a winged crest
      Path crest;
      crest.moveTo(50, 16)
          .quadTo(90, 20, 88, 60)
          .quadTo(66, 52, 50, 86)
          .quadTo(34, 52, 12, 60)
          .quadTo(10, 20, 50, 16)
          .close();
      solid(c, crest, ink);
      Path eye;
      eye.circle(50, 46, 9);
      solid(c, eye, {ink.shade, ink.shade, ink.line}, 2);
      break;
    }
  }
}

}  // namespace pictogram_parts
