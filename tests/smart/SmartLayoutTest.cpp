// Smart-screen layouts: what each section makes, "multi" copies, defaults,
// priorities, loading at once or step by step, objects added by name, and
// the layouts that name no object or nothing at all.
#include <gtest/gtest.h>

#include "stagekit2/smart/SmartButton.h"
#include "stagekit2/smart/SmartImage.h"
#include "stagekit2/smart/SmartNotifyKind.h"
#include "stagekit2/smart/SmartText.h"
#include "tests/smart/SmartKit.h"

namespace {

using smartkit::PlaceOf;

// Loads layouts into real smart screens and checks the slots that come out: their order, member
// kinds, places, priorities and links. A layout is registered from a fixture or from inline text,
// and a screen built from the returned name fills its slots at once, or step by step through
// NextLoad. The tests then read the slots through Names and Member, and the parent log shows what
// the game was told. Position in the slot list is section number minus one, so an empty slot has
// to stay in the list to keep later numbers right.
struct SmartLayout : smartkit::SmartStage {
  // The whoAmI of every slot, "-" for an empty one.
  static std::vector<std::u16string> Names(SmartScreen* screen) {
    std::vector<std::u16string> names;
    for (FullObject* slot : screen->GetObjects()) names.push_back(slot->_main ? slot->_main->_whoAmI : u"-");
    return names;
  }
  // The slot's _main is followed without a check, so position must be one that holds an object;
  // at() covers just the range.
  static CastMemberImage* Member(SmartScreen* screen, int position) {
    return screen->GetObjects().at(position)->_main->_member;
  }
};

TEST_F(SmartLayout, TheGalleryMakesEveryKindOfObjectInItsPlace) {
  // The shelf gets a fixed name, where the gallery gets a fresh one, so that another layout can
  // refer to it. It is registered before the gallery's screen is built, because the constructor
  // loads nested screens at once.
  Layout("shelf.cfg", u"CFG_SMART_SHELF");
  // The log grows through the whole test process, so its length is taken before loading and what
  // came earlier is cut off with substr(mark).
  const size_t mark = Log().size();
  SmartScreen* screen = Screen(Layout("gallery.cfg"));
  EXPECT_EQ(screen->GetWhoAmI(), u"Gallery");
  // Object 2 is copied three times over numbers 2 to 4; object 5 is deleted
  // but keeps its place, so object 6 is still at position 5.
  EXPECT_EQ(Names(screen), (std::vector<std::u16string>{u"title", u"tile1", u"tile2", u"tile3", u"-", u"ok", u"shelf",
                                                         u"Hello"}));
  // The sections the copies stand over are named, once.
  const std::string said = "[object2] multi=3 makes objects 2 to 4, over [object3], [object4]: those sections are not read";
  const std::string log = Log().substr(mark);
  EXPECT_NE(log.find(said), std::string::npos) << log;
  // The first and the last occurrence being the same place proves that the message was logged a
  // single time, not once per copy.
  EXPECT_EQ(log.find(said), log.rfind(said)) << log;
  // The deleted object 5 still counts here: eight slots, of which seven hold an object, which is
  // why seven are engaged below.
  EXPECT_EQ(screen->GetMaxObjects(), 8);
  EXPECT_EQ(parent.loadsComplete, 1);
  EXPECT_EQ(parent.engaged.size(), 7u) << "every named object is handed to the game";

  auto* title = dynamic_cast<SmartText*>(Member(screen, 0));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetText(), u"Welcome");
  EXPECT_EQ(title->GetFont(), Resources::GetFont(u"FONT_SMART_TITLE"));
  EXPECT_EQ(title->GetColor(), Color(0, 0, 255));
  EXPECT_EQ(title->GetShadowAlpha(), 128) << "a soft shadow by default";
  EXPECT_EQ(PlaceOf(title), Pt(15, 25)) << "moved with the screen to 10, 20";

