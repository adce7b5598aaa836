#include "base/sdk/core/bounded_json.h"

#include <gtest/gtest.h>

#include <string>

#include "base/sdk/core/decode_error.h"

namespace {

std::string nested(int depth, const std::string& inner = "1") {
  return std::string(depth, '[') + inner + std::string(depth, ']');
}

TEST(BoundedJson, ReadsWhatTheFormatsHoldAndStopsPastTheLimit) {
  EXPECT_EQ(bounded_json::parseOrdered(R"({"b":1,"a":[true,null,"x"]})").dump(),
            R"({"b":1,"a":[true,null,"x"]})");
  EXPECT_EQ(bounded_json::parse(nested(bounded_json::kMaxDepth)).size(), 1u);
  EXPECT_THROW(bounded_json::parse(nested(bounded_json::kMaxDepth + 1)), DecodeError);
  // Objects count as arrays do, and a caller may ask for less.
  EXPECT_THROW(bounded_json::parseOrdered(R"({"a":{"b":{}}})", 2), DecodeError);
  EXPECT_NO_THROW(bounded_json::parseOrdered(R"({"a":{"b":1}})", 2));
}

// A reply of 200 KB of "[[[[…" used to overflow the stack when the document was copied.
TEST(BoundedJson, AHundredThousandLevelsAreADecodeErrorNotACrash) {
  for (const std::string& text : {nested(100000), std::string(100000, '['), std::string(100000, '{')}) {
    try {
      bounded_json::parseOrdered(text);
      ADD_FAILURE() << "accepted";
    } catch (const DecodeError& e) {
      EXPECT_NE(std::string(e.what()).find("not JSON"), std::string::npos) << e.what();
    }
  }
}

TEST(BoundedJson, MalformedAndTrailingTextAreDecodeErrors) {
  for (const char* text : {"", "{", "[1,]", "{\"a\" 1}", "1 2", "{} x", "\"\\u12\"", "nul"}) {
    EXPECT_THROW(bounded_json::parse(text), DecodeError) << text;
  }
}

TEST(BoundedJson, ExcerptIsShortSafeAtAnyDepthAndCutsAtACharacter) {
  EXPECT_EQ(bounded_json::excerpt(nlohmann::ordered_json::parse(R"({"k":[1,{"x":"é"}],"e":{}})")),
            R"({"k":[1,{"x":"é"}],"e":{}})");

  // Built in code, deeper than any parse would allow.
  nlohmann::json deep = 1;
  for (int i = 0; i < 100000; ++i) deep = nlohmann::json::array({std::move(deep)});
  const std::string cut = bounded_json::excerpt(deep, 40);
  EXPECT_EQ(cut, std::string(40, '[') + "…");

  const std::string text = bounded_json::excerpt(nlohmann::json(std::string(30, 'x') + "ééé"), 33);
  EXPECT_EQ(text, "\"" + std::string(30, 'x') + "é…");
  // Invalid UTF-8 is replaced, not thrown.
  EXPECT_EQ(bounded_json::excerpt(nlohmann::json(std::string("a\xff"))), "\"a\xEF\xBF\xBD\"");
}

}  // namespace
