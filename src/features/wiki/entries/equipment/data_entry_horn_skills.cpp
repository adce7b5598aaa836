#include "features/wiki/entries/equipment/data_entry_horn_skills.h"

#include "domain/gamedata/local.h"
#include "domain/wiki/values/entry_values.h"
#include "ui/game/wiki/wiki_layout.h"
#include "ui/kit/stack_box.h"
#include "ui/kit/wiki_assets.h"

namespace {

constexpr qreal kSquare = 48;
constexpr qreal kNote = 35;

}  // namespace

DataEntryHornSkills::DataEntryHornSkills()
    : TableDataEntry("hornskills", "loc_qyrn_melody_effects", "旋律效果") {}

QString DataEntryHornSkills::entryName(const EntryRow& row, bool) const {
  return wiki_detail::qs(Local::getMelodySkillName(entryId(row)));
}

AssetImageRef DataEntryHornSkills::iconRef(const EntryRow&) const {
  return EntryValues::melodyIcon();
}

QWidget* DataEntryHornSkills::buildIcon(const EntryRow&) const {
  auto* box = new LayerBox(QSizeF(kSquare, kSquare), QSize(48, 48));
  // Green 10 from the left and 14 from the bottom, blue 5 from the right and 3 from the bottom,
  // red 4 from the left on the bottom edge; drawn in that order, so red is on top.
  box->addLayer(shared_wiki_widgets::getAssetImage(QStringLiteral("game/icon_note_green")),
                QRectF(10, kSquare - 14 - kNote, kNote, kNote));
  box->addLayer(shared_wiki_widgets::getAssetImage(QStringLiteral("game/icon_note_blue")),
                QRectF(kSquare - 5 - kNote, kSquare - 3 - kNote, kNote, kNote));
  box->addLayer(shared_wiki_widgets::getAssetImage(QString::fromStdString(EntryValues::melodyIcon().name)),
                QRectF(4, kSquare - kNote, kNote, kNote));
  return box;
}
