/*
 * Draws artian digits as framed cells, each a StackBox of layered icons. Part p reads its element
 * digit at 2p and its bonus digit at 2p + 1; roll r reads the digit at kArtianFirstRoll + r, and a
 * digit past the list's end reads as 0. Both public builders look the weapon up through
 * ArtianWeaponInfo for its type, rarity and part kinds, then build three part cells and five roll
 * cells; they differ only in cell size and arrangement. registerArtianBar exposes the unscaled
 * split content through ViewRegistry.
 */
#include "ui/game/widgets/artian/artian_bar.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>

#include <array>

#include "base/buildsim/records/artian_digits.h"
#include "ui/game/widgets/artian/artian_weapon_info.h"
#include "ui/kit/fit_box.h"
#include "ui/kit/image_views.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/stack_box.h"
#include "ui/kit/wiki_assets.h"
#include "ui/shell/view_registry.h"

namespace {

// The artian bar's cells: a square frame with small corner icons. The bar's one row takes the
// small cells, the split content's two rows the large ones.
struct ArtianCellStyle {
  int cell = 32;
  int corner = 16;  // the bonus and element icons in the corners
};
constexpr ArtianCellStyle kArtianCellSmall{};
constexpr ArtianCellStyle kArtianCellLarge{.cell = 64, .corner = 40};

// The part icon's opacity, so it sits faintly behind the corner icons.
constexpr qreal kPartIconOpacity = 0.3;

// A list shorter than the index reads 0, so a short list draws like one padded with zeros.
std::int64_t artianDigitAt(const std::vector<std::int64_t>& digits, std::size_t i) {
  return i < digits.size() ? digits[i] : 0;
}

QWidget* sizedArtianIcon(QWidget* icon, int side) {
  icon->setFixedSize(side, side);
  return icon;
}

// The frame of one cell around its layers.
QWidget* framedArtianCell(StackBox* layers, int side) {
  QWidget* frame = shared_wiki_widgets::buildTitleBorder(layers);
  frame->setFixedSize(side, side);
  return frame;
}

QWidget* artianPartCell(const ArtianWeaponInfo& weapon, int part, const std::vector<std::int64_t>& digits,
                        const ArtianCellStyle& size) {
  auto* layers = new StackBox();
  // The part's kind selects its icon; part must be 0–2, since partKinds holds three kinds.
  QWidget* icon =
      SharedGame::buildArtianPartIcon(weapon.partKinds[static_cast<std::size_t>(part)], weapon.rarity);
  // Only an ImageView takes the opacity; any other widget the icon builder returns stays fully
  // opaque.
  if (auto* image = qobject_cast<ImageView*>(icon)) image->setOpacity(kPartIconOpacity);
  layers->addLayer(icon);
  const std::int64_t bonus = artianDigitAt(digits, static_cast<std::size_t>(2 * part + 1));
  // A part's bonus digit is offset by one: digit 0 asks for bonus index 1, while a roll's digit is
  // used as it stands.
  layers->addLayer(sizedArtianIcon(buildBonusIcon(bonus + 1, weapon.weaponType), size.corner),
                   Qt::AlignTop | Qt::AlignRight);
  const std::int64_t element = artianDigitAt(digits, static_cast<std::size_t>(2 * part));
  // Elements 1–9 (digits 0–8); a digit 9 from outside names none.
  if (element >= 0 && element <= 8) {
    layers->addLayer(
        sizedArtianIcon(SharedGame::buildElementIcon(static_cast<int>(element) + 1, true), size.corner),
        Qt::AlignBottom | Qt::AlignLeft);
  }
  // Object names carry the part number ("artianPart0" to "artianPart2"), and roll cells carry
  // theirs, so each cell can be found by name.
  layers->setObjectName(QStringLiteral("artianPart%1").arg(part));
  return framedArtianCell(layers, size.cell);
}

QWidget* artianRollCell(const ArtianWeaponInfo& weapon, int roll, const std::vector<std::int64_t>& digits,
                        const ArtianCellStyle& size) {
  auto* layers = new StackBox();
  const std::int64_t digit = artianDigitAt(digits, kArtianFirstRoll + static_cast<std::size_t>(roll));
  layers->addLayer(buildBonusIcon(digit, weapon.weaponType));
  layers->setObjectName(QStringLiteral("artianRoll%1").arg(roll));
  return framedArtianCell(layers, size.cell);
}

void fillEmptyArtianDigits(std::vector<std::int64_t>& digits) {
  // Only an empty list is filled; a non-empty short list stays short, and its missing digits read
  // as 0.
  if (digits.empty()) digits.assign(kArtianDigitCount, 0);
}

}  // namespace

