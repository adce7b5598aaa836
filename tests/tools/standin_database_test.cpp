// The stand-in's database, driven in-process.
#include <gtest/gtest.h>

#include "database.h"
#include "secrets.h"

namespace {

using standin::Database;

// A wrong password for a known address took 60 times as long as any password for an unknown one,
// which told whether the address had an account. Every refusal now costs one password hash.
TEST(StandInDatabase, ASignInCostsOnePasswordHashWhetherOrNotTheAddressIsKnown) {
  Database db(":memory:");
  ASSERT_TRUE(db.createEmailAccount("known@example.com", "right-1", "N"));
  auto hashesFor = [&](const std::string& email, const std::string& password) {
    const auto before = standin::passwordHashCount();
    const auto id = db.checkEmailPassword(email, password);
    return std::make_pair(id.has_value(), standin::passwordHashCount() - before);
  };
  EXPECT_EQ(hashesFor("known@example.com", "right-1"), std::make_pair(true, std::uint64_t{1}));
  EXPECT_EQ(hashesFor("known@example.com", "wrong"), std::make_pair(false, std::uint64_t{1}));
  EXPECT_EQ(hashesFor("unknown@example.com", "wrong"), std::make_pair(false, std::uint64_t{1}));
}

TEST(StandInDatabase, APasswordChangeKeepsOnlyTheTokenOfItsRequest) {
  Database db(":memory:");
  const auto id = db.createEmailAccount("a@example.com", "old-1", "N");
  ASSERT_TRUE(id);
  const auto kept = db.issueToken(*id);
  const auto other = db.issueToken(*id);
  EXPECT_EQ(db.modifyPassword(*id, "wrong", "new-2", kept), standin::Outcome::Denied);
  EXPECT_TRUE(db.checkToken(*id, other));
  EXPECT_EQ(db.modifyPassword(*id, "old-1", "new-2", kept), standin::Outcome::Ok);
  EXPECT_TRUE(db.checkToken(*id, kept));
  EXPECT_FALSE(db.checkToken(*id, other));
}

}  // namespace
