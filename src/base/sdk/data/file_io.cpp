/*
 * Reads a whole file into bytes with POSIX calls. It sizes the buffer from fstat, then reads until
 * end of file, so a file that shrinks or grows meanwhile still yields what was read. Every failure
 * throws std::runtime_error naming the file and the errno text. The Fd guard closes the descriptor
 * on every way out.
 */
#include "base/sdk/data/file_io.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace file_io {

namespace {

[[noreturn]] void fail(const char* what, const std::filesystem::path& file, int error) {
  throw std::runtime_error(std::string(what) + " " + file.string() + ": " + std::strerror(error));
}

// Closes the descriptor on every path out.
struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::vector<std::uint8_t> readAll(const std::filesystem::path& file) {
  // O_CLOEXEC keeps the descriptor out of child processes started meanwhile.
  Fd in{::open(file.c_str(), O_RDONLY | O_CLOEXEC)};
  if (in.fd < 0) fail("cannot open", file, errno);
  struct stat info {};
  if (::fstat(in.fd, &info) != 0) fail("cannot stat", file, errno);
  // Non-regular files such as folders or pipes have no usable size, so they are refused.
  if (!S_ISREG(info.st_mode)) throw std::runtime_error("not a file: " + file.string());
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
  auto readSome = [&in, &file](std::uint8_t* into, std::size_t size) -> std::size_t {
    while (true) {
      const ssize_t n = ::read(in.fd, into, size);
      if (n >= 0) return static_cast<std::size_t>(n);
      // A read interrupted by a signal is retried; any other error throws.
      if (errno != EINTR) fail("cannot read", file, errno);
    }
  };
  std::size_t done = 0;
  while (done < bytes.size()) {
    const std::size_t n = readSome(bytes.data() + done, bytes.size() - done);
    if (n == 0) break;  // the file shrank meanwhile
    done += n;
  }
  if (done == bytes.size()) {
    // The file may have grown meanwhile: read on to its end.
    std::uint8_t more[16384];
    while (const std::size_t n = readSome(more, sizeof more)) {
      bytes.insert(bytes.end(), more, more + n);
      done += n;
    }
  }
  bytes.resize(done);
  return bytes;
}

}  // namespace file_io
