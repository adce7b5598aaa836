#include "head_gate.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace standin {
namespace {

bool hasWholeHead(const std::string& buffer) {
  return buffer.find("\r\n\r\n") != std::string::npos;
}

}  // namespace

HeadGate::HeadGate(int workers, std::chrono::milliseconds headTimeout, std::size_t maxHeadBytes)
    : headTimeout_(headTimeout), maxHeadBytes_(maxHeadBytes) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("cannot create the wake pipe");
  wakeRead_ = fds[0];
  wakeWrite_ = fds[1];
  poller_ = std::thread([this] { pollLoop(); });
  for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { workLoop(); });
}

HeadGate::~HeadGate() {
  stop();
  ::close(wakeRead_);
  ::close(wakeWrite_);
}

void HeadGate::add(int sock, std::string buffered, Serve serve) {
  {
    std::lock_guard lock(mutex_);
    if (!stopping_) {
      incoming_.push_back(
          {sock, std::move(buffered), std::chrono::steady_clock::now() + headTimeout_, std::move(serve)});
      sock = -1;
    }
  }
  if (sock >= 0) {
    closeSocket(sock);
    return;
  }
  wake();
}

void HeadGate::stop() {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    stopping_ = true;
    // A worker blocked on a slow body returns at once.
    for (const int sock : inService_) ::shutdown(sock, SHUT_RDWR);
  }
  wake();
  workAvailable_.notify_all();
  if (poller_.joinable()) poller_.join();
  for (auto& worker : workers_) worker.join();
  workers_.clear();
  for (const auto& w : ready_) closeSocket(w.sock);
  for (const auto& w : incoming_) closeSocket(w.sock);
  ready_.clear();
  incoming_.clear();
}

void HeadGate::wake() {
  const char byte = 1;
  [[maybe_unused]] const auto written = ::write(wakeWrite_, &byte, 1);
}

void HeadGate::closeSocket(int sock) {
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
}

void HeadGate::dispatch(Waiting waiting) {
  {
    std::lock_guard lock(mutex_);
    ready_.push_back(std::move(waiting));
  }
  workAvailable_.notify_one();
}

void HeadGate::pollLoop() {
  std::vector<pollfd> fds;
  while (true) {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) break;
      for (auto& w : incoming_) waiting_.push_back(std::move(w));
      incoming_.clear();
    }
    // A kept-alive socket may come back with the next request already read.
    for (auto it = waiting_.begin(); it != waiting_.end();) {
      if (!hasWholeHead(it->buffer)) {
        ++it;
        continue;
      }
      dispatch(std::move(*it));
      it = waiting_.erase(it);
    }

    const auto now = std::chrono::steady_clock::now();
    auto nearest = now + std::chrono::seconds(1);
    fds.assign(1, pollfd{wakeRead_, POLLIN, 0});
    for (const auto& w : waiting_) {
      fds.push_back(pollfd{w.sock, POLLIN, 0});
      nearest = std::min(nearest, w.deadline);
    }
    const auto waitMs = std::chrono::duration_cast<std::chrono::milliseconds>(nearest - now).count();
    const int ready = ::poll(fds.data(), fds.size(), static_cast<int>(std::max<long long>(0, waitMs) + 1));
    if (ready < 0 && errno != EINTR) break;
    if (fds[0].revents != 0) {
      char drain[64];
      while (::read(wakeRead_, drain, sizeof(drain)) > 0) {
      }
    }

    const auto after = std::chrono::steady_clock::now();
    std::vector<Waiting> still;
    still.reserve(waiting_.size());
    for (std::size_t i = 0; i < waiting_.size(); ++i) {
      Waiting& w = waiting_[i];
      bool closed = false;
      if (ready > 0 && fds[i + 1].revents != 0) {
        char chunk[4096];
        while (true) {
          const ssize_t n = ::recv(w.sock, chunk, sizeof(chunk), MSG_DONTWAIT);
          if (n > 0) {
            w.buffer.append(chunk, static_cast<std::size_t>(n));
            if (w.buffer.size() > maxHeadBytes_) break;
            continue;
          }
          if (n < 0 && errno == EINTR) continue;
          // The peer closed, or the socket failed; EAGAIN: all that arrived is read.
          closed = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
          break;
        }
      }
      if (hasWholeHead(w.buffer)) {
        dispatch(std::move(w));
      } else if (closed || w.buffer.size() > maxHeadBytes_ || after >= w.deadline) {
        closeSocket(w.sock);
      } else {
        still.push_back(std::move(w));
      }
    }
    waiting_ = std::move(still);
  }
  for (const auto& w : waiting_) closeSocket(w.sock);
  waiting_.clear();
}

void HeadGate::workLoop() {
  while (true) {
    Waiting job;
    {
      std::unique_lock lock(mutex_);
      workAvailable_.wait(lock, [this] { return stopping_ || !ready_.empty(); });
      if (stopping_) return;
      job = std::move(ready_.front());
      ready_.pop_front();
      inService_.insert(job.sock);
    }
    std::optional<std::string> rest = job.serve(job.sock, std::move(job.buffer));
    {
      std::lock_guard lock(mutex_);
      inService_.erase(job.sock);
    }
    if (rest) add(job.sock, std::move(*rest), std::move(job.serve));
  }
}

}  // namespace standin
