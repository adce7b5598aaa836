/*
 * Looks up, through the kernel's socket diagnostics over netlink, the TCP socket at the other end
 * of a connected socket and reports how many bytes it has received and not read. The constructor
 * opens one netlink socket that every call reuses, and the destructor closes it. Each call to
 * `unread` sends one question tagged with a new sequence number, then waits up to 100 ms at a time
 * for the reply carrying that number. Any failure along the way gives no value rather than an
 * error.
 */
#include "peer_queue.h"

#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace standin {

// When the socket cannot be made, `netlink_` stays negative and every `unread` call returns no
// value at once.
PeerQueue::PeerQueue() : netlink_(::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG)) {}

PeerQueue::~PeerQueue() {
  if (netlink_ >= 0) ::close(netlink_);
}

std::optional<std::size_t> PeerQueue::unread(int sock) {
  if (netlink_ < 0) return std::nullopt;
  sockaddr_storage local{};
  sockaddr_storage remote{};
  socklen_t localLength = sizeof(local);
  socklen_t remoteLength = sizeof(remote);
  // Both ends must be known and of one family, IPv4 or IPv6: a Unix socket pair, or a socket not
  // yet connected, gives no value.
  if (::getsockname(sock, reinterpret_cast<sockaddr*>(&local), &localLength) != 0 ||
      ::getpeername(sock, reinterpret_cast<sockaddr*>(&remote), &remoteLength) != 0 ||
      local.ss_family != remote.ss_family || (local.ss_family != AF_INET && local.ss_family != AF_INET6)) {
    return std::nullopt;
  }

  struct {
    nlmsghdr header;
    inet_diag_req_v2 request;
  } message{};
  message.header.nlmsg_len = sizeof(message);
  message.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
  message.header.nlmsg_flags = NLM_F_REQUEST;
  // The reply is matched on this number; it is unsigned, so after 2^32 questions it wraps back to
  // 0.
  message.header.nlmsg_seq = ++sequence_;
  message.request.sdiag_family = local.ss_family;
  message.request.sdiag_protocol = IPPROTO_TCP;
  // Every state bit is set, so the client's socket is found whatever TCP state it is in.
  message.request.idiag_states = ~0u;
  // The client's socket: its own address is this socket's peer, and its peer this socket.
  inet_diag_sockid& id = message.request.id;
  if (local.ss_family == AF_INET) {
    const auto& own = reinterpret_cast<const sockaddr_in&>(local);
    const auto& client = reinterpret_cast<const sockaddr_in&>(remote);
    // Ports and addresses are copied as they are, in network byte order, which is the form the
    // diagnostics request takes.
    id.idiag_sport = client.sin_port;
    id.idiag_dport = own.sin_port;
    std::memcpy(id.idiag_src, &client.sin_addr, sizeof(client.sin_addr));
    std::memcpy(id.idiag_dst, &own.sin_addr, sizeof(own.sin_addr));
  } else {
    const auto& own = reinterpret_cast<const sockaddr_in6&>(local);
    const auto& client = reinterpret_cast<const sockaddr_in6&>(remote);
    id.idiag_sport = client.sin6_port;
    id.idiag_dport = own.sin6_port;
    std::memcpy(id.idiag_src, &client.sin6_addr, sizeof(client.sin6_addr));
    std::memcpy(id.idiag_dst, &own.sin6_addr, sizeof(own.sin6_addr));
  }
  // With no cookie, the kernel matches the socket by its two addresses and ports alone.
  id.idiag_cookie[0] = INET_DIAG_NOCOOKIE;
  id.idiag_cookie[1] = INET_DIAG_NOCOOKIE;

  // A zeroed netlink address, with port id 0, sends the question to the kernel.
  sockaddr_nl kernel{};
  kernel.nl_family = AF_NETLINK;
  ssize_t sent;
  do {
    sent = ::sendto(netlink_, &message, sizeof(message), 0, reinterpret_cast<sockaddr*>(&kernel), sizeof(kernel));
  } while (sent < 0 && errno == EINTR);
  // A send that fails, or that takes only part of the message, counts as no answer.
  if (sent != static_cast<ssize_t>(sizeof(message))) return std::nullopt;

  // The kernel answers at once: the socket's record, or an error (no such socket). A reply to an
  // earlier question that was given up is skipped by its number.
  alignas(nlmsghdr) char reply[8192];
  while (true) {
    pollfd ready{netlink_, POLLIN, 0};
    // If nothing arrives within 100 ms, or `poll` fails, there is no value; a late reply is then
    // skipped by the next call because its number no longer matches.
    if (::poll(&ready, 1, 100) <= 0) return std::nullopt;
    const ssize_t n = ::recv(netlink_, reply, sizeof(reply), MSG_DONTWAIT);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    int left = static_cast<int>(n);
    for (auto* header = reinterpret_cast<nlmsghdr*>(reply); NLMSG_OK(header, left);
         header = NLMSG_NEXT(header, left)) {
      // Replies to earlier questions that were given up are skipped.
      if (header->nlmsg_seq != sequence_) continue;
      // An error message (for example, when no such socket exists) or a record too short to hold
      // the diagnostics structure gives no value.
      if (header->nlmsg_type != SOCK_DIAG_BY_FAMILY ||
          header->nlmsg_len < NLMSG_LENGTH(sizeof(inet_diag_msg))) {
        return std::nullopt;
      }
      const auto* found = static_cast<const inet_diag_msg*>(NLMSG_DATA(header));
      // For a connected socket, this field holds the bytes the socket has received that its owner
      // has not read yet.
      return found->idiag_rqueue;
    }
  }
}

}  // namespace standin
