#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <memory>

#include "stagekit2/app/Framework.h"
#include "stagekit2/base/Color.h"
#include "stagekit2/base/Dimension.h"
#include "stagekit2/base/Pt.h"
#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/stage/Resources.h"
#include "tests/core/ConfigTestSupport.h"

using namespace configtest;

namespace {

// A file in the working directory, opened plain; registered when a name is given.
ConfigFile* Open(const std::string& path, const std::string& text, ConfigFile* parent = nullptr,
                 const char16_t* name = nullptr) {
  sktest::WriteText(path, text);
  auto* cfg = new ConfigFile(U(path), parent, false, false, false, false);
  if (name)
    Resources::RegisterCfg(cfg, name);
  return cfg;
}

class ConfigLookupTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    globals_ = Open("lookup-globals.cfg", "[game]\nv=6\n[globals]\nu=7\ny=8\nGLOB=9\n", nullptr, u"CFG_GLOBALS");
    strings_ = Open("lookup-strings.cfg", "[text]\nhello=Hello # there\nT1=Title\nraw=<FAST> [1,2]\n", nullptr,
                    u"CFG_STRINGS");
    parent_ = Open("lookup-parent.cfg", "[game]\ny=3\nz=4\n[globals]\nw=5\n");
    file_ = Open("lookup-file.cfg",
                 "[game]\nx=1\ngone=DoesNotExist\n"
                 "a=(hello)\nb=say=(T1)\nc=(x=1)\nd=(nope)\n"
                 "d1=<FAST>\nd2=<NEST>/<FAST>\nd3=<SLOW>\nd4=<GLOB>\n"
                 "r3=[4]\nr4=[1,1] and [2,2]\nr5=[1,3] costs 2.5\n"
                 "unclosed1=<abc [1,1]\nunclosed2=x[1,2\nself=<SELF>\n"
                 "[globals]\ny=2\n[Defines]\nFAST=12\nNEST=<FAST>0\nSELF=<SELF>x\n",
                 parent_);
  }
  void TearDown() override {
    delete file_;
    delete parent_;
    ConfigTest::TearDown();
  }
  std::u16string Get(const char16_t* section, const char16_t* key, const char16_t* def = u"default") {
    return file_->Value(section, key, def).Text();
  }

  ConfigFile* globals_ = nullptr;
  ConfigFile* strings_ = nullptr;
  ConfigFile* parent_ = nullptr;
  ConfigFile* file_ = nullptr;
};

TEST_F(ConfigLookupTest, FallbackOrder) {
  struct Case {
    const char16_t* key;
    const char16_t* value;
  } cases[] = {
      {u"x", u"1"},          // the file's own section
      {u"y", u"2"},          // its "globals" section comes before the parent
      {u"z", u"4"},          // the parent's section
      {u"w", u"5"},          // the parent's "globals"
      {u"v", u"6"},          // the global configuration's section
      {u"u", u"7"},          // and its "globals"
      {u"none", u"default"}, // nowhere
      {u"gone", u"default"}, // stored as "DoesNotExist": missing
  };
  for (const auto& c : cases) EXPECT_EQ(Get(u"game", c.key), c.value) << Text::Narrow(c.key);
  EXPECT_EQ(file_->Find(u"game", u"none").Text(), u"DoesNotExist");
  EXPECT_EQ(file_->Value(u"game", u"none", 5.0).Text(), u"5.000000");
  EXPECT_EQ(static_cast<double>(file_->Value(u"game", u"none", 5.0)), 5.0);
  EXPECT_TRUE(file_->ValueExists(u"game", u"x"));
  EXPECT_FALSE(file_->ValueExists(u"game", u"z"));
}

TEST_F(ConfigLookupTest, NoDefaultReportsTheMissingValue) {
  const size_t mark = LogText().size();
  EXPECT_EQ(Get(u"game", u"none", u"NoDefault"), u"0");
  EXPECT_EQ(Count(LogSince(mark), "Missing Value for lookup-file.cfg::[game]none - Default Used - NoDefault"), 1u);
  EXPECT_EQ(Get(u"game", u"x", u"NoDefault"), u"1");
}

