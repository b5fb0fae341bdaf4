/*
 * Sends one HTTP GET over a TCP connection on a worker thread and keeps the payload of the reply.
 * The constructor copies host, port and timeout into members and starts the thread as its last
 * step, so OnExecute finds them set and reads them without a lock. OnExecute builds the request,
 * resolves, connects, sends, receives and lets ReadPayload judge the reply. The response text is
 * written by the worker and read by other threads, so both sides take the same mutex. The
 * destructor waits for the thread before these members go.
 */
#include "stagekit2/core/WebUpdater.h"

#include <cstdarg>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/ConfigRegistry.h"
#include "stagekit2/core/RuntimeNumbers.h"
#include "stagekit2/core/StringUtils.h"
#include "stagekit2/core/Text.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/platform/TcpConnection.h"

namespace {

constexpr const char* kUpdatePath = "/kvu";
constexpr const char* kTrackingPath = "/gametrack/Track";

std::string Escaped(const std::u16string& value) { return Text::Narrow(StringUtils::URLEncode(value)); }

// A ready-made query keeps its separators; only what would break the request
// line (blanks, control characters, anything past 7 bits) is escaped.
std::string QueryAsIs(const std::u16string& query) {
  // A percent sign passes too, so values the caller has already escaped are not escaped twice:
  // "a=x%20y" comes out unchanged.
  std::u16string out;
  for (char16_t c : query) {
    if (c > 32 && c < 127)
      out += c;
    else
      out += StringUtils::URLEncode(std::u16string(1, c));
  }
  return Text::Narrow(out);
}

// Trimmed because a stray blank in a configured host name would otherwise end up in the lookup and
// the Host header.
std::u16string Setting(ConfigFile* cfg, const char16_t* key, const std::u16string& fallback) {
  return StringUtils::Trim(ConfigRange::Text(cfg, WebUpdater::kSection, key, fallback));
}

}  // namespace

WebUpdater::WebUpdater(MessageHandler* parent, int kind, std::u16string first, std::u16string second)
    : Thread(parent), _kind(kind), _first(std::move(first)), _second(std::move(second)),
      _logProgress(GetDebugVarFlag()) {
  SetName(u"WebUpdater");
  // Read here, on the caller's thread: the request thread touches no configuration.
  ConfigFile* globals = ConfigRegistry::GetCfg(u"CFG_GLOBALS");
  // Every kind but kTracking takes the update host and port, even one for which BuildRequest has
  // no request.
  const bool tracking = _kind == kTracking;
  _host = Text::Narrow(Setting(globals, tracking ? u"trackinghost" : u"updatehost",
                               tracking ? kDefaultTrackingHost : kDefaultUpdateHost));
  _port = ConfigRange::Whole(globals, kSection, tracking ? u"trackingport" : u"updateport", kDefaultPort);
  _timeoutMs = ConfigRange::Whole(globals, kSection, u"timeout", kDefaultTimeoutMs);
  // Must stay last: OnExecute can be running before Start returns, and it reads the members set
  // above.
  Start();
}

// The wait belongs here and not only in the base destructor, since by then the strings, the mutex
// and this OnExecute would be gone.
WebUpdater::~WebUpdater() { StopAndWait(); }

void WebUpdater::Log(const char16_t* format, ...) {
  if (!_logProgress) return;
  va_list args;
  va_start(args, format);
  DebugVar2V(1, format, args);
  va_end(args);
}

std::string WebUpdater::BuildRequest(int kind, const std::u16string& first, const std::u16string& second,
                                     const std::string& host) {
  const std::string game = Escaped(Debug::GetProductNameShort());
  const std::string dist = Escaped(Debug::GetProductDistributor());
  std::string line;
  switch (kind) {
    case kVersionCheck:
      line = std::string(kUpdatePath) + "?ver=" + Escaped(Debug::GetProductVersion()) + "&game=" + game +
             "&dist=" + dist;
      break;
    case kReport:
      line = std::string(kUpdatePath) + "?from=" + Escaped(first) + "&to=" + Escaped(second) + "&game=" + game +
             "&dist=" + dist;
      break;
    case kTracking: line = std::string(kTrackingPath) + "?" + QueryAsIs(first); break;
    default: return {};
  }
  // The empty line ends the headers. "Connection: close" asks the server to hang up after its
  // reply, which marks the end of the data for the reader.
  return "GET " + line + " HTTP/1.1\r\nHost: " + host + "\r\nConnection: close\r\n\r\n";
}

std::string WebUpdater::ReadPayload(const std::string& reply, bool& ok) {
  // The reply is read as text: it ends at its first zero byte.
  const std::string text = reply.substr(0, reply.find('\0'));
  ok = text.find("KVU*ok") != std::string::npos;
  if (ok || text.find("KVU*err") != std::string::npos) return {};
  // "KVU:2.1" has its marker at 0, so the payload starts at 4 and is "2.1". A bare "KVU" fails the
  // size check, while "KVU:" passes it and gives an empty payload.
  const size_t marker = text.find("KVU");
  // The marker and one separator come before the payload; a reply cut off
  // within them has none.
  if (marker == std::string::npos || marker + 4 > text.size()) return {};
  return text.substr(marker + 4);
}

void WebUpdater::SetResponse(const std::string& payload) {
  std::lock_guard<std::mutex> guard(_lock);
  _response = Text::Widen(payload);
}

std::u16string WebUpdater::GetUpdaterResponse() {
  std::lock_guard<std::mutex> guard(_lock);
  // The copy is made while the guard still holds the lock, so the caller gets a string the worker
  // cannot change.
  return _response;
}

int WebUpdater::OnExecute() {
  const std::string request = BuildRequest(_kind, _first, _second, _host);
  if (request.empty()) {
    DebugVar2(-1, u"No web request is defined for kind %d", _kind);
    return 1;
  }
  Log(u"Initializing Winsock library.");
  Platform::TcpConnection connection(_timeoutMs, [this] { return IsRunning(); });
  Log(u"Create socket.");
  Log(u"Get DNS of host.");
  if (!connection.Resolve(_host)) {
    Log(u"NOT CONNECTED TO INTERNET - DNS failure");
    return 1;
  }
  Log(u"Request: %ls", Text::Widen(request).c_str());
  Log(u"Connect to updater server.");
  if (!connection.Connect(_port)) {
    Log(u"NOT CONNECTED TO INTERNET - socket connect fail. Connect() return %d", -1);
    return 1;
  }
  std::string reply;
  // A failed send or receive does not return here: whatever arrived is still parsed, and an empty
  // reply simply yields no payload.
  if (!connection.SendAll(request) || !connection.Receive(reply, kReceiveLimit)) {
    if (connection.TimedOut()) Log(u"NO ANSWER FROM THE SERVER - timed out after %d ms", _timeoutMs);
  }
  connection.Close();

  bool ok = false;
  const std::string payload = ReadPayload(reply, ok);
  if (ok) {
    if (_kind == kReport)
      DebugVar2(0, u"Mail successfully sent from: %ls to: %ls", _first.c_str(), _second.c_str());
    // Each path returns 1, so the return value does not tell success from failure; the response
    // text does.
    return 1;
  }
  if (payload.empty()) return 1;
  SetResponse(payload);
  Log(u"WEB UPDATER GOT RESPONSE 2 %ls", GetUpdaterResponse().c_str());
  return 1;
}