  auto* hello = dynamic_cast<SmartText*>(Member(screen, 7));
  ASSERT_NE(hello, nullptr);
  EXPECT_EQ(hello->GetText(), u"Hello") << "without setText a text shows its name";
  EXPECT_EQ(hello->GetColor(), Color(0, 255, 0)) << "sColor gives the colour";
  EXPECT_EQ(hello->GetFont(), Resources::GetFont(u"FONT_DEFAULT"));
  EXPECT_EQ(hello->GetShadowAlpha(), 255) << "noShadow";

  for (int copy = 1; copy <= 3; ++copy) {
    ScreenObject* tile = screen->GetObjects()[copy]->_main;
    EXPECT_EQ(tile->_imgName, u"images/smart/tile.png");
    // A copy must point back to its own slot. Sharing the first copy's slot would make a later
    // lookup from copy 2 or 3 act on the wrong object.
    EXPECT_EQ(tile->_fullObject, screen->GetObjects()[copy]);
    ASSERT_NE(dynamic_cast<SmartImage*>(tile->_member), nullptr);
    EXPECT_TRUE(dynamic_cast<SmartImage*>(tile->_member)->UseHighlight());
  }
  EXPECT_EQ(screen->GetScreenObjectByWhoAmI(u"neverRead", false), nullptr);

  ScreenObject* ok = screen->GetObjects()[5]->_main;
  ASSERT_NE(dynamic_cast<SmartButton*>(ok->_member), nullptr);
  EXPECT_EQ(ok->_size, 4) << "a button without \"size\" has four frames";
  EXPECT_EQ(ok->_member->GetW(), 60);
  EXPECT_EQ(dynamic_cast<SmartButton*>(ok->_member)->GetScreenObject(), ok);

  auto* shelf = dynamic_cast<SmartScreen*>(Member(screen, 6));
  ASSERT_NE(shelf, nullptr);
  EXPECT_EQ(shelf->GetWhoAmI(), u"shelf") << "a nested screen takes its object's name";
  EXPECT_EQ(shelf->GetParent(), screen);
  EXPECT_EQ(shelf->GetScreenObject(), screen->GetObjects()[6]->_main);
  ASSERT_EQ(shelf->GetObjects().size(), 1u);
  // Places add up through the nesting: 10 + 40 = 50 across and 20 + 40 = 60 down. Members stand in
  // stage coordinates, not in those of their screen.
  EXPECT_EQ(PlaceOf(shelf->GetObjects()[0]->_main->_member), Pt(50, 60)) << "at 40, 40 of a screen at 10, 20";
}

TEST_F(SmartLayout, SizesDefaultsAndPriorities) {
  SmartScreen* screen = Screen(LayoutText(
      "[SmartScreen]\nmaxObjects=4\n"
      "[object1]\nimgName=images/smart/tile.png\nobjectType=2\npri=10\n"
      "[object2]\nimgName=images/smart/strip.png\nobjectType=2\nsize=3\npri=20\n"
      "[object3]\nimgName=images/smart/plate.png\nobjectType=2\nabspri=77\npri=30\n"
      "[object4]\nimgName=images/smart/plate.png\nobjectType=2\npri=40\nscreenRelPri=5\n"));
  ScreenObject* tile = screen->GetObjects()[0]->_main;
  EXPECT_EQ(tile->_size, 1) << "a picture without \"size\" has one frame";
  // An object's priority is the screen's, less 100000, plus its pri: 1000000 - 100000 + 10 =
  // 900010.
  EXPECT_EQ(tile->_member->GetPriority(), 1000000 - 100000 + 10);
  EXPECT_EQ(screen->GetPriority(), 1000000);
  EXPECT_EQ(screen->GetObjects()[1]->_main->_member->GetW(), 20) << "three frames of 20";
  EXPECT_EQ(screen->GetObjects()[2]->_main->_member->GetPriority(), 77) << "an absolute priority stands";
  screen->SetAllScreenRelPri(500);
  // The value is counted down from the number given: 500 - 5 = 495. Object 4 is the one section
  // here with a screenRelPri, so the call changes it and leaves the tile alone.
  EXPECT_EQ(screen->GetObjects()[3]->_main->_member->GetPriority(), 495);
  EXPECT_EQ(tile->_member->GetPriority(), 900010) << "objects without screenRelPri keep theirs";

  // Section 2 does not exist: a text "New Text2" at -1, -1, in red.
  screen = Screen(LayoutText("[SmartScreen]\nmaxObjects=2\n[object1]\nimgName=images/smart/tile.png\nobjectType=2\n"));
  auto* text = dynamic_cast<SmartText*>(screen->GetObjects()[1]->_main->_member);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetText(), u"New Text2");
  EXPECT_EQ(PlaceOf(text), Pt(-1, -1));
  EXPECT_EQ(text->GetColor(), Color(255, 0, 0));
}

