// Whether this kernel's socket diagnostics show the stand-in what a loopback client has read: the
// tests of readers slower than their receive window opens need them, and a kernel built without
// them (or a sandbox that hides them) leaves the service to judge a reply by what its socket took.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "peer_queue.h"

inline bool socketDiagnosticsShowClientReads() {
  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(addr);
  bool seen = false;
  if (::bind(listener, reinterpret_cast<sockaddr*>(&addr), length) == 0 && ::listen(listener, 1) == 0 &&
      ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &length) == 0) {
    const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (::connect(client, reinterpret_cast<sockaddr*>(&addr), length) == 0) {
      const int server = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
      if (server >= 0) {
        seen = standin::PeerQueue().unread(server).has_value();
        ::close(server);
      }
    }
    ::close(client);
  }
  ::close(listener);
  return seen;
}
