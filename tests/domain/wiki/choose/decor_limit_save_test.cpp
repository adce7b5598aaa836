// The decoration-limit chooser against the stand-in service: a burst of changes is sent once,
// five seconds after the last (manual clock).
#include "domain/gamedata/stand_in_user_fixture.h"
#include "domain/wiki/choose/my_decor_choose_delegate.h"

namespace {

class SkillAndDecorPickersOnTheService : public StandInUserFixture {};

TEST_F(SkillAndDecorPickersOnTheService, FiveLimitChangesWithinFiveSecondsSendOneSave) {
  MyDecorChooseDelegate limits;
  limits.parseDelegateParams({});
  const std::int64_t decor = 33554433;
  for (int n = 1; n <= 5; ++n) {
    limits.choose(decor, true, n);
    advance(1000);
  }
  advance(3999);
  settle();
  EXPECT_EQ(userdata::decorDelayRequest().inFlight(), 0);
  EXPECT_TRUE(sent("/user/decors/save").empty());
  advance(1);
  ASSERT_TRUE(settled(userdata::decorDelayRequest()));
  const auto bodies = sent("/user/decors/save");
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(bodies[0].dump(), R"({"decors":{"decors":[{"id":33554433,"num":5}],"lastModifiedTime":null}})");
}

}  // namespace
