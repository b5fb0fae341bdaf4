#pragma once
// What the smart-screen tests share: the member stage on a stepped clock,
// the fixture pictures drawn once per test process into its working folder
// (tests/fixtures/smart/make-pictures.py), layouts registered under fresh
// names from fixture files or from text, the two fonts the layouts name, and
// a parent that records every report.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/Text.h"
#include "stagekit2/smart/Parent.h"
#include "stagekit2/smart/ScreenObject.h"
#include "stagekit2/smart/SmartImage.h"
#include "stagekit2/smart/SmartScreen.h"
#include "stagekit2/stage/Resources.h"
#include "tests/members/MemberKit.h"
#include "tests/support/TestSupport.h"

// Points read in failure messages.
inline void PrintTo(const Pt& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }

namespace smartkit {

struct Report {
  ScreenObject* object;
  int value;
  int kind;
  int action;
};

// The game's side: records what it is told.
class ParentLog : public Parent {
 public:
  bool Notify(ScreenObject* object, int value, int kind, int action) override {
    reports.push_back({object, value, kind, action});
    return false;
  }
  void Engage(ScreenObject* object) override { engaged.push_back(object); }
  void ScreenLoadComplete() override { ++loadsComplete; }

  std::vector<int> Kinds() const {
    std::vector<int> kinds;
    for (const Report& r : reports) kinds.push_back(r.kind);
    return kinds;
  }

  std::vector<Report> reports;
  std::vector<ScreenObject*> engaged;
  int loadsComplete = 0;
};

inline void MakePictures() {
  static bool made = false;
  if (made) return;
  ASSERT_TRUE(sktest::DrawFixturePictures("smart", sktest::WorkDir())) << "the fixture pictures could not be drawn";
  made = true;
}

struct SmartStage : memberkit::MemberStage {
  SmartStage() {
    MakePictures();
    Debug::_AllowDebugDotText = true;
    // Layouts are read and written where they stand, in plain text.
    Debug::ForceLocalFiles(1);
    ConfigFile::TurnEncryption(false);
    // The stage's first frame asks for the default font before the font
    // system is up; a font made then cannot draw, so it is made again.
    Resources::PurgeFont(u"FONT_DEFAULT");
    Resources::RegisterFontName(u"FONT_DEFAULT", textkit::kSans + u",16");
    Resources::RegisterFontName(u"FONT_SMART_TITLE", textkit::kSans + u",24");
    SmartScreen::ResetSelection();
  }
  ~SmartStage() override {
    app.SetAccessLevel(Framework::kPlayer);
    for (const std::u16string& name : layouts) Resources::PurgeCfg(name);
    Resources::PurgeFont(u"FONT_DEFAULT");
    Resources::PurgeFont(u"FONT_SMART_TITLE");
    Debug::ForceLocalFiles(0);
  }

  // The text registered under name (a fresh one when empty) from a file of
  // its own in the working folder; answers the name.
  std::u16string LayoutText(const std::string& text, std::u16string name = u"") {
    static int serial = 0;
    const std::string file = "layout-" + std::to_string(++serial) + ".cfg";
    sktest::WriteText(sktest::WorkDir() + "/" + file, text);
    if (name.empty()) name = u"CFG_SMART_" + Text::Widen(std::to_string(serial));
    Resources::RegisterCfgName(name, Text::Widen(file));
    layouts.push_back(name);
    files[name] = sktest::WorkDir() + "/" + file;
    return name;
  }
  std::u16string Layout(const std::string& fixture, std::u16string name = u"") {
    return LayoutText(sktest::ReadText(sktest::Fixture("smart/" + fixture)), std::move(name));
  }
  // The debug log so far (it lives in the data folder, whatever the layouts do).
  static std::string Log() {
    Debug::ForceLocalFiles(0);
    std::string text = sktest::LogText();
    Debug::ForceLocalFiles(1);
    return text;
  }
  // The layout's file as it stands on disk.
  std::string FileText(const std::u16string& name) { return sktest::ReadText(files[name]); }

  // A screen of the layout, in the stage's cast, which deletes it.
  SmartScreen* Screen(const std::u16string& name, int fromSet = 0, bool incremental = false) {
    return new SmartScreen(name, &parent, fromSet, incremental);
  }

  // Press at from, one drag step to to, release there.
  void Drag(int fromX, int fromY, int toX, int toY) {
    Mouse(SDL_MOUSEBUTTONDOWN, fromX, fromY);
    Frame();
    Mouse(SDL_MOUSEMOTION, toX, toY);
    Frame();
    Mouse(SDL_MOUSEBUTTONUP, toX, toY);
    Frame();
  }

  // Past the objects' first states, which they report as they enter them.
  void Settle() {
    Frame();
    Frame();
    parent.reports.clear();
  }

  ParentLog parent;
  std::vector<std::u16string> layouts;
  std::map<std::u16string, std::string> files;
};

inline Pt PlaceOf(CastMember* member) { return Pt(member->GetX(), member->GetY()); }

}  // namespace smartkit
