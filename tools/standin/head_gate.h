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
// rest as the client reads. A reply must go at a minimum rate on average: every byte the client
// takes pays for a little time, the first seconds are free (the grace), and no more than the reply
// time-out can be paid ahead. So a client that reads nothing, or a byte now and then, is dropped
// with its reply, however much its kernel took at first, while a slow client that keeps reading
// keeps it. What the client takes is counted first by what its socket takes, and once that has
// paid for no more time, by what the client has read: the socket takes in steps as large as the
// client's receive window opens (on loopback, where a segment is up to 64 KB, a window opens only
// once a segment's worth or more is read: 95 KB steps were measured behind a relay, over a minute
// apart at 1 KB/s), so a client reading steadily took nothing for longer than the reply time-out
// and was dropped below some 3-4 KB/s. The receive queue of the client's own socket, which the
// kernel shows for any socket of this host, shrinks with every read. On loopback the lowest rate
// kept is the minimum rate itself: with the service's 240 bytes/s and 30 s, readers of a 4 MB sync
// behind a relay at 300 B/s, 1, 2 and 8 KB/s were kept and one at 200 B/s was dropped after 30 s
// (before, those at 300 B/s, 1 and 2 KB/s were dropped after 30 s). A client that cannot be seen so
// (not on this host, or a kernel without socket diagnostics) is judged by what its socket takes
// alone, which on loopback keeps readers from some 4 KB/s up.
//
// The unsent ends of all replies together have a memory limit, with room counted before a reply is
// made (or, for a reply to a request that changes nothing, once it is made): the worker asks for
// room for it, and when there is none, the request goes back to the gate unanswered and waits,
// whole, in the order it came, until replies taken or dropped have made room. Replies that fit an
// idle connection's send buffer (small ones) never wait behind larger ones and have a room of their
// own beyond the limit, which only clients that read nothing fill; replies that share a text
// already being sent cost nothing more (many clients of one large account cost one copy of its
// sync). The wait is bounded: past the length of the queue, its bytes or its time, the request is
// answered 503 with a Retry-After.
//
// The request buffers (of waiting sockets, of requests waiting for a worker, being served or
// waiting for room) have a total too, counted by what the buffers allocate and kept at every read.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "peer_queue.h"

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
  std::size_t sent = 0;   // what the socket took of the reply at once: it counts as taken
  // Nonzero: no room for a reply of about this many bytes, and nothing was written; `unread` is
  // the whole request, which waits in the gate until there is room and is then served again.
  std::size_t waitsForRoom = 0;
};

// A worker's say in the room for unsent replies while it serves one request.
class ReplyRoom {
 public:
  virtual ~ReplyRoom() = default;
  // Whether a reply of about `bytes` may be made and written now; `shared` is the text it shares
  // with other replies, if it is made already (a text being sent costs nothing more). When not,
  // the request is to wait: nothing may be written, and it is handed back (Served::waitsForRoom).
  virtual bool take(std::size_t bytes, const void* shared = nullptr) = 0;
};

class HeadGate {
 public:
  using Clock = std::chrono::steady_clock;
  // Serves the request that starts `buffered` on a worker thread; reads of the rest of it must
  // end by `deadline`. Writes must not wait for the client: what the socket does not take at once
  // is handed back as `unsent`. A reply larger than a connection's send buffer takes room first.
  using Serve =
      std::function<Served(int sock, std::string buffered, Clock::time_point deadline, ReplyRoom& room)>;

  struct Limits {
    std::chrono::milliseconds requestTimeout{5000};
    std::size_t maxHeadBytes = 64u << 10;
    std::size_t maxBufferedBody = 1u << 20;
    // All waiting sockets, the requests waiting for a worker or being served and those waiting
    // for room together buffer at most this much, counted by what their buffers allocate at every
    // read: a body is read only once the whole of it fits, and otherwise waits unread in the
    // kernel. Heads are still read, up to `headRoom` beyond it, so that small requests go on
    // while large bodies wait. The requests waiting for room alone hold at most the total, past
    // which one more is answered 503.
    std::size_t maxBufferedTotal = 16u << 20;
    std::size_t headRoom = 4u << 20;
    int workers = 8;        // whole requests
    int streamWorkers = 2;  // requests whose body the worker reads
    // The pace a reply must keep on average, in bytes a second, once the grace has passed.
    std::size_t minReplyRate = 240;
    std::chrono::milliseconds replyGrace{5000};
    // How long a client may go without taking anything more, however much it took before: what
    // it takes pays for no more time than this ahead.
    std::chrono::milliseconds replyTimeout{30000};
    // The unsent ends of all replies together, and the room taken for replies being made: a
    // reply waits until there is room, unless no other reply is unsent.
    std::size_t maxUnsentTotal = 32u << 20;
    // Replies up to this size (what an idle connection's send buffer takes at once) never wait
    // behind larger ones, and have this much room beyond the limit above all together: honest
    // clients take them whole at once, so they wait only once clients that take nothing have
    // filled that room too.
    std::size_t smallReply = 64u << 10;
    std::size_t smallReplyRoom = 4u << 20;
    // Requests waiting for room: at most this many, for at most this long; past either they are
    // answered 503 with this Retry-After.
    std::size_t maxWaitingForRoom = 256;
    std::chrono::milliseconds maxWaitForRoom{10000};
    std::chrono::seconds retryAfter{10};
    // The kernel's send buffer of each connection (it doubles the value). Left to itself, it grows
    // to megabytes on loopback and takes whole large replies that their clients have not read,
    // out of the reach of the limit above; small, what the socket takes follows what the client
    // reads.
    int socketSendBuffer = 64 << 10;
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
    // closes after it. It is dropped once `deadline` has passed (not before the grace ends), which
    // every byte the socket takes moves on.
    Unsent out;
    std::size_t outSent = 0;  // of `out.own`
    bool closeAfterOut = false;
    // The time the reply has paid for so far, from `since`, when it was handed back; what the
    // socket has taken of it; and how much of it has paid, counted by what the socket took or,
    // once that is seen (readerPaced), by what the client has read.
    Clock::time_point paid;
    std::size_t taken = 0;
    std::size_t paidBytes = 0;
    bool readerPaced = false;
    // What the reply counts among the unsent ones (see Book), from when the poll thread takes it in.
    bool booked = false;
    std::size_t bookedOwn = 0;
    std::shared_ptr<const std::string> bookedShared;
    // Room taken for the reply while it was made; given back when the reply comes to the poll
    // thread, which counts it then.
    std::size_t reserved = 0;
    // The request waits for room for a reply of this many bytes (nonzero), since `since`; handed
    // on, the room is taken for it beforehand.
    std::size_t roomNeeded = 0;
    Clock::time_point since;  // or: since when the reply is being written
    // The connection is ending: its last reply is out and what the client still sends is dropped
    // (see lingerOn).
    bool lingering = false;

