/*
 * Supplies the talisman exclusion card with the pieces its BuildOptionExclude base asks for: the
 * picker address, the preset list it edits, and its title and explanation texts.
 */
#include "features/pages/build/options/build_option_talisman_exclude.h"

#include "base/buildsim/records/simulator_preset.h"
#include "domain/pages/build/picker_urls.h"
#include "features/pages/build/options/option_texts.h"

// The picker opens with the marked talisman highlighted, or with none marked when no highlight is
// given.
std::string BuildOptionTalismanExclude::pickerUrl(std::optional<std::int64_t> highlight) const {
  return picker_urls::excludeTalisman(highlight);
}

SharedList<std::int64_t>& BuildOptionTalismanExclude::list(SimulatorPreset& preset) const {
  return preset.excludeTalisman;
}

QString BuildOptionTalismanExclude::title() const {
  return option_texts::tr("loc_qyrn_exclude_amulets", "排除护石");
}

QString BuildOptionTalismanExclude::explanation() const {
  return option_texts::tr("loc_qyrn_select_exclude_amulets_comment",
                          "选择要排除的我的护石；搜索时将过滤掉包含这些护石的配装结果。");
}
