// Holds accepted connections until a whole request head has arrived, then hands each to a worker.
//
// One thread polls every waiting socket and reads what arrives without blocking; only a socket
// whose head is complete goes to the small worker pool, and after its reply a kept-alive socket
// comes back here. So connections that send nothing, or half a head, tie up no worker, and a
// normal request is served at once however many of them are open. A head must complete within
// the time-out (a kept-alive socket waits as long for its next request) and fit the size limit;
// otherwise the socket is closed.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace standin {

class HeadGate {
 public:
  // Serves the request whose head (and perhaps more) is in `buffered`, on a worker thread. Returns
  // what was read past the reply's request when the socket stays open, none when it closed it.
  using Serve = std::function<std::optional<std::string>(int sock, std::string buffered)>;

  HeadGate(int workers, std::chrono::milliseconds headTimeout, std::size_t maxHeadBytes);
  ~HeadGate();
  HeadGate(const HeadGate&) = delete;
  HeadGate& operator=(const HeadGate&) = delete;

  // Takes the socket over; it is served by `serve` once its head is complete.
  void add(int sock, std::string buffered, Serve serve);
  // Closes every socket, waiting or in service, and joins the threads.
  void stop();

 private:
  struct Waiting {
    int sock;
    std::string buffer;
    std::chrono::steady_clock::time_point deadline;
    Serve serve;
  };

  void pollLoop();
  void dispatch(Waiting waiting);
  void workLoop();
  void wake();
  static void closeSocket(int sock);

  const std::chrono::milliseconds headTimeout_;
  const std::size_t maxHeadBytes_;
  int wakeRead_ = -1;
  int wakeWrite_ = -1;

  std::mutex mutex_;
  std::condition_variable workAvailable_;
  bool stopping_ = false;
  std::vector<Waiting> incoming_;
  std::deque<Waiting> ready_;
  std::set<int> inService_;

  std::vector<Waiting> waiting_;  // the poll thread's own
  std::thread poller_;
  std::vector<std::thread> workers_;
};

}  // namespace standin
