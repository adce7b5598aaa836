// The share code: round trips over the fixture builds and seeded random builds, the layout of
// hand-built codes of every version, the statuses, and text from outside that is no code at all.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "base/buildsim/records/artian_digits.h"
#include "base/sdk/core/gzip.h"
#include "domain/gamedata/share_code/base64url.h"
#include "domain/gamedata/share_code/bit_operator.h"
#include "domain/gamedata/share_code/qrcoder.h"
#include "domain/gamedata/user_build.h"
#include "generated_set.h"
#include "support/console_capture.h"
#include "support/fixture_builds.h"

namespace {

using fixture_builds::slotDifferences;

// The 24-bit value every hand-built code opens with; the statuses test swaps it for another to get
// status -1.
constexpr std::int64_t kMagic = 0x515952;

// Silences the decoder's console lines and pins the clock.
class ShareCode : public ::testing::Test {
 protected:
  // A new capture per test keeps the decoder's console lines out of the output, and the clock
  // reads now_ on each call, so a test that changes now_ between two encodes sees the change.
  void SetUp() override {
    console_ = std::make_unique<ConsoleLines>();
    UserBuild::setClock([this] { return now_; });
  }
  // The clock is reset before the capture goes, so no later test calls a clock lambda bound to
  // this fixture.
  void TearDown() override {
    UserBuild::setClock(nullptr);
    console_.reset();
  }

  // Encodes with the build's own author and decodes the text; a nonzero status is recorded as a
  // failure, but the build pointer, which may be null, is still returned for the caller to assert
  // on.
  static std::shared_ptr<UserBuild> roundTrip(const UserBuild& build) {
    const ShareCodeResult r = UserBuild::decode(build.encode(build.authorId));
    EXPECT_EQ(r.status, 0);
    return r.build;
  }

  // TextIsGzip sets this to 0x01020304 and finds bytes 04 03 02 01 at offsets 4 to 7 of the packed
  // text, the gzip header's little-endian time field.
  std::int64_t now_ = 1700000000;
  std::unique_ptr<ConsoleLines> console_;
};

// A code written field by field, independent of UserBuild::encode.
class HandCode {
 public:
  // The header is 48 bits: 24 of magic, 8 of game, 16 of version; with the defaults only the
  // version varies between most cases.
  explicit HandCode(std::int64_t version, std::uint64_t game = 217, std::uint64_t magic = kMagic) {
    bits_.writeBits(magic, 24);
    bits_.writeBits(game, 8);
    bits_.writeBits(static_cast<std::uint64_t>(version), 16);
  }
  // Fields go in in the order the decoder reads them, so the chained calls below spell out each
  // version's layout.
  HandCode& put(std::uint64_t value, int count) {
    bits_.writeBits(value, count);
    return *this;
  }
  // Author then expiry, each scrambled with the static key into a 64-bit field, as the misc
  // section of versions 5 and 6 holds them.
  HandCode& misc(std::int64_t author, std::int64_t expiry) {
    const std::string key = UserBuild::generateStaticKey();
    put(static_cast<std::uint64_t>(qrcoder::encryptInt(author, key)), 64);
    return put(static_cast<std::uint64_t>(qrcoder::encryptInt(expiry, key)), 64);
  }
  std::string text() const { return bits_.toBase64(1700000000); }

