/*
 * Builds the weapon card from the preset's three-element weapon list and turns taps on the card
 * into edits of that list. The card stacks a two-segment mode switch, a gear line and a strip of
 * weapon types. Taps reach chooseMode, chooseType and selectCallback; the template dialog answers
 * through onTemplateChosen. Every method that writes the list then calls edited(). In template
 * mode the slot combinations come from the BuildBranchCaches caches as packed integers, which
 * unpackSlots splits into three slot levels.
 */
#include "features/pages/build/options/build_option_weapon.h"

#include <QtCore/QMargins>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLayout>

#include <algorithm>
#include <memory>

#include "base/buildsim/records/simulator_preset.h"
#include "domain/buildsim/coordinator/build_branch_caches.h"
#include "domain/gamedata/weapon_type.h"
#include "domain/pages/build/picker_urls.h"
#include "features/pages/build/options/build_option_widget.h"
#include "features/pages/build/options/build_options.h"
#include "features/pages/build/options/option_style.h"
#include "features/pages/build/options/option_texts.h"
#include "ui/dialogs/dialogs.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/controls_radio_group.h"
#include "ui/kit/fit_box.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/stack_box.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_tokens.h"
#include "ui/kit/wiki_assets.h"
#include "ui/shell/nav.h"

namespace {

// The weapon option: the mode switch, the weapon line and the strip of weapon types.
struct WeaponOptionStyle {
  int modeHeight = 36;  // the mode switch, and its line
  int modeWidth = 160;  // a mode's segment
  int typeHeight = 32;  // a weapon type's segment
  int typeWidth = 32;
  int typeIcon = 24;
  QMargins typesPadding{8, tok::gap, 8, tok::gap};  // around the strip of types
};
// One shared constant instance, so the builder lambdas can read it without capturing anything.
constexpr WeaponOptionStyle kWeaponOptionStyle{};

// Element i of the weapon triple; 0 for a short list.
std::int64_t element(const SimulatorPreset& preset, std::size_t i) {
  // Callers therefore treat a short or empty list as mode 0 with no chosen weapon and type 0.
  return preset.weapon.at(i, 0);
}

int clampType(std::int64_t type) {
  // Any type outside [0, kWeaponTypeCount) falls back to 0, e.g. −1 and kWeaponTypeCount itself
  // both give 0, so the result is always a usable type index.
  return type >= 0 && type < kWeaponTypeCount ? static_cast<int>(type) : 0;
}

// The slot combinations a template of the type may take (the full list of 20 for every type).
std::vector<std::int64_t> templateCombos(int type) {
  // Prefers the per-type cache when it is loaded and has an entry for the type. Otherwise it takes
  // the shared combination list, and with neither cache loaded an empty list, which leaves the
  // template dialog empty and every stored index out of range.
  const auto& perType = BuildBranchCaches::cachedTemplateWeapons;
  if (perType && static_cast<std::size_t>(type) < perType->size())
    return (*perType)[static_cast<std::size_t>(type)];
  return BuildBranchCaches::cachedWeaponSlotCombos ? *BuildBranchCaches::cachedWeaponSlotCombos
                                                   : std::vector<std::int64_t>{};
}

QWidget* slotIcons(const std::array<int, 3>& slots) {
  // One row of slot pictures for a dialog entry, each a slot image on the stroked icon background,
  // packed to the left by the closing stretch.
  auto* row = new QWidget();
  row->setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QHBoxLayout(row);
  kit_detail::noMargins(layout);
  const OptionGearStyle& st = st::optionGear;
  layout->setSpacing(st.slotsGap);
  for (const int level : slots) {
    auto* box = new StackBox();
    box->addLayer(SharedGame::strokeIconBg());
    auto* image = shared_wiki_widgets::getAssetImage(shared_wiki_widgets::slotImageName(level));
    image->setFixedSize(st.slotIcon, st.slotIcon);
    box->addLayer(image, Qt::AlignCenter);
    box->setFixedSize(st.slotFrame, st.slotFrame);
    layout->addWidget(box);
  }
  layout->addStretch(1);
  return row;
}

QWidget* segmentCaption(const QString& text, bool selected) {
  // A mode segment's caption: one line that shrinks to the card's least caption size instead of
  // wrapping, styled as a selected or unselected radio button.
  AutoSizeText::Options o;
  o.style = AppStyleSetting::radioButton(selected);
  o.maxLines = 1;
  o.minFontSize = st::optionCard.captionMinTextPx;
  o.alignment = Qt::AlignCenter;
  return new AutoSizeText(text, o);
}

}  // namespace

