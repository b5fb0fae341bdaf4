// A number of a file kept to what takes it: one log line naming the file,
// section, key, the value read and the value used whenever it is not the
// value read, once a run; nothing said of a number in range.
#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <memory>
#include <string>

#include "stagekit2/base/Color.h"
#include "stagekit2/base/Dimension.h"
#include "stagekit2/base/Pt.h"
#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/stage/Resources.h"
#include "tests/core/ConfigTestSupport.h"

using namespace configtest;

namespace {

class ConfigRangeTest : public ConfigTest {};

const Color kGrey(9, 9, 9, 255);

std::string Shown(const Pt& p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
std::string Shown(const Dimension& d) { return std::to_string(d.w) + "," + std::to_string(d.h); }
std::string Shown(const Color& c) {
  return std::to_string(c.GetR()) + "," + std::to_string(c.GetG()) + "," + std::to_string(c.GetB()) + "," +
         std::to_string(c.GetA());
}

// The log since mark holds line once; without a line, nothing of file.
void ExpectSaid(size_t mark, const char* line, const std::string& file) {
  const std::string log = LogSince(mark);
  if (line)
    EXPECT_EQ(Count(log, line), 1u) << log;
  else
    EXPECT_EQ(log.find(file), std::string::npos) << log;
}

TEST_F(ConfigRangeTest, OutOfRangeIsKeptToItAndLogged) {
  sktest::WriteText("range.cfg",
                    "[p]\nin=7\nhigh=2147483647\nlow=-3\nhuge=1e999\npast=5000000000\nfraction=7.9\ntext=many\nempty=\n"
                    "point=.5e1\ntail=3abc\nhex=0x7\nspaced= 4 \n");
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
      {"spaced", 4, nullptr},
      // A number with more after it is not the number it starts with.
      {"tail", 5, "range.cfg [p] tail=3abc is not a number in 1..10: 5 is used"},
      {"hex", 5, "range.cfg [p] hex=0x7 is not a number in 1..10: 5 is used"},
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
    // The default as the file would write it reads the same.
    EXPECT_EQ(ConfigRange::Int(config.get(), u"p", U(c.key), u"5", 1, 10), c.expected);
    ExpectSaid(mark, c.line, "range.cfg");
  }
  // A key the file must give: missing, it is named and reads as 0; a text
  // that is no number is named too.
  size_t mark = LogText().size();
  EXPECT_EQ(ConfigRange::Int(config.get(), u"p", u"absent", ConfigFile::kNoDefault, 0, 10), 0);
  EXPECT_EQ(ConfigRange::Int(config.get(), u"p", u"text", ConfigFile::kNoDefault, 0, 10), 0);
  EXPECT_EQ(Count(LogSince(mark), "Missing Value for range.cfg::[p]absent - Default Used - NoDefault"), 1u)
      << LogSince(mark);
  EXPECT_EQ(Count(LogSince(mark), "range.cfg [p] text=many is not a number in 0..10: 0 is used"), 1u) << LogSince(mark);
  // A text is no 0, also where 0 is in range.
  mark = LogText().size();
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

// A key without a range reads as its files have always been read, quietly;
// a switch is 0 or 1, anything else said and the default used.
TEST_F(ConfigRangeTest, AWholeNumberIsQuietAndASwitchIsZeroOrOne) {
  sktest::WriteText("plain.cfg",
                    "[p]\nin=7\nfraction=-7.9\ntail=3abc\ntext=many\npast=5000000000\non=1\noff=0\ntwo=2\n"
                    "name=Blue\n");
  auto config = std::make_unique<ConfigFile>(U("plain.cfg"), nullptr, false, false, false, false);
  const struct {
    const char* key;
    int expected;
  } wholes[] = {{"in", 7}, {"fraction", -7}, {"tail", 3}, {"text", 0}, {"past", INT_MAX}, {"missing", 5}};
  size_t mark = LogText().size();
  for (const auto& c : wholes) EXPECT_EQ(ConfigRange::Whole(config.get(), u"p", U(c.key), 5), c.expected) << c.key;
  ExpectSaid(mark, nullptr, "plain.cfg");

  const struct {
    const char* key;
    bool def, expected;
    const char* line;  // null: nothing logged
  } switches[] = {
      {"on", false, true, nullptr},
      {"off", true, false, nullptr},
      {"missing", true, true, nullptr},
      {"two", false, false, "plain.cfg [p] two=2 is out of 0..1: 0 is used"},
      {"name", true, true, "plain.cfg [p] name=Blue is not a number in 0..1: 1 is used"},
  };
  for (const auto& c : switches) {
    SCOPED_TRACE(c.key);
    mark = LogText().size();
    EXPECT_EQ(ConfigRange::Flag(config.get(), u"p", U(c.key), c.def), c.expected);
    ExpectSaid(mark, c.line, "plain.cfg");
  }

  EXPECT_EQ(ConfigRange::Text(config.get(), u"p", u"name", u"Red"), u"Blue");
  EXPECT_EQ(ConfigRange::Text(config.get(), u"p", u"missing", u"Red"), u"Red");
  // Without a file every reader gives its default.
  EXPECT_EQ(ConfigRange::Whole(nullptr, u"p", u"in", 5), 5);
  EXPECT_TRUE(ConfigRange::Flag(nullptr, u"p", u"off", true));
  EXPECT_EQ(ConfigRange::Text(nullptr, u"p", u"name", u"Red"), u"Red");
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
    ExpectSaid(mark, c.line, "scale.cfg");
  }
}

// Every pair a file gives ("x,y": a place, a size, a shadow's offset, a
// range of scores) is read by ValueAsPoint and kept to +-1000000 there, so
// that what adds, negates or scales it stays within an int.
TEST_F(ConfigRangeTest, APairIsKeptWhereEveryPairIsRead) {
  sktest::WriteText("pairs.cfg",
                    "[welcome]\nshadow=2147483647,2147483647\npos=512,-2147483648\nscores=2200,100000\n"
                    "edge=-1000000,1000000\npast=99999999999,3\n");
  auto config = std::make_unique<ConfigFile>(U("pairs.cfg"), nullptr, false, false, false, false);
  const struct {
    const char* key;
    Pt expected;
    const char* line;  // null: nothing logged
  } cases[] = {
      {"scores", Pt(2200, 100000), nullptr},
      {"edge", Pt(-1000000, 1000000), nullptr},
      {"missing", Pt(-1, -1), nullptr},
      {"shadow", Pt(1000000, 1000000),
       "pairs.cfg [welcome] shadow=2147483647,2147483647 is out of -1000000..1000000: 1000000,1000000 is used"},
      {"pos", Pt(512, -1000000),
       "pairs.cfg [welcome] pos=512,-2147483648 is out of -1000000..1000000: 512,-1000000 is used"},
      {"past", Pt(1000000, 3), "pairs.cfg [welcome] past=2147483647,3 is out of -1000000..1000000: 1000000,3 is used"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const size_t mark = LogText().size();
    const Pt read = config->ValueAsPoint(u"welcome", U(c.key), Pt(-1, -1));
    EXPECT_EQ(read.x, c.expected.x);
    EXPECT_EQ(read.y, c.expected.y);
    ExpectSaid(mark, c.line, "pairs.cfg");
  }
  EXPECT_EQ(config->NumErrors(), 0) << "a pair out of range is kept, not refused";
}

// A place or an offset a layout names ("pos", an animation's "Move") is two
// numbers and nothing more: any other text is named and leaves the place as
// it was.
TEST_F(ConfigRangeTest, APointIsTwoNumbersAndNothingElse) {
  sktest::WriteText("points.cfg",
                    "[p]\nplain=30,-4\nspaced= 30 , 4 \nthree=1,2,3\nalone=340\nword=abc,5\nhalf=5,\nfront=,5\n");
  auto config = std::make_unique<ConfigFile>(U("points.cfg"), nullptr, false, false, false, false);
  const struct {
    const char* key;
    Pt expected;
    const char* line;  // null: nothing logged
  } cases[] = {
      {"plain", Pt(30, -4), nullptr},
      {"spaced", Pt(30, 4), nullptr},
      {"missing", Pt(7, 8), nullptr},
      {"three", Pt(7, 8), "points.cfg [p] three=1,2,3 is not a pair x,y: 7,8 is used"},
      {"alone", Pt(7, 8), "points.cfg [p] alone=340 is not a pair x,y: 7,8 is used"},
      {"word", Pt(7, 8), "points.cfg [p] word=abc,5 is not a pair x,y: 7,8 is used"},
      {"half", Pt(7, 8), "points.cfg [p] half=5, is not a pair x,y: 7,8 is used"},
      {"front", Pt(7, 8), "points.cfg [p] front=,5 is not a pair x,y: 7,8 is used"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const size_t mark = LogText().size();
    int x = 7, y = 8;
    ConfigRange::Point(config.get(), u"p", U(c.key), x, y);
    EXPECT_EQ(x, c.expected.x);
    EXPECT_EQ(y, c.expected.y);
    ExpectSaid(mark, c.line, "points.cfg");
  }
}

// Every kind a file holds is read by ConfigRange: a key there, a key
// missing (the default), and a value that is not of its kind, named with
// the value used.
TEST_F(ConfigRangeTest, EveryKindIsReadAndWhatIsNotOfItsKindIsNamed) {
  sktest::WriteText("kinds.cfg",
                    "[k]\nnumber=2.5\nnumbertext=abc\non=2\noff=0\nword=yes\nempty=\npos=30,-4\nalone=340\n"
                    "halfword=abc,5\nsize=10,20\nsizeword=wide\ncolour=1,2,3\nwide=300,0,0\ncolourword=a,b,c\n"
                    "named=red\nunnamed=pink\ntext=hello\n");
  auto config = std::make_unique<ConfigFile>(U("kinds.cfg"), nullptr, false, false, false, false);
  auto* colours = new ConfigFile(U("kinds-colours.cfg"), nullptr, false, false, true, false);
  colours->Write(u"Colors", u"red", u"255,0,0");
  Resources::RegisterCfg(colours, u"CFG_COLORS");
  ConfigFile* file = config.get();
  struct Case {
    const char* key;
    const char* expected;  // what is read, as the reader's table shows it
    const char* line;      // null: nothing logged
  };
  // Each kind's table: a key there, one missing, one not of its kind; and
  // without a file, what is missing gives.
  const auto check = [&](const char* kind, const auto& read, std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(kind) + " " + c.key);
      const size_t mark = LogText().size();
      EXPECT_EQ(read(file, U(c.key)), c.expected);
      if (c.line)
        EXPECT_EQ(Count(LogSince(mark), std::string("kinds.cfg [k] ") + c.line), 1u) << LogSince(mark);
      else
        EXPECT_EQ(LogSince(mark).find("kinds.cfg"), std::string::npos) << LogSince(mark);
      EXPECT_EQ(read(nullptr, U(c.key)), read(file, u"missing"));
    }
  };
  check("number",
        [](ConfigFile* c, const std::u16string& k) { return std::to_string(ConfigRange::Number(c, u"k", k, 7.0)); },
        {{"number", "2.500000", nullptr}, {"missing", "7.000000", nullptr}, {"numbertext", "0.000000", nullptr}});
  check("switch",
        [](ConfigFile* c, const std::u16string& k) {
          return std::string(ConfigRange::NonZero(c, u"k", k, true) ? "on" : "off");
        },
        {{"on", "on", nullptr},
         {"off", "off", nullptr},
         {"missing", "on", nullptr},
         {"word", "off", "word=yes is not a number: 0 is used"},
         {"empty", "off", "empty= is not a number: 0 is used"}});
  check("pair",
        [](ConfigFile* c, const std::u16string& k) { return Shown(ConfigRange::Position(c, u"k", k, Pt(7, 8))); },
        {{"pos", "30,-4", nullptr},
         {"missing", "7,8", nullptr},
         {"alone", "7,8", "alone=340 is not a pair x,y: 7,8 is used"},
         {"halfword", "0,5", "halfword=abc,5 is not a pair x,y: 0,5 is used"}});
  check("size",
        [](ConfigFile* c, const std::u16string& k) { return Shown(ConfigRange::Size(c, u"k", k, Dimension(7, 8))); },
        {{"size", "10,20", nullptr},
         {"missing", "7,8", nullptr},
         {"sizeword", "7,8", "sizeword=wide is not a pair x,y: 7,8 is used"}});
  check("colour", [](ConfigFile* c, const std::u16string& k) { return Shown(ConfigRange::Colour(c, u"k", k, kGrey)); },
        {{"colour", "1,2,3,255", nullptr},
         {"named", "255,0,0,255", nullptr},
         {"missing", "9,9,9,255", nullptr},
         {"wide", "44,0,0,0", "wide=300,0,0 has a number out of 0..255: the colour is transparent"},
         {"colourword", "0,0,0,255", "colourword=a,b,c is not a colour r,g,b: 0,0,0 is used"},
         {"unnamed", "9,9,9,255",
          "unnamed=pink is not a colour r,g,b nor a colour's name: each reader's own colour is used"}});
  check("colour without names",
        [](ConfigFile* c, const std::u16string& k) { return Shown(ConfigRange::Colour(c, u"k", k, kGrey, false)); },
        {{"colour", "1,2,3,255", nullptr},
         {"named", "9,9,9,255", "named=red is not a colour r,g,b: each reader's own colour is used"}});
  check("text",
        [](ConfigFile* c, const std::u16string& k) { return Text::Narrow(ConfigRange::Text(c, u"k", k, u"bye")); },
        {{"text", "hello", nullptr}, {"missing", "bye", nullptr}});
}

}  // namespace
