// The small marks of list and gear cards: the rarity badge under an equipment icon (alone or
// over the slot strip), and the name builders that put a level marker, a chapter tag or a gap box
// around an entry's name.
#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>

#include <cstdint>

#include "ui/game/wiki/data_entry.h"

class EntryMarks {
 public:
  // "RARE" + (rarity + 1), one line, 12 px, weight 700, in the rarity colour lightened by 0.2
  // (HSL, at most 1), outlined 2.5 wide in the primary colour.
  static QWidget* rarityBadge(std::int64_t rarity);
  static QColor rarityBadgeColor(std::int64_t rarity);
  // The badge with the slot strip under it, in one column.
  static QWidget* badgeOverSlots(std::int64_t rarity, QWidget* slotStrip);

  // The name in a flexible slot, a gap 5 wide and an empty 16 × 16 box (armour series, monsters).
  static NameBuilder nameGapBox();
  // A star and the level in the level colour before the name (quests).
  static NameBuilder questLevel(std::int64_t level);
  // The chapter label as a caption tag and a gap 8 wide before the name (main missions).
  static NameBuilder missionChapter(const QString& chapterLabel);
};