 private:
  BitOperator bits_{1497};
};

// A random build of every slot kind within the code's field widths.
std::shared_ptr<UserBuild> randomBuild(std::mt19937_64& rng) {
  // Both bounds are inclusive, as with any uniform_int_distribution.
  auto pick = [&rng](std::int64_t lo, std::int64_t hi) {
    return std::uniform_int_distribution<std::int64_t>(lo, hi)(rng);
  };
  // Zero, a fixed negative, the edge 4000000000, negatives down to -294967295 and positives up to
  // 4000000000; -294967295 is what 4000000001 reads back as, 4000000001 - 2^32.
  auto gem = [&] {
    switch (pick(0, 4)) {
      case 0:
        return std::int64_t{0};
      case 1:
        return std::int64_t{-12};
      case 2:
        return std::int64_t{4000000000};
      case 3:
        return -pick(1, 294967295);
      default:
        return pick(1, 4000000000);
    }
  };
  // Three slot sizes of 0 to 4, given only to template gear (gearId -1).
  auto sizes = [&] { return std::vector<std::int64_t>{pick(0, 4), pick(0, 4), pick(0, 4)}; };
  auto build = std::make_shared<UserBuild>();
  // Authors range from -1 up to the largest 32-bit signed value.
  build->authorId = pick(-1, 2147483647);
  for (std::size_t p = 0; p < 5; ++p) {
    UserArmorData& a = build->armor(p);
    const auto kind = pick(0, 2);
    // Kind 0 leaves the part empty, kind 1 makes a template that needs slot sizes, kind 2 gives a
    // plain id of up to 32 bits.
    a.gearId = kind == 0 ? 0 : kind == 1 ? -1 : pick(1, 4294967295);
    if (a.gearId == -1) a.slots = sizes();
  }
  // Each weapon is left empty, made a template of type 0 to 13 with slot sizes, given a plain id,
  // or given one of three ids from 50331797 with every artian digit drawn from 0 to 9.
  for (const std::size_t s : {UserBuild::kMainWeapon, UserBuild::kSecondWeapon}) {
    UserWeaponData& w = build->weapon(s);
    switch (pick(0, 3)) {
      case 0:
        break;
      case 1:
        w.gearId = -1;
        w.weaponType = pick(0, 13);
        w.slots = sizes();
        break;
      case 2:
        w.gearId = pick(1, 4294967295);
        break;
      default:
        w.gearId = 50331797 + pick(0, 2);
        for (auto& d : w.artianIds) d = pick(0, 9);
    }
  }
  UserTalismanData& t = build->talisman();
  // Cases 2 and 3 share one branch, so half the talismans get slots; the custom ones (gearId 0)
  // also get a rarity of 0 to 14 and up to three skills of level 0 to 7.
  switch (pick(0, 3)) {
    case 0:
      break;
    case 1:
      t.gearId = pick(1, 4294967295);
      break;
    case 2:
    case 3: {
      const bool custom = pick(0, 1) == 1;
      t.gearId = custom ? 0 : -1;
      t.custom = custom;
      if (custom) {
        t.rarity = pick(0, 14);
        for (std::int64_t n = pick(0, 3); n > 0; --n) t.skills.emplace_back(pick(1, 4294967295), pick(0, 7));
      }
      for (std::size_t i = 0; i < 3; ++i) {
        t.slots[i] = pick(0, 4);
        // A slot type is drawn only for a slot of nonzero size; a size-0 slot keeps type 0.
        t.slotType[i] = t.slots[i] > 0 ? pick(0, 1) : 0;
      }
    }
  }
  // Every gear, filled or empty, gets random decorations.
  for (auto& g : build->gears) {
    for (auto& id : g->gems) id = gem();
  }
  return build;
}

TEST_F(ShareCode, FixtureBuildsReadBackSlotBySlot) {
  loadSmallSet();
  for (const auto& [name, build] : SampleBuilds::all()) {
    SCOPED_TRACE(name);
    const auto back = roundTrip(*build);
    ASSERT_TRUE(back);
    // An empty list of differences means every slot came back equal; the trace names the fixture
    // that failed.
    EXPECT_EQ(slotDifferences(*build, *back), std::vector<std::string>{});
  }
  // The full build reaches every part of the format.
  const auto full = SampleBuilds::full();
  // The round trip above only proves much if the full build holds artian weapons in both weapon
  // slots, a template armour with a negative decoration and a custom talisman with three skills.
  EXPECT_TRUE(isArtianBaseId(full->weapon(5).gearId));
  EXPECT_TRUE(isArtianBaseId(full->weapon(6).gearId));
  EXPECT_EQ(full->armor(3).gearId, -1);
  EXPECT_LT(full->armor(3).gems[0], 0);
  EXPECT_TRUE(full->talisman().custom);
  EXPECT_EQ(full->talisman().skills.size(), 3u);
}

TEST_F(ShareCode, SeededRandomBuildsReadBackSlotBySlot) {
  // A fixed seed makes a failure repeatable, and "build i" names the one that broke.
  std::mt19937_64 rng(20240601);
  for (int i = 0; i < 400; ++i) {
    const auto build = randomBuild(rng);
    const auto back = roundTrip(*build);
    ASSERT_TRUE(back) << "build " << i;
    ASSERT_EQ(slotDifferences(*build, *back), std::vector<std::string>{}) << "build " << i;
  }
}

TEST_F(ShareCode, FieldsOutsideTheirWidthKeepTheirLowBits) {
  UserBuild build;
  build.talisman().custom = true;
  build.talisman().rarity = 3;
  // Level 9 is binary 1001 and comes back as 1, its low three bits; 16777216 comes back unchanged.
  build.talisman().skills = {{16777216, 9}, {5, 2}};
  build.gears[0]->gems = {-12, 4000000000, 4000000001};
  const auto back = roundTrip(build);
  ASSERT_TRUE(back);
  // A level of 9 keeps its low three bits; the decoder keeps the two pairs given.
  EXPECT_EQ(back->talisman().skills,
            (std::vector<std::pair<std::int64_t, std::int64_t>>{{16777216, 1}, {5, 2}}));
  // 4000000000 stays positive, anything above is a template id.
  EXPECT_EQ(back->gears[0]->gems, (std::vector<std::int64_t>{-12, 4000000000, 4000000001 - (1LL << 32)}));
}

TEST_F(ShareCode, ANewBuildReadsBackEmptyWithItsAuthor) {
  // Covers a negative, zero and positive author on a build with nothing set.
  for (const std::int64_t author : {-1LL, 0LL, 77LL}) {
    UserBuild build;
    const ShareCodeResult r = UserBuild::decode(build.encode(author));
    ASSERT_EQ(r.status, 0) << author;
    EXPECT_EQ(r.build->authorId, author);
    for (const auto& g : r.build->gears) EXPECT_TRUE(g->isEmpty());
  }
}

// The first ten bytes are the gzip header: 1f 8b, method 08, flags 00, the time 04 03 02 01 taken
// from now_, then 00 and ff.
TEST_F(ShareCode, TextIsGzipWithTheFixedHeaderAround188Bytes) {
  now_ = 0x01020304;
  const std::vector<std::uint8_t> packed = base64url::decode(UserBuild().encode(5));
  ASSERT_GE(packed.size(), 18u);
  EXPECT_EQ(std::vector<std::uint8_t>(packed.begin(), packed.begin() + 10),
            (std::vector<std::uint8_t>{0x1f, 0x8b, 0x08, 0x00, 0x04, 0x03, 0x02, 0x01, 0x00, 0xff}));
  const std::size_t n = packed.size();
  // The gzip trailer ends with the unpacked size, little-endian: the unpacked stream of an empty
  // build is 188 bytes.
  const std::uint32_t isize = packed[n - 4] | packed[n - 3] << 8 | packed[n - 2] << 16 | packed[n - 1] << 24;
  EXPECT_EQ(isize, 188u);
  const auto bytes = gzipDecompress(packed);
  // "R", "Y", "Q", then the game byte and version 6.
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 6),
            (std::vector<std::uint8_t>{'R', 'Y', 'Q', 217, 6, 0}));
}

