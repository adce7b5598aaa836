// The upload store's window for uploads without a sign-in, as the addresses of clients on the same
// machine reach it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "support/scratch_folder.h"
#include "upload_store.h"

namespace {

using standin::UploadStore;

// A one-file upload without a sign-in from `address`; why it was refused, if it was.
UploadStore::Refusal anonymousUploadFrom(UploadStore& store, const std::string& address, const std::string& name) {
  UploadStore::Upload upload(store, UploadStore::Anonymous{address});
  if (upload.beginFile(name) && upload.append("log\n", 4)) upload.keep();
  return upload.refusal();
}

bool unsignedFolderKeeps(const std::filesystem::path& folder, const std::string& name) {
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(folder / "unsigned", ec);
       !ec && it != std::filesystem::directory_iterator(); ++it) {
    if (it->path().filename().string().ends_with("-" + name)) return true;
  }
  return false;
}

// Any program on the machine could send from address after address of 127/8 and push the user's
// own log out of the folder at once. Every loopback address is one address for the window, so
// such a program is refused once the window is full, and the user's log stays.
TEST(StandInUploadStore, EveryLoopbackAddressCountsAsOneInTheWindow) {
  const auto folder = freshTestFolder();
  UploadStore store(folder, {.files = 4, .bytes = 1u << 20},
                    {.files = 3, .bytes = 1u << 20, .window = std::chrono::minutes(10)});
  ASSERT_EQ(anonymousUploadFrom(store, "127.0.0.1", "user.log"), UploadStore::Refusal::none);

  const std::vector<std::string> loopback = {"127.0.0.2",        "::1",       "127.1.2.3",
                                             "127.255.255.254",  "127.0.0.1", "::ffff:127.0.0.9",
                                             "::ffff:127.8.8.8", "127.0.0.77"};
  int kept = 0;
  for (std::size_t i = 0; i < loopback.size(); ++i) {
    SCOPED_TRACE(loopback[i]);
    const auto refusal = anonymousUploadFrom(store, loopback[i], "other-" + std::to_string(i) + ".log");
    if (refusal == UploadStore::Refusal::none) {
      ++kept;
    } else {
      EXPECT_EQ(refusal, UploadStore::Refusal::windowFull);
    }
  }
  EXPECT_EQ(kept, 2) << "the window holds three files, the user's among them";
  EXPECT_TRUE(unsignedFolderKeeps(folder, "user.log"));

  // Addresses of other machines keep windows of their own; the folder then makes room, oldest first.
  EXPECT_EQ(anonymousUploadFrom(store, "192.0.2.7", "remote-1.log"), UploadStore::Refusal::none);
  EXPECT_TRUE(unsignedFolderKeeps(folder, "user.log"));
  EXPECT_EQ(anonymousUploadFrom(store, "2001:db8::7", "remote-2.log"), UploadStore::Refusal::none);
  EXPECT_FALSE(unsignedFolderKeeps(folder, "user.log"));
  EXPECT_TRUE(unsignedFolderKeeps(folder, "remote-2.log"));
}

}  // namespace