TEST_F(ConfigLookupTest, Substitutions) {
  struct Case {
    const char16_t* key;
    const char16_t* value;
  } cases[] = {
      {u"a", u"Hello # there"},       // an id in parentheses
      {u"b", u"Title"},               // "=" then an id: the text before is dropped
      {u"c", u"(x=1)"},               // "(" first with an "=" later: not a reference
      {u"d", u"0"},                   // a missing string id reads as "0"
      {u"d1", u"12"},                 // a define
      {u"d2", u"120/12"},             // defines inside defines
      {u"d3", u"-92573.000000"},      // an undefined name
      {u"d4", u"9"},                  // a define from the global configuration
      {u"r3", u"4"},                  // a range of one number
      {u"r4", u"1 and 2"},            // every range of a value
  };
  for (const auto& c : cases) EXPECT_EQ(Get(u"game", c.key), c.value) << Text::Narrow(c.key);
  // A strings file gives its text as stored.
  EXPECT_EQ(strings_->Value(u"text", u"raw", u"").Text(), u"<FAST> [1,2]");
}

TEST_F(ConfigLookupTest, RandomRanges) {
  Open("ranges.cfg", "[r]\nint=[100,200]\nfloat=[1.5,2]\nback=[9,3]\nmixed=[1,3] costs 2.5\n", nullptr, u"RANGES");
  ConfigFile* ranges = Resources::GetCfg(u"RANGES");
  Framework::SetSeed(99);
  for (int k = 0; k < 200; ++k) {
    const std::u16string whole = ranges->Value(u"r", u"int", u"").Text();
    EXPECT_EQ(whole.find(u'.'), std::u16string::npos);
    EXPECT_GE(std::atoi(Text::Narrow(whole).c_str()), 100);
    EXPECT_LE(std::atoi(Text::Narrow(whole).c_str()), 200);
    const double fraction = static_cast<double>(ranges->Value(u"r", u"float", u""));
    EXPECT_GE(fraction, 1.5);
    EXPECT_LE(fraction, 2.0001);
    const int back = static_cast<int>(static_cast<double>(ranges->Value(u"r", u"back", u"")));
    EXPECT_GE(back, 3);
    EXPECT_LE(back, 9);
    // Only the text inside the brackets decides between whole numbers and
    // fractions, not a number that follows the range.
    const std::u16string mixed = ranges->Value(u"r", u"mixed", u"").Text();
    EXPECT_EQ(mixed.size(), 11u) << Text::Narrow(mixed);
    EXPECT_EQ(mixed.substr(1), u" costs 2.5");
  }
}

// Texts that used to make a lookup run forever: each ends, keeps the rest of
// the text as it is, and is reported once.
TEST_F(ConfigLookupTest, LookupsThatNeverEndedNowEnd) {
  struct Case {
    const char16_t* key;
    const char16_t* value;
    const char* report;
  } cases[] = {
      {u"unclosed1", u"<abc 1", "No \">\" after \"<\" in <abc [1,1]"},
      {u"unclosed2", u"x[1,2", "No \"]\" after \"[\" in x[1,2"},
      {u"self", u"<SELF>x", "The define SELF refers to itself"},
  };
  for (const auto& c : cases) {
    const size_t mark = LogText().size();
    EXPECT_EQ(Get(u"game", c.key), c.value);
    EXPECT_EQ(Get(u"game", c.key), c.value);
    EXPECT_EQ(Count(LogSince(mark), c.report), 1u) << c.report;
  }

  // Defines that double at every step would take 2^24 substitutions.
  std::string doubling = "[s]\nv=<D0>\n[Defines]\n";
  for (int k = 0; k < 24; ++k)
    doubling += "D" + std::to_string(k) + "=<D" + std::to_string(k + 1) + "><D" + std::to_string(k + 1) + ">\n";
  doubling += "D24=x\n";
  std::unique_ptr<ConfigFile> doubled(Open("doubling.cfg", doubling));
  const size_t doublingMark = LogText().size();
  const std::u16string expanded = doubled->Value(u"s", u"v", u"").Text();
  EXPECT_GE(expanded.size(), 2048u);
  EXPECT_LT(expanded.size(), 200000u);
  EXPECT_EQ(Count(LogSince(doublingMark), "Too many substitutions"), 1u);

  // The global configuration registered under a file not named like
  // globals.cfg would send a miss back to itself.
  ConfigFile* misnamed = Open("global-settings.cfg", "[game]\nq=1\n", nullptr, u"CFG_GLOBALS");
  delete globals_;
  globals_ = misnamed;
  size_t mark = LogText().size();
  EXPECT_EQ(Get(u"game", u"q"), u"1");
  EXPECT_EQ(Get(u"game", u"missing"), u"default");
  EXPECT_EQ(misnamed->Value(u"game", u"missing", u"none").Text(), u"none");
  EXPECT_EQ(Count(LogSince(mark), "is not named like globals.cfg"), 2u);  // once per file

  // A global configuration with a parent that ends in an ordinary file: a
  // miss in that file goes to the global configuration and back to the file.
  ConfigFile* ring = Open("ring-file.cfg", "[s]\na=1\n");
  ConfigFile* ringGlobals = Open("ring-globals.cfg", "[s]\nb=2\n", ring, u"CFG_GLOBALS");
  delete globals_;
  globals_ = ringGlobals;
  mark = LogText().size();
  EXPECT_EQ(ring->Value(u"s", u"b", u"none").Text(), u"2");
  EXPECT_EQ(ring->Value(u"s", u"missing", u"none").Text(), u"none");
  EXPECT_EQ(ring->Value(u"s", u"missing", u"none").Text(), u"none");
  EXPECT_EQ(Count(LogSince(mark), "The parents of ring-file.cfg come back to ring-file.cfg"), 1u);
  Resources::GetCfgsMap().erase(u"CFG_GLOBALS");
  delete ringGlobals;
  delete ring;
  globals_ = nullptr;
}

