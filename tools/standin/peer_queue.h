// What the client at the other end of a connection has received and not read yet: the receive
// queue of its own socket, looked up through the kernel's socket diagnostics by the connection's
// two addresses. The service listens on loopback, so its clients' sockets are on this host; one
// that is not (another network namespace), or a kernel without the diagnostics, is not seen.
//
// What the server's socket takes moves in steps as large as the client's receive window (on
// loopback a segment is up to 64 KB, and a window opens only once a segment's worth is read), so
// a client reading steadily but slowly takes nothing for long stretches. Its receive queue shrinks
// with every read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace standin {

class PeerQueue {
 public:
  PeerQueue();
  ~PeerQueue();
  PeerQueue(const PeerQueue&) = delete;
  PeerQueue& operator=(const PeerQueue&) = delete;

  // The bytes the client of the TCP socket `sock` has received and not read yet; none when its
  // socket cannot be seen. One thread at a time.
  std::optional<std::size_t> unread(int sock);

 private:
  int netlink_ = -1;
  std::uint32_t sequence_ = 0;
};

}  // namespace standin
