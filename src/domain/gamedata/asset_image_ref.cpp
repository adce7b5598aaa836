/*
 * Maps companion gear kinds to fixed icon assets tinted by rarity, and holds the one process-wide
 * colour resolver that resolve forwards each lookup to.
 */
#include "domain/gamedata/asset_image_ref.h"

#include <stdexcept>

#include "base/sdk/core/errors.h"

namespace {

std::shared_ptr<const GameColorResolver>& colorResolver() {
  // A function-local static, created empty on first use and shared by install and resolve.
  static std::shared_ptr<const GameColorResolver> instance;
  return instance;
}

}  // namespace

AssetImageRef otomoWeaponIconRef(std::int64_t attackType, std::int64_t rarity) {
  // Only these two attack kinds have an icon, and the rarity goes into the tint unchecked.
  if (attackType == -1988329088) return {"img_icon_item/img_icon_item_145", ImageTint::rarity(rarity)};
  if (attackType == -624664832) return {"img_icon_item/img_icon_item_146", ImageTint::rarity(rarity)};
  throw RangeError("no companion weapon icon for attack kind " + std::to_string(attackType));
}

AssetImageRef otomoArmorIconRef(std::int64_t category, std::int64_t rarity) {
  if (category == 1) return {"img_icon_item/img_icon_item_143", ImageTint::rarity(rarity)};
  if (category == 2) return {"img_icon_item/img_icon_item_144", ImageTint::rarity(rarity)};
  throw RangeError("no companion armour icon for category " + std::to_string(category));
}

void GameColorResolver::install(std::shared_ptr<const GameColorResolver> resolver) {
  colorResolver() = std::move(resolver);
}

GameColor GameColorResolver::resolve(std::int64_t id) {
  const auto& resolver = colorResolver();
  // Checked on every call, so after install(nullptr) later calls throw again.
  if (!resolver) throw std::logic_error("no game colour resolver installed");
  return resolver->gameColorById(id);
}
