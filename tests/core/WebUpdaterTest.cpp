// The update and tracking client against a small server of the test's own on
// 127.0.0.1: requests received byte for byte, what each reply marker gives,
// and failures (no answer, refused, a name that does not resolve) ending the
// request quietly with an empty response.
#include "stagekit2/core/WebUpdater.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/Debug.h"
#include "stagekit2/stage/Resources.h"
#include "tests/core/ConfigTestSupport.h"
#include "tests/core/LocalHttpServer.h"
#include "tests/support/WaitUntil.h"

namespace {

using configtest::LogSince;
using configtest::LogText;

class WebUpdaterTest : public configtest::ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    Debug::UseDebugVar(true);
    // The blank in the version makes escaping visible: it has to arrive as 1.2%20beta.
    Debug::SetProductVersion(u"1.2 beta");
    Debug::SetProductNameShort(u"Tanglor3");
  }
  // The services at host:port, answering within the time-out (ms, as written).
  void UseServices(const std::string& host, int port, const std::string& timeoutMs = "4000") {
    const std::string text = "[WebServices]\nupdatehost=" + host + "\nupdateport=" + std::to_string(port) +
                             "\ntrackinghost=" + host + "\ntrackingport=" + std::to_string(port) +
                             "\ntimeout=" + timeoutMs + "\n";
    sktest::WriteText("services.cfg", text);
    // Each test server has its own port, so the loops below call DestroyCfgs before the next case
    // registers its configuration.
    Resources::RegisterCfg(new ConfigFile(u"services.cfg"), u"CFG_GLOBALS");
  }
  // Runs one request to its end; every progress line is logged.
  std::u16string Run(int kind, const std::u16string& first, const std::u16string& second) {
    Debug::ForceDebugOn();
    // Construction alone starts the request. The response is read only once the updater has
    // stopped running, so it is final.
    WebUpdater updater(nullptr, kind, first, second);
    EXPECT_TRUE(WaitUntil([&] { return !updater.IsRunning(); }));
    return updater.GetUpdaterResponse();
  }
};

// The report's values are escaped one by one, so "&" becomes %26 and "@" becomes %40. The tracking
// text is already a query: its "=" and "&" stay, but blanks and line breaks are escaped, so
// "\r\nX: 1" ends up inside the request line as %0D%0AX:%201 and cannot begin a header of its own.
TEST_F(WebUpdaterTest, SendsExactlyTheRequestWithItsValuesEscaped) {
  struct Case {
    int kind;
    std::u16string first, second;
    std::string line;
  } cases[] = {
      {WebUpdater::kVersionCheck, u"", u"", "GET /kvu?ver=1.2%20beta&game=Tanglor3&dist=BWK HTTP/1.1"},
      {WebUpdater::kReport, u"Ann & Bo", u"x@y.org",
       "GET /kvu?from=Ann%20%26%20Bo&to=x%40y.org&game=Tanglor3&dist=BWK HTTP/1.1"},
      {WebUpdater::kTracking, u"cmd=startgame&id=7&name=A b\r\nX: 1", u"",
       "GET /gametrack/Track?cmd=startgame&id=7&name=A%20b%0D%0AX:%201 HTTP/1.1"},
  };
  for (const Case& c : cases) {
    LocalHttpServer server("HTTP/1.1 200 OK\r\n\r\nKVU*ok");
    UseServices("127.0.0.1", server.Port());
    Run(c.kind, c.first, c.second);
    // The updater finishing does not mean the server's side has, so wait for it before reading the
    // recorded request.
    ASSERT_TRUE(WaitUntil([&] { return server.Served(); }));
    EXPECT_EQ(server.Request(), c.line + "\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n") << "kind " << c.kind;
    Resources::DestroyCfgs();
  }
}

// The marker may stand anywhere in the body, and the character after it decides. After ":" or "="
// the rest is the response, line end included; after "*", or with nothing following, the response
// is empty.
TEST_F(WebUpdaterTest, ReplyMarkersGiveTheResponse) {
  struct Case {
    std::string body;
    std::u16string response;
  } cases[] = {
      {"KVU:1.5", u"1.5"},
      {"version KVU=2.0.1\r\n", u"2.0.1\r\n"},
      {"KVU*err", u""},
      {"KVU*ok", u""},
      {"no marker at all", u""},
      {"cut short: KVU", u""},
      {"KVU:", u""},
  };
  for (const Case& c : cases) {
    LocalHttpServer server("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n" + c.body);
    UseServices("127.0.0.1", server.Port());
    EXPECT_EQ(Run(WebUpdater::kVersionCheck, u"", u""), c.response) << c.body;
    Resources::DestroyCfgs();
  }
}