TEST_F(SmartLayout, IncrementalLoadingAnswersTrueOncePerSectionItReads) {
  Layout("shelf.cfg", u"CFG_SMART_SHELF");
  // With incremental set, the constructor leaves the slots empty and the caller drives the loading
  // by calling NextLoad until it answers false.
  SmartScreen* screen = Screen(Layout("gallery.cfg"), 0, true);
  EXPECT_TRUE(screen->GetObjects().empty());
  int steps = 0;
  while (screen->NextLoad()) ++steps;
  // Steps count sections, not slots. Section 2 fills three slots in one step and section 5 leaves
  // an empty one, so six steps give 1 + 3 + 1 + 1 + 1 + 1 = 8 slots.
  EXPECT_EQ(steps, 6) << "objects 1, 2 (three copies), 5, 6, 7 and 8";
  EXPECT_EQ(screen->GetObjects().size(), 8u);
  EXPECT_EQ(parent.loadsComplete, 1);
  EXPECT_EQ(PlaceOf(screen), Pt(10, 20)) << "the screen goes to its place once loaded";
  EXPECT_FALSE(screen->NextLoad());
  EXPECT_EQ(parent.loadsComplete, 1) << "later calls do nothing";
}

TEST_F(SmartLayout, AnObjectAddedByNameGlidesToTheCentre) {
  SmartScreen* screen = Screen(LayoutText("[SmartScreen]\nmaxObjects=1\n[object1]\nimgName=images/smart/tile.png\nobjectType=2\n"));
  // The new object has number 2 and lands at position 1, right behind the layout's single object;
  // GetMaxObjects grows with it.
  EXPECT_EQ(screen->LoadObject(2, u"images/smart/plate.png", 2, 1), 1);
  EXPECT_EQ(screen->GetMaxObjects(), 2);
  ScreenObject* added = screen->GetObjects().at(1)->_main;
  EXPECT_EQ(added->_pri, 2) << "its number";
  EXPECT_EQ(added->_member->GetPriority(), 900002);
  // The plate is 100 x 50, so its top left corner has to end at 350, 275 for its middle to be at
  // 400, 300.
  const Pt centre(400 - 50, 300 - 25);
  Run(200);
  // Looking halfway tells a glide from a jump. The second run brings the total to 410 ms, just
  // past the 400 the glide takes.
  EXPECT_NE(PlaceOf(added->_member), centre);
  Run(210);
  EXPECT_EQ(PlaceOf(added->_member), centre) << "400 ms to the centre of 800 x 600";

  // A name with no layout behind it still takes a slot and gets a nested screen, one without
  // objects, so the numbering goes on as usual.
  screen->LoadNestedSmartScreen(u"CFG_NOT_A_LAYOUT");
  EXPECT_EQ(screen->GetMaxObjects(), 3);
  EXPECT_NE(dynamic_cast<SmartScreen*>(screen->GetObjects().at(2)->_main->_member), nullptr);
}

