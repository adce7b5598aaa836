// The two builders several search-option cards share: the small main-style button under a
// card's explanation, and the gear line that shows one piece of gear with its tick.
#pragma once

#include <QtCore/QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

namespace build_options {

// A main-style push button at most 120 wide, its label on one line that shrinks to fit.
QWidget* mainStyleButton(std::function<void()> onPressed, const QString& label);
// The same button centred in a row, 10 below what precedes it.
QWidget* buildMainStyleButton(std::function<void()> onPressed, const QString& label);

// What a tap on a gear line's name opens: with the line's id marked, or plainly for an empty
// line.
using SelectCallback = std::function<void(std::optional<std::int64_t> highlight)>;

struct GearItemOptions {
  // A tap on the icon box; none: the tap does nothing.
  std::function<void()> removeCallback;
  // A slot-only template of these three slot levels.
  std::optional<std::array<int, 3>> templateSlots;
  // The weapon type of an empty weapon line or of a weapon template.
  int weaponType = 0;
};

// One gear line: a 32 × 32 icon box (ticked when `id` is not 0; a tap removes) and, 20 further,
// the name (a tap selects). `gearKind` 0–4 armour parts, 5 or 6 a weapon, 7 a talisman, −1 an
// armour of unknown part. `id`: 0 empty, below 0 a piece of the user's collection, above 0 a
// table row. A positive id the tables no longer hold shows the kind's empty picture and no name,
// like a missing talisman of the user's; tick and removal still work.
QWidget* buildOptionGearItem(int gearKind, std::int64_t id, SelectCallback selectCallback,
                             const GearItemOptions& options = {});

}  // namespace build_options
