// The share code of a build: UserBuild's encode, decode, key and unique key.
//
// Fields are written least significant bit first, in this order: magic "QYR" (24), game 217 (8),
// version (16); with the misc section the scrambled author and expiry (64 each); the template,
// artian and custom-talisman mask (16); slot 5, slot 6, slots 0-4, slot 7; three decorations
// per slot (32 each, slots 0-7); with the misc section the author in plain (32); the artian
// numbers of slots 5 and 6 when the mask says so (64 each). Older versions lack the misc
// section (1, 2), the talisman (1) or the talisman's decorations (1-5).
#include <algorithm>
#include <array>
#include <chrono>
#include <random>
#include <stdexcept>
#include <string>

#include <build_settings.h>

#include "base/buildsim/records/artian_digits.h"
#include "base/sdk/core/logger.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/list_entry.h"
#include "domain/gamedata/share_code/bit_operator.h"
#include "domain/gamedata/share_code/qrcoder.h"
#include "domain/gamedata/user_build.h"

namespace {

constexpr std::uint64_t kShareMagic = 0x515952;  // "QYR", first letter in the high byte
constexpr std::uint64_t kShareGame = 217;
constexpr std::int64_t kShareVersion = 6;
// 47 words, 188 bytes; a full code uses at most 1465 bits.
constexpr std::size_t kShareCodeBits = 1497;
constexpr std::size_t kKeyLength = 16;
// Days a code stays valid, by the setting "build_time_limit". The expiry is written, not enforced.
constexpr std::array<std::int64_t, 4> kExpiryDays{1, 7, 31, 9999};
// Decoration values above this are negative template ids written as 32-bit two's complement.
constexpr std::uint64_t kLargestDecorationId = 4000000000ULL;

constexpr int kMaskTalismanTemplate = 7;
constexpr int kMaskMainArtian = 8;
constexpr int kMaskSecondArtian = 9;
constexpr int kMaskCustomTalisman = 10;

std::uint64_t low32(std::int64_t v) {
  return static_cast<std::uint64_t>(v) & 0xFFFFFFFFULL;
}

std::int64_t expiryDays() {
  // Unregistered (a test without settings, a tool): the shortest time.
  if (AppPersist::define("build_time_limit") == nullptr) return kExpiryDays[0];
  const std::int64_t index = AppPersist::readInt("build_time_limit");
  return kExpiryDays[static_cast<std::size_t>(std::clamp<std::int64_t>(index, 0, 3))];
}

// A talisman slot: its size, plus 4 for a weapon-type slot. A position without a slot is 0
// whatever its type says, so it never reads back as a size-4 armour slot.
std::uint64_t talismanSlotCode(const UserTalismanData& t, std::size_t i) {
  const std::int64_t size = entryOr0(t.slots, i);
  return static_cast<std::uint64_t>(size != 0 && entryOr0(t.slotType, i) == 1 ? size + 4 : size);
}

void readTalismanSlotCodes(BitOperator& bits, UserTalismanData& t) {
  for (std::size_t i = 0; i < 3; ++i) {
    const auto code = static_cast<std::int64_t>(bits.readBits(4));
    t.slotType[i] = code >= 5 ? 1 : 0;
    t.slots[i] = code >= 5 ? code - 4 : code;
  }
}

void readSizes(BitOperator& bits, UserDataProtocol& slot) {
  for (std::size_t i = 0; i < 3; ++i) slot.slots[i] = static_cast<std::int64_t>(bits.readBits(3));
}

std::function<std::int64_t()>& clockHook() {
  static std::function<std::int64_t()> clock;
  return clock;
}

const Logger& shareLog() {
  return Logger::get("Dizezo");
}

}  // namespace

void UserBuild::setClock(std::function<std::int64_t()> clock) {
  clockHook() = std::move(clock);
}

