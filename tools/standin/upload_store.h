// Where uploaded files go: one folder per signed-in account, and one for all uploads without a
// sign-in, each with a quota of files and bytes.
//
// Files are written as their bytes arrive, so an upload never sits whole in memory, and nothing of
// an upload that is not kept stays on disk. An upload is checked against its owner's quota as it
// writes, counting what the owner already keeps, and again when it ends: of two uploads that fit
// only one at a time, the first to end is kept. What an owner keeps is counted from its folder when
// first needed, so quotas outlive a restart.
//
// Uploads without a sign-in (the program sends its logs so) cannot be told apart by account, and
// must not be able to lock each other out for good: each address may send so many files and bytes
// within a sliding time window, which frees itself as the oldest of them leave it; and once the
// folder of all of them holds its quota, the oldest files kept there make room for new ones.
// Every loopback address (all of 127.0.0.0/8, and ::1) is one address for the window: a program
// on the same machine could otherwise send from address after address and push the user's own
// uploaded log out of the folder at once; so it takes the folder's quota over windows at the
// least, however it picks its addresses.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace standin {

struct UploadQuota {
  std::size_t files = 100;
  std::uint64_t bytes = 256u << 20;
};

// What one address may send without a sign-in within the window.
struct AnonymousQuota {
  std::size_t files = 10;
  std::uint64_t bytes = 32u << 20;
  std::chrono::milliseconds window{60'000};
};

class UploadStore {
 public:
  using Clock = std::chrono::steady_clock;

  // `quota` holds for each account and for the folder of all uploads without a sign-in.
  UploadStore(std::filesystem::path folder, UploadQuota quota, AnonymousQuota anonymous = {});

  const UploadQuota& quota() const { return quota_; }
  const AnonymousQuota& anonymousQuota() const { return anonymous_; }

  // Longer names are refused; with the stored name's prefix they still fit every file system.
  static constexpr std::size_t kMaxNameBytes = 200;
  // A name that could reach outside the folder, or cannot be a file name at all.
  static bool unsafeName(const std::string& name);
  // The name reduced to a plain one: no "..", no hidden name, only ASCII letters, digits, "-",
  // "_" and ".".
  static std::string plainName(const std::string& name);

  // Why an upload stopped. `windowFull`: the address has sent all it may within the window.
  enum class Refusal { none, tooManyFiles, tooManyBytes, windowFull, notStored };

  struct StoredFile {
    std::string name;  // as the client named it
    std::filesystem::path path;
    std::uint64_t size = 0;
  };

  // Who uploads: a signed-in account, or a client without a sign-in at an address.
  struct Account {
    std::int64_t id = 0;
  };
  struct Anonymous {
    std::string address;
  };

  // The files of one request. Destroyed without a successful keep(), it removes what it wrote.
  class Upload {
   public:
    Upload(UploadStore& store, Account account);
    Upload(UploadStore& store, Anonymous anonymous);
    ~Upload();
    Upload(const Upload&) = delete;
    Upload& operator=(const Upload&) = delete;

    // Starts the next file; false (see refusal()) when the owner may hold no more files.
    bool beginFile(const std::string& name);
    // Appends to the current file; false when that passes the owner's bytes or cannot be written.
    bool append(const char* data, std::size_t size);
    // The files stay and count against the owner from now on, unless the quota has been taken by
    // others since (see refusal()).
    const std::vector<StoredFile>& keep();

    Refusal refusal() const { return refusal_; }
    // With `windowFull`: when the address may send again, in whole seconds.
    std::chrono::seconds retryAfter() const { return retryAfter_; }

   private:
    // Whether `files` more files and `bytes` more bytes of this upload still fit; sets the
    // refusal when not. Called with the store's mutex held.
    bool fits(std::size_t files, std::uint64_t bytes);
    bool closeCurrent();
    void countKept();

    UploadStore& store_;
    const std::string folder_;   // the owner's folder name
    const std::string address_;  // without a sign-in: the client's address; else empty
    std::vector<StoredFile> files_;
    std::FILE* current_ = nullptr;
    std::uint64_t bytes_ = 0;
    Refusal refusal_ = Refusal::none;
    std::chrono::seconds retryAfter_{0};
    bool kept_ = false;
  };

 private:
  struct KeptFile {
    std::filesystem::path path;
    std::uint64_t size = 0;
  };
  // What an owner keeps: counted, and for the folder without a sign-in also listed oldest first.
  struct Usage {
    std::size_t files = 0;
    std::uint64_t bytes = 0;
    std::deque<KeptFile> oldestFirst;
  };
  // What an address sent without a sign-in, oldest first.
  struct Sent {
    Clock::time_point at;
    std::size_t files = 0;
    std::uint64_t bytes = 0;
  };

  // The owner's usage, counted from its folder on first use. Called with the mutex held.
  Usage& usage(const std::string& folder);
  // The address under which an upload counts against the window: all loopback addresses share
  // one.
  static std::string windowAddress(const std::string& address);
  // What the address sent within the window, after dropping what has left it. Mutex held.
  std::deque<Sent>& sentWithinWindow(const std::string& address, Clock::time_point now);
  // Removes the oldest files of the folder without a sign-in until `files` and `bytes` more fit
  // its quota. Mutex held.
  void makeRoom(Usage& usage, std::size_t files, std::uint64_t bytes);
  std::filesystem::path folderOf(const std::string& owner) const { return folder_ / owner; }

  const std::filesystem::path folder_;
  const UploadQuota quota_;
  const AnonymousQuota anonymous_;
  std::mutex mutex_;
  std::map<std::string, Usage> usage_;
  std::map<std::string, std::deque<Sent>> sent_;
};

}  // namespace standin
