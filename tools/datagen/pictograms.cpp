/*
 * Draws the picture for a numbered asset name and the signs of map markers. pictogram reads the
 * name's trailing number once, picks a branch by folder prefix, and renders the chosen
 * pictogram_parts drawing onto a fresh size × size image through render. drawMarkerSign draws
 * straight onto the caller's canvas.
 */
#include "pictograms.h"

#include <algorithm>
#include <functional>
#include <string>

#include "pictogram_parts.h"
#include "vector_canvas.h"

namespace {

// draw runs before render returns, so the lambdas passed in may capture locals by reference.
Image render(int size, const std::function<void(Canvas&)>& draw) {
  Image img(size, size);
  Canvas c(img);
  draw(c);
  return img;
}

// Returns −1 when the name ends in no digit. Only the first nine digits of the trailing run are
// read, which keeps std::stol within a 32-bit long: "a12" gives 12, and "a1234567890" gives
// 123456789.
long trailingNumber(const std::string& name) {
  std::size_t end = name.size();
  std::size_t start = end;
  while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9') --start;
  if (start == end) return -1;
  return std::stol(name.substr(start, std::min<std::size_t>(end - start, 9)));
}

bool startsWith(const std::string& s, const char* prefix) {
  return s.rfind(prefix, 0) == 0;
}

}  // namespace

