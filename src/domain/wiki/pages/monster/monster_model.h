// What the monster page shows, worked out from the game data without Qt: the basic rows by size
// class, the page's link parameters, the ailment panel's table and figures, the parts, wounds and
// hitzones, the statuses the monster's attacks inflict, and the materials at a rank.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/gamedata/local.h"

class DataTDRow;

class MonsterModel {
 public:
  // The monster whose parameters and parts point the reader to another entry.
  static constexpr std::int64_t kRedirectedId = 83902130;
  static constexpr std::int64_t kRedirectTargetId = 83902080;
  static constexpr int kAilmentCount = 19;

  // --- Basic information --------------------------------------------------------------------------
  struct BasicRow {
    std::string_view labelKey;
    std::string_view labelDefault;
    MonsterText text;
    bool rich;     // shown as centred rich text
    bool species;  // the value is the species name, not a monster text
  };
  // The rows of a size class (0 large, 1 small, 2 endemic, 3 fish); the alias only for "jp".
  static std::vector<BasicRow> basicRows(std::int64_t sizeClass, std::string_view appLang);
  // Whether the page has a plain parameters group (base hp not 0, never the redirected monster).
  static bool showsParameters(std::int64_t monsterId, std::int64_t baseHp);

  // --- Link parameters ----------------------------------------------------------------------------
  struct LinkParams {
    std::optional<std::int64_t> rewardId;     // none without "rewardId"
    std::optional<std::int64_t> rankToStore;  // set (and stored) only with "rewardId"
  };
  static LinkParams linkParams(const std::optional<std::string>& rewardId,
                               const std::optional<std::string>& hr);

  // --- Ailment resistances ------------------------------------------------------------------------
  struct Ailment {
    std::string_view nameKey;  // empty for item and skill entries
    std::string_view nameDefault;
    std::int64_t itemId;   // name and icon of this item when not 0
    std::int64_t skillId;  // name and icon of this skill when not 0
    std::string_view icon;
    int tintColour;  // game colour of the icon, -1 for none
    std::string_view presetColumn;
    std::vector<int> fields;
  };
  static const std::array<Ailment, kAilmentCount>& ailments();
  struct FieldLabel {
    std::string_view key;
    std::string_view def;
  };
  static FieldLabel fieldLabel(int field);
  // The preset row of ailment i from the monster's first "monsters_badconditions" row; null when the
  // relation, column or row is missing.
  static const DataTDRow* preset(const DataTDRow& monster, int ailment);
  // Stars of a preset (its level, at most 3); -1 for none (drawn as a cross).
  static int stars(const DataTDRow* preset);
  struct FieldRow {
    int field;
    std::string text;  // empty when the preset is none (the view shows "无效")
    int barParts;      // 0 to 4
    std::uint32_t colour;
  };
  static std::vector<FieldRow> fieldRows(const DataTDRow* preset, int ailment);
  // The row colour at a position: red, yellow, green, blue, then purple.
  static std::uint32_t rowColour(std::size_t position);

  // --- Parts, wounds, hitzones --------------------------------------------------------------------
  static std::string partName(const DataTDRow& part);
  struct PartCells {
    std::string name;
    std::vector<std::string> hp;  // one per line; {"-"} when the part's hp is hidden
    std::int64_t extract;
    std::vector<std::string> breaks;
    std::vector<std::string> breakHp;
  };
  static PartCells partCells(const DataTDRow& part);
  // Name, "x" count, opening, wound and scar hp; none for a part without wounds.
  static std::optional<std::array<std::string, 5>> woundRow(const DataTDRow& part);
  struct HitzoneGroup {
    std::string_view key;
    std::string_view def;
    std::vector<const DataTDRow*> parts;
    std::string_view meatColumn;
  };
  static std::vector<HitzoneGroup> hitzoneGroups(const std::vector<DataTDRow*>& parts);
  // The nine hitzone values of a "monster_meats" row; none for -1 or a missing value.
  static std::array<std::optional<std::int64_t>, 9> hitzoneValues(const DataTDRow* meats);
  struct MeatStyle {
    std::uint32_t colour;
    int weight;
    bool operator==(const MeatStyle&) const = default;
  };
  static MeatStyle meatStyle(int column, std::int64_t value);

  // --- Inflicted statuses -------------------------------------------------------------------------
  struct StatusEntry {
    std::string nameKey;
    std::string expKey;
    std::string icon;  // under "img_icon_misc/"
    bool operator==(const StatusEntry&) const = default;
  };
  static std::vector<StatusEntry> attackStatuses(const DataTDRow& monster);

  // --- Materials ----------------------------------------------------------------------------------
  struct MaterialRow {
    std::int64_t rewardId;
    std::int64_t itemId;
    std::int64_t count;
    std::int64_t chance;
    std::string suffix;  // " [part]" for part-break rewards
  };
  struct MaterialSection {
    std::int64_t source;
    bool heading;  // false only for rows of source 10 ahead of any other source
    std::vector<MaterialRow> rows;
  };
  struct Materials {
    std::vector<int> ranks;  // offered ranks
    int rank;                // the rank shown (corrected when not offered; not stored)
    std::vector<MaterialSection> sections;
  };
  static std::optional<Materials> materials(const DataTDRow& monster, int hunterRank);
};
