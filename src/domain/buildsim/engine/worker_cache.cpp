/*
 * Converts a WorkerCache to and from JSON. The object has twenty keys, one per shared field,
 * written by addJsonSection one index at a time. toJson and WorkerLoad::TextWriter both run the
 * indices in order up to jsonSectionCount, so the key order is the same either way. fromJson looks
 * each key up by name and fills a fresh cache, each field wrapped with makeShared. The helpers in
 * the anonymous namespace carry the element writers and readers that several fields share.
 */
#include "domain/buildsim/engine/worker_cache.h"

#include "base/sdk/core/json_io.h"

using json_io::Json;

namespace {

// Element writers shared by the decoration maps: gemJson writes one GemPrepareData and gemListJson
// writes a list of them in order.
Json gemJson(const GemPrepareData& gem) {
  return gem.toJson();
}
Json gemListJson(const std::vector<GemPrepareData>& list) {
  return json_io::fromList(list, gemJson);
}

// Reads one list of GemPrepareData, passing "decorations" as the label to toList. fromJson uses it
// to read each entry of every id-to-list decoration map.
std::vector<GemPrepareData> readGemList(const Json& json) {
  return json_io::toList<GemPrepareData>(json, "decorations", GemPrepareData::fromJson);
}

// Writes any of the five table maps as an id-keyed object through each row's own toJson. readRows
// undoes it: it fetches the key with required and rebuilds every row with Row::fromJson.
template <class Row>
Json rowsJson(const IdMap<Row>& rows) {
  return json_io::fromIdMap(rows, [](const Row& row) { return row.toJson(); });
}

template <class Row>
Shared<IdMap<Row>> readRows(const Json& json, const char* key) {
  return makeShared(json_io::toIdMap<IdMap<Row>>(json_io::required(json, key), key, Row::fromJson));
}

// Like the readers below, fetches its key with required, passes the key on as the label and wraps
// the decoded map with makeShared.
Shared<IdMap<std::int64_t>> readIntMap(const Json& json, const char* key) {
  return makeShared(json_io::toIntMap<IdMap<std::int64_t>>(json_io::required(json, key), key));
}

Shared<DecorListMap> readGemListMap(const Json& json, const char* key) {
  return makeShared(json_io::toIdMap<DecorListMap>(json_io::required(json, key), key, readGemList));
}

Shared<DecorMap> readGemMap(const Json& json, const char* key) {
  return makeShared(json_io::toIdMap<DecorMap>(json_io::required(json, key), key, GemPrepareData::fromJson));
}

// Unlike the map readers, the slot-combo vectors are read by readIntList straight from the parent
// object and key.
Shared<std::vector<std::int64_t>> readIntVector(const Json& json, const char* key) {
  return makeShared(json_io::readIntList(json, key));
}

}  // namespace

// Must equal the number of cases in addJsonSection (0 to 19). toJson and WorkerLoad::TextWriter
// both loop up to this count, so a new section needs both a new case and a raised count, or it is
// left out of the text.
std::size_t WorkerCache::jsonSectionCount() {
  return 20;
}

// Writes only the key for the given index into out; an index past 19 writes nothing. Each case
// dereferences its shared field, and the index order fixes the key order of the ordered_json tree.
void WorkerCache::addJsonSection(std::size_t index, Json& out) const {
  using json_io::fromIdMap;
  using json_io::fromIntMap;
  switch (index) {
    // Two levels of id maps: outer id -> inner id -> list of DecorCombo, each combo written by its
    // own toJson.
    case 0:
      out["cachedDecorCombos"] =
          fromIdMap(*cachedDecorCombos, [](const IdMap<std::vector<DecorCombo>>& inner) {
            return fromIdMap(inner, [](const std::vector<DecorCombo>& list) {
              return json_io::fromList(list, [](const DecorCombo& c) { return c.toJson(); });
            });
          });
      return;
    case 1:
      out["cachedL1DecorsMapBySkillId"] = fromIdMap(*cachedL1DecorsMapBySkillId, gemJson);
      return;
    case 2:
      out["cachedL2DecorsMapBySkillId"] = fromIdMap(*cachedL2DecorsMapBySkillId, gemListJson);
      return;
    case 3:
      // Three levels of id maps down to integers, written as nested objects.
      out["cachedDecorTemplates"] =
          fromIdMap(*cachedDecorTemplates, [](const IdMap<IdMap<std::int64_t>>& inner) {
            return fromIdMap(inner, [](const IdMap<std::int64_t>& m) { return fromIntMap(m); });
          });
      return;
    case 4:
      out["cachedSkillLv1GemSize"] = fromIntMap(*cachedSkillLv1GemSize);
      return;
    case 5:
      // Plain integer vectors, which the json library turns into arrays directly.
      out["cachedArmorSlotCombos"] = *cachedArmorSlotCombos;
      return;
    case 6:
      out["cachedWeaponSlotCombos"] = *cachedWeaponSlotCombos;
      return;
    case 7:
      // Each double is wrapped on its own; fromJson reads it back with toReal.
      out["cachedSkillSV"] = fromIdMap(*cachedSkillSV, [](double v) { return Json(v); });
      return;
    case 8:
      out["cachedSkillType"] = fromIntMap(*cachedSkillType);
      return;
    case 9:
      out["cachedUniqueDecors"] = fromIdMap(*cachedUniqueDecors, gemJson);
      return;
    case 10:
      out["cachedFlexibleDecors"] = fromIdMap(*cachedFlexibleDecors, gemListJson);
      return;
    case 11:
      out["cachedNormalDecors"] = fromIdMap(*cachedNormalDecors, gemListJson);
      return;
    case 12:
      out["skillTable"] = rowsJson(*skillTable);
      return;
    case 13:
      out["decorTable"] = rowsJson(*decorTable);
      return;
    case 14:
      out["armorTable"] = rowsJson(*armorTable);
      return;
    case 15:
      out["amuletTable"] = rowsJson(*amuletTable);
      return;
    case 16:
      out["weaponTable"] = rowsJson(*weaponTable);
      return;
    case 17:
      out["cachedGearNames"] =
          fromIdMap(*cachedGearNames, [](const std::string& name) { return Json(name); });
      return;
    case 18:
      out["cachedRelatedSkillAmulets"] = fromIdMap(
          *cachedRelatedSkillAmulets, [](const std::vector<std::int64_t>& ids) { return Json(ids); });
      return;
    case 19:
      out["cachedMaxWeaponSkillLevelsFromAmulets"] = fromIntMap(*cachedMaxWeaponSkillLevelsFromAmulets);
      return;
    default:
      return;
  }
}

