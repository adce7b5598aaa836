/*
 * Builds a list card's slot strip. It reads slot sizes through the stored accessor, pads them
 * through SlotValues, and layers one filled-slot icon for each shown position in a fixed-size box.
 */
#include "features/wiki/views/attr_slots.h"

#include <QtCore/QSize>

#include "ui/kit/shared_widgets.h"
#include "ui/kit/stack_box.h"

namespace {

// A list card's slot strip.
struct SlotStripStyle {
  int slotStripWidth = 50;
  int slot = 18;
  int slotStep = 16;  // from one slot's left to the next one's: they overlap a little
};
constexpr SlotStripStyle kSlotStripStyle{};

}  // namespace

AttrSlots::AttrSlots(SlotsOf of) : slotsOf(std::move(of)) {}

AttrSlots AttrSlots::talisman() {
  return AttrSlots(&SlotValues::talisman);
}

AttrSlots AttrSlots::weapon() {
  return AttrSlots(&SlotValues::weapon);
}

std::vector<std::int64_t> AttrSlots::fetchSlots(const EntryRow& row) const {
  return SlotValues::fetchSlots(slotsOf(row));
}

QWidget* AttrSlots::widgetBuilder(const EntryRow& row) const {
  const SlotStripStyle& st = kSlotStripStyle;
  const std::vector<std::int64_t> sizes = fetchSlots(row);
  const QSize stripSize(st.slotStripWidth, st.slot);
  auto* strip = new LayerBox(QSizeF(stripSize), stripSize);
  // Relies on fetchSlots having padded sizes to the shown count. Position i sits at 16·i px (0,
  // 16, 32), so the last 18-px slot ends at 50, the strip's width.
  for (std::size_t i = 0; i < SlotValues::kShown; ++i) {
    strip->addLayer(shared_widgets::buildFilledSlot(static_cast<int>(sizes[i]), std::nullopt, 0, st.slot),
                    QRectF(static_cast<qreal>(st.slotStep * static_cast<int>(i)), 0, st.slot, st.slot));
  }
  strip->setFixedSize(stripSize);
  return strip;
}
