/*
 * Builds the type-specific rows of a weapon's basic group from the values that WeaponRow::special
 * reads. buildTypeRows dispatches on the weapon type. The horn gets note, echo and melody rows,
 * the gunlance two shelling rows, the switch axe and charge blade a phial row, the insect glaive a
 * kinsect row, and the bow a column of eight coating lines. Any other type gets no rows. The texts
 * come from the domain helpers and the localized captions; the widgets here only lay them out.
 */
#include "features/wiki/pages/weapon/weapon_type_rows.h"

#include <QtCore/QMargins>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include "domain/gamedata/local.h"
#include "domain/gamedata/weapon_row.h"
#include "domain/wiki/pages/weapon/horn_melodies.h"
#include "domain/wiki/pages/weapon/weapon_texts.h"
#include "features/wiki/pages/equipment/equipment_rows.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/wiki_assets.h"

using equipment_rows::text;
using equipment_rows::textRow;
using equipment_rows::viewRow;

namespace {

// The hunting horn's notes and melodies, the bow's coatings.
struct WeaponTypeRowsStyle {
  int note = 24;  // a note, and a melody's effect icon
  int notesGap = 2;
  QMargins melodyPadding{3, 1, 3, 1};
  int melodyCellWidth = 120;
  int melodyIconGap = 2;  // between a melody's effect icon and its name
  int melodyCellGap = 2;  // between the melody cells
  int coatingColumnWidth = 280;
};
constexpr WeaponTypeRowsStyle kWeaponTypeRowsStyle{};

// Melody cells fill the grid row by row, with this many cells in each line.
constexpr std::size_t kMelodyColumns = 2;

// Only the types that have rows here are named; every other type falls to the switch's default.
enum TypeIndex { kWhistle = 5, kGunlance = 7, kSlashAxe = 8, kChargeAxe = 9, kRod = 10, kBow = 13 };

// Builds a horizontal line with no margins; callers add views to it through layout().
QWidget* hbox(int spacing = 0) {
  QWidget* line = kit_detail::plainBox();
  auto* layout = new QHBoxLayout(line);
  kit_detail::noMargins(layout);
  layout->setSpacing(spacing);
  return line;
}

// Note image `number` (1–3) tinted with a game colour.
QWidget* noteImage(std::int64_t number, std::int64_t gameColor) {
  QWidget* image = shared_wiki_widgets::getAssetImage(
      QStringLiteral("img_icon_weapon_rel/img_icon_note%1").arg(number),
      shared_widgets::getGameColorById(static_cast<int>(gameColor)), ImageFit::contain);
  image->setFixedSize(kWeaponTypeRowsStyle.note, kWeaponTypeRowsStyle.note);
  return image;
}

// Note images are numbered 1 to 3 in tone order, and each is tinted with the game colour of its
// tone.
QWidget* hornNotes(const std::array<std::int64_t, 3>& tones) {
  QWidget* line = hbox(kWeaponTypeRowsStyle.notesGap);
  line->setObjectName("hornNotes");
  for (std::size_t i = 0; i < tones.size(); ++i)
    line->layout()->addWidget(noteImage(static_cast<std::int64_t>(i) + 1, HornMelodies::gameColor(tones[i])));
  return line;
}

QWidget* melodyCell(const HornMelody& melody) {
  QWidget* box = new QWidget();
  box->setObjectName("melody");
  // Auto-fill paints the palette's Window colour behind the cell, which is the contrast colour at
  // alpha 64.
  box->setAutoFillBackground(true);
  QPalette palette = box->palette();
  palette.setColor(QPalette::Window, kit_detail::withAlpha(SharedColor::contrastColor, 64));
  box->setPalette(palette);
  auto* column = new QVBoxLayout(box);
  kit_detail::flush(column);
  column->setContentsMargins(kWeaponTypeRowsStyle.melodyPadding);
  QWidget* notes = hbox();
  for (const HornNote& note : melody.notes)
    notes->layout()->addWidget(noteImage(note.number, note.gameColor));
  // The trailing stretch keeps the notes packed at the left, however wide the cell is.
  static_cast<QHBoxLayout*>(notes->layout())->addStretch(1);
  column->addWidget(notes);
  QWidget* effect = hbox(kWeaponTypeRowsStyle.melodyIconGap);
  QWidget* icon = shared_wiki_widgets::getAssetImage(QString::fromStdString(melody.iconName), std::nullopt,
                                                     ImageFit::contain);
  icon->setFixedSize(kWeaponTypeRowsStyle.note, kWeaponTypeRowsStyle.note);
  effect->layout()->addWidget(icon);
  effect->layout()->addWidget(
      SharedGame::buildText(QString::fromStdString(melody.name), Qt::AlignRight | Qt::AlignVCenter));
  column->addWidget(effect);
  return box;
}

std::vector<QWidget*> hornRows(const RowIntList& special) {
  // The first special value picks the weapon's three tones. The second is passed to melodies along
  // with the melody table, and the third gives the echo text.
  const std::array<std::int64_t, 3> tones = HornMelodies::weaponTones(special.at(0));
  const std::vector<HornMelody> melodies =
      HornMelodies::melodies(tones, HornMelodies::melodyRows(), special.at(1));
  QWidget* grid = nullptr;
  // With no melodies, the effects row shows the none view instead of an empty grid.
  if (melodies.empty()) {
    grid = SharedGame::buildNone();
  } else {
    // Two columns: the value cell of a property row is never narrower than two cells, and a grid
    // of fixed lines needs no height-for-width from the centred value cell.
    grid = kit_detail::plainBox();
    auto* layout = new QGridLayout(grid);
    kit_detail::noMargins(layout);
    layout->setSpacing(kWeaponTypeRowsStyle.melodyCellGap);
    for (std::size_t i = 0; i < melodies.size(); ++i) {
      QWidget* cell = melodyCell(melodies[i]);
      cell->setFixedWidth(kWeaponTypeRowsStyle.melodyCellWidth);
      // Index i goes to row i / 2 and column i % 2, so five melodies fill (0,0), (0,1), (1,0),
      // (1,1) and (2,0).
      layout->addWidget(cell, static_cast<int>(i / kMelodyColumns), static_cast<int>(i % kMelodyColumns));
    }
  }
  // The name is set on whichever widget was built, so the melodies view carries it with or without
  // melodies.
  grid->setObjectName("melodies");
  return {viewRow(text("loc_qyrn_melody_note_colors", "音色"), hornNotes(tones)),
          textRow(text("loc_qyrn_melody_tama", "响玉"),
                  QString::fromStdString(HornMelodies::echoText(special.at(2)))),
          viewRow(text("loc_qyrn_melody_effects", "旋律效果"), grid)};
}

QWidget* bowCoatings(const RowIntList& loadable) {
  QWidget* column = kit_detail::plainBox();
  column->setObjectName("bowCoatings");
  // Each row puts its icon left and its name right of the middle: the column takes the value
  // cell's width (the cell centres a view at its preferred size).
  column->setMinimumWidth(kWeaponTypeRowsStyle.coatingColumnWidth);
  auto* layout = new QVBoxLayout(column);
  kit_detail::flush(layout);
  // There is one flag per coating line, and line l is drawn as usable or not according to
  // usable[l].
  const std::array<bool, 8> usable = WeaponTexts::coatingRows(loadable.get());
  for (int l = 0; l < 8; ++l) layout->addWidget(shared_wiki_widgets::buildWikiBowAmmo(l, usable[l], false));
  return column;
}

}  // namespace