std::array<int, 3> BuildOptionWeapon::unpackSlots(std::int64_t packed) {
  // Three bits per slot, lowest first: e.g. 209 = 1 + 2·8 + 3·64 unpacks to {1, 2, 3}. Bits above
  // the ninth are ignored.
  return {static_cast<int>(packed & 7), static_cast<int>((packed >> 3) & 7),
          static_cast<int>((packed >> 6) & 7)};
}

void BuildOptionWeapon::chooseMode(int mode) {
  SimulatorPreset& p = preset();
  *p.weapon = {mode, 0, 0};
  edited();
}

void BuildOptionWeapon::chooseType(int type) {
  SimulatorPreset& p = preset();
  // The list is grown first so the index write below cannot fall past its end; the mode element
  // keeps its value.
  if (p.weapon.size() < 3) p.weapon->resize(3, 0);
  // Mode 0 keeps the type in the third element, template mode in the second. In template mode the
  // combination index stays as it was even if the new type has fewer combinations; build then
  // shows three empty slots for it.
  p.weapon[element(p, 0) == 0 ? 2 : 1] = type;
  edited();
}

void BuildOptionWeapon::selectCallback(std::optional<std::int64_t> highlight) {
  const SimulatorPreset& p = preset();
  // Mode 0 navigates to the weapon list page instead of opening a dialog. The marked weapon's own
  // type decides the list, or without a mark the clamped type in the third element.
  if (element(p, 0) == 0) {
    if (highlight) {
      Nav::navigate(picker_urls::lockWeapon(picker_urls::weaponTypeNameOf(*highlight), highlight));
    } else {
      Nav::navigate(picker_urls::lockWeapon(weaponTypeName(clampType(element(p, 2)))));
    }
    return;
  }
  // Template mode lists every combination of the clamped type, each entry drawn by its customView
  // from the unpacked slot levels. The dialog starts on the stored index and answers through
  // onTemplateChosen.
  std::vector<DialogCommonSelectionItem> items;
  for (const std::int64_t packed : templateCombos(clampType(element(p, 1)))) {
    DialogCommonSelectionItem item;
    item.customView = [slots = unpackSlots(packed)] { return slotIcons(slots); };
    items.push_back(std::move(item));
  }
  dialogs::showDialogCommonSelection(
      option_texts::tr("loc_qyrn_choose_weapontemplate_title", "选择武器模板种类"),
      static_cast<int>(element(p, 2)), std::move(items), [this](int index) { onTemplateChosen(index); });
}

void BuildOptionWeapon::onTemplateChosen(int index) {
  SimulatorPreset& p = preset();
  // Grown as in chooseType, because the dialog's answer may arrive for a list shorter than three.
  if (p.weapon.size() < 3) p.weapon->resize(3, 0);
  p.weapon[2] = index < 0 ? 0 : index;
  edited();
}

