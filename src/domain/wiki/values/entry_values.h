// Plain values of the wiki entries: their addresses, the rarity badge's text, and the pictures
// of the entries whose icon the kit's icon builders do not already name.
//
// Addresses are built from the registered table key and the integer id only, never copied from
// outside text, so a link can only ever lead to a row's own page.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "domain/gamedata/asset_image_ref.h"

class EntryValues {
 public:
  // "app://enddrawer/detail/" + key + "?id=" + id; weapons of every type use the key "weapons".
  static std::string detailUrl(std::string_view key, std::int64_t id);
  // "app://enddrawer/detail/maps?id=" + map id + "&markerId=" + marker id.
  static std::string markerUrl(std::int64_t mapId, std::int64_t markerId);
  // "app://sub/edit/talisman?id=" + id: the talisman editor.
  static std::string talismanEditorUrl(std::int64_t id);

  // "RARE" followed by rarity + 1 (rarity 0 reads RARE1).
  static std::string rarityBadgeText(std::int64_t rarity);

  // A kinsect: item icon 141 for hit type 1, else 142, tinted by its rarity.
  static AssetImageRef kinsectIcon(std::int64_t hitType, std::int64_t rarity);
  // A medal: "img_icon_medal/img_icon_medal_" + (medal id − 1).
  static AssetImageRef medalIcon(std::int64_t medalId);
  // A mission: item icon 182 for a side mission, 181 for a main one.
  static AssetImageRef missionIcon(bool sideMission);
  static AssetImageRef mapIcon();
  static AssetImageRef titleWordIcon();
  // The picture the wiki links of hunting-horn melodies show (the list icon draws three notes).
  static AssetImageRef melodyIcon();
};
