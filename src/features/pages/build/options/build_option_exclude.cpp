/*
 * Builds the shared body of the exclusion cards, while subclasses supply the list, chooser
 * address, gear kind, title and note. Each line's tick erases the first matching id from the
 * captured list and calls edited(). A tap on a name opens the chooser with that id highlighted.
 * The button and the card itself open it with nothing highlighted.
 */
#include "features/pages/build/options/build_option_exclude.h"

#include <QtWidgets/QLayout>

#include <algorithm>

#include "base/buildsim/records/simulator_preset.h"
#include "domain/gamedata/local.h"
#include "features/pages/build/options/build_option_widget.h"
#include "features/pages/build/options/build_options.h"
#include "features/pages/build/options/option_texts.h"
#include "ui/shell/nav.h"

BuildOptionWidget* BuildOptionExclude::build(SimulatorPreset& preset) {
  const SharedList<std::int64_t> excluded = list(preset);
  const auto open = [this] { Nav::navigate(pickerUrl(std::nullopt)); };
  return card(
      title(),
      [this, excluded, open] {
        auto* body = option_texts::column({});
        std::size_t shown = 0;
        for (const std::int64_t id : *excluded) {
          // Reached only when a sixteenth id exists, so exactly 15 ids show no note. With 20 ids
          // there are 15 lines and a note giving 20.
          if (shown == kMaxLines) {
            body->layout()->addWidget(option_texts::explanation(QString::fromStdString(
                Local::tr("loc_qyrn_exclude_exceed_comment",
                          {.args = FormatArgs{static_cast<std::int64_t>(excluded.size())},
                           .def = "※ 数量过多，只显示前15件排除的装备。一共排除%d件装备。"}))));
            break;
          }
          build_options::GearItemOptions o;
          o.removeCallback = [this, excluded, id] {
            // With duplicate ids, a tap removes only the first occurrence.
            const auto it = std::find(excluded->begin(), excluded->end(), id);
            if (it != excluded->end()) excluded->erase(it);
            edited();
          };
          body->layout()->addWidget(build_options::buildOptionGearItem(
              kindOf(id), id, [this](std::optional<std::int64_t> h) { Nav::navigate(pickerUrl(h)); }, o));
          ++shown;
        }
        body->layout()->addWidget(option_texts::explanation(explanation()));
        body->layout()->addWidget(build_options::buildMainStyleButton(open, title()));
        return body;
      },
      open);
}

void BuildOptionExclude::assignDefault(SimulatorPreset& preset) {
  // The default is an empty list.
  list(preset) = SharedList<std::int64_t>();
}
