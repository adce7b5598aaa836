// Standard output or standard error, as a file descriptor (so every writer counts, the engine's
// helper processes started meanwhile too), goes to a file while alive.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class DescriptorCapture {
 public:
  // `descriptor` is STDOUT_FILENO or STDERR_FILENO.
  DescriptorCapture(int descriptor, std::filesystem::path file)
      : descriptor_(descriptor), file_(std::move(file)) {
    flush();
    saved_ = ::dup(descriptor_);
    std::FILE* out = std::fopen(file_.c_str(), "w");
    ::dup2(::fileno(out), descriptor_);
    std::fclose(out);
  }
  ~DescriptorCapture() { restore(); }
  DescriptorCapture(const DescriptorCapture&) = delete;
  DescriptorCapture& operator=(const DescriptorCapture&) = delete;

  // What was written so far; the descriptor goes back where it was.
  std::string text() {
    restore();
    std::ifstream in(file_);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }

 private:
  void flush() const { std::fflush(descriptor_ == STDERR_FILENO ? stderr : stdout); }
  void restore() {
    if (saved_ < 0) return;
    flush();
    ::dup2(saved_, descriptor_);
    ::close(saved_);
    saved_ = -1;
  }

  int descriptor_;
  std::filesystem::path file_;
  int saved_ = -1;
};
