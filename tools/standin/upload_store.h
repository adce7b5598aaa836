// Where uploaded files go: one folder per owner (a signed-in account, or all uploads without a
// sign-in together), each with a quota of files and bytes.
//
// Files are written as their bytes arrive, so an upload never sits whole in memory. An upload
// reserves its bytes against the owner's quota as it writes them; a file that would pass the quota
// is refused at that byte, and nothing of an upload that is not kept stays on disk. What an owner
// already holds is counted from its folder when first needed, so quotas outlive a restart.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace standin {

struct UploadQuota {
  std::size_t files = 100;
  std::uint64_t bytes = 256u << 20;
};

class UploadStore {
 public:
  UploadStore(std::filesystem::path folder, UploadQuota quota);

  const UploadQuota& quota() const { return quota_; }

  // Longer names are refused; with the stored name's prefix they still fit every file system.
  static constexpr std::size_t kMaxNameBytes = 200;
  // A name that could reach outside the folder, or cannot be a file name at all.
  static bool unsafeName(const std::string& name);
  // The name reduced to a plain one: no "..", no hidden name, only ASCII letters, digits, "-",
  // "_" and ".".
  static std::string plainName(const std::string& name);

  // Why an upload stopped.
  enum class Refusal { none, tooManyFiles, tooManyBytes, notStored };

  struct StoredFile {
    std::string name;  // as the client named it
    std::filesystem::path path;
    std::uint64_t size = 0;
  };

  // The files of one request. Destroyed without keep(), it removes what it wrote and gives the
  // reservation back.
  class Upload {
   public:
    Upload(UploadStore& store, std::string owner);
    ~Upload();
    Upload(const Upload&) = delete;
    Upload& operator=(const Upload&) = delete;

    // Starts the next file; false (see refusal()) when the owner may hold no more files.
    bool beginFile(const std::string& name);
    // Appends to the current file; false when that passes the owner's bytes or cannot be written.
    bool append(const char* data, std::size_t size);
    // The files stay and count against the owner from now on.
    const std::vector<StoredFile>& keep();

    Refusal refusal() const { return refusal_; }

   private:
    bool closeCurrent();

    UploadStore& store_;
    std::string owner_;
    std::vector<StoredFile> files_;
    std::FILE* current_ = nullptr;
    std::uint64_t addedBytes_ = 0;
    Refusal refusal_ = Refusal::none;
    bool kept_ = false;
  };

 private:
  struct Usage {
    std::size_t files = 0;
    std::uint64_t bytes = 0;
  };
  // The owner's usage, counted from its folder on first use. Called with the mutex held.
  Usage& usage(const std::string& owner);
  std::filesystem::path folderOf(const std::string& owner) const { return folder_ / owner; }

  const std::filesystem::path folder_;
  const UploadQuota quota_;
  std::mutex mutex_;
  std::map<std::string, Usage> usage_;
};

}  // namespace standin