// The clock feeds the gzip time field, so one second apart gives different texts that still decode
// to equal slots.
TEST_F(ShareCode, OneBuildInTwoSecondsGivesTwoTextsWithEqualSlots) {
  loadSmallSet();
  const auto build = SampleBuilds::full();
  const std::string first = build->encode(1);
  now_ += 1;
  const std::string second = build->encode(1);
  EXPECT_NE(first, second);
  const auto a = UserBuild::decode(first).build;
  const auto b = UserBuild::decode(second).build;
  ASSERT_TRUE(a && b);
  EXPECT_EQ(slotDifferences(*a, *b), std::vector<std::string>{});
}

TEST_F(ShareCode, HandBuiltCodesOfOlderVersionsDecode) {
  // Version 1: no misc, no talisman, decorations of seven slots.
  {
    HandCode code(1);
    // Version 1: mask bit 5, then a 4-bit weapon type 2 and three 3-bit sizes 3, 1, 0 for the
    // template main weapon; second weapon id 7, armour ids 100 to 104, 21 decoration words whose
    // last, 9, is the third decoration of weapon(6), then author 55.
    code.put(1u << 5, 16).put(2, 4).put(3, 3).put(1, 3).put(0, 3);  // mask, template main weapon
    code.put(7, 32);                                                // second weapon
    for (int p = 0; p < 5; ++p) code.put(100 + p, 32);
    for (int g = 0; g < 21; ++g) code.put(g == 20 ? 9 : 0, 32);
    code.put(55, 32);
    const ShareCodeResult r = UserBuild::decode(code.text());
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.build->weapon(5).gearId, -1);
    EXPECT_EQ(r.build->weapon(5).weaponType, 2);
    EXPECT_EQ(r.build->weapon(5).slots, (std::vector<std::int64_t>{3, 1, 0}));
    EXPECT_EQ(r.build->weapon(6).gearId, 7);
    EXPECT_EQ(r.build->armor(4).gearId, 104);
    EXPECT_EQ(r.build->weapon(6).gems, (std::vector<std::int64_t>{0, 0, 9}));
    EXPECT_TRUE(r.build->talisman().isEmpty());
    EXPECT_EQ(r.build->authorId, 55);
  }
  // Version 2: no misc section, the mask right after the version; a template talisman.
  {
    HandCode code(2);
    // The 9-bit field is three 3-bit sizes read from the low end (2, then 1, then 0) for armour 0;
    // in the three 4-bit talisman slots the asserts read 6 as size 2 of type 1 and 1 as size 1 of
    // type 0.
    code.put(1u << 7 | 1u << 0, 16).put(0, 32).put(0, 32).put(2 | 1 << 3, 9);
    for (int p = 1; p < 5; ++p) code.put(0, 32);
    code.put(6, 4).put(1, 4).put(0, 4);  // weapon-type size 2, armour-type size 1, none
    for (int g = 0; g < 21; ++g) code.put(0, 32);
    code.put(3, 32);
    const ShareCodeResult r = UserBuild::decode(code.text());
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.build->armor(0).slots, (std::vector<std::int64_t>{2, 1, 0}));
    EXPECT_EQ(r.build->talisman().gearId, -1);
    EXPECT_EQ(r.build->talisman().slots, (std::vector<std::int64_t>{2, 1, 0}));
    EXPECT_EQ(r.build->talisman().slotType, (std::vector<std::int64_t>{1, 0, 0}));
  }
  // Version 5: misc section, decorations of seven slots; the talisman keeps no decorations.
  {
    HandCode code(5);
    // Decorations 1 to 21 put 19, 20, 21 on weapon(6); the all-ones word after the author stays
    // unread, since the talisman decorations remain 0.
    code.misc(8, 1700086400).put(0, 16);
    for (int s = 0; s < 8; ++s) code.put(s == 7 ? 2001 : 0, 32);
    for (int g = 0; g < 21; ++g) code.put(g + 1, 32);
    code.put(8, 32).put(0xFFFFFFFF, 32);  // author, then bits that a version 6 would read as decorations
    const ShareCodeResult r = UserBuild::decode(code.text());
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.build->talisman().gearId, 2001);
    EXPECT_EQ(r.build->weapon(6).gems, (std::vector<std::int64_t>{19, 20, 21}));
    EXPECT_EQ(r.build->talisman().gems, (std::vector<std::int64_t>{0, 0, 0}));
    EXPECT_EQ(r.build->authorId, 8);
  }
}

