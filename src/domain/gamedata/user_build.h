// A saved build: the service's bookkeeping members and the eight gear slots, with the forms the
// build travels in: the service JSON, the share code, copies through the share code, and the
// record of a search result.
//
// The share code is the one form that carries the slots: the service JSON holds it as "code",
// links and QR pictures hold it, and `copy` goes through it, so what the code does not hold
// (armour custom data, the type of a non-template weapon, `modified`) is not copied either.
// Codes come from outside (links, pictures, the service): `decode` answers every text with a
// status and never reads out of range. Interface thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "domain/gamedata/create_key.h"
#include "domain/gamedata/user_armor_data.h"
#include "domain/gamedata/user_talisman_data.h"
#include "domain/gamedata/user_weapon_data.h"

class GearBuild;
class GemPrepareData;
class UserBuild;

// What decoding a share code gives: a build with status 0, or no build and why.
struct ShareCodeResult {
  static constexpr int kOk = 0;
  // Not a share code: empty, not base64, not gzip, no whole words, wrong magic, cut short.
  static constexpr int kUnknownFormat = -1;
  // A share code of another game.
  static constexpr int kWrongGame = -2;
  // Version 0 or newer than this program reads; `version` holds it.
  static constexpr int kNewerVersion = -3;
  // The author or expiry field fails its check byte or is cut short; `version` holds it.
  static constexpr int kBadMiscField = -5;

  std::shared_ptr<UserBuild> build;
  int status = kUnknownFormat;
  std::optional<std::int64_t> version;
};

class UserBuild {
 public:
  // Service id; 0 while the build was never saved.
  std::int64_t id = 0;
  // The owner's user id as the service reports it; -1 for a build the service has not seen.
  std::int64_t userID = -1;
  // Stored exactly as the service sends them.
  nlohmann::ordered_json createTime;
  nlohmann::ordered_json lastModifiedTime;
  // Orders the saved builds, ascending.
  std::int64_t sortID = 0;
  // "loc_qyrn_default_card_name" for a new build.
  std::string name;
  std::string detail;
  std::int64_t iconId = 1;
  std::int64_t colorId = 1;
  // The author's user id; travels in the share code.
  std::int64_t authorId = 0;
  // Set by the editor and the gear pickers on every change; never stored or shared.
  bool modified = false;
  // The key of this build's saves while it has no id ("clientKey"); not copied, never stored.
  CreateKey createKey;

  static constexpr std::size_t kSlots = 8;
  static constexpr std::size_t kMainWeapon = 5;
  static constexpr std::size_t kSecondWeapon = 6;
  static constexpr std::size_t kTalisman = 7;
  // 0-4 armour (UserArmorData, part 0-4), 5 main and 6 second weapon (UserWeaponData), 7 the
  // talisman (UserTalismanData). A position never changes its record class; replace a slot only
  // by a record of the same class.
  std::array<std::unique_ptr<UserDataProtocol>, kSlots> gears;

  // Defaults and eight empty slots in their fixed positions.
  UserBuild();
  virtual ~UserBuild() = default;
  // Copies own independent slot records, every member included (unlike `copy`).
  UserBuild(const UserBuild& other);
  UserBuild& operator=(const UserBuild& other);

  // The slot records by class: armour 0-4, weapon 5 or 6.
  UserArmorData& armor(std::size_t slot) const;
  UserWeaponData& weapon(std::size_t slot) const;
  UserTalismanData& talisman() const;

  // --- Search results ------------------------------------------------------------------------
  // The record of a found build: search positions 0-4 to slots 0-4, the talisman (5) to slot 7,
  // the weapon (6) to slot 5; slot 6 stays empty. The decorations are seated anew, smallest
  // first, each kind into the slots of its kind, with one cursor per kind that only moves on.
  // Decorations the tables do not know are skipped with a log line.
  static std::shared_ptr<UserBuild> fromBuild(const GearBuild& build);

  // The source decoration of a template decoration (negative id). The program installs the
  // search caches' lookup at start-up; without one, template decorations are skipped.
  using TemplateSourceLookup = std::function<std::optional<GemPrepareData>(std::int64_t templateId)>;
  static void setTemplateSourceLookup(TemplateSourceLookup lookup);
  // Size and kind (1 armour, 0 weapon decoration) of a decoration id: its "accessorydata" row, or
  // a template's source decoration. None, with a log line, for an id neither knows.
  struct DecorFit {
    std::int64_t size = 0;
    std::int64_t decorType = 0;
  };
  static std::optional<DecorFit> decorationFit(std::int64_t decorationId);

  // --- Share code ----------------------------------------------------------------------------
  // The code text (version 6). With the misc section it carries `authorId` twice (plain and
  // scrambled) and an expiry from the setting "build_time_limit"; without it (unique keys
  // only), neither. The gzip header holds the time of writing.
  std::string encode(std::int64_t authorId, bool withMiscInfo = true) const;
  // Reads a code of versions 1-6. `isImport` marks links and pictures; both read alike.
  static ShareCodeResult decode(const std::optional<std::string_view>& code, bool isImport = false);
  // The 16-character key of the misc fields, from the fixed seed; throws std::runtime_error
  // ("Invalid key generated") when it is not 16 characters from "!" to "~".
  static std::string generateStaticKey();
  // Seconds since the Unix epoch, as the code's time fields take them; tests set a clock (an
  // empty one restores the system clock).
  static void setClock(std::function<std::int64_t()> clock);
  static std::int64_t now();

  // --- Service form and copies ---------------------------------------------------------------
  // "id", "userId", "createTime", "uniqueKey", "lastModifiedTime", "sortId", "name", "detail",
  // "iconId", "colorId", "code" (author `userID`), "talismanId" (a custom talisman's id, else 0).
  nlohmann::ordered_json toJson() const;
  // Decodes one element of a sync reply's build list. None when "code" is missing or cannot be
  // decoded; `status` (when given) then tells why, as ShareCodeResult's statuses do: kNewerVersion
  // for a code a newer program wrote, another for a damaged one (kUnknownFormat without a code).
  // A member of the wrong type throws DecodeError.
  static std::shared_ptr<UserBuild> fromJson(const nlohmann::ordered_json& json, int* status = nullptr);
  // 32-bit FNV-1a of the code written without misc section and with gzip time 0: equal builds
  // share it on every machine and in every second.
  std::int64_t getUniqueKey() const;
  // An independent copy through the share code: the bookkeeping members, the author and the
  // talisman's id are kept; what the code does not hold is not.
  std::shared_ptr<UserBuild> copy() const;

  // Reads the bookkeeping members: "id", "sortId" (required integers), "userId" (an integer; -1
  // when absent or null), "createTime", "lastModifiedTime" (as they are), "name", "detail"
  // (texts, "" when absent), "iconId", "colorId" (integers, 1 when absent).
  void readMembers(const nlohmann::ordered_json& json);

  // Test hook: replaces what fromJson does (none from it reads as a newer program's build); an
  // empty decoder restores the real one.
  using Decoder = std::function<std::shared_ptr<UserBuild>(const nlohmann::ordered_json&)>;
  static void setDecoder(Decoder decoder);

 private:
  // The code with the given gzip time.
  std::string encodeAt(std::int64_t authorId, bool withMiscInfo, std::int64_t seconds) const;

  static inline Decoder decoder_;
};
