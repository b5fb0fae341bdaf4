#pragma once
// A one-shot HTTP server of the test's own on 127.0.0.1 and a port the system
// picks: it takes one connection, keeps the request up to its blank line,
// then sends its reply and closes, or (silent) keeps the connection open
// without a word until it is destroyed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

class LocalHttpServer {
 public:
  explicit LocalHttpServer(std::string reply, bool silent = false) : _reply(std::move(reply)), _silent(silent) {
    _listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    at.sin_port = 0;
    socklen_t length = sizeof at;
    if (_listener < 0 || bind(_listener, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 ||
        listen(_listener, 1) != 0 || getsockname(_listener, reinterpret_cast<sockaddr*>(&at), &length) != 0)
      return;
    _port = ntohs(at.sin_port);
    _thread = std::thread([this] { Serve(); });
  }
  ~LocalHttpServer() {
    _stop = true;
    if (_thread.joinable()) _thread.join();
    if (_listener >= 0) close(_listener);
  }

  int Port() const { return _port; }
  std::string Request() {
    std::lock_guard<std::mutex> guard(_lock);
    return _request;
  }
  bool Served() const { return _served; }

 private:
  // Waits for fd, giving up when the server is told to stop.
  bool Ready(int fd) {
    while (!_stop) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 20) > 0) return true;
    }
    return false;
  }

  void Serve() {
    if (!Ready(_listener)) return;
    const int peer = accept(_listener, nullptr, nullptr);
    if (peer < 0) return;
    std::string got;
    char chunk[256];
    while (got.find("\r\n\r\n") == std::string::npos && Ready(peer)) {
      const ssize_t n = recv(peer, chunk, sizeof chunk, 0);
      if (n <= 0) break;
      got.append(chunk, static_cast<size_t>(n));
    }
    {
      std::lock_guard<std::mutex> guard(_lock);
      _request = got;
    }
    if (_silent) {
      // Reads and drops whatever comes until the client gives up or the test ends.
      while (Ready(peer) && recv(peer, chunk, sizeof chunk, 0) > 0) {
      }
    } else {
      send(peer, _reply.data(), _reply.size(), MSG_NOSIGNAL);
    }
    close(peer);
    _served = true;
  }

  std::string _reply;
  bool _silent;
  int _listener = -1;
  int _port = 0;
  std::thread _thread;
  std::atomic<bool> _stop{false};
  std::atomic<bool> _served{false};
  std::mutex _lock;
  std::string _request;
};
