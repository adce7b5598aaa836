// Item pictograms: thirty kinds of things a hunter carries, and the signs of the map and the
// items/ folder (decorations by size, gatherables, camps).
#include "pictogram_parts.h"

namespace pictogram_parts {

// Each case draws in a box of about 100 by 100 units. The shape number wraps modulo kItemShapes,
// and cases 0 to 28 are named. Any other remainder falls to the pickaxe in the default, including
// the negative remainder that C++ leaves for a negative shape.
void itemShape(Canvas& c, int shape, const Ink& ink) {
  switch (shape % kItemShapes) {
    case 0: {  // potion
      Path b;
      b.moveTo(40, 14)
          .lineTo(60, 14)
          .lineTo(60, 36)
          .cubicTo(84, 44, 84, 90, 50, 90)
          .cubicTo(16, 90, 16, 44, 40, 36)
          .close();
      // The bottle body is drawn first so the cork and the liquid painted after it sit on top.
      solid(c, b, ink);
      Path cork;
      cork.roundedRect(38, 6, 24, 12, 3);
      // This Ink repeats the shade colour in its first two members, so the cork reads darker than
      // the bottle, and it is drawn with a 2.5 width.
      solid(c, cork, {ink.shade, ink.shade, ink.line}, 2.5);
      Path level;
      // The liquid is filled with no outline, so the bottle's own outline stays the only edge.
      level.moveTo(26, 62).quadTo(50, 56, 74, 62).quadTo(74, 86, 50, 86).quadTo(26, 86, 26, 62).close();
      c.fill(level, ink.shade);
      break;
    }
    case 1: {  // herb
      Path leaf;
      leaf.moveTo(50, 92).cubicTo(18, 70, 18, 26, 50, 8).cubicTo(82, 26, 82, 70, 50, 92).close();
      solid(c, leaf, ink);
      // The midrib runs almost the whole leaf. The loop hangs three pairs of veins from it, 16
      // units apart: i = 0 runs from (50, 70) out to (36, 58) and (64, 58), and i = 2 runs from
      // (50, 38) to y 26.
      line(c, {{50, 88}, {50, 18}}, 3, ink.line);
      for (int i = 0; i < 3; ++i) {
        line(c, {{50, 70.0 - i * 16}, {36, 58.0 - i * 16}}, 2, ink.line);
        line(c, {{50, 70.0 - i * 16}, {64, 58.0 - i * 16}}, 2, ink.line);
      }
      break;
    }
    case 2: {  // mushroom
      Path stem;
      stem.roundedRect(40, 46, 20, 42, 8);
      solid(c, stem, ink);
      Path cap;
      cap.moveTo(10, 54).cubicTo(10, 8, 90, 8, 90, 54).close();
      solid(c, cap, ink);
      // The spots are plain fills in the shade colour, laid over the cap after it is drawn.
      for (Point p : {Point{34, 34}, Point{60, 26}, Point{70, 44}}) {
        Path s;
        s.circle(p.x, p.y, 5);
        c.fill(s, ink.shade);
      }
      break;
    }
    case 3: {  // ore
      Path rock;
      rock.polygon({{14, 64}, {26, 30}, {54, 16}, {82, 30}, {90, 66}, {66, 88}, {30, 86}});
      solid(c, rock, ink);
      // These facet lines join two top corners of the rock polygon at the inner point (46, 50),
      // and a third line drops from there to the bottom edge.
      line(c, {{26, 30}, {46, 50}, {82, 30}}, 2.5, ink.line);
      line(c, {{46, 50}, {44, 86}}, 2.5, ink.line);
      Path glint;
      glint.star(4, 64, 56, 10, 3);
      c.fill(glint, ink.shade);
      break;
    }
    case 4: {  // bone
      Path b;
      // There are two knobs at each end of the bone. The shaft runs between the midpoints of each
      // pair: (22 + 32) / 2 = 27 and (26 + 16) / 2 = 21 at one end, and (68 + 78) / 2 = 73 and (84
      // + 74) / 2 = 79 at the other.
      b.circle(22, 26, 11).circle(32, 16, 11).circle(68, 84, 11).circle(78, 74, 11);
      solid(c, b, ink);
      // Passing fill twice in place of shade keeps the shaft the same tone as the knobs, so the
      // joins do not show.
      shaft(c, {27, 21}, {73, 79}, 14, {ink.fill, ink.fill, ink.line});
      break;
    }
    case 5: {  // scale
      Path s;
      s.moveTo(50, 10).cubicTo(86, 22, 86, 64, 50, 92).cubicTo(14, 64, 14, 22, 50, 10).close();
      solid(c, s, ink);
      Path arc1;
      arc1.moveTo(30, 44).quadTo(50, 30, 70, 44);
      c.stroke(arc1, 2.5, ink.line);
      Path arc2;
      arc2.moveTo(34, 62).quadTo(50, 50, 66, 62);
      c.stroke(arc2, 2.5, ink.line);
      break;
    }
    case 6: {  // hide
      Path h;
      h.polygon({{20, 14},
                 {40, 22},
                 {60, 22},
                 {80, 14},
                 {76, 40},
                 {90, 56},
                 {74, 66},
                 {78, 88},
                 {58, 80},
                 {42, 80},
                 {22, 88},
                 {26, 66},
                 {10, 56},
                 {24, 40}});
      solid(c, h, ink);
      // The spine is drawn in the shade colour, not the line colour, so it reads as a fold rather
      // than an edge.
      line(c, {{50, 28}, {50, 74}}, 2.5, ink.shade);
      break;
    }
    case 7: {  // claw
      Path cl;
      cl.moveTo(24, 90).cubicTo(20, 50, 40, 18, 84, 10).cubicTo(60, 30, 50, 60, 52, 90).close();
      solid(c, cl, ink);
      break;
    }
    case 8: {  // fang
      Path f;
      f.moveTo(30, 10).quadTo(50, 4, 70, 10).quadTo(66, 60, 50, 94).quadTo(34, 60, 30, 10).close();
      solid(c, f, ink);
      line(c, {{42, 20}, {46, 60}}, 2.5, ink.shade);
      break;
    }
    case 9:  // gem
      // The shared gem helper draws this shape, the same call the folder cluster makes below.
      gem(c, ink, 2, 0);
      break;
    case 10: {  // bug
      Path legsPath;
      // Each pass adds a mirrored pair of legs from the body axis. i = 0 runs from (50, 40) to x
      // 18 and x 82 at y 32, and i = 2 runs from (50, 68) to y 68.
      for (int i = 0; i < 3; ++i) {
        legsPath.moveTo(50, 40.0 + i * 14).lineTo(18, 32.0 + i * 18);
        legsPath.moveTo(50, 40.0 + i * 14).lineTo(82, 32.0 + i * 18);
      }
      // The legs are stroked before the body so the body covers their inner ends.
      c.stroke(legsPath, 4, ink.line);
      Path body;
      body.ellipse(50, 56, 20, 30);
      solid(c, body, ink);
      line(c, {{50, 28}, {50, 84}}, 2.5, ink.line);
      Path head;
      head.circle(50, 22, 10);
      solid(c, head, ink);
      break;
    }
    case 11: {  // fish
      Path f;
      f.moveTo(8, 50).cubicTo(28, 20, 62, 20, 76, 50).cubicTo(62, 80, 28, 80, 8, 50).close();
      // The tail triangle joins the same path as the body, so one solid call fills and outlines
      // both together.
      f.polygon({{72, 50}, {94, 30}, {94, 70}});
      solid(c, f, ink);
      Path eye;
      eye.circle(26, 46, 4);
      c.fill(eye, ink.line);
      break;
    }
    case 12: {  // meat
      Path m;
      m.moveTo(20, 40)
          .cubicTo(20, 10, 70, 6, 76, 36)
          .cubicTo(82, 66, 50, 76, 34, 70)
          .cubicTo(22, 64, 20, 56, 20, 40)
          .close();
      solid(c, m, ink);
      // The bone handle and its knobs are drawn after the meat so they overlap its lower edge.
      shaft(c, {60, 64}, {86, 90}, 8, {ink.fill, ink.fill, ink.line});
      Path knob;
      knob.circle(86, 88, 7).circle(92, 82, 6);
      solid(c, knob, ink, 2.5);
      break;
    }
    case 13: {  // ammunition
      for (int i = 0; i < 3; ++i) {
        // The three shells are centred at x 24, 50 and 76, and each is 18 units wide.
        const double x = 24 + i * 26;
        Path shell;
        shell.moveTo(x - 9, 88).lineTo(x - 9, 40).quadTo(x, 12, x + 9, 40).lineTo(x + 9, 88).close();
        solid(c, shell, ink, 3);
        // This band marks the rim of each shell, 6 units below where the straight side starts.
        line(c, {{x - 9, 46}, {x + 9, 46}}, 2.5, ink.line);
      }
      break;
    }
    case 14: {  // barrel bomb
      Path b;
      b.roundedRect(22, 22, 56, 70, 14);
      solid(c, b, ink);
      line(c, {{22, 40}, {78, 40}}, 3, ink.line);
      line(c, {{22, 74}, {78, 74}}, 3, ink.line);
      Path fuse;
      // The fuse rises from the top of the barrel, and its spark is centred near the fuse's end at
      // (66, 8).
      fuse.moveTo(50, 22).quadTo(54, 10, 66, 8);
      c.stroke(fuse, 3, ink.line);
      Path spark;
      spark.star(6, 68, 8, 8, 3);
      c.fill(spark, ink.line);
      break;
    }
    case 15: {  // trap
      Path jaw;
      jaw.moveTo(10, 60).lineTo(90, 60).lineTo(80, 80).lineTo(20, 80).close();
      solid(c, jaw, ink);
      Path teeth;
      // The five teeth step 14 units apart. i = 0 spans x 18 to 32 with its tip at (25, 38), and i
      // = 4 spans x 74 to 88. They are drawn after the jaw so they cover its top edge.
      for (int i = 0; i < 5; ++i)
        teeth.polygon({{18.0 + i * 14, 60}, {25.0 + i * 14, 38}, {32.0 + i * 14, 60}});
      solid(c, teeth, ink, 2.5);
      break;
    }
    case 16: {  // whetstone
      Path s;
      s.roundedRect(14, 34, 72, 34, 10);
      solid(c, s, ink);
      line(c, {{24, 44}, {76, 44}}, 2.5, ink.shade);
      line(c, {{24, 58}, {60, 58}}, 2.5, ink.shade);
      break;
    }
    case 17: {  // book
      Path cover;
      cover.roundedRect(20, 12, 60, 78, 6);
      solid(c, cover, ink);
      line(c, {{32, 12}, {32, 90}}, 3, ink.line);
      line(c, {{42, 34}, {70, 34}}, 3, ink.shade);
      line(c, {{42, 46}, {66, 46}}, 3, ink.shade);
      break;
    }
    case 18: {  // ticket
      Path t;
      // The two arcs, each of radius 6 and centred on a side edge at y 50, join the straight runs
      // that stop at y 44 and start again at y 56.
      t.moveTo(10, 30)
          .lineTo(90, 30)
          .lineTo(90, 44)
          .arc(90, 50, 6, 6, -90, -180)
          .lineTo(90, 70)
          .lineTo(10, 70)
          .lineTo(10, 56)
          .arc(10, 50, 6, 6, 90, -180)
          .close();
      solid(c, t, ink);
      line(c, {{30, 34}, {30, 66}}, 2, ink.shade);
      Path star;
      star.star(5, 60, 50, 12, 5);
      c.fill(star, ink.shade);
      break;
    }
    case 19: {  // coin
      Path coin;
      coin.circle(50, 50, 38);
      solid(c, coin, ink);
      Path inner;
      inner.circle(50, 50, 28);
      c.stroke(inner, 2.5, ink.shade);
      Path hole;
      hole.rect(43, 43, 14, 14);
      // The hole is filled and outlined wholly in the line colour at width 1, so it reads as a
      // dark square.
      solid(c, hole, {ink.line, ink.line, ink.line}, 1);
      break;
    }
    case 20: {  // thread spool
      Path spool;
      spool.rect(30, 22, 40, 56);
      solid(c, spool, ink);
      // The six thread lines are 9 units apart, from y 28 to 73. Each drops 4 units from left to
      // right to suggest winding.
      for (int i = 0; i < 6; ++i) line(c, {{30, 28.0 + i * 9}, {70, 32.0 + i * 9}}, 2, ink.shade);
      Path ends;
      ends.roundedRect(22, 12, 56, 10, 3);
      // Both end caps go into one path and are drawn after the body so they cover its top and
      // bottom.
      ends.roundedRect(22, 78, 56, 10, 3);
      solid(c, ends, ink, 3);
      break;
    }
    case 21: {  // shell
      Path s;
      s.moveTo(50, 88).lineTo(12, 44).cubicTo(20, 10, 80, 10, 88, 44).close();
      solid(c, s, ink);
      // The ribs fan out from near the hinge at (50, 84) to five points along y 22.
      for (double x : {28.0, 40.0, 50.0, 60.0, 72.0}) line(c, {{50, 84}, {x, 22}}, 2, ink.shade);
      break;
    }
    case 22: {  // horn
      Path h;
      h.moveTo(20, 90).cubicTo(20, 50, 40, 20, 86, 10).cubicTo(60, 30, 46, 56, 44, 90).close();
      solid(c, h, ink);
      for (int i = 0; i < 3; ++i)
        line(c, {{24.0 + i * 6, 76.0 - i * 18}, {44.0 + i * 4, 78.0 - i * 18}}, 2, ink.shade);
      break;
    }
    case 23: {  // feather
      Path f;
      f.moveTo(22, 90).cubicTo(20, 50, 50, 14, 86, 10).cubicTo(82, 46, 56, 78, 22, 90).close();
      solid(c, f, ink);
      // The quill is drawn last, across the vane, and runs past it at both ends to (14, 96) and
      // (76, 20).
      line(c, {{14, 96}, {76, 20}}, 3, ink.line);
      break;
    }
    case 24: {  // wing membrane
      Path wng;
      wng.moveTo(10, 30)
          .lineTo(90, 12)
          .quadTo(80, 40, 86, 62)
          .quadTo(70, 56, 62, 76)
          .quadTo(50, 62, 38, 86)
          .quadTo(30, 60, 10, 30)
          .close();
      solid(c, wng, ink);
      // The three bones radiate from the wing's root at (10, 30) to the three lowest points of the
      // membrane edge.
      line(c, {{10, 30}, {86, 62}}, 2.5, ink.line);
      line(c, {{10, 30}, {62, 76}}, 2.5, ink.line);
      line(c, {{10, 30}, {38, 86}}, 2.5, ink.line);
      break;
    }
    case 25: {  // tail
      Path t;
      t.moveTo(12, 24).cubicTo(50, 20, 70, 50, 86, 88).lineTo(70, 90).cubicTo(56, 60, 40, 44, 12, 40).close();
      solid(c, t, ink);
      Path spikes;
      spikes.polygon({{40, 26}, {48, 14}, {52, 30}});
      // Both spikes go into one path so a single call with width 2.5 draws them.
      spikes.polygon({{60, 40}, {72, 32}, {70, 50}});
      solid(c, spikes, ink, 2.5);
      break;
    }
    case 26: {  // egg
      Path e;
      e.moveTo(50, 8)
          .cubicTo(80, 8, 86, 60, 80, 72)
          .cubicTo(72, 92, 28, 92, 20, 72)
          .cubicTo(14, 60, 20, 8, 50, 8)
          .close();
      solid(c, e, ink);
      Path spot;
      spot.circle(38, 40, 6).circle(60, 58, 8).circle(46, 72, 4);
      c.fill(spot, ink.shade);
      break;
    }
    case 27: {  // nut
      Path n;
      n.moveTo(50, 90).cubicTo(20, 80, 18, 44, 26, 36).lineTo(74, 36).cubicTo(82, 44, 80, 80, 50, 90).close();
      solid(c, n, ink);
      Path cap;
      cap.moveTo(20, 40).cubicTo(20, 14, 80, 14, 80, 40).close();
      // The cap is drawn after the shell so it covers the shell's top edge, and its shade fill
      // sets it apart.
      solid(c, cap, {ink.shade, ink.shade, ink.line});
      line(c, {{50, 18}, {54, 6}}, 4, ink.line);
      break;
    }
    case 28: {  // honey jar
      Path jar;
      jar.roundedRect(20, 30, 60, 60, 16);
      solid(c, jar, ink);
      Path lid;
      lid.roundedRect(26, 16, 48, 14, 4);
      solid(c, lid, {ink.shade, ink.shade, ink.line}, 3);
      Path drip;
      // The drip hangs from the lid line at y 30 in three lobes, and it is filled with no outline.
      drip.moveTo(34, 30)
          .lineTo(66, 30)
          .lineTo(66, 44)
          .quadTo(58, 54, 56, 44)
          .quadTo(50, 58, 44, 44)
          .quadTo(38, 52, 34, 42)
          .close();
      c.fill(drip, ink.shade);
      break;
    }
    default: {  // pickaxe
      // The handle is drawn before the head so the head covers its top end.
      shaft(c, {24, 90}, {66, 30}, 7, ink);
      Path head;
      head.moveTo(26, 22).quadTo(60, 6, 92, 34).quadTo(60, 20, 30, 30).close();
      solid(c, head, ink);
      break;
    }
  }
}

// A variant mark for item icons beyond the first round of shapes: small pips in the corner.
void variantMark(Canvas& c, int variant, const Ink& ink) {
  // Pips step 10 units leftward from x 88 along y 90, so a variant of 2 puts dots at x 88 and 78.
  // A variant of zero or less draws nothing.
  for (int i = 0; i < variant; ++i) {
    Path dot;
    dot.circle(88 - i * 10, 90, 4);
    solid(c, dot, ink, 1.5);
  }
}

void gatherable(Canvas& c, int kind, const Ink& ink) {
  // The kind wraps modulo 6 into this table of item shape numbers, so kind 4 draws shape 10 and
  // kind 7 draws shape 4.
  static const int shapes[] = {3, 4, 1, 2, 10, 11};  // ore, bone, herb, mushroom, bug, fish
  itemShape(c, shapes[kind % 6], ink);
}

void tent(Canvas& c, const Ink& ink, bool main) {
  Path t;
  t.polygon({{8, 86}, {50, 20}, {92, 86}});
  solid(c, t, ink);
  Path door;
  door.polygon({{40, 86}, {50, 60}, {60, 86}});
  // The door is filled in the line colour with no outline, so it reads as a dark opening.
  c.fill(door, ink.line);
  // Only the main camp gets a pole and pennant, rising from the tent's apex at (50, 20).
  if (main) {
    line(c, {{50, 22}, {50, 4}}, 4, ink.line);
    Path flag;
    flag.polygon({{52, 4}, {76, 10}, {52, 16}});
    solid(c, flag, ink, 2.5);
  }
}

// The numbers named below are checked first and take precedence over the generic item path at the
// end. For example, 11 would otherwise draw the fish, but here it draws a pouch.
void itemsFolderIcon(Canvas& c, long n) {
  const Ink ink = kLight;
  if (n >= 63 && n <= 66) {  // decorations by size 0 to 3
    // The gem's arguments come from n: 63 gives gem(c, ink, 1, 0), and 66 gives gem(c, ink, 4, 3).
    gem(c, ink, static_cast<int>(n - 62), static_cast<int>(n - 63));
  } else if (n == 200) {  // the largest decorations
    gem(c, ink, 4, 4);
  } else if (n == 53) {  // decorations, as a cell heading: a cluster
    // Each gem sits inside its own save and restore pair, so one gem's translate and scale do not
    // carry into the other's or into later drawing.
    c.save();
    c.translate(-14, 10);
    c.scale(0.7);
    gem(c, ink, 2, 0);
    c.restore();
    c.save();
    c.translate(44, 4);
    c.scale(0.6);
    gem(c, ink, 3, 0);
    c.restore();
  } else if (n == 11) {  // an item: a pouch (painted over as a silhouette)
    Path pouch;
    pouch.moveTo(30, 30)
        .lineTo(70, 30)
        .cubicTo(96, 56, 88, 92, 50, 92)
        .cubicTo(12, 92, 4, 56, 30, 30)
        .close();
    // The neck and tie are added to the same path as the body, so the pouch fills and outlines as
    // one silhouette.
    pouch.polygon({{32, 30}, {24, 10}, {50, 22}, {76, 10}, {68, 30}});
    solid(c, pouch, ink);
  } else if (n == 20) {  // a bow coating: a vial (painted over as a silhouette)
    Path vial;
    vial.moveTo(40, 8)
        .lineTo(60, 8)
        .lineTo(60, 30)
        .lineTo(72, 44)
        .lineTo(72, 86)
        .quadTo(72, 94, 64, 94)
        .lineTo(36, 94)
        .quadTo(28, 94, 28, 86)
        .lineTo(28, 44)
        .lineTo(40, 30)
        .close();
    solid(c, vial, ink);
  } else if (n == 6) {
    itemShape(c, 16, ink);  // whetstone
  } else if (n == 204) {    // a custom build: a hammer on an anvil
    Path anvil;
    anvil.polygon({{14, 56}, {86, 56}, {72, 70}, {66, 70}, {70, 90}, {30, 90}, {34, 70}, {28, 70}});
    solid(c, anvil, ink);
    // The handle is drawn before the hammer head so the head covers its top end.
    shaft(c, {30, 48}, {64, 14}, 7, ink);
    Path head;
    head.roundedRect(54, 6, 30, 16, 4);
    solid(c, head, ink, 3);
  } else if (n == 69) {  // a monster's haunt: a footprint
    Path print;
    print.ellipse(50, 62, 20, 24);
    // Three toe ellipses join the pad in one path, so a single solid call draws the whole print.
    print.ellipse(26, 32, 8, 11).ellipse(50, 22, 8, 11).ellipse(74, 32, 8, 11);
    solid(c, print, ink);
  } else {
    // The generic path wraps n onto a shape and adds one pip for each full round of kItemShapes.
    // For example, n = kItemShapes + 3 gives the ore with one pip.
    itemShape(c, static_cast<int>(n), ink);
    variantMark(c, static_cast<int>(n / kItemShapes), ink);
  }
}

}  // namespace pictogram_parts