    bool writing() const { return outSent < out.own.size() || out.sharedFrom < out.sharedTo; }
  };

  struct Pool {
    std::deque<Waiting> queue;
    std::condition_variable available;
  };

  // The room of one request being served.
  class Room;

  void pollLoop();
  // Hands a complete (or streamed) request to its pool; false when it is still arriving.
  bool dispatchIfReady(Waiting& waiting);
  // How much of its request may be read from the socket of `waiting` now, with the request
  // buffers taking `buffered` bytes in all: 0 when none.
  std::size_t readable(const Waiting& waiting, std::size_t buffered) const;
  // After a worker: the socket comes back to write the rest of its reply, to wait for its next
  // request or for room, or to be closed. `reserved`: the room its reply took.
  void takeBack(int sock, Served served, Serve serve, std::size_t reserved);
  enum class WriteState { pending, done, failed };
  // Writes what the socket takes of a reply without waiting; `written`: how much.
  static WriteState writeSome(Waiting& waiting, std::size_t& written);
  // Counts the unsent end of a reply among the unsent ones, and takes it off. Under `mutex_`.
  void book(Waiting& waiting);
  void unbook(Waiting& waiting);
  // The time `bytes` taken pay for at the minimum rate.
  Clock::duration paidFor(std::size_t bytes) const;
  // Pays for the reply of `waiting` up to `bytes` of it, and moves its deadline.
  void pay(Waiting& waiting, std::size_t bytes, Clock::time_point now) const;
  // Pays for the reply of `waiting` by what its client has read, where its socket can be seen;
  // from then on the reply is paid for that way.
  void payForReading(Waiting& waiting, Clock::time_point now);
  // The unsent ends and the room taken together. Under `mutex_`.
  std::size_t roomUsed() const;
  // Whether a reply of `bytes` may take room now (`shared`: a text being sent; `granted`: room
  // taken for it when it was handed on), and takes it into `reserved`.
  bool takeRoom(std::size_t bytes, const void* shared, std::size_t& reserved);
  // Whether a reply of `bytes` fits the room left: its own limit, by its size. Under `mutex_`.
  bool fits(std::size_t bytes) const;
  bool small(std::size_t bytes) const { return bytes <= limits_.smallReply; }
  // A request to wait for room, or to be answered 503 when the queue is full.
  void holdForRoom(Waiting waiting, Clock::time_point now);
  // Hands on the requests waiting for room, first come first served, while there is room; answers
  // 503 to those that have waited too long.
  void dispatchHeld(Clock::time_point now);
  void workLoop(Pool& pool);
  void wake();
  static void closeSocket(int sock);
  // The connection of `waiting` ends after its last reply: see the definition.
  void lingerOn(Waiting& waiting, Clock::time_point now) const;
  static void refuse(int sock, std::string_view statusLine, std::string_view headers = {});
  void refuseForNow(int sock) const;

  const Limits limits_;
  int wakeRead_ = -1;
  int wakeWrite_ = -1;

  std::mutex mutex_;
  bool stopping_ = false;
  std::vector<Waiting> incoming_;
  Pool whole_;
  Pool streamed_;
  std::set<int> inService_;
  std::size_t queuedBytes_ = 0;  // the buffers of the requests in the pools' queues or being served
  // The unsent ends of the replies the poll thread writes: their own bytes, and each shared text
  // once however many replies send it (with the number of them); and the room taken by replies
  // being made.
  std::size_t bookOwn_ = 0;
  std::map<const void*, std::pair<std::size_t, int>> bookShared_;
  std::size_t bookSharedBytes_ = 0;
  std::size_t reserved_ = 0;
  // Requests for larger replies waiting for room (of the poll thread's `held_`): a larger reply
  // of another may not go before them.
  std::size_t heldLarge_ = 0;

  // The poll thread's own: the sockets it polls, and the requests waiting for room, in the order
  // they came.
  std::vector<Waiting> waiting_;
  std::deque<Waiting> held_;
  std::size_t heldBytes_ = 0;  // their buffers
  PeerQueue peers_;  // the poll thread's
  std::thread poller_;
  std::vector<std::thread> workers_;
};

}  // namespace standin
