#pragma once
// One TCP exchange over POSIX sockets, step by step so the caller can report
// each step: look the host up, connect, send, receive until the peer closes.
// Every wait is bounded by one deadline and may be cut short by the caller;
// the socket is always closed, at the latest when the object goes.
#include <cstddef>
#include <functional>
#include <string>

namespace Platform {

class TcpConnection {
 public:
  // Asked between short waits; false abandons the exchange.
  using KeepGoing = std::function<bool()>;

  // timeoutMs bounds the whole exchange from construction on.
  TcpConnection(int timeoutMs, KeepGoing keepGoing);
  ~TcpConnection();
  TcpConnection(const TcpConnection&) = delete;
  TcpConnection& operator=(const TcpConnection&) = delete;

  // A dotted IPv4 address is taken as it is; a name is looked up (IPv4).
  bool Resolve(const std::string& host);
  // Connects to the resolved address; false on refusal, error or time-out.
  bool Connect(int port);
  // Sends every byte of data.
  bool SendAll(const std::string& data);
  // Reads until the peer closes, an error or time-out occurs, or maxBytes
  // have arrived; what arrived is kept either way. False on error or time-out.
  bool Receive(std::string& out, size_t maxBytes);
  bool TimedOut() const { return _timedOut; }
  void Close();

 private:
  // Waits for the socket to be ready for events; false on time-out or when
  // the caller gives up.
  bool WaitFor(short events);
  int RemainingMs() const;

  int _socket = -1;
  unsigned int _address = 0;  // network order
  bool _resolved = false;
  bool _timedOut = false;
  long long _deadline;
  KeepGoing _keepGoing;
};

}  // namespace Platform
