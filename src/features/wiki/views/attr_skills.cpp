/*
 * Builds a column of skill chips, one for each line SkillLines produces from the row through the
 * two position accessors.
 */
#include "features/wiki/views/attr_skills.h"

#include <QtWidgets/QVBoxLayout>

#include "domain/wiki/values/weapon_stat_values.h"
#include "features/wiki/views/attr_chips.h"
#include "ui/kit/kit_helpers.h"

AttrSkills::AttrSkills(SkillAt idAt, SkillAt levelAt, int n)
    : skillIdAt(std::move(idAt)), skillLevelAt(std::move(levelAt)), count(n) {}

AttrSkills AttrSkills::useramulet() {
  // Talisman rows use the talisman accessors and read positions 0 to 2.
  return AttrSkills(&SkillLines::talismanSkillId, &SkillLines::talismanSkillLevel, 3);
}

QWidget* AttrSkills::widgetBuilder(const EntryRow& row) const {
  auto* column = kit_detail::plainBox();
  auto* layout = new QVBoxLayout(column);
  kit_detail::flush(layout);
  for (const SkillLineValue& line : SkillLines::of(row, skillIdAt, skillLevelAt, count)) {
    // No fixed width is given, so each chip expands across the column.
    layout->addWidget(attr_views::chip(line.icon, line.text, kAttrWhite));
  }
  return column;
}