TEST_F(ShareCode, StatusesOfCodesThatCannotBeRead) {
  // A version-6 header, then a misc field with its low bit flipped, so the check fails after the
  // version is known.
  const std::string key = UserBuild::generateStaticKey();
  HandCode flipped(6);
  flipped.put(static_cast<std::uint64_t>(qrcoder::encryptInt(5, key) ^ 1), 64);
  const struct {
    const char* name;
    std::string text;
    int status;
    std::optional<std::int64_t> version;
  } cases[] = {
      {"version 7", HandCode(7).text(), -3, 7},
      {"version 0", HandCode(0).text(), -3, 0},
      {"wrong magic", HandCode(6, 217, 0x414141).text(), -1, std::nullopt},
      {"another game", HandCode(6, 218).text(), -2, std::nullopt},
      {"a flipped check byte", flipped.text(), -5, 6},
      {"empty", "", -1, std::nullopt},
  };
  // The version is reported only once magic and game have passed: -1 bad text or magic, -2 another
  // game, -3 version 0 or 7, -5 a misc field that fails its check.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ShareCodeResult r = UserBuild::decode(c.text, true);
    EXPECT_EQ(r.build, nullptr);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.version, c.version);
  }
  EXPECT_EQ(UserBuild::decode(std::nullopt).status, -1);

  // A misc field that ends inside the buffer: a stream of whole words that stops in it.
  BitOperator shortMisc(96);
  shortMisc.writeBits(kMagic, 24);
  shortMisc.writeBits(217, 8);
  shortMisc.writeBits(6, 16);
  const ShareCodeResult cut = UserBuild::decode(shortMisc.toBase64(0));
  EXPECT_EQ(cut.status, -5);
  EXPECT_EQ(cut.version, 6);
}

