#include "features/wiki/views/attr_slots.h"

#include "ui/kit/shared_widgets.h"
#include "ui/kit/stack_box.h"
#include "ui/kit/theme_wiki_page_metrics.h"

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
  const EntryAttrStyle& st = st::entryAttr;
  const std::vector<std::int64_t> sizes = fetchSlots(row);
  const QSize stripSize(st.slotStripWidth, st.slot);
  auto* strip = new LayerBox(QSizeF(stripSize), stripSize);
  for (std::size_t i = 0; i < SlotValues::kShown; ++i) {
    strip->addLayer(shared_widgets::buildFilledSlot(static_cast<int>(sizes[i]), std::nullopt, 0, st.slot),
                    QRectF(static_cast<qreal>(st.slotStep * static_cast<int>(i)), 0, st.slot, st.slot));
  }
  strip->setFixedSize(stripSize);
  return strip;
}
