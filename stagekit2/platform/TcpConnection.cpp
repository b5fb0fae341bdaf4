/*
 * Runs one IPv4 exchange on a non-blocking socket: Resolve stores an address, Connect opens a
 * socket to it, then SendAll and Receive move the bytes. Before each send or recv they go through
 * WaitFor, which polls against the deadline fixed at construction, so time used by one step is
 * gone for the next.
 */
#include "stagekit2/platform/TcpConnection.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <utility>

namespace Platform {

namespace {

// Waits are cut into slices this long so that a caller giving up is noticed soon.
constexpr int kSliceMs = 50;

long long NowMs() {
  // The monotonic clock keeps the deadline in place when the system time is set.
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

}  // namespace

TcpConnection::TcpConnection(int timeoutMs, KeepGoing keepGoing)
    : _deadline(NowMs() + std::max(timeoutMs, 0)), _keepGoing(std::move(keepGoing)) {}

TcpConnection::~TcpConnection() { Close(); }

void TcpConnection::Close() {
  if (_socket >= 0) ::close(_socket);
  _socket = -1;
}

int TcpConnection::RemainingMs() const { return static_cast<int>(std::max(_deadline - NowMs(), 0LL)); }

bool TcpConnection::Resolve(const std::string& host) {
  _resolved = false;
  in_addr numeric{};
  if (inet_pton(AF_INET, host.c_str(), &numeric) == 1) {
    _address = numeric.s_addr;
    _resolved = true;
    return true;
  }
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (host.empty() || getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return false;
  _address = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
  freeaddrinfo(found);
  _resolved = true;
  return true;
}

// Asks _keepGoing before each slice: with 120 ms left, the polls last at most about 50, 50 and 20
// ms. An error or hang-up on the socket also counts as ready, so the caller's next socket call has
// to find it out.
bool TcpConnection::WaitFor(short events) {
  for (;;) {
    if (_keepGoing && !_keepGoing()) return false;
    const int remaining = RemainingMs();
    if (remaining <= 0) {
      _timedOut = true;
      return false;
    }
    pollfd p{_socket, events, 0};
    const int n = ::poll(&p, 1, std::min(remaining, kSliceMs));
    if (n > 0) return true;
    if (n < 0 && errno != EINTR) return false;
  }
}

bool TcpConnection::Connect(int port) {
  Close();
  if (!_resolved || port <= 0 || port > 65535) return false;
  _socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (_socket < 0) return false;
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(port));
  to.sin_addr.s_addr = _address;
  if (::connect(_socket, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0) return true;
  if (errno != EINPROGRESS || !WaitFor(POLLOUT)) {
    Close();
    return false;
  }
  // Ready for writing only means that the attempt has ended; SO_ERROR tells whether it succeeded.
  int error = 0;
  socklen_t length = sizeof error;
  if (getsockopt(_socket, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
    Close();
    return false;
  }
  return true;
}

bool TcpConnection::SendAll(const std::string& data) {
  size_t sent = 0;
  while (sent < data.size()) {
    if (_socket < 0 || !WaitFor(POLLOUT)) return false;
    // May take only part of the data, hence the loop; MSG_NOSIGNAL turns a vanished peer into an
    // error instead of SIGPIPE.
    const ssize_t n = ::send(_socket, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
      return false;
    }
    sent += static_cast<size_t>(n);
  }
  return true;
}

bool TcpConnection::Receive(std::string& out, size_t maxBytes) {
  out.clear();
  char chunk[512];
  while (out.size() < maxBytes) {
    if (_socket < 0 || !WaitFor(POLLIN)) return false;
    // Never asks beyond the limit: for maxBytes 1000, a full first chunk of 512 leaves 488 to
    // request.
    const size_t want = std::min(sizeof chunk, maxBytes - out.size());
    const ssize_t n = ::recv(_socket, chunk, want, 0);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
      return false;
    }
    out.append(chunk, static_cast<size_t>(n));
  }
  return true;
}

}  // namespace Platform
