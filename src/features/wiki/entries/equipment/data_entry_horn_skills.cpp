#include "features/wiki/entries/equipment/data_entry_horn_skills.h"

#include <QtCore/QMargins>

#include "domain/gamedata/local.h"
#include "domain/wiki/values/entry_values.h"
#include "ui/game/wiki/wiki_layout.h"
#include "ui/kit/stack_box.h"
#include "ui/kit/wiki_assets.h"

namespace {

// The melody icon: three notes of `note` on a `melodySquare`, each placed from the square's edges
// (green from the left and bottom, blue from the right and bottom, red on the bottom edge).
struct MelodyIconStyle {
  qreal melodySquare = 48;
  qreal note = 35;
  QMargins greenNoteAt{10, 0, 0, 14};
  QMargins blueNoteAt{0, 0, 5, 3};
  QMargins redNoteAt{4, 0, 0, 0};
};
constexpr MelodyIconStyle kMelodyIconStyle{};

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
  const MelodyIconStyle& st = kMelodyIconStyle;
  const qreal square = st.melodySquare;
  const qreal note = st.note;
  // A note placed from the square's left or right and bottom edges.
  const auto at = [square, note](const QMargins& from) {
    const qreal left = from.right() > 0 ? square - from.right() - note : from.left();
    return QRectF(left, square - from.bottom() - note, note, note);
  };
  auto* box = new LayerBox(QSizeF(square, square), QSizeF(square, square).toSize());
  // Drawn green, blue, red: red is on top.
  box->addLayer(shared_wiki_widgets::getAssetImage(QStringLiteral("game/icon_note_green")),
                at(st.greenNoteAt));
  box->addLayer(shared_wiki_widgets::getAssetImage(QStringLiteral("game/icon_note_blue")), at(st.blueNoteAt));
  box->addLayer(shared_wiki_widgets::getAssetImage(QString::fromStdString(EntryValues::melodyIcon().name)),
                at(st.redNoteAt));
  return box;
}
