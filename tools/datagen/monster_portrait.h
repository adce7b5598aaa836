// A portrait for each monster of the data set, made from its id: the kind of creature follows its
// size class (large monsters get a head with horns or crest, small ones a little beast, endemic
// life a critter, fish a fish), and colours, horns, eyes and markings follow a hash of the id.
// `portraitLooks` hands out the looks for a whole roster at once and moves any monster whose looks
// repeat another's to the next free combination, so no two monsters share a portrait.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PortraitLooks {
  int kind = 0;      // 0 large, 1 small, 2 endemic, 3 fish: the size class
  int head = 0;      // head shape
  int horns = 0;     // horn style
  int hue = 0;       // main colour, degrees
  int accent = 0;    // accent colour, degrees
  int eyes = 0;      // eye colour and form
  int markings = 0;  // stripes, spots or plain

  bool operator==(const PortraitLooks&) const = default;
};

struct PortraitSubject {
  std::int64_t id;
  int sizeClass;
};

std::vector<PortraitLooks> portraitLooks(const std::vector<PortraitSubject>& roster);
// The portrait as an SVG document of `size` × `size` pixels over the templates of
// pictures/portraits/.
std::string portraitSvg(const PortraitLooks& looks, int size);