BuildOptionWidget* BuildOptionWeapon::build(SimulatorPreset& preset) {
  const SharedList<std::int64_t> weapon = preset.weapon;
  return card(
      option_texts::tr("loc_qyrn_weapon_option", "武器配置"),
      [this, weapon] {
        // Mode and type are read once per build. In template mode the type sits in the second
        // element, otherwise in the third: e.g. [1, 3, 5] gives type 3 and combination 5, and [0,
        // 42, 3] gives weapon 42 of type 3.
        const bool templateMode = weapon.at(0) != 0;
        const int type = clampType(templateMode ? weapon.at(1) : weapon.at(2));

        // Mode switch: a tap on either segment starts that mode afresh.
        const QString modeNames[2] = {option_texts::tr("loc_qyrn_condition_normal_weapon", "自选武器"),
                                      option_texts::tr("loc_qyrn_condition_weapon_template", "武器模板")};
        // The switch's selection is seeded from the list. A tap on either segment goes to
        // chooseMode.
        auto* modes = new SharedRadioGroup(
            2,
            [modeNames](QWidget*, int index, int position, bool selected) {
              RadioButtonOptions o;
              o.height = kWeaponOptionStyle.modeHeight;
              return SharedGame::buildRadioButton(position, segmentCaption(modeNames[index], selected),
                                                  selected, kWeaponOptionStyle.modeWidth, o);
            },
            std::make_shared<std::vector<int>>(std::vector<int>{templateMode ? 1 : 0}), {},
            [this](int index, const std::vector<int>&) { chooseMode(index); });
        modes->setObjectName("weaponModes");
        auto* modeLine = new QWidget();
        modeLine->setAttribute(Qt::WA_TranslucentBackground);
        auto* modeRow = new QHBoxLayout(modeLine);
        kit_detail::noMargins(modeRow);
        // Stretches on both sides centre the switch in its line.
        modeRow->addStretch(1);
        modeRow->addWidget(modes);
        modeRow->addStretch(1);
        modeLine->setFixedHeight(kWeaponOptionStyle.modeHeight);

        QWidget* label = nullptr;
        QWidget* line = nullptr;
        build_options::GearItemOptions o;
        o.weaponType = type;
        const auto select = [this](std::optional<std::int64_t> h) { selectCallback(h); };
        if (!templateMode) {
          label = option_texts::explanation(option_texts::tr("loc_qyrn_lock_weapons", "固定武器"),
                                            AppTheme::cur().label);
          // Removing the locked weapon clears only the id and keeps mode and type. The size check
          // leaves a short list untouched before edited() runs.
          o.removeCallback = [this, weapon] {
            if (weapon.size() > 1) weapon[1] = 0;
            edited();
          };
          // Kind 6 with the weapon id: an id of 0 shows the empty weapon picture of the chosen
          // type.
          line = build_options::buildOptionGearItem(6, weapon.at(1), select, o);
        } else {
          label = option_texts::explanation(
              option_texts::tr("loc_qyrn_choose_template_slots_num", "模板插槽数量: "),
              AppTheme::cur().label);
          const std::vector<std::int64_t> combos = templateCombos(type);
          const auto index = weapon.at(2);
          // An index outside the type's combinations, whether negative or past the end or because
          // the caches are empty, shows three empty slots instead of failing.
          o.templateSlots = index >= 0 && static_cast<std::size_t>(index) < combos.size()
                                ? unpackSlots(combos[static_cast<std::size_t>(index)])
                                : std::array<int, 3>{0, 0, 0};
          // The id is −1, not 0, so faceOf takes the template branch: the line shows the template
          // name and the slot pictures rather than the empty slot. Its name tap hands −1 to
          // selectCallback, which ignores the mark in template mode.
          line = build_options::buildOptionGearItem(6, -1, select, o);
        }

        // The weapon types, shrunk to the card's width.
        auto* types = new SharedRadioGroup(
            kWeaponTypeCount,
            [](QWidget*, int index, int position, bool selected) {
              RadioButtonOptions o;
              const WeaponOptionStyle& st = kWeaponOptionStyle;
              o.height = st.typeHeight;
              o.activeColor = SharedColor::contrastColor;
              o.inactiveColor = SharedColor::primaryColor;
              o.borderColor = SharedColor::inactiveColor;
              // Each segment shows the type's weapon icon at rarity 1, whatever weapon is chosen.
              QWidget* icon = shared_wiki_widgets::buildWeaponIcon(index, 1);
              icon->setFixedSize(st.typeIcon, st.typeIcon);
              return SharedGame::buildRadioButton(position, icon, selected, st.typeWidth, o);
            },
            std::make_shared<std::vector<int>>(std::vector<int>{type}), {},
            [this](int index, const std::vector<int>&) { chooseType(index); });
        types->setObjectName("weaponTypes");
        auto* typeRow = new FitBox(types, FitBox::Mode::scaleDown);
        auto* typeLine = option_texts::column({typeRow}, 0);
        // The padding is set on the column around the FitBox, not on the strip the FitBox holds.
        typeLine->layout()->setContentsMargins(kWeaponOptionStyle.typesPadding);

        return option_texts::column({modeLine, label, line, typeLine});
      },
      [this] { selectCallback(); });
}

void BuildOptionWeapon::assignDefault(SimulatorPreset& preset) {
  // Mode 0, no chosen weapon, type 0: the card starts as an empty slot of the first weapon type.
  preset.weapon = SharedList<std::int64_t>{0, 0, 0};
}