TEST_F(ShareCode, TextFromOutsideThatIsNoCodeIsUnknownAtOnce) {
  loadSmallSet();
  const std::string valid = SampleBuilds::full()->encode(3);
  // Every cut that loses data (dropping only "=" padding is accepted).
  std::size_t unpadded = valid.find('=');
  if (unpadded == std::string::npos) unpadded = valid.size();
  // Every shorter prefix of the unpadded text fails with -1, while the whole unpadded text still
  // decodes.
  for (std::size_t n = 0; n < unpadded; ++n) {
    ASSERT_EQ(UserBuild::decode(std::string_view(valid).substr(0, n)).status, -1) << n;
  }
  EXPECT_EQ(UserBuild::decode(std::string_view(valid).substr(0, unpadded)).status, 0);

  std::string standard = valid;
  // The same text in the standard base64 alphabet decodes too.
  for (char& c : standard) c = c == '-' ? '+' : c == '_' ? '/' : c;
  EXPECT_EQ(UserBuild::decode(standard).status, 0);

  const std::vector<std::uint8_t> zeros(1 << 20, 0);
  const std::vector<std::uint8_t> fourWordsAndOne{1, 2, 3, 4, 5};
  const std::string notGzip = base64url::encode(std::vector<std::uint8_t>(188, 7));
  // All -1: bad characters, a lone character, bytes that are not gzip, a megabyte of zeros, five
  // bytes, an empty stream, and padding in the middle.
  const std::string cases[] = {"not base64!",
                               "QYR*",
                               "a",
                               notGzip,
                               base64url::encode(gzipCompress(zeros, 0)),
                               base64url::encode(gzipCompress(fourWordsAndOne, 0)),
                               base64url::encode(gzipCompress({}, 0)),
                               valid.substr(0, 8) + "=" + valid.substr(8)};
  for (const std::string& text : cases) {
    EXPECT_EQ(UserBuild::decode(text).status, -1) << text.substr(0, 40);
  }
}

