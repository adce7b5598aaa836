/*
 * A FlowWidget rebuilds the region's content each time the region's own signal fires. Each build
 * reads the selected weapon type from the global state and recomputes model_ from the stored rows.
 * It then lays out the type selector above either that type's weapon cards or a framed "none". A
 * segment tap goes through select, which stores the type before triggering the rebuild, so the
 * next build sees it. segment reads model_.counts, which the same build has just refreshed.
 */
#include "features/wiki/pages/blocks/related_weapons_group.h"

#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <memory>

#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/weapon_row.h"
#include "domain/wiki/values/slot_values.h"
#include "ui/flow/flow_widget.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/controls_radio_group.h"
#include "ui/kit/fit_box.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/wiki_assets.h"
#include "ui/shell/global_state.h"

namespace {

constexpr int kRelatedWeaponTypeSegment = 32;  // a weapon type button
constexpr int kRelatedWeaponsGap = 2;          // between the type buttons and the weapons

constexpr char kSettingKey[] = "related_weapon_selected_type";

// Indexes values 0 to 2, so fetchSlots must return at least three values for any weapon row passed
// here.
std::array<int, 3> weaponSlots(const DataTDRow& weapon) {
  const std::vector<std::int64_t> values = SlotValues::fetchSlots(SlotValues::weapon(weapon));
  return {static_cast<int>(values[0]), static_cast<int>(values[1]), static_cast<int>(values[2])};
}

// Clamping turns whatever the global field holds into a valid index. With kWeaponTypeCount at 14,
// -1 becomes 0 and 20 becomes 13.
int selectedType() {
  return std::clamp(GlobalState::instance().relatedWeaponType, 0, kWeaponTypeCount - 1);
}

}  // namespace

RelatedWeaponsGroup::RelatedWeaponsGroup(RelatedWeaponRows rows, QWidget* parent)
    : QWidget(parent), rows_(std::move(rows)) {
  setObjectName("relatedWeapons");
  auto* layout = new QVBoxLayout(this);
  kit_detail::noMargins(layout);
  // The FlowWidget calls build when it is constructed and again on each signal_ rebuild. The
  // layout makes region_ a child of this widget, so region_ never outlives the captured this.
  region_ = new FlowWidget(&signal_, [this](FlowWidget&) { return build(); });
  layout->addWidget(region_);
}

RelatedWeaponsGroup::~RelatedWeaponsGroup() = default;

void RelatedWeaponsGroup::select(int type) {
  // An out-of-range type is ignored: neither the setting nor the region changes.
  if (type < 0 || type >= kWeaponTypeCount) return;
  AppPersist::write(kSettingKey, std::int64_t{type});
  // The global field must be set before the rebuild, because build reads the selection from it,
  // not from the argument.
  GlobalState::instance().relatedWeaponType = type;
  signal_.rebuild();
}

SharedRadioGroup* RelatedWeaponsGroup::selector() const {
  // The selector lives inside the region's current child, which each rebuild replaces. The
  // returned pointer therefore holds only until the next build.
  return region_->child() == nullptr ? nullptr : region_->child()->findChild<SharedRadioGroup*>();
}

int RelatedWeaponsGroup::buildCount() const {
  return region_->buildCount();
}

QWidget* RelatedWeaponsGroup::segment(int type, int position, bool selected) const {
  QWidget* icon = shared_wiki_widgets::buildWeaponIcon(type, 1);
  RadioButtonOptions options;
  options.activeColor = SharedColor::contrastColor;
  options.inactiveColor = model_.counts[type] > 0 ? SharedColor::primaryColor : SharedColor::inactiveColor;
  options.borderColor = SharedColor::inactiveColor;
  options.height = kRelatedWeaponTypeSegment;
  QWidget* view = SharedGame::buildRadioButton(position, icon, selected, kRelatedWeaponTypeSegment, options);
  view->setObjectName(QStringLiteral("weaponType%1").arg(type));
  return view;
}

QWidget* RelatedWeaponsGroup::build() {
  const int selected = selectedType();
  model_ = relatedWeapons(rows_, selected);

  QWidget* column = kit_detail::plainBox();
  auto* layout = new QVBoxLayout(column);
  kit_detail::noMargins(layout);
  layout->setSpacing(kRelatedWeaponsGap);

  // The selection vector is shared so the radio group can keep it past this build; it starts
  // holding only the current type.
  auto selection = std::make_shared<std::vector<int>>(std::vector<int>{selected});
  auto* selector = new SharedRadioGroup(
      kWeaponTypeCount,
      [this](QWidget*, int type, int position, bool isSelected) {
        return segment(type, position, isSelected);
      },
      selection, {.singleSelection = true, .allowEmpty = false},
      [this](int type, const std::vector<int>&) { select(type); });
  auto* fitted = new FitBox(selector, FitBox::Mode::scaleDown, Qt::AlignLeft | Qt::AlignVCenter);
  fitted->setObjectName("weaponTypes");
  layout->addWidget(fitted);

  // Returning early here also skips the table-name lookup below.
  if (model_.listed.empty()) {
    QWidget* none = SharedGame::buildSection(
        SharedGame::buildDetailSubGroup(QString::fromStdString(Local::tr("loc_common_none", {.def = "无"}))));
    none->setObjectName("noWeapons");
    layout->addWidget(none);
    return column;
  }
  // The selected type's name is the table in which every listed weapon id is looked up.
  const std::string table(weaponTypeName(selected));
  for (const RelatedWeapon& weapon : model_.listed) {
    RelatedSkillGearsOptions options;
    options.slotsFunc = &weaponSlots;
    if (!weapon.value.empty()) options.value = QString::fromStdString(weapon.value);
    layout->addWidget(shared_wiki_widgets::buildRelatedSkillGears(
        weapon.weaponId, table, 4, &WeaponRow::skillId, &WeaponRow::skillLevel, options));
  }
  return column;
}

#include "moc_related_weapons_group.cpp"
