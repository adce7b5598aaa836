/*
 * Gives each monster of a roster its own looks and turns looks into an SVG portrait. portraitLooks
 * hashes each id into looks through fromHash, then steps a clashing result through next until key
 * finds it unused among the looks already handed out, so earlier subjects keep their hashed looks
 * and the result depends on roster order. portraitSvg derives a palette with paletteOf, turns it
 * into template parameters with colours, and adds a frame and one kind-specific template to an
 * SvgPicture.
 */
#include "monster_portrait.h"

#include <set>
#include <tuple>

#include "rng.h"
#include "svg_picture.h"

namespace {

// Counts of each looks field; their product, 34,560, is the number of distinct looks a single kind
// can take.
constexpr int kHeads = 4, kHorns = 5, kHues = 24, kAccents = 6, kEyes = 4, kMarkings = 3;

using Looks = std::tuple<int, int, int, int, int, int, int>;

Looks key(const PortraitLooks& l) {
  return {l.kind, l.head, l.horns, l.hue, l.accent, l.eyes, l.markings};
}

// Reads h as a mixed-radix number, taking each field as the remainder by its count and dividing it
// away. For h = 1000: head 0, horns 0, hue 2 × 15 = 30 degrees, accent 2, eyes 0, markings 0.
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
  // Hue moves in 15-degree steps, and only when it wraps to 0 does accent advance, and so on
  // outward to head. Repeated calls therefore visit all 34,560 looks of a kind before coming back
  // to the start.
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

// A display value that lets a template switch a part on or off.
const char* shown(bool on) {
  return on ? "inline" : "none";
}

// The colours every part of a portrait takes, and the switches of its markings.
PictureParams colours(const Palette& p, const PortraitLooks& l) {
  return {
      {"body", svg::colour(p.body)}, {"shade", svg::colour(p.shade)},     {"belly", svg::colour(p.belly)},
      {"line", svg::colour(p.line)}, {"accent", svg::colour(p.accent)},   {"horn", svg::colour(p.horn)},
      {"eye", svg::colour(p.eye)},   {"stripes", shown(l.markings == 1)}, {"spots", shown(l.markings == 2)}};
}

}  // namespace

// The search for a free combination ends only while fewer than 34,560 looks of that kind are
// taken, and the kind is part of the key, so only monsters of the same kind can clash.
std::vector<PortraitLooks> portraitLooks(const std::vector<PortraitSubject>& roster) {
  std::vector<PortraitLooks> out;
  std::set<Looks> taken;
  for (const PortraitSubject& s : roster) {
    std::uint64_t state = static_cast<std::uint64_t>(s.id) ^ 0x6D6F6E73746572ULL;
    // The size class becomes the kind unchanged, so a class other than 0, 1 or 2 falls to the fish
    // branch of portraitSvg.
    PortraitLooks l = fromHash(splitmix64(state), s.sizeClass);
    while (taken.count(key(l))) l = next(l);
    taken.insert(key(l));
    out.push_back(l);
  }
  return out;
}

std::string portraitSvg(const PortraitLooks& l, int size) {
  static const char* const horns[kHorns] = {nullptr, "swept", "snout", "curled", "crest"};
  static const char* const heads[kHeads] = {"wyvern", "beast", "bird", "leviathan"};
  const Palette p = paletteOf(l);
  PictureParams params = colours(p, l);
  SvgPicture picture(size, size);
  // A round frame in the colour opposite the monster's, dark at the rim.
  picture.add("portraits/frame", {{"frame-light", svg::colour(hslArgb(l.hue + 180, 0.18, 0.78))},
                                  {"frame-dark", svg::colour(hslArgb(l.hue + 180, 0.25, 0.45))},
                                  {"line", svg::colour(p.line)}});
  // Even eye indexes get slit pupils, odd ones round.
  const bool slit = l.eyes % 2 == 0;
  switch (l.kind) {
    case 0:  // a large monster's head, seen from the front, its horns behind it
      // Horn style 0 has no template, so those heads get no horn layer.
      if (horns[l.horns])
        picture.add(std::string("portraits/horns_") + horns[l.horns],
                    {{"horn", params["horn"]}, {"line", params["line"]}});
      params["slit"] = shown(slit);
      params["round"] = shown(!slit);
      picture.add(std::string("portraits/large_") + heads[l.head], params);
      break;
    case 1:  // a small monster: a round little beast, its eyes the larger the higher its head number
      params["ears"] = shown(l.horns % 2 == 1);
      params["antennae"] = shown(l.horns % 2 == 0);
      params["slit"] = shown(slit);
      params["round"] = shown(!slit);
      // Head 0 to 3 scales the eyes by 1, 1.125, 1.25 and 1.375.
      params["eye-scale"] = svg::number((8 + l.head) / 8.0);
      picture.add("portraits/small", params);
      break;
    case 2:  // endemic life: a critter on a leaf
      params["leaf"] = svg::colour(hslArgb(110 + l.accent * 8, 0.45, 0.45));
      params["dome"] = shown(l.head % 2 == 0);
      params["oval"] = shown(l.head % 2 == 1);
      params["eye-drop"] = std::to_string(l.horns);
      picture.add("portraits/critter", params);
      break;
    default: {  // a fish from the side, the fatter the higher its head number
      // Body and tail half-heights are 1.5 and 1 times fat about y = 50. For head 0, fat is 18,
      // giving a body from 23 to 77, a tail from 32 to 68 and a fin from 31.1 up to 15.8.
      const double fat = 18 + l.head * 4;
      params["body-top"] = svg::number(50 - fat * 1.5);
      params["body-bottom"] = svg::number(50 + fat * 1.5);
      params["tail-top"] = svg::number(50 - fat);
      params["tail-bottom"] = svg::number(50 + fat);
      params["fin-base"] = svg::number(50 - fat * 1.05);
      params["fin-tip"] = svg::number(50 - fat * 1.9);
      picture.add("portraits/fish", params);
      break;
    }
  }
  return picture.text();
}
