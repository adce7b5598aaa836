// A small file system of the running test's own (tmpfs), to fill up: a real full disk, where
// writes fail with ENOSPC the way they do for a user. Mounting needs root (CI runs as root);
// where it is not possible `mounted()` is false and `reason()` says why, for GTEST_SKIP.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

class SmallFileSystem {
 public:
  // Mounts `bytes` of tmpfs at a folder of the running test, below the test executable's build
  // folder; a mount a crashed earlier run left there goes first.
  explicit SmallFileSystem(std::size_t bytes) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "no_test";
    for (auto& c : name) {
      if (c == '/') c = '_';
    }
    folder_ = std::filesystem::path(OLLARO_TEST_BINARY_DIR) / "small_disks" / name;
    ::umount2(folder_.c_str(), MNT_DETACH);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
    std::filesystem::create_directories(folder_, ec);
    if (ec) {
      reason_ = "cannot make " + folder_.string() + ": " + ec.message();
      return;
    }
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
    if (::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
      reason_ = std::string("no small file system to fill (mounting a tmpfs needs root): ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
  }
  ~SmallFileSystem() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& reason() const { return reason_; }
  const std::filesystem::path& folder() const { return folder_; }

  // Takes all the space left with a filler file; true when not one byte more fits in a new file.
  bool fill() {
    const auto filler = folder_ / "filler";
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const std::vector<char> chunk(4096, 'f');
    for (;;) {
      const ssize_t n = ::write(fd, chunk.data(), chunk.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
    }
    ::close(fd);
    const auto probe = folder_ / "probe";
    const int p = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const bool full = p >= 0 && ::write(p, "x", 1) < 0 && errno == ENOSPC;
    if (p >= 0) ::close(p);
    ::unlink(probe.c_str());
    return full;
  }
  // Gives the filler's space back.
  void empty() { std::filesystem::remove(folder_ / "filler"); }

  // The names in a folder of it, sorted: what a failed write must not leave behind.
  static std::vector<std::string> names(const std::filesystem::path& folder) {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) out.push_back(entry.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

 private:
  std::filesystem::path folder_;
  std::string reason_;
  bool mounted_ = false;
};
