#include "monster_portrait.h"

#include <set>
#include <tuple>

#include "rng.h"
#include "vector_canvas.h"

namespace {

constexpr int kHeads = 4, kHorns = 5, kHues = 24, kAccents = 6, kEyes = 4, kMarkings = 3;

using Looks = std::tuple<int, int, int, int, int, int, int>;

Looks key(const PortraitLooks& l) {
  return {l.kind, l.head, l.horns, l.hue, l.accent, l.eyes, l.markings};
}

PortraitLooks fromHash(std::uint64_t h, int kind) {
  PortraitLooks l;
  l.kind = kind;
  l.head = static_cast<int>(h % kHeads);
  h /= kHeads;
  l.horns = static_cast<int>(h % kHorns);
  h /= kHorns;
  l.hue = static_cast<int>(h % kHues) * (360 / kHues);
  h /= kHues;
  l.accent = static_cast<int>(h % kAccents);
  h /= kAccents;
  l.eyes = static_cast<int>(h % kEyes);
  h /= kEyes;
  l.markings = static_cast<int>(h % kMarkings);
  return l;
}

// The next combination in a fixed order: the hue turns first, so a moved monster keeps its shape.
PortraitLooks next(PortraitLooks l) {
  l.hue = (l.hue + 360 / kHues) % 360;
  if (l.hue != 0) return l;
  l.accent = (l.accent + 1) % kAccents;
  if (l.accent != 0) return l;
  l.markings = (l.markings + 1) % kMarkings;
  if (l.markings != 0) return l;
  l.horns = (l.horns + 1) % kHorns;
  if (l.horns != 0) return l;
  l.eyes = (l.eyes + 1) % kEyes;
  if (l.eyes != 0) return l;
  l.head = (l.head + 1) % kHeads;
  return l;
}

using Argb = std::uint32_t;

struct Palette {
  Argb body, shade, belly, line, accent, horn, eye;
};

Palette paletteOf(const PortraitLooks& l) {
  static const double accentTurns[kAccents] = {180, 150, 210, 30, 330, 90};
  static const Argb eyes[kEyes] = {0xFFFFD23A, 0xFFFF4A2A, 0xFF5AD8FF, 0xFF8AF05A};
  const double hue = l.hue;
  return {hslArgb(hue, 0.48, 0.46),
          hslArgb(hue, 0.5, 0.3),
          hslArgb(hue + 20, 0.35, 0.72),
          hslArgb(hue, 0.55, 0.12),
          hslArgb(hue + accentTurns[l.accent], 0.6, 0.52),
          l.markings == 1 ? 0xFFF2E6C8 : hslArgb(hue + 30, 0.2, 0.82),
          eyes[l.eyes]};
}

void eye(Canvas& c, double x, double y, double r, const Palette& p, bool slit) {
  Path white;
  white.ellipse(x, y, r * 1.25, r);
  c.outlined(white, p.eye, p.line, 1.8);
  Path pupil;
  if (slit)
    pupil.ellipse(x, y, r * 0.28, r * 0.85);
  else
    pupil.circle(x, y, r * 0.5);
  c.fill(pupil, p.line);
  Path glint;
  glint.circle(x - r * 0.4, y - r * 0.35, r * 0.22);
  c.fill(glint, 0xE0FFFFFF);
}

void horns(Canvas& c, int style, const Palette& p) {
  Path h;
  switch (style) {
    case 1:  // swept back
      h.moveTo(30, 34).quadTo(14, 20, 10, 4).quadTo(28, 14, 40, 28).close();
      h.moveTo(70, 34).quadTo(86, 20, 90, 4).quadTo(72, 14, 60, 28).close();
      break;
    case 2:  // one horn on the snout
      h.moveTo(44, 50).quadTo(46, 30, 50, 22).quadTo(54, 30, 56, 50).close();
      break;
    case 3:  // curled
      h.moveTo(30, 30).cubicTo(4, 30, 4, 4, 24, 8).cubicTo(12, 14, 16, 24, 34, 24).close();
      h.moveTo(70, 30).cubicTo(96, 30, 96, 4, 76, 8).cubicTo(88, 14, 84, 24, 66, 24).close();
      break;
    case 4:  // a crest of spikes
      for (int i = 0; i < 5; ++i) {
        const double x = 26 + i * 12;
        h.polygon({{x - 6, 28}, {x, 6.0 + (i == 2 ? 0 : 6 + std::abs(i - 2) * 3)}, {x + 6, 28}});
      }
      break;
    default:
      return;
  }
  c.outlined(h, p.horn, p.line, 2.2);
}

void markings(Canvas& c, int style, const Palette& p, double top, double bottom) {
  if (style == 1) {
    for (int i = 0; i < 3; ++i) {
      const double y = top + (bottom - top) * (0.2 + i * 0.16);
      Path stripe;
      stripe.moveTo(30, y).quadTo(50, y + 6, 70, y).quadTo(50, y + 11, 30, y).close();
      c.fill(stripe, withAlpha(p.accent, 220));
    }
  } else if (style == 2) {
    for (Point s : {Point{36, top + 8}, Point{64, top + 12}, Point{50, top + 20}}) {
      Path spot;
      spot.circle(s.x, s.y, 4);
      c.fill(spot, withAlpha(p.accent, 230));
    }
  }
}

// A large monster's head, seen from the front.
void largeHead(Canvas& c, const PortraitLooks& l, const Palette& p) {
  horns(c, l.horns, p);
  Path head;
  switch (l.head) {
    case 0:  // wyvern: a long wedge to the snout
      head.moveTo(50, 20)
          .cubicTo(76, 20, 84, 36, 78, 52)
          .lineTo(62, 90)
          .lineTo(38, 90)
          .lineTo(22, 52)
          .cubicTo(16, 36, 24, 20, 50, 20)
          .close();
      break;
    case 1:  // beast: round with ears
      head.polygon({{20, 40}, {14, 14}, {38, 28}});
      head.polygon({{80, 40}, {86, 14}, {62, 28}});
      head.moveTo(50, 24)
          .cubicTo(84, 24, 90, 54, 80, 72)
          .cubicTo(70, 90, 30, 90, 20, 72)
          .cubicTo(10, 54, 16, 24, 50, 24)
          .close();
      break;
    case 2:  // bird wyvern: a round head and a beak
      head.circle(50, 48, 28);
      break;
    default:  // leviathan: broad and flat
      head.moveTo(50, 30)
          .cubicTo(86, 30, 94, 50, 90, 64)
          .cubicTo(84, 84, 16, 84, 10, 64)
          .cubicTo(6, 50, 14, 30, 50, 30)
          .close();
      break;
  }
  c.fill(head, Canvas::linear({50, 20}, {50, 90}, p.body, p.shade));
  c.stroke(head, 3, p.line);
  markings(c, l.markings, p, 30, 80);
  const bool slit = l.eyes % 2 == 0;
  switch (l.head) {
    case 0: {
      eye(c, 36, 44, 6, p, slit);
      eye(c, 64, 44, 6, p, slit);
      Path nostrils;
      nostrils.ellipse(44, 82, 2.5, 1.6).ellipse(56, 82, 2.5, 1.6);
      c.fill(nostrils, p.line);
      break;
    }
    case 1: {
      eye(c, 37, 50, 6, p, slit);
      eye(c, 63, 50, 6, p, slit);
      Path muzzle;
      muzzle.ellipse(50, 70, 14, 10);
      c.outlined(muzzle, p.belly, p.line, 1.8);
      Path fangs;
      fangs.polygon({{42, 76}, {45, 88}, {47, 76}});
      fangs.polygon({{53, 76}, {55, 88}, {58, 76}});
      c.outlined(fangs, 0xFFFFFFF4, p.line, 1.4);
      break;
    }
    case 2: {
      eye(c, 38, 44, 6.5, p, slit);
      eye(c, 62, 44, 6.5, p, slit);
      Path beak;
      beak.polygon({{40, 56}, {60, 56}, {50, 88}});
      c.outlined(beak, p.accent, p.line, 2);
      Path crest;
      crest.moveTo(50, 20).quadTo(60, 6, 74, 10).quadTo(62, 14, 58, 24).close();
      c.outlined(crest, p.accent, p.line, 2);
      break;
    }
    default: {
      eye(c, 30, 46, 5, p, slit);
      eye(c, 70, 46, 5, p, slit);
      Path mouth;
      mouth.moveTo(20, 64).quadTo(50, 74, 80, 64);
      c.stroke(mouth, 3, p.line);
      Path teeth;
      for (int i = 0; i < 6; ++i)
        teeth.polygon(
            {{28.0 + i * 9, 66.5 + (i == 0 || i == 5 ? -1 : 1)}, {32.5 + i * 9, 74}, {37.0 + i * 9, 67.5}});
      c.fill(teeth, 0xFFFFFFF4);
      break;
    }
  }
}

// A small monster: a round little beast.
void smallBeast(Canvas& c, const PortraitLooks& l, const Palette& p) {
  if (l.horns % 2 == 1) {
    Path ears;
    ears.polygon({{26, 40}, {22, 16}, {42, 30}});
    ears.polygon({{74, 40}, {78, 16}, {58, 30}});
    c.outlined(ears, p.body, p.line, 2.2);
  } else {
    Path antenna;
    antenna.moveTo(42, 30).quadTo(34, 12, 24, 12).moveTo(58, 30).quadTo(66, 12, 76, 12);
    c.stroke(antenna, 3, p.line);
  }
  Path body;
  body.moveTo(50, 24).cubicTo(86, 24, 90, 80, 50, 84).cubicTo(10, 80, 14, 24, 50, 24).close();
  c.fill(body, Canvas::linear({50, 24}, {50, 84}, p.body, p.shade));
  c.stroke(body, 3, p.line);
  Path belly;
  belly.ellipse(50, 66, 18, 14);
  c.fill(belly, p.belly);
  markings(c, l.markings, p, 24, 60);
  eye(c, 38, 46, 8 + l.head, p, l.eyes % 2 == 0);
  eye(c, 62, 46, 8 + l.head, p, l.eyes % 2 == 0);
}

// Endemic life: a critter with big eyes on a leaf.
void critter(Canvas& c, const PortraitLooks& l, const Palette& p) {
  Path leaf;
  leaf.moveTo(8, 84).quadTo(50, 56, 92, 84).quadTo(50, 96, 8, 84).close();
  c.outlined(leaf, hslArgb(110 + l.accent * 8, 0.45, 0.45), 0xFF1E3010, 2);
  Path shellPath;
  if (l.head % 2 == 0) {
    shellPath.moveTo(20, 76).cubicTo(20, 30, 80, 30, 80, 76).close();
  } else {
    shellPath.ellipse(50, 60, 28, 20);
  }
  c.fill(shellPath, Canvas::linear({50, 34}, {50, 80}, p.body, p.shade));
  c.stroke(shellPath, 3, p.line);
  markings(c, l.markings, p, 44, 76);
  eye(c, 40, 40 + l.horns, 6, p, false);
  eye(c, 60, 40 + l.horns, 6, p, false);
  Path legsPath;
  legsPath.moveTo(28, 76).lineTo(22, 86).moveTo(72, 76).lineTo(78, 86).moveTo(50, 78).lineTo(50, 88);
  c.stroke(legsPath, 3, p.line);
}

// A fish, from the side.
void fish(Canvas& c, const PortraitLooks& l, const Palette& p) {
  Path body;
  const double fat = 18 + l.head * 4;
  body.moveTo(10, 50)
      .cubicTo(30, 50 - fat * 1.5, 62, 50 - fat * 1.5, 76, 50)
      .cubicTo(62, 50 + fat * 1.5, 30, 50 + fat * 1.5, 10, 50)
      .close();
  Path tail;
  tail.polygon({{72, 50}, {94, 50 - fat}, {88, 50}, {94, 50 + fat}});
  c.outlined(tail, p.accent, p.line, 2.5);
  c.fill(body, Canvas::linear({40, 50 - fat}, {40, 50 + fat}, p.body, p.belly));
  c.stroke(body, 3, p.line);
  Path fin;
  fin.moveTo(34, 50 - fat * 1.05).quadTo(46, 50 - fat * 1.9, 58, 50 - fat * 1.05).close();
  c.outlined(fin, p.accent, p.line, 2);
  markings(c, l.markings, p, 44, 60);
  eye(c, 24, 46, 5, p, false);
  Path gill;
  gill.moveTo(34, 40).quadTo(30, 50, 34, 60);
  c.stroke(gill, 2.5, p.line);
}

}  // namespace