TEST_F(ConfigLookupTest, MissingGlobalOrStringsConfigurationMeansMissing) {
  Resources::DestroyCfgs();
  globals_ = strings_ = nullptr;
  EXPECT_EQ(Get(u"game", u"none"), u"default");
  EXPECT_EQ(Get(u"game", u"a"), u"default");
  EXPECT_EQ(Get(u"game", u"d3"), u"-92573.000000");
  EXPECT_EQ(Get(u"game", u"x"), u"1");
}

TEST_F(ConfigLookupTest, TypedReads) {
  ConfigFile* colors = Open("lookup-colors.cfg", "[Colors]\nred=255,0,0\nnamed=blue\n", nullptr, u"CFG_COLORS");
  ConfigFile* typed = Open("typed.cfg",
                           "[t]\np=10,20\nspaced= 10 , 20 \nthree=1,2,3\none=7\n"
                           "c=255,0,0\nc4=255,0,0,128\nwide=300,0,0\nname=red\nunknown=pink\nnamed=named\n"
                           "b1=1\nb2=2\nb0=0\nbe=\nbt=true\n",
                           nullptr, u"TYPED");
  const Pt fallback(-1, -1);
  struct PointCase {
    const char16_t* key;
    Pt value;
    int errors;
  } points[] = {
      {u"p", Pt(10, 20), 0}, {u"spaced", Pt(10, 20), 0}, {u"three", fallback, 1}, {u"one", fallback, 1},
      {u"missing", fallback, 0},
  };
  for (const auto& c : points) {
    const int before = typed->NumErrors();
    EXPECT_EQ(typed->ValueAsPoint(u"t", c.key, fallback), c.value) << Text::Narrow(c.key);
    EXPECT_EQ(typed->NumErrors() - before, c.errors) << Text::Narrow(c.key);
  }
  EXPECT_EQ(typed->ValueAsDimension(u"t", u"p", Dimension(1, 1)), Dimension(10, 20));
  EXPECT_EQ(typed->ValueAsDimension(u"t", u"one", Dimension(3, 4)), Dimension(3, 4));

  const Color grey(9, 9, 9, 255);
  struct ColorCase {
    const char16_t* key;
    bool noNameLookup;
    Color value;
  } colorCases[] = {
      {u"c", false, Color(255, 0, 0, 255)},   {u"c4", false, Color(255, 0, 0, 255)},
      {u"wide", false, Color(44, 0, 0, 0)},   {u"name", false, Color(255, 0, 0, 255)},
      {u"name", true, grey},                  {u"unknown", false, grey},
      {u"named", false, grey},  // a name is looked up once, never twice
      {u"missing", false, grey},
  };
  for (const auto& c : colorCases)
    EXPECT_EQ(typed->ValueAsColor(u"t", c.key, grey, c.noNameLookup), c.value) << Text::Narrow(c.key);
  EXPECT_EQ(Color(u"red"), Color(255, 0, 0, 255));
  EXPECT_EQ(Color(u"pink"), Color(0, 0, 0, 255));

  struct BoolCase {
    const char16_t* key;
    bool defaultValue, value;
  } bools[] = {
      {u"b1", false, true}, {u"b2", false, true}, {u"b0", true, false}, {u"be", true, false},
      {u"bt", true, false}, {u"missing", true, true}, {u"missing", false, false},
  };
  for (const auto& c : bools) EXPECT_EQ(typed->ValueAsBool(u"t", c.key, c.defaultValue), c.value) << Text::Narrow(c.key);
  (void)colors;
}

