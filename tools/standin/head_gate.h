// Holds accepted connections until a whole request has arrived, then hands each to a worker, and
// takes the socket back to write whatever of the reply the client has not taken yet.
//
// One thread polls every waiting socket and reads what arrives without blocking; only a request
// whose head and body are complete goes to the worker pool, and after its reply a kept-alive socket
// comes back here. So connections that send nothing, half a head or a body one byte at a time tie
// up no worker, and a normal request is served at once however many of them are open.
//
// A request must arrive whole within the time-out, counted from its first byte (a kept-alive
// socket waits as long for its next request); otherwise it is answered 408 and closed. A head
// must fit its size limit. Bodies longer than the buffered limit (uploads) and bodies without a
// declared length are read by the worker itself, from a pool of their own, so slow ones hold up
// only each other, and within the same deadline.
//
// A worker writes its reply only as far as the socket takes it at once; the poll thread writes the
// rest as the client reads. A client that takes nothing of its reply for the reply time-out is
// dropped: clients that ask for large replies and never read them hold neither a worker nor
// memory for long. What a client takes shows as the kernel's send queue of its socket shrinking
// (and, when the client is on this host, its own socket's unread queue shrinking): the socket
// turns writable again only once a good part of its buffer has drained, which for a client on a
// slow link takes longer than the time-out, so the time-out counts from the last byte taken, not
// from the last write.
//
// The unsent ends of all replies together have a memory limit. Past it, requests for large
// replies (the paths the service names) wait, whole, in the order they arrived, until replies
// taken or dropped have made room; other requests are served at once, so a save or a sign-in
// never waits behind slow readers of large replies, and a slow reader that keeps reading is never
// dropped to make room. The kernel's send buffer of each connection is kept small, so that what a
// client has not read yet stays here, where that limit counts it, whether the client reads
// nothing or reads slowly.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace standin {

// How much of a request is needed before a worker takes it, judged from what has arrived.
struct RequestFrame {
  enum class Kind {
    incomplete,  // the head, or the buffered body, is still arriving
    whole,       // head and body have arrived: the first `length` bytes
    streamed,    // the head has arrived; the worker reads the body (`length`: the head's)
  };
  Kind kind = Kind::incomplete;
  std::size_t length = 0;
};

// The frame of the request at the start of `buffer`. A body is buffered when its Content-Length
// is at most `maxBufferedBody`; one with a larger length, or a Transfer-Encoding, is streamed. A
// head whose length header cannot be read is whole as it is: the request reader refuses it.
RequestFrame frameRequest(std::string_view buffer, std::size_t maxBufferedBody);

// The end of a reply that the socket did not take at once: bytes of its own, then a stretch of a
// text that other replies share (a sync reply made once for many), which is never copied.
struct Unsent {
  std::string own;
  std::shared_ptr<const std::string> shared;
  std::size_t sharedFrom = 0;  // the stretch [sharedFrom, sharedTo) of `shared`
  std::size_t sharedTo = 0;

  bool empty() const { return own.empty() && sharedFrom == sharedTo; }
  std::size_t size() const { return own.size() + (sharedTo - sharedFrom); }
};

// What serving one request leaves to the gate, which owns the socket throughout.
struct Served {
  bool keepOpen = false;  // after the reply the socket waits for its next request; else it closes
  std::string unread;     // what was read past the request: the start of the next one
  Unsent unsent;          // the end of the reply
};

class HeadGate {
 public:
  using Clock = std::chrono::steady_clock;
  // Serves the request that starts `buffered` on a worker thread; reads of the rest of it must
  // end by `deadline`. Writes must not wait for the client: what the socket does not take at once
  // is handed back as `unsent`.
  using Serve = std::function<Served(int sock, std::string buffered, Clock::time_point deadline)>;

