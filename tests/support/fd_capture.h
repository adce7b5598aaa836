// Sends what is written to a file descriptor (standard output, standard error) to a file while
// alive: every writer counts, the program's own and a child process's that inherited it.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class FdCapture {
 public:
  FdCapture(int fd, std::filesystem::path file) : fd_(fd), file_(std::move(file)) {
    std::fflush(nullptr);
    saved_ = ::dup(fd_);
    std::FILE* out = std::fopen(file_.c_str(), "w");
    ::dup2(::fileno(out), fd_);
    std::fclose(out);
  }
  ~FdCapture() { restore(); }
  FdCapture(const FdCapture&) = delete;
  FdCapture& operator=(const FdCapture&) = delete;

  // What was written so far; the descriptor goes back to where it pointed before.
  std::string text() {
    restore();
    std::ifstream in(file_);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }

 private:
  void restore() {
    if (saved_ < 0) return;
    std::fflush(nullptr);
    ::dup2(saved_, fd_);
    ::close(saved_);
    saved_ = -1;
  }

  int fd_;
  std::filesystem::path file_;
  int saved_ = -1;
};
