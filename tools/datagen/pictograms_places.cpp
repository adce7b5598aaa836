// Place pictograms: quest and mission kinds, the facilities of the end drawer and the things a
// monster page names (traps, riding, parrying).
#include "pictogram_parts.h"

namespace pictogram_parts {

namespace {

// Draws the sheet first and then the two rolls, so the rolls cover the sheet's top and bottom
// ends. The rolls take an ink built from the paper's shade twice and its line, with outline width
// 3. The three text rules sit at y 36, 48 and 60 and run from x 32 to 68.
void scroll(Canvas& c, const Ink& paper) {
  Path sheet;
  sheet.rect(22, 18, 56, 64);
  solid(c, sheet, paper);
  Path rolls;
  rolls.roundedRect(14, 10, 72, 12, 6);
  rolls.roundedRect(14, 78, 72, 12, 6);
  solid(c, rolls, {paper.shade, paper.shade, paper.line}, 3);
  for (int i = 0; i < 3; ++i) line(c, {{32, 36.0 + i * 12}, {68, 36.0 + i * 12}}, 3, paper.shade);
}

}  // namespace

// Picks a drawing by the quest number n; any number without a case gets the map with a flag. The
// paper ink is used by case 181 and by the default.
void questMark(Canvas& c, long n) {
  const Ink paper = colourInk(0xFFF0E2C0);
  switch (n) {
    case 195: {  // hunt: a target over a claw mark
      // The badge goes first as the background. The claw marks come next and the target last, so
      // the target lies over them. Each mark slants 8 units left from top to bottom, e.g. i = 2
      // runs from (58,22) to (50,78).
      badge(c, 0xFF5A1C0C, 0xFFB4482A);
      for (int i = 0; i < 3; ++i) line(c, {{30.0 + i * 14, 22}, {22.0 + i * 14, 78}}, 7, 0xFFFFE8D0);
      Path ring;
      ring.circle(60, 56, 22);
      c.stroke(ring, 5, 0xFF2A0A04);
      // The crosshair overshoots the ring, of radius 22, by 6 on each side: the ring spans y
      // 34..78 and the line spans 28..84.
      line(c, {{60, 28}, {60, 84}}, 3, 0xFF2A0A04);
      line(c, {{32, 56}, {88, 56}}, 3, 0xFF2A0A04);
      break;
    }
    case 196: {  // slay: crossed swords
      badge(c, 0xFF3A2A10, 0xFF9A7A3A);
      const Ink steel = colourInk(0xFFE8E8F0);
      blade(c, {20, 80}, {78, 18}, 12, steel);
      blade(c, {80, 80}, {22, 18}, 12, steel);
      // The guards sit near the hilt ends (20,80) and (80,80) of the two blades. They differ only
      // in position and the sign of the last argument, matching the mirrored blades.
      guard(c, {27, 72}, 7, 7, colourInk(0xFFD0A040));
      guard(c, {73, 72}, 7, -7, colourInk(0xFFD0A040));
      break;
    }
    case 197: {  // capture: a net
      badge(c, 0xFF0E3A2A, 0xFF2E8A5E);
      Path bag;
      // A straight top edge, then two quadratic curves down to a bottom point at (50,88) and back
      // up to the start.
      bag.moveTo(20, 26).lineTo(80, 26).quadTo(82, 84, 50, 88).quadTo(18, 84, 20, 26).close();
      // Alpha 60 lets the badge show through the bag.
      c.fill(bag, withAlpha(0xFFFFFFFF, 60));
      // The strands fan out from x 20, 35, …, 80 at the top to 34, 42, …, 66 at the bottom. The
      // cross threads sit at y 36, 47, …, 80.
      for (int i = 0; i < 5; ++i) {
        line(c, {{20.0 + i * 15, 26}, {34.0 + i * 8, 86}}, 2.5, 0xFFF0FFE8);
        line(c, {{20, 36.0 + i * 11}, {80, 36.0 + i * 11}}, 2.5, 0xFFF0FFE8);
      }
      // The rim is drawn last and is wider than the bag (14..86), so it covers the strand ends at
      // y 26.
      line(c, {{14, 26}, {86, 26}}, 6, 0xFF6A4A20);
      break;
    }
    case 181:  // mission: a scroll
      scroll(c, paper);
      break;
    case 182: {  // side mission: a scroll with a mark
      // Same scroll as case 181 but with its own ink. The mark circle at (74,74) overlaps the
      // scroll's lower right corner.
      scroll(c, colourInk(0xFFD8E8F0));
      Path mark;
      mark.circle(74, 74, 16);
      c.outlined(mark, 0xFFE8A020, 0xFF3A2404, 2.5);
      // An exclamation sign: a bar from y 64 to 76 and a dot at y 83, both centred on x 74.
      line(c, {{74, 64}, {74, 76}}, 5, 0xFF3A2404);
      Path dot;
      dot.circle(74, 83, 3);
      c.fill(dot, 0xFF3A2404);
      break;
    }
    default: {  // any other quest: a flag on a map
      Path map;
      // Zigzag top and bottom edges make three folded panels. The fold lines at x 36 and 64 join
      // the polygon's own corners.
      map.polygon({{10, 30}, {36, 20}, {64, 30}, {90, 20}, {90, 80}, {64, 90}, {36, 80}, {10, 90}});
      solid(c, map, paper);
      line(c, {{36, 20}, {36, 80}}, 2, paper.line);
      line(c, {{64, 30}, {64, 90}}, 2, paper.line);
      // The pole rises from y 76 to 30, and the flag triangle hangs from its top at (50,30).
      line(c, {{50, 76}, {50, 30}}, 4, 0xFF3A2404);
      Path flag;
      flag.polygon({{50, 30}, {76, 38}, {50, 46}});
      c.outlined(flag, 0xFFD83A2A, 0xFF3A0A04, 2);
      break;
    }
  }
}

// Picks a drawing by facility number n and falls back to the skill emblem for any other number.
// The wood and paper inks are shared by several cases.
void facilityMark(Canvas& c, long n) {
  const Ink wood = colourInk(0xFFC89A5A), paper = colourInk(0xFFF0E2C0);
  switch (n) {
    case 252: {  // trade boat
      Path hull;
      // A trapezoid that narrows from 80 wide at the deck to 52 at the keel.
      hull.moveTo(10, 60).lineTo(90, 60).lineTo(76, 82).lineTo(24, 82).close();
      solid(c, hull, wood);
      // The mast is drawn after the hull so it stays on top, and the sail hangs to its right.
      line(c, {{50, 60}, {50, 12}}, 4, wood.line);
      Path sail;
      sail.polygon({{52, 16}, {80, 52}, {52, 52}});
      solid(c, sail, paper);
      break;
    }
    case 258: {  // shop: a stall
      Path awning;
      awning.polygon({{10, 34}, {24, 14}, {76, 14}, {90, 34}});
      solid(c, awning, colourInk(0xFFD85A4A));
      Path stall;
      stall.rect(18, 34, 64, 50);
      solid(c, stall, wood);
      Path counter;
      counter.rect(12, 60, 76, 10);
      // The counter (12..88) is wider than the stall (18..82) and is drawn last, so it overlaps
      // the stall's sides.
      solid(c, counter, paper, 3);
      break;
    }
    case 273: {  // support ship: an anchor
      const Ink steel = colourInk(0xFF9AB0C8);
      // Each anchor part is stroked twice, first wide in the line colour and then narrower in the
      // fill colour, which leaves an outline. Reversing the order would hide the fill.
      line(c, {{50, 20}, {50, 82}}, 12, steel.line);
      line(c, {{50, 20}, {50, 82}}, 7, steel.fill);
      Path ring;
      ring.circle(50, 16, 8);
      c.stroke(ring, 5, steel.line);
      Path hook;
      hook.arc(50, 56, 30, 28, 20, 140);
      c.stroke(hook, 12, steel.line);
      c.stroke(hook, 7, steel.fill);
      // The stock is drawn after the hook and shaft so it crosses over them.
      line(c, {{34, 36}, {66, 36}}, 8, steel.line);
      break;
    }
    case 280: {  // exchange: two arrows
      const Ink green = colourInk(0xFF6AC07A);
      Path top;
      top.polygon({{14, 30}, {66, 30}, {66, 16}, {90, 38}, {66, 60}, {66, 46}, {14, 46}});
      solid(c, top, green);
      Path bottom;
      // The bottom arrow is the top arrow turned half a turn about (50,54): (14,30) goes to
      // (86,78) and the tip (90,38) goes to (10,70).
      bottom.polygon({{86, 62}, {34, 62}, {34, 48}, {10, 70}, {34, 92}, {34, 78}, {86, 78}});
      solid(c, bottom, colourInk(0xFFE8C050));
      break;
    }
    case 281: {  // collection: a basket
      Path basket;
      basket.moveTo(14, 44).lineTo(86, 44).lineTo(76, 88).lineTo(24, 88).close();
      solid(c, basket, wood);
      // The weave lines at y 58, 70 and 82 are inset 2 more per row. This roughly follows the
      // sides, which narrow by about 2.7 every 12 units.
      for (int i = 0; i < 3; ++i)
        line(c, {{18.0 + i * 2, 58.0 + i * 12}, {82.0 - i * 2, 58.0 + i * 12}}, 2.5, wood.line);
      Path handle;
      handle.arc(50, 44, 28, 30, 180, 180);
      c.stroke(handle, 6, wood.line);
      break;
    }
    case 284: {  // grill: meat over fire
      // The same flame path is filled twice. The second fill is moved 26 down inside save/restore,
      // so the translate does not reach the meat and skewer drawn after it.
      c.fill(flamePath(0.4), 0xFFF06A1E);
      c.save();
      c.translate(0, 26);
      c.fill(flamePath(0.4), 0xFFF0A02E);
      c.restore();
      Path m;
      m.ellipse(50, 40, 30, 16);
      solid(c, m, colourInk(0xFFC8644A));
      // The skewer runs through the meat's centre line at y 40.
      line(c, {{8, 40}, {92, 40}}, 4, 0xFF3A2A1A);
      break;
    }
    case 286: {  // the beast of burden: a paw
      const Ink fur = colourInk(0xFFE8B8C8);
      Path pad;
      pad.ellipse(50, 64, 22, 18);
      // The pad and all four toes are one path, so a single solid call fills and outlines them.
      // The toes mirror about x 50 (24/76, 40/60).
      pad.ellipse(24, 40, 9, 12).ellipse(40, 26, 9, 12).ellipse(60, 26, 9, 12).ellipse(76, 40, 9, 12);
      solid(c, pad, fur);
      break;
    }
    case 270: {  // riding: a saddle
      Path seat;
      seat.moveTo(14, 50)
          .quadTo(30, 64, 50, 50)
          .quadTo(70, 36, 86, 44)
          .lineTo(80, 64)
          .quadTo(50, 84, 20, 66)
          .close();
      solid(c, seat, colourInk(0xFFB0703A));
      // The strap hangs from y 62 to 90. The stirrup, 20 wide from x 40, is centred on it at x 50.
      line(c, {{50, 62}, {50, 90}}, 4, 0xFF3A2010);
      Path stirrup;
      stirrup.roundedRect(40, 84, 20, 8, 3);
      c.stroke(stirrup, 3, 0xFF3A2010);
      break;
    }
    case 364: {  // parry: a shield meeting a blade
      Path s;
      // The shield mirrors about x 34: the right corner at 60 and the left at 8 lie 26 away, and
      // so do the control points 52 and 16.
      s.moveTo(34, 22).lineTo(60, 32).cubicTo(60, 58, 52, 72, 34, 84).cubicTo(16, 72, 8, 58, 8, 32).close();
      solid(c, s, colourInk(0xFF7AA0D8));
      // The blade runs from (92,86) toward (46,30). At y 42 it passes x ≈ 56, where the flash is
      // placed.
      blade(c, {92, 86}, {46, 30}, 12, colourInk(0xFFE8E8F0));
      Path flash;
      flash.star(6, 56, 42, 14, 5);
      c.outlined(flash, 0xFFFFE070, 0xFF4A3404, 2);
      break;
    }
    case 344: {  // quicksand: a sinking swirl (tinted)
      Path sand;
      sand.ellipse(50, 62, 42, 22);
      // The tinted cases draw only with kLight, while the other cases use fixed colours.
      solid(c, sand, kLight);
      Path swirl;
      // Both arcs share the sand's centre (50,62). The inner one has less than half the outer
      // radii.
      swirl.arc(50, 62, 28, 14, 0, 300);
      c.stroke(swirl, 4, kLight.line);
      Path inner;
      inner.arc(50, 62, 12, 6, 90, 300);
      c.stroke(inner, 4, kLight.line);
      break;
    }
    case 331: {  // vine trap (tinted)
      // Each vine starts 4 higher and ends 10 lower than the one before, at (86,20), (86,30) and
      // (86,40). Each is stroked twice to outline it.
      for (int i = 0; i < 3; ++i) {
        Path vine;
        vine.moveTo(14, 80.0 - i * 4).cubicTo(34, 40.0 - i * 10, 66, 100.0 - i * 20, 86, 20.0 + i * 10);
        c.stroke(vine, 9, kLight.line);
        c.stroke(vine, 5, kLight.fill);
      }
      Path leaves;
      leaves.ellipse(30, 50, 8, 5).ellipse(66, 56, 8, 5).ellipse(52, 30, 8, 5);
      solid(c, leaves, kLight, 2);
      break;
    }
    case 332: {  // a creature's trap: a snapping plant
      Path head;
      // Two jaws in one path, closed by straight lips at y 44 and y 50 that leave a 6-unit gap.
      // The five teeth (x 24..76, step 13) bridge that gap from 44 to 52.
      head.moveTo(16, 44).quadTo(50, 4, 84, 44).lineTo(16, 44).close();
      head.moveTo(16, 50).quadTo(50, 90, 84, 50).lineTo(16, 50).close();
      solid(c, head, colourInk(0xFF6AB84A));
      for (int i = 0; i < 5; ++i) line(c, {{24.0 + i * 13, 44}, {28.0 + i * 13, 52}}, 3, 0xFFF8F8F0);
      break;
    }
    case 216: {  // a companion's trap: a small shock trap with a paw
      Path base;
      base.ellipse(50, 70, 36, 14);
      solid(c, base, colourInk(0xFF9AA0A8));
      Path bolt;
      bolt.polygon({{54, 14}, {36, 44}, {50, 44}, {42, 66}, {66, 34}, {52, 34}, {60, 14}});
      c.outlined(bolt, 0xFFFFE04A, 0xFF3A2A04, 2.5);
      Path paw;
      // A pad circle and three toe circles in one path, all filled with one colour.
      paw.circle(78, 30, 7).circle(70, 20, 3.5).circle(78, 17, 3.5).circle(86, 20, 3.5);
      c.fill(paw, 0xFFE8A0B8);
      break;
    }
    case 356: {  // a hunter's binding trap: a rope coil
      const Ink rope = colourInk(0xFFD8B070);
      // The rings of radius 34, 24 and 14 are 10 apart with a stroke of 9, so neighbours almost
      // touch. The outer ring's top at (50,16) is where the loose end starts.
      for (double r : {34.0, 24.0, 14.0}) {
        Path ring;
        ring.circle(50, 50, r);
        c.stroke(ring, 9, rope.line);
        c.stroke(ring, 5, rope.fill);
      }
      line(c, {{50, 16}, {86, 8}}, 9, rope.line);
      line(c, {{50, 16}, {86, 8}}, 5, rope.fill);
      break;
    }
    case 228: {  // title word: a name plate
      Path plate;
      plate.roundedRect(8, 30, 84, 40, 8);
      solid(c, plate, colourInk(0xFFE8C870));
      line(c, {{22, 44}, {78, 44}}, 4, 0xFF6A4A10);
      // The second text line is shorter so the two read as a title and its rest.
      line(c, {{22, 56}, {60, 56}}, 4, 0xFF6A4A10);
      break;
    }
    case 248: {  // the star (tinted)
      Path s;
      s.star(5, 50, 54, 44, 19);
      solid(c, s, kLight);
      break;
    }
    case 324: {  // meals: a steaming bowl
      const Ink bowl = colourInk(0xFFE8A060);
      Path b;
      b.moveTo(12, 50).lineTo(88, 50).quadTo(84, 88, 50, 88).quadTo(16, 88, 12, 50).close();
      solid(c, b, bowl);
      for (int i = 0; i < 3; ++i) {
        Path steam;
        // Three wisps start at x 34, 50 and 66, each bending left then right on its way up to y
        // 12.
        steam.moveTo(34.0 + i * 16, 44).cubicTo(26.0 + i * 16, 34, 42.0 + i * 16, 26, 34.0 + i * 16, 12);
        c.stroke(steam, 4, 0xFF8A8A8A);
      }
      break;
    }
    case 150: {  // bowgun part: a cog with a barrel
      const Ink steel = colourInk(0xFFB8C0C8);
      Path cog;
      cog.star(10, 40, 56, 30, 22);
      solid(c, cog, steel);
      Path hub;
      hub.circle(40, 56, 9);
      // The hub shares the cog's 40,56 and is filled in the steel's line colour.
      c.fill(hub, steel.line);
      Path barrel;
      barrel.roundedRect(50, 18, 42, 14, 4);
      solid(c, barrel, steel, 3);
      break;
    }
    default:
      // Any facility number without its own case gets a skill emblem.
      skillEmblem(c, n);
      break;
  }
}

}  // namespace pictogram_parts
