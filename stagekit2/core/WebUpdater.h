#pragma once
// One HTTP GET request to the update service (a version check, a from/to
// report) or the tracking service, made on a thread of its own that starts
// with the object. The service replies with a marker: "KVU*ok" for success,
// "KVU*err" for a refusal, or "KVU" and a separator followed by a payload,
// which becomes the response.
//
// The services' hosts and ports come from the global configuration
// ("CFG_GLOBALS"), section "WebServices": "updatehost", "updateport",
// "trackinghost", "trackingport" and "timeout" (milliseconds for the whole
// request). Every failure ends the request quietly with an empty response;
// progress and failures are logged while the debug-var switch was on when
// the object was made.
//
// The application object owns the updater (Framework::CreateNewWebUpdater)
// and deletes it once its thread has ended. The class is final: the thread
// starts inside the constructor, before any subclass could be complete.
#include <mutex>
#include <string>

#include "stagekit2/core/Thread.h"

class WebUpdater final : public Thread {
 public:
  enum Kind { kVersionCheck = 0, kReport = 1, kTracking = 3 };

  static constexpr const char16_t* kSection = u"WebServices";
  static constexpr const char16_t* kDefaultUpdateHost = u"update.stagekit2.invalid";
  static constexpr const char16_t* kDefaultTrackingHost = u"tracking.stagekit2.invalid";
  static constexpr int kDefaultPort = 80;
  static constexpr int kDefaultTimeoutMs = 4000;
  // The most of a reply that is read.
  static constexpr size_t kReceiveLimit = 1024;

  // kind 0: version check; 1: report from first to second; 3: tracking,
  // first being the whole query (its values already escaped).
  // parent: the message parent of the request's thread (the application).
  WebUpdater(MessageHandler* parent, int kind, std::u16string first, std::u16string second);
  // Waits for a request still under way (it is asked to end first).
  ~WebUpdater() override;

  int OnExecute() override;
  // The payload of the last reply, empty until one arrived.
  virtual std::u16string GetUpdaterResponse();

  // The request line and headers sent for kind to host; empty for a kind
  // with no request. Values are URL-escaped.
  static std::string BuildRequest(int kind, const std::u16string& first, const std::u16string& second,
                                  const std::string& host);
  // What a reply means: the payload after the marker, or empty (also for
  // "ok" and "err"). Sets ok when the reply carries "KVU*ok".
  static std::string ReadPayload(const std::string& reply, bool& ok);

 private:
  void Log(const char16_t* format, ...);
  void SetResponse(const std::string& payload);

  const int _kind;
  const std::u16string _first;
  const std::u16string _second;
  std::string _host;
  int _port = kDefaultPort;
  int _timeoutMs = kDefaultTimeoutMs;
  const bool _logProgress;
  std::mutex _lock;
  std::u16string _response;
};
