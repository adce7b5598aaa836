#include "schema.h"

std::vector<TableDef> gameTables() {
  // Load order: skills and gear first (the build search's tables), then items, weapons and the rest.
  std::vector<TableDef> out;
  addSkillTables(out);
  addArmorTables(out);
  addItemTables(out);
  addWeaponTables(out);
  addFacilityTables(out);
  addMonsterTables(out);
  addQuestTables(out);
  addMapTables(out);
  addCompanionTables(out);
  return out;
}