// Object n stays at position n - 1 whatever an earlier section gave.
TEST_F(SmartLayout, ASectionThatGivesNoObjectKeepsItsSlot) {
  // Three ways for section 2 to give nothing: a picture named DELETE and two object types that
  // make no object here. The outcome must be the same for each.
  for (const char* second : {"imgName=DELETE\n", "imgName=images/smart/tile.png\nobjectType=100\n",
                             "imgName=images/smart/tile.png\nobjectType=7\n"}) {
    SCOPED_TRACE(second);
    parent.reports.clear();
    SmartScreen* screen = Screen(LayoutText(
        std::string("[SmartScreen]\nmaxObjects=3\n[object1]\nimgName=images/smart/tile.png\nobjectType=2\nwhoAmI=first\n"
                    "[object2]\n") +
        second +
        "[object3]\nimgName=images/smart/plate.png\nobjectType=2\npos=40,0\nwhoAmI=third\n"
        "[object3FG2]\nimgName=images/smart/tile.png\nobjectType=2\npos=0,60\n"));
    EXPECT_EQ(Names(screen), (std::vector<std::u16string>{u"first", u"-", u"third"}));
    // None of the sections gives a pri. Renumbering goes in tens over the objects that exist, so
    // first gets 10 and third gets 20, not 30.
    EXPECT_EQ(screen->GetObjects()[2]->_main->_pri, 20) << "renumbered past the empty slot";
    screen->SetFrom(2);
    // SetFrom(2) loads [object3FG2]. Had the empty slot been dropped, number 3 would no longer
    // match position 2 and the version would join the wrong slot or none.
    EXPECT_NE(screen->GetObjects()[2]->_fromSetOther, nullptr) << "the version joins its own object";
    EXPECT_EQ(screen->GetObjects()[1]->_fromSetOther, nullptr);
    // With true as second argument the lookup answers the version of the object named third, not
    // its main record.
    EXPECT_EQ(screen->GetScreenObjectByWhoAmI(u"third", true), screen->GetObjects()[2]->_fromSetOther);
    screen->Destroy();
  }
}

TEST_F(SmartLayout, AnUnknownLayoutOrNoParentGivesAScreenThatStillAnswers) {
  const size_t mark = Log().size();
  // Loading version set 2 of a layout that is not registered leaves a screen without slots. The
  // calls below must then cope with an empty list.
  auto* empty = new SmartScreen(u"CFG_NO_SUCH_LAYOUT", &parent, 2, false);
  EXPECT_NE(Log().substr(mark).find("No smart-screen layout is registered as CFG_NO_SUCH_LAYOUT"),
            std::string::npos);
  EXPECT_TRUE(empty->GetObjects().empty());
  EXPECT_FALSE(empty->NextLoad());
  empty->Move(5, 5, true);
  empty->SetScale(2, 2);
  empty->NormalizePriorities();
  empty->SetFrom(2);
  empty->UpdateCfg();
  empty->CloneAllObjects();
  EXPECT_FALSE(empty->OnKey(SDLK_UP, KMOD_NONE));
  EXPECT_EQ(empty->GetScreenObjectByName(u"x"), nullptr);
  empty->Destroy();

  auto* orphan = new SmartScreen(
      LayoutText("[SmartScreen]\nmaxObjects=1\n[object1]\nimgName=images/smart/tile.png\nobjectType=2\nwhoAmI=t\n"),
      nullptr, 0, false);
  EXPECT_NE(Log().substr(mark).find("has no parent"), std::string::npos);
  ScreenObject* tile = orphan->GetObjects().at(0)->_main;
  orphan->Notify(tile, 1, kSmartClicked, 0);  // heard by nobody
  // The screen was given nullptr, yet GetParent() is used without a check: a screen without a
  // parent has to answer with an object that can be called.
  EXPECT_EQ(orphan->GetParent()->IsParentSmartScreen(), false);
  // One frame runs with the screen in the cast and one after Destroy, so that both standing there
  // and being removed are tried without a parent.
  Frame();
  orphan->Destroy();
  Frame();
}

}  // namespace