Image pictogram(const std::string& name, int size) {
  using namespace pictogram_parts;
  const long n = trailingNumber(name);
  if (startsWith(name, "img_icon_misc/")) {
    return render(size, [&](Canvas& c) {
      // 141 to 145 become element indexes 0 to 4. The other listed numbers pass whole to the mark
      // functions, and any number not listed here, including −1, draws a skill emblem.
      if (n >= 141 && n <= 145)
        elementMark(c, static_cast<int>(n - 141));
      else if (n == 146 || n == 147 || n == 148 || n == 149 || n == 150 || n == 151 || n == 152 || n == 161 ||
               n == 163 || n == 164 || n == 167 || n == 169)
        ailmentMark(c, static_cast<int>(n));
      else if (n >= 170 && n <= 177)
        specialAttackMark(c, static_cast<int>(n));
      else if (n == 160)
        facilityMark(c, 324);
      else if (n == 162 || n == 216) {
        badge(c, 0xFF3A3A3A, 0xFF8A8A8A);
        if (n == 162) {
          Path hook;
          hook.moveTo(36, 38).cubicTo(36, 16, 68, 16, 64, 38).cubicTo(62, 50, 50, 50, 50, 62);
          c.stroke(hook, 9, 0xFFF4F4F4);
          Path dot;
          dot.circle(50, 76, 6);
          c.fill(dot, 0xFFF4F4F4);
        } else {  // no effect: a plain note
          line(c, {{56, 24}, {56, 68}}, 6, 0xFFF4F4F4);
          Path head;
          head.ellipse(46, 70, 12, 9);
          c.fill(head, 0xFFF4F4F4);
          line(c, {{56, 24}, {72, 34}}, 6, 0xFFF4F4F4);
        }
      } else if (n == 234) {
        badge(c, 0xFF101E3A, 0xFF3A5AA8);
        Path s;
        s.star(8, 50, 50, 40, 16, 0);
        c.outlined(s, 0xFFE8F0FF, 0xFF0A1430, 2.5);
      } else {
        skillEmblem(c, n);
      }
    });
  }
  if (startsWith(name, "img_icon_prop/")) return render(size, [&](Canvas& c) { statMark(c, n); });
  if (startsWith(name, "img_icon_medal/")) return render(size, [&](Canvas& c) { medal(c, n); });
  // Prefixes are tested in order; items/item_common_ must come before items/, which would also
  // match it.
  if (startsWith(name, "items/item_common_"))
    return render(size, [&](Canvas& c) { gatherable(c, static_cast<int>(n), kLight); });
  if (startsWith(name, "items/")) return render(size, [&](Canvas& c) { itemsFolderIcon(c, n); });
  // img_icon_item/ and anything else: item, gear, quest and facility pictures.
  return render(size, [&](Canvas& c) {
    // Order settles the overlapping ranges: 163–166 and the quest numbers are tested before the n
    // >= 150 catch-all, so only the numbers left over become facility marks.
    if (n >= 121 && n <= 125) {
      switch (n) {
        case 121:
          helm(c, kLight, false);
          break;
        case 122:
          chest(c, kLight);
          break;
        case 123:
          arms(c, kLight);
          break;
        case 124:
          waist(c, kLight);
          break;
        default:
          legs(c, kLight);
          break;
      }
    } else if (n == 126) {
      talisman(c, kLight);
    } else if (n >= 127 && n <= 140) {
      // The table's order, not the enum's, decides the picture: 138 is the bow, 139 the heavy
      // bowgun and 140 the light bowgun.
      static const WeaponKind kinds[] = {
          WeaponKind::swordShield, WeaponKind::greatSword,  WeaponKind::longSword, WeaponKind::dualBlades,
          WeaponKind::lance,       WeaponKind::gunlance,    WeaponKind::hammer,    WeaponKind::huntingHorn,
          WeaponKind::switchAxe,   WeaponKind::chargeBlade, WeaponKind::glaive,    WeaponKind::bow,
          WeaponKind::heavyBowgun, WeaponKind::lightBowgun};
      weapon(c, kinds[n - 127], kLight);
    } else if (n == 141 || n == 142) {
      kinsect(c, kLight, n == 141);
    } else if (n == 143) {
      helm(c, kLight, true);
    } else if (n == 144) {
      // The translate and scale map the 100-unit square onto 10 to 90, leaving room for the tail.
      // save and restore keep that transform off the tail stroke.
      c.save();
      c.translate(10, 10);
      c.scale(0.8);
      chest(c, kLight);
      c.restore();
      Path tail;
      tail.moveTo(80, 70).quadTo(98, 60, 90, 40);
      c.stroke(tail, 8, kLight.line);
      c.stroke(tail, 4, kLight.fill);
    } else if (n == 145) {  // a companion's blunt weapon: a club
      shaft(c, {20, 86}, {52, 50}, 7, kLight);
      Path head;
      head.ellipse(66, 34, 22, 16);
      c.save();
      // Translating to the head's centre, rotating and translating back turns the club head by −40
      // degrees about (66, 34) instead of about the origin.
      c.translate(66, 34);
      c.rotate(-40);
      c.translate(-66, -34);
      solid(c, head, kLight);
      c.restore();
    } else if (n == 146) {  // a companion's cutting weapon: a short blade
      shaft(c, {18, 86}, {32, 70}, 7, kLight);
      Path b;
      b.moveTo(28, 74).quadTo(50, 30, 86, 14).quadTo(70, 50, 38, 80).close();
      solid(c, b, kLight);
    } else if (n == 147) {
      gem(c, kLight, 3, 0);
    } else if (n == 148) {
      itemsFolderIcon(c, 11);
    } else if (n >= 163 && n <= 166) {
      artianPart(c, kLight, static_cast<int>(n - 163));
    } else if (n == 33) {
      itemShape(c, 13, kLight);  // ammunition: the shot column of the hitzones
    } else if (n == 181 || n == 182 || n == 195 || n == 196 || n == 197 || n == 200) {
      questMark(c, n);
    } else if (n >= 150) {
      facilityMark(c, n);
    } else {
      // Numbers past the first round of shapes also get a variant mark: 47 draws itemShape 47 with
      // variantMark 1, since 47 / 30 is 1.
      itemShape(c, static_cast<int>(n), kLight);
      variantMark(c, static_cast<int>(n / kItemShapes), kLight);
    }
  });
}

void drawMarkerSign(Canvas& c, long id) {
  using namespace pictogram_parts;
  const Ink ink{0xFFFFFFFF, 0xFFB8B8B8, 0xFF2A2A2A};
  // 2000 is drawn as the main tent and 2001 as the other. Ids from 3000 up pass their offset from
  // 3000 as the gatherable kind, and everything else, including 1000 to 1999, goes to
  // itemsFolderIcon.
  if (id == 2000 || id == 2001) {
    tent(c, ink, id == 2000);
  } else if (id >= 3000) {
    gatherable(c, static_cast<int>(id - 3000), ink);
  } else {
    itemsFolderIcon(c, id);
  }
}