  struct Limits {
    std::chrono::milliseconds requestTimeout{5000};
    std::size_t maxHeadBytes = 64u << 10;
    std::size_t maxBufferedBody = 1u << 20;
    // All waiting sockets together buffer at most this much; past it, bodies wait unread.
    std::size_t maxBufferedTotal = 256u << 20;
    int workers = 8;        // whole requests
    int streamWorkers = 2;  // requests whose body the worker reads
    // A client that takes nothing of the rest of its reply for this long is dropped (a little
    // later: what the kernel holds of the reply is looked at four times within the time-out, at
    // least every second).
    std::chrono::milliseconds replyTimeout{5000};
    // The unsent ends of all replies together. Past it, requests for large replies wait until
    // there is room, counting each such request being served as large as the largest unsent end
    // so far, and no more of them than there are workers are handed on at a time: the total
    // passes it by about one large reply at most.
    std::size_t maxUnsentTotal = 64u << 20;
    // Whether the replies to a request path (without its query) can be megabytes; none when empty.
    std::function<bool(std::string_view path)> largeReply = {};
    // The kernel's send buffer of each connection (it doubles the value). Left to itself, it grows
    // to megabytes on loopback and takes whole large replies that their clients have not read,
    // out of the reach of the limit above: a hundred slow readers of 4 MB then kept 400 MB.
    int socketSendBuffer = 128 << 10;
  };

  explicit HeadGate(Limits limits);
  ~HeadGate();
  HeadGate(const HeadGate&) = delete;
  HeadGate& operator=(const HeadGate&) = delete;

  // Takes the socket over; it is served by `serve` once its request is complete.
  void add(int sock, std::string buffered, Serve serve);
  // Closes every socket, waiting or in service, and joins the threads.
  void stop();

 private:
  struct Waiting {
    int sock = -1;
    std::string buffer;
    Clock::time_point deadline;
    Serve serve;
    RequestFrame frame;
    // A reply being written: its unsent end (what has gone is taken off), whether the socket
    // closes after it, and since when it waits.
    Unsent out;
    std::size_t outSent = 0;  // of `out.own`
    bool closeAfterOut = false;
    Clock::time_point outSince;
    // What the kernel held of the reply at the last look at the socket.
    std::size_t queued = 0;
    // A request for a large reply (see Limits::largeReply).
    bool large = false;
    // The connection is ending: its last reply is out and what the client still sends is dropped
    // (see lingerOn).
    bool lingering = false;

    bool writing() const { return outSent < out.own.size() || out.sharedFrom < out.sharedTo; }
  };

  struct Pool {
    std::deque<Waiting> queue;
    std::condition_variable available;
  };

  void pollLoop();
  // Hands a complete (or streamed) request to its pool; false when it is still arriving.
  bool dispatchIfReady(Waiting& waiting);
  // After a worker: the socket comes back to write the rest of its reply, to wait for its next
  // request, or to be closed. `large`: the request was for a large reply.
  void takeBack(int sock, Served served, Serve serve, bool large);
  enum class WriteState { pending, done, failed };
  // Writes what the socket takes of a reply without waiting.
  static WriteState writeSome(Waiting& waiting);
  // What the kernel holds of a reply that the client has not taken yet.
  std::size_t kernelQueued(int sock) const;
  // Whether the client has taken some of its reply since the last look: a write went through, or
  // what the kernel holds of it shrank. Looks when a write went through or `look` says.
  bool tookSome(Waiting& waiting, bool written, bool look) const;
  // The unsent ends of all replies together.
  std::size_t unsentTotal() const;
  // Hands the held requests for large replies on, first come first served, while there is room.
  void dispatchHeld(int& largeInService);
  void workLoop(Pool& pool);
  void wake();
  static void closeSocket(int sock);
  // The connection of `waiting` ends after its last reply: see the definition.
  void lingerOn(Waiting& waiting, Clock::time_point now) const;
  static void refuse(int sock, std::string_view statusLine);

  const Limits limits_;
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  // The poll thread's socket for questions to the kernel about sockets (sock_diag); -1 if none.
  int diag_ = -1;

  std::mutex mutex_;
  bool stopping_ = false;
  std::vector<Waiting> incoming_;
  Pool whole_;
  Pool streamed_;
  std::set<int> inService_;
  // Requests for large replies handed to a pool whose replies have not come back yet.
  int largeInService_ = 0;

  // The poll thread's own: the sockets it polls, and the requests for large replies that wait
  // for room, in the order they arrived whole.
  std::vector<Waiting> waiting_;
  std::deque<Waiting> held_;
  std::size_t largestUnsent_ = 0;  // the largest unsent end of a reply so far
  std::thread poller_;
  std::vector<std::thread> workers_;
};

}  // namespace standin