TEST_F(ShareCode, RandomMutationsEndWithAStatus) {
  loadSmallSet();
  std::vector<std::string> valid;
  for (const auto& [name, build] : SampleBuilds::all()) valid.push_back(build->encode(9));
  // Mutations of the unpacked stream too, so the decoder sees intact gzip with damaged fields.
  std::vector<std::vector<std::uint8_t>> streams;
  for (const auto& text : valid) streams.push_back(gzipDecompress(base64url::decode(text)));
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_=+/.";
  std::mt19937_64 rng(77);
  std::set<int> seen;
  // Even rounds change 1 to 4 characters of a text; odd rounds flip 1 to 6 bits of an unpacked
  // stream and repack it, so the gzip layer stays sound.
  for (int i = 0; i < 3000; ++i) {
    const std::size_t which = rng() % valid.size();
    std::string text;
    if (i % 2 == 0) {
      text = valid[which];
      for (int k = 0, n = 1 + static_cast<int>(rng() % 4); k < n; ++k)
        text[rng() % text.size()] = alphabet[rng() % alphabet.size()];
    } else {
      std::vector<std::uint8_t> bytes = streams[which];
      for (int k = 0, n = 1 + static_cast<int>(rng() % 6); k < n; ++k)
        bytes[rng() % bytes.size()] ^= 1u << (rng() % 8);
      // One round in eight also cuts the stream to a multiple of four bytes, e.g. 188 bytes and a
      // draw of 101 keep 100.
      if (rng() % 8 == 0) bytes.resize(rng() % bytes.size() / 4 * 4);
      text = base64url::encode(gzipCompress(bytes, 0));
    }
    seen.insert(UserBuild::decode(text).status);
  }
  // Every mutated text must end in one of these statuses, and both a failure and a success must
  // occur.
  for (const int status : seen)
    EXPECT_TRUE(status == 0 || status == -1 || status == -2 || status == -3 || status == -5);
  EXPECT_TRUE(seen.count(-1) && seen.count(0));
}

TEST_F(ShareCode, ScramblingReversesAndTheKeyIsPrintable) {
  const std::string key = UserBuild::generateStaticKey();
  // The key is 16 printable ASCII characters and the same on every call; its rotation lies between
  // 1 and 22.
  ASSERT_EQ(key.size(), 16u);
  for (const char c : key) {
    EXPECT_GE(c, '!');
    EXPECT_LE(c, '~');
  }
  EXPECT_EQ(UserBuild::generateStaticKey(), key);
  EXPECT_LE(qrcoder::generateParams(key).rotation, 22);
  EXPECT_GE(qrcoder::generateParams(key).rotation, 1);

  std::mt19937_64 rng(3);
  std::vector<std::int64_t> values{0, 1, 0xFFFFFFFFLL, 0x80000000LL, 1700000000, 2564000000};
  // Edge values plus 20000 random 32-bit values must each decrypt back, and flipping bit 7 of the
  // cipher must throw.
  for (int i = 0; i < 20000; ++i) values.push_back(static_cast<std::int64_t>(rng() & 0xFFFFFFFF));
  for (const std::int64_t v : values) {
    const std::int64_t c = qrcoder::encryptInt(v, key);
    ASSERT_EQ(qrcoder::decryptInt(c, key), v) << v;
    EXPECT_THROW(qrcoder::decryptInt(c ^ 0x80, key), std::invalid_argument) << v;
  }
  // The exception's message is part of the checked behaviour.
  try {
    qrcoder::decryptInt(qrcoder::encryptInt(5, key) ^ 1, key);
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Checksum mismatch or invalid key");
  }
}

TEST_F(ShareCode, Base64UrlRoundTripsEveryLengthAndRejectsForeignCharacters) {
  std::vector<std::uint8_t> bytes;
  // Lengths 0 to 39 give every remainder mod 3; each text is padded to a multiple of four, avoids
  // + and /, and decodes with or without its padding.
  for (int n = 0; n < 40; ++n) {
    const std::string text = base64url::encode(bytes);
    EXPECT_EQ(text.size() % 4, 0u);
    EXPECT_EQ(text.find_first_of("+/"), std::string::npos);
    EXPECT_EQ(base64url::decode(text), bytes) << n;
    std::string bare = text;
    while (!bare.empty() && bare.back() == '=') bare.pop_back();
    EXPECT_EQ(base64url::decode(bare), bytes) << n;
    // The byte wraps modulo 256: n = 1 gives 288, stored as 32.
    bytes.push_back(static_cast<std::uint8_t>(n * 37 + 251));
  }
  // Rejected: a space, a newline, too much padding, padding first or in the middle, a length of
  // five, and percent-encoding.
  for (const char* bad : {"ab c", "ab\ncd", "a===", "=abc", "ab=c", "abcde", "ab%3D"}) {
    EXPECT_THROW(base64url::decode(bad), std::invalid_argument) << bad;
  }
}

}  // namespace