std::vector<PortraitLooks> portraitLooks(const std::vector<PortraitSubject>& roster) {
  std::vector<PortraitLooks> out;
  std::set<Looks> taken;
  for (const PortraitSubject& s : roster) {
    std::uint64_t state = static_cast<std::uint64_t>(s.id) ^ 0x6D6F6E73746572ULL;
    PortraitLooks l = fromHash(splitmix64(state), s.sizeClass);
    while (taken.count(key(l))) l = next(l);
    taken.insert(key(l));
    out.push_back(l);
  }
  return out;
}

Image monsterPortrait(const PortraitLooks& l, int size) {
  Image img(size, size);
  Canvas c(img);
  const Palette p = paletteOf(l);
  // A round frame in the monster's accent colour, dark at the rim.
  Path frame;
  frame.circle(50, 50, 48);
  c.fill(frame, Canvas::linear({50, 2}, {50, 98}, hslArgb(l.hue + 180, 0.18, 0.78),
                               hslArgb(l.hue + 180, 0.25, 0.45)));
  c.stroke(frame, 3, p.line);
  switch (l.kind) {
    case 0:
      largeHead(c, l, p);
      break;
    case 1:
      smallBeast(c, l, p);
      break;
    case 2:
      critter(c, l, p);
      break;
    default:
      fish(c, l, p);
      break;
  }
  return img;
}
