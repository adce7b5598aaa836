// The common card of the three exclusion lists (armour, talismans, weapons): one gear line per
// excluded piece, at most 15, then a note with the total; a tick removes a piece, a name opens
// the card's chooser with that piece marked, and the button and the body open it plainly.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/buildsim/records/id_map.h"
#include "features/pages/build/options/build_option.h"

class BuildOptionExclude : public BuildOption {
 public:
  // Lines shown before the note takes over.
  static constexpr std::size_t kMaxLines = 15;

  // The chooser's address, with `highlight` marked.
  virtual std::string pickerUrl(std::optional<std::int64_t> highlight) const = 0;

 protected:
  BuildOptionWidget* build(SimulatorPreset& preset) override;
  void assignDefault(SimulatorPreset& preset) override;

  // The list this card edits.
  virtual SharedList<std::int64_t>& list(SimulatorPreset& preset) const = 0;
  // The gear kind of a line (build_options::buildOptionGearItem).
  virtual int kindOf(std::int64_t id) const = 0;
  virtual QString title() const = 0;
  virtual QString explanation() const = 0;
};
