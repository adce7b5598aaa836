// Pictures and colours that the row accessors name, as data: the views belong to the interface
// layers, which turn an `AssetImageRef` into an image view (the kit's asset image with the tint
// resolved) and install the game-colour resolver.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

// Where the tint of an asset image comes from.
struct ImageTint {
  enum class Kind : std::uint8_t {
    none,       // shown as it is
    gameColor,  // the game colour with id `value` (the "colors" table)
    rarity,     // the rarity colour of rarity `value`
  };
  Kind kind = Kind::none;
  std::int64_t value = 0;

  static ImageTint gameColor(std::int64_t id) { return {Kind::gameColor, id}; }
  static ImageTint rarity(std::int64_t r) { return {Kind::rarity, r}; }
  friend bool operator==(const ImageTint&, const ImageTint&) = default;
};

// An application asset by name (below "assets/", without ".png"), with its tint.
struct AssetImageRef {
  std::string name;
  ImageTint tint;
  friend bool operator==(const AssetImageRef&, const AssetImageRef&) = default;
};

// The companion weapon icon of a stored attack kind (−1988329088 cutting, −624664832 blunt),
// tinted by rarity; RangeError for any other kind.
AssetImageRef otomoWeaponIconRef(std::int64_t attackType, std::int64_t rarity);
// The companion armour icon of a category (1 or 2), tinted by rarity; RangeError for any other.
AssetImageRef otomoArmorIconRef(std::int64_t category, std::int64_t rarity);

// An opaque or translucent colour, 0xAARRGGBB.
struct GameColor {
  std::uint32_t argb = 0xFF000000u;
  friend bool operator==(const GameColor&, const GameColor&) = default;
};

// Resolves game colour ids. The shell installs one over its colour table; tests install a fake.
class GameColorResolver {
 public:
  virtual ~GameColorResolver() = default;
  virtual GameColor gameColorById(std::int64_t id) const = 0;

  // Replaces the process-wide resolver (null removes it).
  static void install(std::shared_ptr<const GameColorResolver> resolver);
  // The game colour of that id through the installed resolver; std::logic_error when none is
  // installed (a start-up fault, not a data one).
  static GameColor resolve(std::int64_t id);
};