TEST_F(WebUpdaterTest, AReportThatWentThroughNamesBothAddresses) {
  LocalHttpServer server("HTTP/1.1 200 OK\r\n\r\nKVU*ok");
  UseServices("127.0.0.1", server.Port());
  // The log keeps growing across requests, so only the text added after this mark counts.
  const size_t mark = LogText().size();
  Run(WebUpdater::kReport, u"ann@example.org", u"bo@example.org");
  EXPECT_NE(LogSince(mark).find("Mail successfully sent from: ann@example.org to: bo@example.org"),
            std::string::npos);
}

TEST_F(WebUpdaterTest, ReadsNoMoreThanItsBufferHolds) {
  LocalHttpServer server("HTTP/1.1 200 OK\r\n\r\nKVU:" + std::string(3000, 'x'));
  UseServices("127.0.0.1", server.Port());
  const std::u16string response = Run(WebUpdater::kVersionCheck, u"", u"");
  // The limit covers the whole reply, not just the body: 19 bytes of header and the 4 of "KVU:"
  // use up part of it, which leaves kReceiveLimit - 23 of the 3000 x's.
  EXPECT_EQ(response.size() + 4 + std::string("HTTP/1.1 200 OK\r\n\r\n").size(), WebUpdater::kReceiveLimit);
}

TEST_F(WebUpdaterTest, FailuresEndTheRequestQuietlyWithAnEmptyResponse) {
  struct Case {
    const char* what;
    std::string logged;
  } cases[] = {
      {"silent", "NO ANSWER FROM THE SERVER - timed out after 200 ms"},
      {"refused", "NOT CONNECTED TO INTERNET - socket connect fail. Connect() return -1"},
      {"unresolvable", "NOT CONNECTED TO INTERNET - DNS failure"},
  };
  for (const Case& c : cases) {
    const std::string what = c.what;
    auto silent = std::make_unique<LocalHttpServer>("", true);
    // Read before the server may be released below; the refused case needs a port that was just in
    // use and is now closed.
    int port = silent->Port();
    if (what != "silent") silent.reset();  // nobody listens there any more
    // The empty label in "bad..host" makes it an invalid name, so the lookup fails whatever the
    // network. The 200 ms keep the silent case short and appear in its log line.
    UseServices(what == "unresolvable" ? "bad..host" : "127.0.0.1", port, "200");
    const size_t mark = LogText().size();
    EXPECT_EQ(Run(WebUpdater::kVersionCheck, u"", u""), u"") << what;
    EXPECT_NE(LogSince(mark).find(c.logged), std::string::npos) << what << "\n" << LogSince(mark);
    Resources::DestroyCfgs();
  }
}

TEST_F(WebUpdaterTest, ATimeOutBeyondTheIntRangeWaitsForTheAnswer) {
  LocalHttpServer server("HTTP/1.1 200 OK\r\n\r\nKVU:1.5");
  // 1e12 ms is far above the 2147483647 a 32-bit int holds. A value that wrapped to something
  // small or negative could give up before the answer came.
  UseServices("127.0.0.1", server.Port(), "1e12");
  EXPECT_EQ(Run(WebUpdater::kVersionCheck, u"", u""), u"1.5");
}

TEST_F(WebUpdaterTest, AKindWithoutARequestSendsNothing) {
  LocalHttpServer server("HTTP/1.1 200 OK\r\n\r\nKVU:9");
  UseServices("127.0.0.1", server.Port());
  const size_t mark = LogText().size();
  // Run still returns, so an undefined kind ends by itself instead of leaving the updater running.
  EXPECT_EQ(Run(2, u"", u""), u"");
  EXPECT_FALSE(server.Served());
  EXPECT_NE(LogSince(mark).find("No web request is defined for kind 2"), std::string::npos);
}

}  // namespace
