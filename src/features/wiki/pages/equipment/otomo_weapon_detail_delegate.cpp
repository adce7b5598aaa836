/*
 * Builds a companion weapon's detail page. Small helpers turn the weapon's cells into centred,
 * single-line, auto-sized texts. attackLines stacks the melee and ranged attack, and
 * companionElementLine shows an element icon with its text. weaponRows gathers these with the
 * attack type, affinity and defence bonus in page order. buildDetail puts them after the name,
 * description and optional rarity, then adds the crafting group for the "otomoequiprecipe" recipe.
 */
#include "features/wiki/pages/equipment/otomo_weapon_detail_delegate.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include "base/sdk/formats/data_td_row.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/otomo_row.h"
#include "domain/wiki/pages/blocks/crafting_model.h"
#include "domain/wiki/pages/equipment/companion_texts.h"
#include "features/wiki/pages/blocks/crafting_group.h"
#include "features/wiki/pages/blocks/detail_body.h"
#include "features/wiki/pages/blocks/detail_style.h"
#include "features/wiki/pages/equipment/equipment_rows.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/wiki_assets.h"

using equipment_rows::text;
using equipment_rows::textRow;
using equipment_rows::viewRow;

namespace {

constexpr int kOtomoAttackLabelGap = 20;  // between a companion weapon's attack label and number

// A missing cell shows "0". Any other cell shows its stored value converted through
// tdValueToString, whatever its type.
QString cellTextOrZero(StoredCell cell) {
  return cell == nullptr ? QStringLiteral("0") : QString::fromStdString(tdValueToString(*cell));
}

// The theme's caption style in `colour`, limited to one line. The text shrinks toward the detail
// body's minimum text size instead of wrapping. The object name lets callers and tests find the
// label or number.
AutoSizeText* plainText(const QString& value, const QColor& colour, const char* name) {
  AutoSizeText::Options options;
  options.style = AppTheme::cur().caption.withColor(colour);
  options.minFontSize = st::wikiDetailBody.textMinTextPx;
  options.maxLines = 1;
  auto* view = new AutoSizeText(value, options);
  view->setObjectName(name);
  return view;
}

// A label, a gap and a number, centred.
QWidget* labelledNumber(const QString& label, const QString& number, const char* name) {
  QWidget* line = kit_detail::plainBox();
  line->setObjectName(name);
  auto* layout = new QHBoxLayout(line);
  kit_detail::noMargins(layout);
  layout->setSpacing(kOtomoAttackLabelGap);
  layout->addStretch(1);
  layout->addWidget(plainText(label, SharedColor::primaryColor, "label"));
  layout->addWidget(plainText(number, SharedColor::primaryColor, "number"));
  layout->addStretch(1);
  return line;
}

// OtomoRow::weaponAttack gives two cells: index 0 is the melee line and index 1 the ranged line.
// Each is labelled with the attack distance type of the same index. A missing cell reads "0", so
// both lines always appear.
QWidget* attackLines(const DataTDRow& row) {
  const std::array<StoredCell, 2> attack = OtomoRow::weaponAttack(row);
  QWidget* column = kit_detail::plainBox();
  auto* layout = new QVBoxLayout(column);
  kit_detail::noMargins(layout);
  layout->setSpacing(st::wikiDetailBody.linesGap);
  layout->addWidget(labelledNumber(QString::fromStdString(Local::getAttackDistanceType(0)),
                                   cellTextOrZero(attack[0]), "melee"));
  layout->addWidget(labelledNumber(QString::fromStdString(Local::getAttackDistanceType(1)),
                                   cellTextOrZero(attack[1]), "ranged"));
  return column;
}

// A row without an element shows the shared "none" widget, named "noElement", in place of an empty
// line.
QWidget* companionElementLine(const DataTDRow& row) {
  const std::optional<CompanionTexts::ElementLine> element = CompanionTexts::element(row);
  if (!element) {
    QWidget* none = SharedGame::buildNone();
    none->setObjectName("noElement");
    return none;
  }
  QWidget* line = kit_detail::plainBox();
  line->setObjectName("element");
  auto* layout = new QHBoxLayout(line);
  kit_detail::noMargins(layout);
  layout->setSpacing(st::wikiDetailBody.elementGap);
  QWidget* icon = SharedGame::buildElementIcon(static_cast<int>(element->element), true);
  icon->setObjectName("elementIcon");
  // The icon is forced to the detail body's element icon size so that every element lines up the
  // same way beside its text.
  icon->setFixedSize(st::wikiDetailBody.elementIcon, st::wikiDetailBody.elementIcon);
  layout->addWidget(icon);
  layout->addWidget(
      plainText(QString::fromStdString(element->text), SharedColor::primaryColor, "elementText"));
  return line;
}

}  // namespace

QWidget* OtomoWeaponDetailDelegate::buildIcon(const DataTDRow& row) {
  return detail_blocks::guardedIcon(
      "companion weapon icon", [&] { return shared_wiki_widgets::assetRefImage(OtomoRow::weaponIcon(row)); });
}

QString OtomoWeaponDetailDelegate::title(const DataTDRow& row) {
  return getTitleText(row, &Local::getOtomoWeaponName);
}

// Every row reads only `row`, so this is static. Captions come from the interface keys, except the
// attack type's, which comes from Local::trAttackType. The defence bonus reads "0" when its cell
// is missing.
std::vector<QWidget*> OtomoWeaponDetailDelegate::weaponRows(const DataTDRow& row) {
  return {viewRow(text("loc_qyrn_attack", "攻击力"), attackLines(row)),
          textRow(QString::fromStdString(Local::trAttackType()),
                  QString::fromStdString(CompanionTexts::attackType(row))),
          viewRow(text("loc_qyrn_elements", "属性值"), companionElementLine(row)),
          equipment_rows::affinityRow(row),
          textRow(text("loc_qyrn_defence", "防御力加成"), cellTextOrZero(OtomoRow::weaponDefense(row)))};
}

// Page order: name, description, rarity when the row gives one, then the five weapon rows. The
// crafting group comes after the basic group.
QWidget* OtomoWeaponDetailDelegate::buildDetail(QWidget*, const DataTDRow& row) {
  std::vector<QWidget*> basic{equipment_rows::nameRow(Local::getOtomoWeaponName(id)),
                              equipment_rows::descriptionRow(Local::getOtomoWeaponInfo(id))};
  if (QWidget* rarity = equipment_rows::rarityRow(row, &OtomoRow::rarity)) basic.push_back(rarity);
  for (QWidget* line : weaponRows(row)) basic.push_back(line);
  return detail_blocks::buildDetailBody(
      {buildGroup(text("loc_qyrn_base_information", "基础信息"), basic, "detail_otomo_weapon_group_basic"),
       detail_blocks::buildCraftingGroup(*this, craftingOf(row, "otomoequiprecipe"),
                                         "detail_otomo_weapon_group_craft")});
}
