// The texts of the companion weapon page that come from fixed game codes and signed numbers: the
// attack type, the element line and the colour kind of the affinity. Plain C++.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class DataTDRow;

// How the affinity is coloured: green above 0, red below, the theme's primary colour at 0.
enum class AffinityTone { positive, negative, neutral };

class CompanionTexts {
 public:
  // The localised attack type of "_AttackType": cut for −1988329088, blunt for −624664832, "?" for
  // any other value or none.
  static std::string attackType(const DataTDRow& weapon);

  struct ElementLine {
    std::int64_t element = 0;  // 1–9
    std::string text;          // the element's name, a blank and "_AttributeValue" as stored
  };
  // None for element 0 (or a missing or non-integer "_Attribute"): the page shows the "none" text.
  static std::optional<ElementLine> element(const DataTDRow& weapon);

  static AffinityTone affinityTone(std::int64_t affinity);
  // The affinity followed by "%" ("-5%").
  static std::string affinityText(std::int64_t affinity);
};
