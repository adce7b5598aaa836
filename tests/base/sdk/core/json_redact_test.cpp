#include "base/sdk/core/json_redact.h"

#include <gtest/gtest.h>

namespace {

// Damaged texts as a crash or a stray byte leaves them: the named members lose their values
// wherever they are, and every other byte stays.
TEST(JsonRedact, RemovesTheNamedValuesOfWholeAndDamagedTexts) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {R"j({"a":1,"tk":"secret","b":2})j", R"j({"a":1,"tk":"(removed)","b":2})j"},
      {R"j({"tk" : "se\"c,r}et" , "b":2})j", R"j({"tk" : "(removed)" , "b":2})j"},
      {R"j({"ai":["me@x","pass"],"b":[1,{"tk":"t"}]})j",
       R"j({"ai":"(removed)","b":[1,{"tk":"(removed)"}]})j"},
      {R"j({"ai":["me@x","pa)j", R"j({"ai":"(removed)")j"},   // cut inside the value
      {R"j({"a":1,"tk":)j", R"j({"a":1,"tk":"(removed)")j"},  // cut before the value
      {R"j({"a":1,"t)j", R"j({"a":1,"t)j"},                   // cut inside a name: nothing to remove
      {R"j(x{"tk":"s"}])j", R"j(x{"tk":"(removed)"}])j"},     // stray bytes around
      {R"j({"t\u006b":"s","tkx":"kept","xtk":"kept"})j", R"j({"t\u006b":"s","tkx":"kept","xtk":"kept"})j"},
      {R"j({"list":["tk","tk"],"tk":{"deep":[1,2]}})j", R"j({"list":["tk","tk"],"tk":"(removed)"})j"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(json_redact::redactMembers(c.text, {"tk", "ai"}), c.expected) << c.text;
  }
  EXPECT_EQ(json_redact::redactMembers(R"j({"tk":"s"})j", {}), R"j({"tk":"s"})j");
  EXPECT_EQ(json_redact::redactMembers(R"j({"tk":"s"})j", {"tk"}, "null"), R"j({"tk":null})j");
}

}  // namespace
