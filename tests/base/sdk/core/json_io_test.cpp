/*
 * Covers the json_io readers: integer conversion with truncation and range checks, required versus
 * optional members, the wording of DecodeError messages, decimal-keyed maps and the nesting limit
 * of parse. errorOf turns a throwing call into its message, so the expected wording can be
 * compared as a plain string.
 */
#include "base/sdk/core/json_io.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "base/buildsim/records/id_map.h"
#include "base/sdk/core/bounded_json.h"
#include "base/sdk/core/decode_error.h"

namespace {

using json_io::Json;

// The message of the DecodeError `read` throws, or "" when it throws none.
template <class Read>
std::string errorOf(Read&& read) {
  // Only DecodeError is caught; any other exception escapes and fails the test.
  try {
    read();
  } catch (const DecodeError& e) {
    return e.what();
  }
  return "";
}

// Every integer field reads any JSON number, truncated, and refuses what its type cannot hold
// before converting it: 1e300 or 2^63 in an int64 field, 2^31 in an int field.
TEST(JsonIo, IntegersTruncateAndStayInTheirRange) {
  constexpr auto kMax64 = std::numeric_limits<std::int64_t>::max();
  constexpr auto kMin64 = std::numeric_limits<std::int64_t>::min();
  constexpr auto kMax32 = std::numeric_limits<int>::max();
  constexpr auto kMin32 = std::numeric_limits<int>::min();
  // Each case gives the expected results of toInt (int64) and toInt32 separately; nullopt means
  // that call must throw.
  struct Case {
    const char* text;
    std::optional<std::int64_t> int64;  // none: refused
    std::optional<int> int32;
  } cases[] = {
      {"4", 4, 4},
      {"-4", -4, -4},
      {"4.7", 4, 4},
      {"-4.7", -4, -4},
      {"1.7e18", 1'700'000'000'000'000'000, std::nullopt},
      {"9223372036854775807", kMax64, std::nullopt},
      {"-9223372036854775808", kMin64, std::nullopt},
      {"9223372036854775808", std::nullopt, std::nullopt},
      {"18446744073709551615", std::nullopt, std::nullopt},
      {"9.3e18", std::nullopt, std::nullopt},
      {"-9.3e18", std::nullopt, std::nullopt},
      {"1e300", std::nullopt, std::nullopt},
      {"2147483647", kMax32, kMax32},
      {"2147483647.9", kMax32, kMax32},
      {"-2147483648", kMin32, kMin32},
      {"2147483648", 2147483648, std::nullopt},
      {"-2147483649", -2147483649, std::nullopt},
      {"\"4\"", std::nullopt, std::nullopt},
      {"true", std::nullopt, std::nullopt},
      {"[4]", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    // For example, "2147483648" fits int64 but is one past int's maximum, so only toInt32 throws.
    // "4.7" and "-4.7" truncate toward zero, to 4 and -4.
    const Json value = json_io::parse(c.text);
    if (c.int64) {
      EXPECT_EQ(json_io::toInt(value, "n"), *c.int64) << c.text;
    } else {
      EXPECT_THROW(json_io::toInt(value, "n"), DecodeError) << c.text;
    }
    if (c.int32) {
      EXPECT_EQ(json_io::toInt32(value, "n"), *c.int32) << c.text;
    } else {
      EXPECT_THROW(json_io::toInt32(value, "n"), DecodeError) << c.text;
    }
  }
}

// A null member counts as missing, exactly like an absent one: required throws, optional gives
// nullptr and the defaulted readers fall back.
TEST(JsonIo, RequiredMembersAreThereAndNotNullOptionalOnesMayBeEither) {
  const Json o = json_io::parse(R"({"text":"t","none":null,"n":3})");
  EXPECT_EQ(json_io::readText(o, "text"), "t");
  EXPECT_EQ(json_io::readOptionalText(o, "text"), "t");
  for (const char* key : {"none", "absent"}) {
    EXPECT_THROW(json_io::required(o, key), DecodeError) << key;
    EXPECT_EQ(json_io::optional(o, key), nullptr) << key;
    EXPECT_EQ(json_io::readOptionalText(o, key), std::nullopt) << key;
    EXPECT_EQ(json_io::readIntOr(o, key, 7), 7) << key;
  }
  // Present but of another type is refused, also where the member is optional.
  EXPECT_THROW(json_io::readOptionalText(o, "n"), DecodeError);
  EXPECT_THROW(json_io::readText(o, "n"), DecodeError);
  EXPECT_THROW(json_io::readArray(o, "text"), DecodeError);
  // required on an array throws rather than looking up a key.
  EXPECT_THROW(json_io::required(json_io::parse("[1]"), "n"), DecodeError);
}

// What the logs show of a record that does not decode: the member and what is wrong with it.
TEST(JsonIo, ErrorsNameTheMemberAndTheProblem) {
  const Json o = json_io::parse(R"({"n":"3","list":[1,"x"],"map":{"1x":1}})");
  EXPECT_EQ(errorOf([&] { json_io::readInt(o, "absent"); }), "cannot decode \"absent\": missing");
  EXPECT_EQ(errorOf([&] { json_io::readInt(o, "n"); }), "cannot decode \"n\": not a number");
  // A bad element of a list is reported under the list's name, not under its index.
  EXPECT_EQ(errorOf([&] { json_io::readIntList(o, "list"); }), "cannot decode \"list\": not a number");
  EXPECT_EQ(errorOf([&] { json_io::toIntMap<IdMap<std::int64_t>>(json_io::required(o, "map"), "map"); }),
            "cannot decode \"map\": map key \"1x\" is not decimal");
  // requireObject's second argument is the name shown in the message, so a whole reply can be
  // named by a label instead of a key.
  EXPECT_EQ(errorOf([&] { json_io::requireObject(o.at("list"), "the reply"); }),
            "cannot decode \"the reply\": not an object");
}

TEST(JsonIo, DecimalKeysKeepTheirOrderAndTheLaterOfTwoEqualKeys) {
  // Keys are read as decimal integers in document order. "07" parses to 7 and overwrites the
  // earlier "7", so three entries remain and 7 keeps its first position with value 4. fromIntMap
  // then writes them back in that order.
  const auto map =
      json_io::toIntMap<IdMap<std::int64_t>>(json_io::parse(R"({"9":1,"-5":2,"7":3,"07":4})"), "m");
  ASSERT_EQ(map.size(), 3u);
  EXPECT_EQ(map.begin()->first, 9);
  EXPECT_EQ(map.at(7), 4);
  EXPECT_EQ(json_io::fromIntMap(map).dump(), R"({"9":1,"-5":2,"7":4})");
}

TEST(JsonIo, TextPastTheNestingLimitIsADecodeError) {
  // kMaxDepth + 1 opening brackets, closed by as many, is one level too deep. parse reports this
  // as a DecodeError whose message contains "not JSON".
  const std::string deep(bounded_json::kMaxDepth + 1, '[');
  const std::string message = errorOf([&] { json_io::parse(deep + std::string(deep.size(), ']')); });
  EXPECT_NE(message.find("not JSON"), std::string::npos) << message;
  // Text after a complete value is refused as well.
  EXPECT_THROW(json_io::parse("{\"a\":1} x"), DecodeError);
}

}  // namespace