int bonusIconNumber(std::int64_t index, int weaponType) {
  // Indexed by the bonus index itself; slot 0 is never read, since the range check returns −1
  // first.
  static constexpr std::array<int, 5> kIcons = {-1, 0, 3, 2, 1};
  if (index < 1 || index > 4) return -1;
  // On types 11 and 12, index 3 takes icon 9 before the table is read.
  if (index == 3 && (weaponType == 11 || weaponType == 12)) return 9;
  return kIcons[static_cast<std::size_t>(index)];
}

QWidget* buildBonusIcon(std::int64_t index, int weaponType) {
  const int number = bonusIconNumber(index, weaponType);
  // An empty widget keeps the layer in the cell when there is no icon; its name then ends in −1.
  QWidget* icon = number < 0 ? new QWidget() : SharedGame::getGameIcon(number);
  icon->setObjectName(QStringLiteral("bonusIcon%1").arg(number));
  return icon;
}

QWidget* buildArtianBar(std::int64_t weaponId, std::vector<std::int64_t>& artianIds, QWidget* parent) {
  // Fills the caller's list in place before any cell reads it.
  fillEmptyArtianDigits(artianIds);
  const ArtianWeaponInfo weapon = ArtianWeaponInfo::of(weaponId);
  auto* row = new QWidget();
  auto* layout = new QHBoxLayout(row);
  kit_detail::flush(layout);
  for (int part = 0; part < 3; ++part)
    layout->addWidget(artianPartCell(weapon, part, artianIds, kArtianCellSmall));
  for (int roll = 0; roll < 5; ++roll)
    layout->addWidget(artianRollCell(weapon, roll, artianIds, kArtianCellSmall));
  // Fixed at 8 × 32 = 256 by 32, so the FitBox scales the row down as a whole instead of squeezing
  // its cells.
  row->setFixedSize(8 * kArtianCellSmall.cell, kArtianCellSmall.cell);
  auto* fit = new FitBox(row, FitBox::Mode::scaleDown, Qt::AlignLeft | Qt::AlignVCenter, parent);
  fit->setObjectName("artianBar");
  return fit;
}

QWidget* buildArtianBarSplitContent(std::int64_t weaponId, std::vector<std::int64_t>& artianIds,
                                    QWidget* parent) {
  fillEmptyArtianDigits(artianIds);
  const ArtianWeaponInfo weapon = ArtianWeaponInfo::of(weaponId);
  auto* column = new QWidget(parent);
  auto* grid = new QGridLayout(column);
  kit_detail::flush(grid);
  // Row 0 holds parts 0–2 in columns 0–2 and roll 0 in column 3.
  for (int part = 0; part < 3; ++part)
    grid->addWidget(artianPartCell(weapon, part, artianIds, kArtianCellLarge), 0, part);
  grid->addWidget(artianRollCell(weapon, 0, artianIds, kArtianCellLarge), 0, 3);
  // Row 1 holds rolls 1–4, roll r in column r − 1: roll 1 in column 0, roll 4 in column 3.
  for (int roll = 1; roll < 5; ++roll) {
    grid->addWidget(artianRollCell(weapon, roll, artianIds, kArtianCellLarge), 1, roll - 1);
  }
  // 4 × 64 = 256 wide and 2 × 64 = 128 high.
  column->setFixedSize(4 * kArtianCellLarge.cell, 2 * kArtianCellLarge.cell);
  column->setObjectName("artianBarSplit");
  return column;
}

QWidget* buildArtianBarSplit(std::int64_t weaponId, std::vector<std::int64_t>& artianIds, QWidget* parent) {
  // The content is built without a parent; the FitBox is given it as its child.
  return new FitBox(buildArtianBarSplitContent(weaponId, artianIds), FitBox::Mode::scaleDown, Qt::AlignCenter,
                    parent);
}

void registerArtianBar() {
  ViewRegistry::artianBarSplit = [](std::int64_t weaponId, const std::vector<std::int64_t>& artianIds,
                                    QWidget* parent) {
    // The slot hands over a const list, but filling an empty list happens in place, so it works on
    // a copy.
    std::vector<std::int64_t> digits = artianIds;
    return buildArtianBarSplitContent(weaponId, digits, parent);
  };
}
