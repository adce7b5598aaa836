/*
 * Builds address strings and image references from integers. The item icons share one path pattern
 * through itemIcon, and kinsectIcon alone adds a tint.
 */
#include "domain/wiki/values/entry_values.h"

namespace {

AssetImageRef itemIcon(int n) {
  // The tint is left value-initialised; only kinsectIcon sets one.
  return {"img_icon_item/img_icon_item_" + std::to_string(n), {}};
}

}  // namespace

std::string EntryValues::detailUrl(std::string_view key, std::int64_t id) {
  std::string url = "app://enddrawer/detail/";
  url.append(key).append("?id=").append(std::to_string(id));
  return url;
}

std::string EntryValues::markerUrl(std::int64_t mapId, std::int64_t markerId) {
  return "app://enddrawer/detail/maps?id=" + std::to_string(mapId) + "&markerId=" + std::to_string(markerId);
}

std::string EntryValues::talismanEditorUrl(std::int64_t id) {
  return "app://sub/edit/talisman?id=" + std::to_string(id);
}

std::string EntryValues::rarityBadgeText(std::int64_t rarity) {
  // Rarity 6 gives "RARE7".
  return "RARE" + std::to_string(rarity + 1);
}

AssetImageRef EntryValues::kinsectIcon(std::int64_t hitType, std::int64_t rarity) {
  AssetImageRef ref = itemIcon(hitType == 1 ? 141 : 142);
  ref.tint = ImageTint::rarity(rarity);
  return ref;
}

AssetImageRef EntryValues::medalIcon(std::int64_t medalId) {
  // Medal ids count from 1 and image numbers from 0, so medal 1 shows image 0.
  return {"img_icon_medal/img_icon_medal_" + std::to_string(medalId - 1), {}};
}

AssetImageRef EntryValues::missionIcon(bool sideMission) {
  return itemIcon(sideMission ? 182 : 181);
}

AssetImageRef EntryValues::mapIcon() {
  return {"items/item_icon_69", {}};
}

AssetImageRef EntryValues::titleWordIcon() {
  return itemIcon(228);
}

AssetImageRef EntryValues::melodyIcon() {
  return {"game/icon_note_red", {}};
}