TEST_F(ConfigLookupTest, Sections) {
  ConfigFile* cfg = Open("sections.cfg", "[level1]\nb=1\na=2\nB=3\n[level2]\nc=4\n[other]\nd=5\n", nullptr, u"SECTIONS");
  EXPECT_EQ(cfg->GetSectionsThatStartWith(u"level"), (std::vector<std::u16string>{u"level1", u"level1", u"level1", u"level2"}));
  EXPECT_EQ(cfg->GetKeysInSection(u"level1"), (std::vector<std::u16string>{u"B", u"a", u"b"}));
  EXPECT_TRUE(cfg->GetKeysInSection(u"level").empty());
  EXPECT_TRUE(cfg->DoesSectionExist(u"other"));
  EXPECT_FALSE(cfg->DoesSectionExist(u"level"));
  cfg->AllowFlushes(false);
}

TEST_F(ConfigLookupTest, EnumerationFilesFeedTheGlobals) {
  ::mkdir("cfg", 0755);
  sktest::WriteText("cfg/Enums.cfg",
                    "NOT_ME,\nenum Cues {\nCUE_A,\nCUE_B=10,\n\nCUE_C,\n  CUE_D,\n};\nAFTER,\n");
  sktest::WriteText("cfg/FrameworkEnums.cfg", "enum {\nFW_X=3\nFW_Y\n};\n");
  ConfigFile::LoadGlobals();
  struct Case {
    const char16_t* name;
    const char16_t* value;
  } cases[] = {
      {u"CUE_A", u"0"}, {u"CUE_B", u"10"}, {u"CUE_C", u"11"}, {u"  CUE_D", u"12"},
      {u"FW_X", u"3"},  {u"FW_Y", u"4"},   {u"NOT_ME", u"default"}, {u"AFTER", u"default"},
  };
  for (const auto& c : cases) EXPECT_EQ(Get(u"anywhere", c.name), c.value) << Text::Narrow(c.name);
  EXPECT_TRUE(globals_->IsChanged());
  globals_->AllowFlushes(false);
}

TEST_F(ConfigLookupTest, RegisteredConfigurations) {
  sktest::WriteText("later.cfg", "[s]\nk=1\n");
  Resources::RegisterCfgName(u"CFG_LATER", u"later.cfg");
  ConfigFile* later = Resources::GetCfg(u"CFG_LATER");
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(Resources::GetCfg(u"CFG_LATER"), later);
  EXPECT_EQ(later->GetCfgFileName(), u"CFG_LATER");
  EXPECT_EQ(Resources::GetCfg(u"CFG_NONE"), nullptr);

  // A purge writes the changes back; the next lookup opens the file again.
  later->Write(u"s", u"k", u"2");
  Resources::PurgeCfg(u"CFG_LATER");
  ConfigFile* again = Resources::GetCfg(u"CFG_LATER");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Value(u"s", u"k", u"").Text(), u"2");

  // One file under two names: purging one name keeps it for the other, and
  // the registry's end deletes it once.
  Resources::RegisterCfg(again, u"CFG_ALIAS");
  EXPECT_EQ(again->GetCfgFileName(), u"CFG_ALIAS");
  Resources::PurgeCfg(u"CFG_ALIAS");
  EXPECT_EQ(Resources::GetCfg(u"CFG_LATER"), again);
  Resources::RegisterCfg(again, u"CFG_ALIAS");
  // Purging a section's names: "k" names no configuration, so nothing goes.
  Resources::PurgeCfgs(u"CFG_LATER", u"s");
  EXPECT_EQ(Resources::GetCfg(u"CFG_ALIAS"), again);
}

}  // namespace