// Runs every section in index order on one object, giving the same tree that TextWriter builds in
// steps.
Json WorkerCache::toJson() const {
  Json out = Json::object();
  for (std::size_t i = 0; i < jsonSectionCount(); ++i) addJsonSection(i, out);
  return out;
}

// Rebuilds each field by key, so the order of keys in the input does not matter. Every key is
// fetched with required, including those of maps that travel empty.
WorkerCache WorkerCache::fromJson(const Json& json) {
  using namespace json_io;
  requireObject(json, "WorkerCache");
  WorkerCache out;
  // Mirrors section 0: each inner object becomes an id map of DecorCombo lists, and every level
  // passes "cachedDecorCombos" as its label.
  out.cachedDecorCombos = makeShared(toIdMap<DecorComboCache>(
      required(json, "cachedDecorCombos"), "cachedDecorCombos", [](const Json& inner) {
        return toIdMap<IdMap<std::vector<DecorCombo>>>(inner, "cachedDecorCombos", [](const Json& list) {
          return toList<DecorCombo>(list, "cachedDecorCombos", DecorCombo::fromJson);
        });
      }));
  out.cachedL1DecorsMapBySkillId = readGemMap(json, "cachedL1DecorsMapBySkillId");
  out.cachedL2DecorsMapBySkillId = readGemListMap(json, "cachedL2DecorsMapBySkillId");
  out.cachedDecorTemplates = makeShared(toIdMap<DecorTemplateCache>(
      required(json, "cachedDecorTemplates"), "cachedDecorTemplates", [](const Json& inner) {
        return toIdMap<IdMap<IdMap<std::int64_t>>>(inner, "cachedDecorTemplates", [](const Json& m) {
          return toIntMap<IdMap<std::int64_t>>(m, "cachedDecorTemplates");
        });
      }));
  out.cachedSkillLv1GemSize = readIntMap(json, "cachedSkillLv1GemSize");
  out.cachedArmorSlotCombos = readIntVector(json, "cachedArmorSlotCombos");
  out.cachedWeaponSlotCombos = readIntVector(json, "cachedWeaponSlotCombos");
  out.cachedSkillSV =
      makeShared(toIdMap<IdMap<double>>(required(json, "cachedSkillSV"), "cachedSkillSV",
                                        [](const Json& v) { return toReal(v, "cachedSkillSV"); }));
  out.cachedSkillType = readIntMap(json, "cachedSkillType");
  out.cachedUniqueDecors = readGemMap(json, "cachedUniqueDecors");
  out.cachedFlexibleDecors = readGemListMap(json, "cachedFlexibleDecors");
  out.cachedNormalDecors = readGemListMap(json, "cachedNormalDecors");
  out.skillTable = readRows<WorkerSkillRow>(json, "skillTable");
  out.decorTable = readRows<WorkerDecorRow>(json, "decorTable");
  out.armorTable = readRows<WorkerArmorRow>(json, "armorTable");
  out.amuletTable = readRows<WorkerAmuletRow>(json, "amuletTable");
  out.weaponTable = readRows<WorkerWeaponRow>(json, "weaponTable");
  out.cachedGearNames =
      makeShared(toIdMap<IdMap<std::string>>(required(json, "cachedGearNames"), "cachedGearNames",
                                             [](const Json& v) { return toText(v, "cachedGearNames"); }));
  // Each entry is an integer list read with toIntList.
  out.cachedRelatedSkillAmulets = makeShared(toIdMap<IdMap<std::vector<std::int64_t>>>(
      required(json, "cachedRelatedSkillAmulets"), "cachedRelatedSkillAmulets",
      [](const Json& v) { return toIntList(v, "cachedRelatedSkillAmulets"); }));
  out.cachedMaxWeaponSkillLevelsFromAmulets = readIntMap(json, "cachedMaxWeaponSkillLevelsFromAmulets");
  return out;
}
