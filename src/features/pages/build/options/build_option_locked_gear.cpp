/*
 * Builds the locked-gear card with one gear line for each position 0–5 of `lockGear`: 0–4 are
 * armour parts and 5 the talisman. Removing a line writes 0 into its position and calls edited().
 * A tap on a name opens the armour chooser for that part, or the talisman chooser.
 */
#include "features/pages/build/options/build_option_locked_gear.h"

#include <QtWidgets/QLayout>

#include "base/buildsim/records/simulator_preset.h"
#include "domain/pages/build/picker_urls.h"
#include "features/pages/build/options/build_option_widget.h"
#include "features/pages/build/options/option_texts.h"
#include "ui/shell/nav.h"

build_options::SelectCallback BuildOptionLockedGear::makeSelectCallback(int position) {
  return [position](std::optional<std::int64_t> highlight) {
    // Positions 0–4 open the armour chooser for that part; position 5 and above open the talisman
    // chooser.
    Nav::navigate(position < 5 ? picker_urls::lockArmor(position, highlight)
                               : picker_urls::lockTalisman(highlight));
  };
}

BuildOptionWidget* BuildOptionLockedGear::build(SimulatorPreset& preset) {
  const SharedList<std::int64_t> locks = preset.lockGear;
  return card(option_texts::tr("loc_qyrn_lock_gear_option", "固定装备"), [this, locks] {
    auto* body = option_texts::column({});
    for (int position = 0; position <= 5; ++position) {
      build_options::GearItemOptions o;
      o.removeCallback = [this, locks, position] {
        // A lock is cleared by storing 0, and only when the list reaches that position.
        if (static_cast<std::size_t>(position) < locks.size()) locks[static_cast<std::size_t>(position)] = 0;
        edited();
      };
      body->layout()->addWidget(build_options::buildOptionGearItem(
          position == 5 ? 7 : position, locks.at(static_cast<std::size_t>(position)),
          makeSelectCallback(position), o));
    }
    body->layout()->addWidget(option_texts::explanation(
        option_texts::tr("loc_qyrn_select_fixed_gears_comment",
                         "选择要固定的装备；搜索时对应部位的装备将不会改变。点击对应部位的装备槽以选择。")));
    return body;
  });
}

void BuildOptionLockedGear::assignDefault(SimulatorPreset& preset) {
  // Seven zeros mean nothing is locked, including position 6, which the weapon card uses.
  preset.lockGear = SharedList<std::int64_t>{0, 0, 0, 0, 0, 0, 0};
}
