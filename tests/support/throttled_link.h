// A slow link between real clients and loopback servers, for tests and benchmarks: listens on a
// loopback port of its own for each server port and forwards every connection to that server,
// passing at most a given number of bytes a second in each direction, shared by all the
// connections to every server as one link is (each of those moving data gets an even share). What it has not passed on yet stays in the
// kernel's buffers, so the server sees the pace of the link, as behind a real one.
//
// Plain C++ with a thread of its own: the clients may be the program's Qt client on the test's
// event loop or plain sockets.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

class ThrottledLink {
 public:
  ThrottledLink(std::vector<int> serverPorts, std::size_t bytesPerSecond);
  ThrottledLink(int serverPort, std::size_t bytesPerSecond)
      : ThrottledLink(std::vector<int>{serverPort}, bytesPerSecond) {}
  ~ThrottledLink();
  ThrottledLink(const ThrottledLink&) = delete;
  ThrottledLink& operator=(const ThrottledLink&) = delete;

  bool listening() const { return !listeners_.empty(); }
  // The link's port to the `server`th server port.
  int port(std::size_t server = 0) const { return ports_.at(server); }
  std::string url(std::size_t server = 0) const { return "http://127.0.0.1:" + std::to_string(port(server)); }
  // Connections the link has accepted so far.
  int connections() const { return connections_; }

 private:
  void run();

  const std::vector<int> serverPorts_;
  const std::size_t bytesPerSecond_;
  std::vector<int> listeners_;
  std::vector<int> ports_;
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  std::atomic<int> connections_{0};
  std::thread thread_;
};
