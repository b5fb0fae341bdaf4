// A number of a file kept to what takes it: one log line naming the file,
// section, key, the value read and the value used whenever it is not the
// value read, once a run; nothing said of a number in range.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "tests/core/ConfigTestSupport.h"

using namespace configtest;

namespace {

class ConfigRangeTest : public ConfigTest {};

TEST_F(ConfigRangeTest, OutOfRangeIsKeptToItAndLogged) {
  sktest::WriteText("range.cfg",
                    "[p]\nin=7\nhigh=2147483647\nlow=-3\nhuge=1e999\npast=5000000000\nfraction=7.9\ntext=many\nempty=\n"
                    "point=.5e1\n");
  auto config = std::make_unique<ConfigFile>(U("range.cfg"), nullptr, false, false, false, false);
  const struct {
    const char* key;
    int expected;
    const char* line;  // null: nothing logged
  } cases[] = {
      {"in", 7, nullptr},
      {"fraction", 7, nullptr},
      {"missing", 5, nullptr},
      {"point", 5, nullptr},
      {"text", 5, "range.cfg [p] text=many is not a number in 1..10: 5 is used"},
      {"empty", 5, "range.cfg [p] empty= is not a number in 1..10: 5 is used"},
      {"high", 10, "range.cfg [p] high=2147483647 is out of 1..10: 10 is used"},
      {"low", 1, "range.cfg [p] low=-3 is out of 1..10: 1 is used"},
      {"huge", 5, "range.cfg [p] huge=inf is not a whole number in 1..10: 5 is used"},
      {"past", 5, "range.cfg [p] past=5000000000 is not a whole number in 1..10: 5 is used"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const size_t mark = LogText().size();
    EXPECT_EQ(ConfigRange::Int(config.get(), u"p", U(c.key), 5, 1, 10), c.expected);
    const std::string log = LogSince(mark);
    if (c.line)
      EXPECT_EQ(Count(log, c.line), 1u) << log;
    else
      EXPECT_EQ(log.find("range.cfg"), std::string::npos) << log;
  }
  // A text is no 0, also where 0 is in range.
  size_t mark = LogText().size();
  EXPECT_EQ(ConfigRange::Int(config.get(), u"p", u"text", 3, 0, 10), 3);
  EXPECT_EQ(Count(LogSince(mark), "range.cfg [p] text=many is not a number in 0..10: 3 is used"), 1u) << LogSince(mark);
  // A file read again, as each start of a game reads the player's file anew, says it once.
  mark = LogText().size();
  auto again = std::make_unique<ConfigFile>(U("range.cfg"), nullptr, false, false, false, false);
  EXPECT_EQ(ConfigRange::Int(again.get(), u"p", u"high", 5, 1, 10), 10);
  EXPECT_EQ(LogSince(mark).find("range.cfg"), std::string::npos) << LogSince(mark);
  // Without a file: the default, kept to the range too.
  EXPECT_EQ(ConfigRange::Int(nullptr, u"p", u"in", 50, 1, 10), 10);
}

TEST_F(ConfigRangeTest, ADecimalOutOfRangeOrNotFiniteIsKeptAndLogged) {
  sktest::WriteText("scale.cfg", "[p]\nin=0.25\nzero=0\nnegative=-2\nhuge=1e999\nnan=nan\ntext=big\n");
  auto config = std::make_unique<ConfigFile>(U("scale.cfg"), nullptr, false, false, false, false);
  const struct {
    const char* key;
    double expected;
    const char* line;  // null: nothing logged
  } cases[] = {
      {"in", 0.25, nullptr},
      {"missing", 0.4, nullptr},
      {"zero", 0.1, "scale.cfg [p] zero=0 is out of 0.1..1: 0.1 is used"},
      {"negative", 0.1, "scale.cfg [p] negative=-2 is out of 0.1..1: 0.1 is used"},
      {"text", 0.4, "scale.cfg [p] text=big is not a number in 0.1..1: 0.4 is used"},
      {"huge", 0.4, "scale.cfg [p] huge=inf is not a number in 0.1..1: 0.4 is used"},
      {"nan", 0.4, "scale.cfg [p] nan=nan is not a number in 0.1..1: 0.4 is used"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const size_t mark = LogText().size();
    EXPECT_DOUBLE_EQ(ConfigRange::Decimal(config.get(), u"p", U(c.key), 0.4, 0.1, 1.0), c.expected);
    const std::string log = LogSince(mark);
    if (c.line)
      EXPECT_EQ(Count(log, c.line), 1u) << log;
    else
      EXPECT_EQ(log.find("scale.cfg"), std::string::npos) << log;
  }
}

}  // namespace
