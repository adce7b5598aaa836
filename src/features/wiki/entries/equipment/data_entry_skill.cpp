/*
 * Builds skills: the name is looked up by the row's id, and the icon comes whole from
 * SkillRow::icon, with no suffix or attributes added.
 */
#include "features/wiki/entries/equipment/data_entry_skill.h"

#include "domain/gamedata/local.h"
#include "domain/gamedata/skill_row.h"
#include "ui/game/wiki/wiki_layout.h"

DataEntrySkill::DataEntrySkill() : TableDataEntry("skillcommondata", "loc_qyrn_skills", "技能") {}

QString DataEntrySkill::entryName(const EntryRow& row, bool second) const {
  return wiki_detail::qs(Local::getSkillName(entryId(row), second));
}

AssetImageRef DataEntrySkill::iconRef(const EntryRow& row) const {
  return SkillRow::icon(row.table());
}