std::int64_t UserBuild::now() {
  if (clockHook()) return clockHook()();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string UserBuild::generateStaticKey() {
  // Raw engine output, not a distribution: std::mt19937's sequence is fixed by the standard,
  // the distributions' are not, and every program must make the same key.
  std::mt19937 engine(static_cast<std::mt19937::result_type>(build_settings::shareCodeKeySeed));
  std::string key;
  for (std::size_t i = 0; i < kKeyLength; ++i) key += static_cast<char>(engine() % 94 + 33);
  if (key.size() != kKeyLength) throw std::runtime_error("Invalid key generated");
  for (const char c : key) {
    if (c < 33 || c > 126) throw std::runtime_error("Invalid key generated");
  }
  return key;
}

std::string UserBuild::encode(std::int64_t authorId, bool withMiscInfo) const {
  return encodeAt(authorId, withMiscInfo, now());
}

std::string UserBuild::encodeAt(std::int64_t author, bool withMiscInfo, std::int64_t seconds) const {
  BitOperator bits(kShareCodeBits);
  bits.writeBits(kShareMagic, 24);
  bits.writeBits(kShareGame, 8);
  bits.writeBits(kShareVersion, 16);
  if (withMiscInfo) {
    const std::string key = generateStaticKey();
    // The low 32 bits: a new build's author -1 must scramble and unscramble like any id.
    bits.writeBits(
        static_cast<std::uint64_t>(qrcoder::encryptInt(static_cast<std::int64_t>(low32(author)), key)), 64);
    const std::int64_t expiry = seconds + expiryDays() * 86400;
    bits.writeBits(
        static_cast<std::uint64_t>(qrcoder::encryptInt(static_cast<std::int64_t>(low32(expiry)), key)), 64);
  }

  std::uint64_t mask = 0;
  for (std::size_t i = 0; i < kSlots; ++i) {
    if (gears[i]->gearId == -1) {
      mask |= 1u << i;
      consolePrint("输出位置" + std::to_string(i) + "为模板!");
    }
  }
  const UserWeaponData& main = weapon(kMainWeapon);
  const UserWeaponData& second = weapon(kSecondWeapon);
  const UserTalismanData& charm = talisman();
  if (isArtianBaseId(main.gearId)) mask |= 1u << kMaskMainArtian;
  if (isArtianBaseId(second.gearId)) mask |= 1u << kMaskSecondArtian;
  if (charm.custom) mask |= 1u << kMaskCustomTalisman;
  bits.writeBits(mask, 16);

  for (const UserWeaponData* w : {&main, &second}) {
    if (w->gearId == -1) {
      bits.writeBits(static_cast<std::uint64_t>(w->weaponType), 4);
      for (std::size_t i = 0; i < 3; ++i)
        bits.writeBits(static_cast<std::uint64_t>(entryOr0(w->slots, i)), 3);
    } else {
      bits.writeBits(low32(w->gearId), 32);
    }
  }
  for (std::size_t p = 0; p < 5; ++p) {
    const UserArmorData& a = armor(p);
    if (a.gearId == -1) {
      for (std::size_t i = 0; i < 3; ++i) bits.writeBits(static_cast<std::uint64_t>(entryOr0(a.slots, i)), 3);
    } else {
      bits.writeBits(low32(a.gearId), 32);
    }
  }
  if (charm.custom) {
    bits.writeBits(static_cast<std::uint64_t>(charm.rarity), 4);
    for (std::size_t i = 0; i < 3; ++i) {
      const auto pair =
          i < charm.skills.size() ? charm.skills[i] : std::pair<std::int64_t, std::int64_t>{0, 0};
      bits.writeBits(low32(pair.first), 32);
      bits.writeBits(static_cast<std::uint64_t>(pair.second), 3);
    }
    for (std::size_t i = 0; i < 3; ++i) bits.writeBits(talismanSlotCode(charm, i), 4);
  } else if (charm.gearId == -1) {
    for (std::size_t i = 0; i < 3; ++i) bits.writeBits(talismanSlotCode(charm, i), 4);
  } else {
    bits.writeBits(low32(charm.gearId), 32);
  }

  for (std::size_t s = 0; s < kSlots; ++s) {
    for (std::size_t i = 0; i < 3; ++i) bits.writeBits(low32(entryOr0(gears[s]->gems, i)), 32);
  }
  if (withMiscInfo) bits.writeBits(low32(author), 32);
  if (mask & (1u << kMaskMainArtian))
    bits.writeBits(static_cast<std::uint64_t>(encodeArtianIds(main.artianIds)), 64);
  if (mask & (1u << kMaskSecondArtian))
    bits.writeBits(static_cast<std::uint64_t>(encodeArtianIds(second.artianIds)), 64);
  return bits.toBase64(static_cast<std::uint32_t>(low32(seconds)));
}

ShareCodeResult UserBuild::decode(const std::optional<std::string_view>& code, bool /*isImport*/) {
  ShareCodeResult result;
  if (!code || code->empty()) return result;
  std::optional<BitOperator> stream;
  try {
    stream = BitOperator::fromString(*code);
  } catch (const std::exception&) {
    return result;
  }
  BitOperator& bits = *stream;
  {
    std::string dump = "arr:\n ";
    for (const std::uint32_t word : bits.arr()) dump += std::to_string(word) + ",";
    consolePrint(dump);
  }

  try {
    if (bits.readBits(24) != kShareMagic) {
      shareLog().finer("未知格式");
      return result;
    }
    if (bits.readBits(8) != kShareGame) {
      shareLog().finer("未知游戏");
      result.status = ShareCodeResult::kWrongGame;
      return result;
    }
    const auto version = static_cast<std::int64_t>(bits.readBits(16));
    if (version > kShareVersion) {
      result.status = ShareCodeResult::kNewerVersion;
      result.version = version;
      return result;
    }
    if (version > 2) {
      // The author and expiry are checked, not used: imports and service data read alike.
      try {
        const std::string key = generateStaticKey();
        const std::int64_t author = qrcoder::decryptInt(static_cast<std::int64_t>(bits.readBits(64)), key);
        const std::int64_t expiry = qrcoder::decryptInt(static_cast<std::int64_t>(bits.readBits(64)), key);
        consolePrint("userId: " + std::to_string(author) + " time: " + std::to_string(expiry));
      } catch (const std::exception&) {
        result.status = ShareCodeResult::kBadMiscField;
        result.version = version;
        return result;
      }
    }
    if (version == 0) {
      result.status = ShareCodeResult::kNewerVersion;
      result.version = version;
      return result;
    }

    auto build = std::make_shared<UserBuild>();
    const std::uint64_t mask = bits.readBits(16);
    for (const std::size_t s : {kMainWeapon, kSecondWeapon}) {
      UserWeaponData& w = build->weapon(s);
      if (mask & (1u << s)) {
        w.gearId = -1;
        w.weaponType = static_cast<std::int64_t>(bits.readBits(4));
        readSizes(bits, w);
      } else {
        w.gearId = static_cast<std::int64_t>(bits.readBits(32));
      }
    }
    for (std::size_t p = 0; p < 5; ++p) {
      UserArmorData& a = build->armor(p);
      a.part = static_cast<std::int64_t>(p);
      if (mask & (1u << p)) {
        a.gearId = -1;
        readSizes(bits, a);
      } else {
        a.gearId = static_cast<std::int64_t>(bits.readBits(32));
      }
    }
    if (version >= 2) {
      UserTalismanData& t = build->talisman();
      if (mask & (1u << kMaskCustomTalisman)) {
        t.custom = true;
        t.rarity = static_cast<std::int64_t>(bits.readBits(4));
        t.skills.clear();
        for (int i = 0; i < 3; ++i) {
          const auto skill = static_cast<std::int64_t>(bits.readBits(32));
          const auto level = static_cast<std::int64_t>(bits.readBits(3));
          if (skill > 0) t.skills.emplace_back(skill, level);
        }
        readTalismanSlotCodes(bits, t);
      } else if (mask & (1u << kMaskTalismanTemplate)) {
        t.gearId = -1;
        readTalismanSlotCodes(bits, t);
      } else {
        t.gearId = static_cast<std::int64_t>(bits.readBits(32));
      }
    }
    const std::size_t gemSlots = version == kShareVersion ? kSlots : kSlots - 1;
    for (std::size_t s = 0; s < gemSlots; ++s) {
      for (std::size_t i = 0; i < 3; ++i) {
        const std::uint64_t v = bits.readBits(32);
        build->gears[s]->gems[i] = v > kLargestDecorationId
                                       ? static_cast<std::int64_t>(v) - (std::int64_t{1} << 32)
                                       : static_cast<std::int64_t>(v);
      }
    }
    // Signed: a build the service has not seen carries author -1.
    build->authorId = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits.readBits(32)));
    if (mask & (1u << kMaskMainArtian))
      build->weapon(kMainWeapon).artianIds = decodeArtianIds(static_cast<std::int64_t>(bits.readBits(64)));
    if (mask & (1u << kMaskSecondArtian))
      build->weapon(kSecondWeapon).artianIds = decodeArtianIds(static_cast<std::int64_t>(bits.readBits(64)));

    result.build = std::move(build);
    result.status = ShareCodeResult::kOk;
    return result;
  } catch (const BitStreamEnd&) {
    return result;
  }
}

std::int64_t UserBuild::getUniqueKey() const {
  const std::string code = encodeAt(0, false, 0);
  std::uint32_t hash = 2166136261u;
  for (const char c : code) {
    hash ^= static_cast<std::uint8_t>(c);
    hash *= 16777619u;
  }
  return hash;
}
