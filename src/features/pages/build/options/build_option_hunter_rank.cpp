/*
 * Builds the rank card as a three-segment group in which several segments can be on at once. Each
 * segment shows a difficulty abbreviation. The group starts from the stored `hr` tiers converted
 * to ints. On each change it overwrites `hr` with the group's chosen list and calls
 * BuildOption::onEdit().
 */
#include "features/pages/build/options/build_option_hunter_rank.h"

#include <QtWidgets/QHBoxLayout>

#include <memory>

#include "base/buildsim/records/simulator_preset.h"
#include "domain/gamedata/local.h"
#include "features/pages/build/options/build_option_widget.h"
#include "features/pages/build/options/option_style.h"
#include "features/pages/build/options/option_texts.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/controls_radio_group.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/theme.h"

namespace {

// The hunter rank option's switch of rank tiers.
struct RankOptionStyle {
  int height = 36;  // the switch, and its line
  int segmentWidth = 80;
};
constexpr RankOptionStyle kRankOptionStyle{};

}  // namespace

BuildOptionWidget* BuildOptionHunterRank::build(SimulatorPreset& preset) {
  const SharedList<std::int64_t> tiers = preset.hr;
  return card(option_texts::tr("loc_qyrn_hr_limit_option", "限定装备等级"), [tiers] {
    // The group's selection, seeded from the stored tiers and handed to the group as a shared
    // pointer.
    auto selection = std::make_shared<std::vector<int>>();
    for (const std::int64_t tier : *tiers) selection->push_back(static_cast<int>(tier));
    SharedRadioGroup::Rules rules;
    // Several tiers may be on together, and the rules forbid an empty selection.
    rules.singleSelection = false;
    rules.allowEmpty = false;
    // The group edits its own list; after each tap the tiers become that list, in its order.
    auto* group = new SharedRadioGroup(
        3,
        [](QWidget*, int index, int position, bool selected) {
          AutoSizeText::Options o;
          o.style = AppStyleSetting::radioButton(selected);
          o.maxLines = 1;
          o.minFontSize = st::optionCard.captionMinTextPx;
          o.alignment = Qt::AlignCenter;
          RadioButtonOptions r;
          r.height = kRankOptionStyle.height;
          return SharedGame::buildRadioButton(
              position, new AutoSizeText(QString::fromStdString(Local::getQuestDifficultyAbbr(index + 1)), o),
              selected, kRankOptionStyle.segmentWidth, r);
        },
        selection, rules,
        [tiers](int, const std::vector<int>& chosen) {
          tiers->assign(chosen.begin(), chosen.end());
          // The lambda captures no `this`, so onEdit is reached through the class.
          BuildOption::onEdit();
        });
    group->setObjectName("hunterRanks");
    auto* line = new QWidget();
    line->setAttribute(Qt::WA_TranslucentBackground);
    auto* row = new QHBoxLayout(line);
    kit_detail::noMargins(row);
    // Equal stretches on both sides centre the group in its line.
    row->addStretch(1);
    row->addWidget(group);
    row->addStretch(1);
    // The line's height matches the segments' 36.
    line->setFixedHeight(kRankOptionStyle.height);
    return option_texts::column(
        {line, option_texts::explanation(option_texts::tr(
                   "loc_qyrn_hr_limit_info",
                   "限定配装可用的防具、护石和装饰品的猎人等级限制。以稀有度为区分猎人等级的标准。"))});
  });
}

void BuildOptionHunterRank::assignDefault(SimulatorPreset& preset) {
  // All three tiers are allowed, in the order 0, 1, 2.
  preset.hr = SharedList<std::int64_t>{0, 1, 2};
}