namespace weapon_views {

std::vector<QWidget*> buildTypeRows(const DataTDRow& row, int weaponType) {
  const auto qs = [](const std::string& s) { return QString::fromStdString(s); };
  switch (weaponType) {
    case kWhistle:
      return hornRows(WeaponRow::special(row));
    case kGunlance: {
      const RowIntList special = WeaponRow::special(row);
      return {
          textRow(text("loc_qyrn_shelling_type", "炮击类型"), qs(Local::getGunlanceAmmoType(special.at(0)))),
          textRow(text("loc_qyrn_shelling_level", "炮击等级"),
                  qs(WeaponTexts::shellingLevel(special.at(1))))};
    }
    case kSlashAxe: {
      const RowIntList special = WeaponRow::special(row);
      return {textRow(text("loc_qyrn_phial_type", "装备瓶"),
                      qs(WeaponTexts::slashAxePhial(special.at(0), special.at(1))))};
    }
    // The charge blade reads only the first special value, while the switch axe passes the first
    // two.
    case kChargeAxe:
      return {textRow(text("loc_qyrn_phial_type", "装备瓶"),
                      qs(Local::getChargeBladeAmmoType(WeaponRow::special(row).at(0))))};
    case kRod:
      return {textRow(text("loc_qyrn_kinsect_level", "猎虫等级"),
                      qs(WeaponTexts::kinsectLevel(WeaponRow::special(row).at(0))))};
    case kBow:
      return {
          viewRow(text("loc_qyrn_compatible_coatings", "可装填的瓶"), bowCoatings(WeaponRow::special(row)))};
    // The delegate wraps even this empty result in a column, so these types get an empty box in
    // the page.
    default:
      return {};
  }
}

}  // namespace weapon_views
