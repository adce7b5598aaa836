// The drawing parts the data set's pictograms share (pictograms.h draws a picture by its name):
// inks, strokes, blades and badges, and the families of shapes, one file each: gear (weapons,
// armour, gems), items and map signs, marks (elements, ailments, stats, skills, medals), and
// places (quests, missions, facilities). Everything is drawn on a 100-unit square.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "vector_canvas.h"

namespace pictogram_parts {

using Argb = std::uint32_t;

struct Ink {
  Argb fill, shade, line;
};

// Tinted pictures: light, so a multiplied tint shows its own colour; a dark outline keeps the shape.
constexpr Ink kLight{0xFFF4F4F4, 0xFFBDBDBD, 0xFF2C2C2C};
constexpr double kOutline = 4.5;

Ink colourInk(Argb base);
void solid(Canvas& c, const Path& p, const Ink& ink, double outline = kOutline);
void line(Canvas& c, std::initializer_list<Point> points, double width, Argb argb);
// A thick bar with a dark edge: handles, shafts.
void shaft(Canvas& c, Point a, Point b, double width, const Ink& ink);
Path bladePath(Point from, Point to, double width);
void blade(Canvas& c, Point from, Point to, double width, const Ink& ink);
void guard(Canvas& c, Point at, double dx, double dy, const Ink& ink);
// A round badge behind a coloured mark: the element and ailment marks fill their box.
void badge(Canvas& c, Argb dark, Argb light);
Path flamePath(double s = 1);
Path dropPath(double cx, double cy, double r);
Path boltPath();

// Gear.
enum class WeaponKind {
  swordShield,
  greatSword,
  longSword,
  dualBlades,
  lance,
  gunlance,
  hammer,
  huntingHorn,
  switchAxe,
  chargeBlade,
  glaive,
  lightBowgun,
  heavyBowgun,
  bow
};
void weapon(Canvas& c, WeaponKind kind, const Ink& ink);
void helm(Canvas& c, const Ink& ink, bool ears);
void chest(Canvas& c, const Ink& ink);
void arms(Canvas& c, const Ink& ink);
void waist(Canvas& c, const Ink& ink);
void legs(Canvas& c, const Ink& ink);
void talisman(Canvas& c, const Ink& ink);
// A cut gem with `facets` lines; pips under it tell the size when given.
void gem(Canvas& c, const Ink& ink, int facets, int pips);
void kinsect(Canvas& c, const Ink& ink, bool horn);
void artianPart(Canvas& c, const Ink& ink, int kind);

// Items and map signs.
constexpr int kItemShapes = 30;
void itemShape(Canvas& c, int shape, const Ink& ink);
// A variant mark for item icons beyond the first round of shapes: small pips in the corner.
void variantMark(Canvas& c, int variant, const Ink& ink);
void gatherable(Canvas& c, int kind, const Ink& ink);
void tent(Canvas& c, const Ink& ink, bool main);
void itemsFolderIcon(Canvas& c, long n);

// Marks.
void elementMark(Canvas& c, int element);  // 0 fire to 4 dragon
void ailmentMark(Canvas& c, int misc);
void specialAttackMark(Canvas& c, int misc);
void skillGlyph(Canvas& c, int glyph, Argb ink);
void skillEmblem(Canvas& c, long n);
void statMark(Canvas& c, long n);
void medal(Canvas& c, long n);

// Places.
void questMark(Canvas& c, long n);
void facilityMark(Canvas& c, long n);

}  // namespace pictogram_parts
