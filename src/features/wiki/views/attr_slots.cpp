#include "features/wiki/views/attr_slots.h"

#include "ui/kit/shared_widgets.h"
#include "ui/kit/stack_box.h"

namespace {

constexpr int kStripWidth = 50;
constexpr int kSlotSize = 18;
constexpr int kSlotStep = 16;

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
  const std::vector<std::int64_t> sizes = fetchSlots(row);
  auto* strip = new LayerBox(QSizeF(kStripWidth, kSlotSize), QSize(kStripWidth, kSlotSize));
  for (std::size_t i = 0; i < SlotValues::kShown; ++i) {
    strip->addLayer(shared_widgets::buildFilledSlot(static_cast<int>(sizes[i]), std::nullopt, 0, kSlotSize),
                    QRectF(static_cast<qreal>(kSlotStep * i), 0, kSlotSize, kSlotSize));
  }
  strip->setFixedSize(kStripWidth, kSlotSize);
  return strip;
}
