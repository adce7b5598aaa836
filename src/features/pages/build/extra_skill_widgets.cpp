/*
 * Builds the extra-skill page's tiles and keeps their shared state: one process-wide selection and
 * one notifier per entry code, made lazily in a static map. A tap goes through onSelect, which
 * asks the selection which codes changed and rebuilds only their notifiers. Each tile's FlowWidget
 * then calls buildSkillItem again, which reads the selection as it stands at that moment.
 * skillFacts gives the entry rules their lookups into skill rows and the cached decorations.
 */
#include "features/pages/build/extra_skill_widgets.h"

#include <algorithm>

#include "base/buildsim/records/extra_skill_code.h"
#include "domain/buildsim/coordinator/build_branch_caches.h"
#include "domain/buildsim/coordinator/cache_simulator.h"
#include "domain/buildsim/summaries/summary_rows.h"
#include "domain/gamedata/skill_row.h"
#include "ui/flow/flow_widget.h"
#include "ui/game/widgets/results/extra_skill_tile.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"

namespace {

// Keyed by entry code; no entry is ever erased here, so the reference ref returns stays usable for
// the rest of the process.
std::map<std::int64_t, std::unique_ptr<FlowVoid>>& refreshers() {
  static std::map<std::int64_t, std::unique_ptr<FlowVoid>> map;
  return map;
}

QColor withAlpha(QColor c, int alpha) {
  c.setAlpha(alpha);
  return c;
}

// The selected case leaves the switch and falls to the accent colour at alpha 128 of 255, as does
// any value the switch does not list.
QColor backgroundColor(extra_page::TileBackground background) {
  switch (background) {
    case extra_page::TileBackground::activatedCanceled:
      return withAlpha(SharedColor::primaryColorActive, 128);
    case extra_page::TileBackground::activated:
      return SharedColor::selectColor;
    case extra_page::TileBackground::weaponRelated:
      return palette::extraWanted;
    case extra_page::TileBackground::other:
      return palette::extraFound;
    case extra_page::TileBackground::selected:
      break;
  }
  return withAlpha(SharedColor::accentColor, 128);
}

}  // namespace

extra_page::Selection& ExtraSkillWidgets::state() {
  static extra_page::Selection selection;
  return selection;
}

FlowVoid& ExtraSkillWidgets::ref(std::int64_t code) {
  std::unique_ptr<FlowVoid>& slot = refreshers()[code];
  // For a new code, operator[] inserts an empty pointer; the notifier is made here, so every later
  // call for that code returns the same object.
  if (!slot) slot = std::make_unique<FlowVoid>();
  return *slot;
}

void ExtraSkillWidgets::onSelect(std::int64_t code) {
  // Only the codes tap reports as changed are rebuilt, so other tiles keep their widgets.
  for (const std::int64_t changed : state().tap(code)) ref(changed).rebuild();
}

extra_skill::SkillFacts ExtraSkillWidgets::skillFacts() {
  extra_skill::SkillFacts facts;
  facts.category = [](std::int64_t skillId) -> std::int64_t {
    const DataTDRow* row = summary_rows::skillRow(skillId);
    // A skill with no row reports category -1.
    return row ? summary_rows::skillCategory(*row) : -1;
  };
  facts.activateLevel = [](std::int64_t skillId, std::int64_t points) -> std::int64_t {
    const DataTDRow* row = summary_rows::skillRow(skillId);
    // With no row, the points themselves are taken as the level.
    return row ? SkillRow::getActivateSkillLevel(*row, points) : points;
  };
  // The highest level that a cached normal decoration of exactly `size` gives the skill, in either
  // of its two skill fields; for example, two size-2 decorations giving levels 1 and 2 yield 2.
  // The result is 0 when the cache is absent or holds no decoration for the skill.
  facts.bestDecorLevel = [](std::int64_t skillId, int size) -> std::int64_t {
    const auto& decors = BuildBranchCaches::cachedNormalDecors;
    if (!decors) return 0;
    const auto it = decors->find(skillId);
    if (it == decors->end()) return 0;
    std::int64_t best = 0;
    for (const GemPrepareData& d : it->second) {
      if (d.gemSize != size) continue;
      if (d.skillId1 == skillId) best = std::max(best, d.skillLevel1);
      if (d.skillId2 == skillId) best = std::max(best, d.skillLevel2);
    }
    return best;
  };
  return facts;
}

std::vector<std::int64_t> ExtraSkillWidgets::entries(bool hideSlotSkills) {
  return extra_skill::entries(state().activated, CacheSimulator::instance().allExtraSkills(), hideSlotSkills,
                              skillFacts());
}

QWidget* ExtraSkillWidgets::buildTile(std::int64_t code, const IdMap<std::int64_t>& wanted) {
  // The lambda holds `code` and its own copy of `wanted`, and reads the activated and canceled
  // flags at each rebuild.
  return new FlowWidget(&ref(code), [code, wanted](FlowWidget&) -> QWidget* {
    return buildSkillItem(code, wanted, state().isActivated(code), state().isCanceled(code));
  });
}

QWidget* ExtraSkillWidgets::buildSkillItem(std::int64_t code, const IdMap<std::int64_t>& wanted,
                                           bool activated, bool canceled) {
  const std::int64_t key = extra_skill::keyOf(code);
  bool weaponRelated = false;
  std::int64_t wantedLevel = 0;
  // Slot entries count as weapon-related when their slot kind is 5 or more. Other entries use
  // skill category 3 and look up their wanted level by key.
  if (extra_skill::isSlot(code)) {
    weaponRelated = extra_skill::slotKind(code) >= 5;
  } else if (const DataTDRow* row = summary_rows::skillRow(key)) {
    weaponRelated = summary_rows::skillCategory(*row) == 3;
    const auto it = wanted.find(key);
    wantedLevel = it == wanted.end() ? 0 : it->second;
  }
  extra_skill_tile::Options options;
  options.background = backgroundColor(
      extra_page::tileBackground(activated, canceled, state().selection == code, weaponRelated));
  // `checked` is set only for activated entries, and is true unless the entry is canceled.
  if (activated) options.checked = !canceled;
  QWidget* tile = extra_skill_tile::build(code, wantedLevel, options);
  auto* tap = new TapArea(tile, [code] { onSelect(code); });
  // The name "extraTile<code>" gives each tile a name that holds its entry code.
  tap->setObjectName(QStringLiteral("extraTile%1").arg(code));
  return tap;
}
