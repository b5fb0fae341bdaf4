// Smart screens at play: dragging pieces onto their targets, actions and
// locks, keys that objects stand for, priorities, and moving and scaling
// the screen with everything on it.
#include <gtest/gtest.h>

#include "stagekit2/smart/KeyboardOwner.h"
#include "stagekit2/smart/OwnerChains.h"
#include "stagekit2/smart/SmartButton.h"
#include "stagekit2/smart/SmartNotifyKind.h"
#include "tests/smart/SmartKit.h"

namespace {

using smartkit::PlaceOf;

// Two tiles wait on the left for targets on the right; once both are placed
// the button named "next" is unlocked (action 6 on the mate, sub-type 4).
constexpr const char* kPairs =
    "[SmartScreen]\nmaxObjects=3\ntoPosAutoPlaceMills=300\n"
    "[object1]\nimgName=images/smart/tile.png\nobjectType=2\npos=100,0\npri=10\nwhoAmI=a\nwhoIsMyMate=next\n"
    "objectSubType=4\nobjectActionType=6\n"
    "[object1FG2]\nimgName=images/smart/tile.png\nobjectType=2\npos=0,0\n"
    "[object2]\nimgName=images/smart/tile.png\nobjectType=2\npos=100,60\npri=20\nwhoAmI=b\nwhoIsMyMate=next\n"
    "objectSubType=4\nobjectActionType=6\n"
    "[object2FG2]\nimgName=images/smart/tile.png\nobjectType=2\npos=0,60\n"
    "[object3]\nimgName=images/smart/button.png\nobjectType=1\npos=50,100\nwhoAmI=next\n";

// Plays small boards with the mouse and checks where pieces end up and what the parent hears. A
// slot holds the target in _main and the piece to drag in _fromSetOther, which comes from the
// section with the FG2 ending, so these screens are made with set 2. A drop within reach snaps the
// piece to its target, another sends it home, and the last placement adds a report for the whole
// board. Other tests cover keys, locks, renumbered priorities, and moving and scaling. The glides
// take 300 ms, so places are checked after running a little longer.
struct SmartPlay : smartkit::SmartStage {
  // Needs a screen with version set 2 loaded: the version is followed without a check, and a slot
  // without one has _fromSetOther null.
  CastMemberImage* Piece(SmartScreen* screen, int position) {
    return screen->GetObjects().at(position)->_fromSetOther->_member;
  }
  CastMemberImage* Target(SmartScreen* screen, int position) {
    return screen->GetObjects().at(position)->_main->_member;
  }
};

// drag.cfg on a stage of the test's size: the screen stands at 10, 5.
constexpr const char* kSmallBoard =
    "[SmartScreen]\nmaxObjects=2\ntoPosAutoPlaceMills=300\npos=10,5\n"
    "[object1]\nimgName=images/smart/tile.png\nobjectType=2\npos=100,10\npri=10\nwhoAmI=star\n"
    "[object1FG2]\nimgName=images/smart/tile.png\nobjectType=2\npos=0,10\n"
    "[object2]\nimgName=images/smart/tile.png\nobjectType=2\npos=100,60\npri=20\nwhoAmI=moon\n"
    "[object2FG2]\nimgName=images/smart/tile.png\nobjectType=2\npos=0,60\n";

TEST_F(SmartPlay, ADropWithin24PixelsSnapsAndOneAt25GlidesHome) {
  SmartScreen* screen = Screen(LayoutText(kSmallBoard), 2);
  CastMemberImage* star = Piece(screen, 0);
  CastMemberImage* moon = Piece(screen, 1);
  // The pieces, their targets and their ways home moved with the screen.
  EXPECT_EQ(PlaceOf(star), Pt(10, 15));
  // Layout place plus screen place: 100 + 10 across and 10 + 5 down.
  EXPECT_EQ(PlaceOf(Target(screen, 0)), Pt(110, 15));
  EXPECT_EQ(Target(screen, 0)->GetAlpha(), 1) << "targets are faint";
  EXPECT_FALSE(Target(screen, 0)->AllowInput());
  EXPECT_EQ(screen->GetObjects()[0]->_placement, FullObject::kWaiting);
  Settle();

  // The star lands 12 left of and 12 above its target: 24 away.
  Drag(10 + 20, 15 + 20, 98 + 20, 3 + 20);
  // The distance is the sum of both offsets, 110 - 98 = 12 and 15 - 3 = 12, so 24 still snaps. The
  // 20 added to both ends of the drag is where the tile is held. A snap replaces the click that
  // the release would otherwise report.
  EXPECT_EQ(parent.Kinds(), (std::vector<int>{kSmartDragged, kSmartSnapped}));
  Run(310);
  EXPECT_EQ(PlaceOf(star), Pt(110, 15));
  EXPECT_FALSE(star->AllowInput()) << "a placed piece takes no more input";
  // Lower priorities stand in front, so one less puts the piece over its target and still behind
  // whatever was in front of that.
  EXPECT_EQ(star->GetPriority(), Target(screen, 0)->GetPriority() - 1) << "just in front of its target";
  EXPECT_EQ(screen->GetObjects()[0]->_placement, FullObject::kPlaced);

  // The moon lands 13 left and 12 above: 25 away, so it goes home.
  parent.reports.clear();
  Drag(10 + 20, 65 + 20, 97 + 20, 53 + 20);
  // 110 - 97 = 13 and 65 - 53 = 12 make 25, one too many. The release is then passed on as a plain
  // click.
  EXPECT_EQ(parent.Kinds(), (std::vector<int>{kSmartDragged, kSmartClicked}));
  Run(150);
  // Halfway through the 300 ms the piece must still be under way; the next run takes the total to
  // 310.
  EXPECT_NE(PlaceOf(moon), Pt(10, 65));
  Run(160);
  EXPECT_EQ(PlaceOf(moon), Pt(10, 65)) << "home, where the screen put it, in 300 ms";
  EXPECT_TRUE(moon->AllowDragging());

  parent.reports.clear();
  Drag(10 + 20, 65 + 20, 110 + 20, 65 + 20);
  // The star was placed earlier, so this drop fills the board and the report for that follows the
  // snap. It comes with the drop, without waiting for the glide to end.
  EXPECT_EQ(parent.Kinds(), (std::vector<int>{kSmartDragged, kSmartSnapped, kSmartAllPlaced}));
}

TEST_F(SmartPlay, TheLastPieceReportsAllPlacedAndActsOnItsSubType) {
  SmartScreen* screen = Screen(LayoutText(kPairs), 2);
  CastMemberImage* next = screen->GetScreenObjectByWhoAmI(u"next", false)->_member;
  // Locked first, so that the input allowed at the end can have come from nothing but the action.
  screen->LockObject(u"next", true);
  EXPECT_FALSE(next->AllowInput());
  Settle();

  Drag(20, 20, 120, 20);
  ASSERT_EQ(parent.Kinds(), (std::vector<int>{kSmartDragged, kSmartSnapped}));
  EXPECT_EQ(parent.reports[1].action, 0) << "sub-type 4 waits for the last piece";
  EXPECT_FALSE(next->AllowInput());

  Drag(20, 80, 120, 80);
  // The log was not cleared between the drags, so it holds both: index 3 is the second snap and
  // index 4 the report that all are placed. The action travels with the latter.
  ASSERT_EQ(parent.Kinds(), (std::vector<int>{kSmartDragged, kSmartSnapped, kSmartDragged, kSmartSnapped,
                                               kSmartAllPlaced}));
  EXPECT_EQ(parent.reports[3].action, 0);
  EXPECT_EQ(parent.reports[4].action, 6);
  EXPECT_TRUE(next->AllowInput()) << "unlocked when all are placed";
}

// Only the drop decides between snapping and going home.
TEST_F(SmartPlay, DragStepsAndStateChangesPassOnAsTheyAre) {
  SmartScreen* screen = Screen(LayoutText(kPairs), 2);
  Settle();
  // While the piece is held, its drag steps only move it: no glide home starts.
  Mouse(SDL_MOUSEBUTTONDOWN, 20, 80);
  Frame();
  Mouse(SDL_MOUSEMOTION, 60, 80);
  Frame();
  Frame();
  // Held 20, 20 into the tile, the piece follows the pointer to 40, 60. That is 60 from its
  // target, far beyond 24, so a drag step that was judged like a drop would have started a glide
  // home by now.
  EXPECT_EQ(PlaceOf(Piece(screen, 1)), Pt(40, 60));
  EXPECT_FALSE(Piece(screen, 1)->IsMoving());
  Mouse(SDL_MOUSEMOTION, 120, 80);
  Frame();
  Mouse(SDL_MOUSEBUTTONUP, 120, 80);
  Frame();
  // Two motions give two drag reports. The first piece is still waiting, so no report that all are
  // placed follows.
  EXPECT_EQ(parent.Kinds(), (std::vector<int>{kSmartDragged, kSmartDragged, kSmartSnapped}));

  // A placed piece's state change is passed on as it is, not as another placement.
  parent.reports.clear();
  Piece(screen, 1)->ChangeState(1500);
  Run(20);
  EXPECT_EQ(parent.Kinds(), std::vector<int>{kSmartStateChanged});
  EXPECT_EQ(screen->GetObjects()[1]->_placement, FullObject::kPlaced);
}

class EscapeCatcher : public KeyboardOwner {
 public:
  bool OnKey(SDLKey key, SDLMod) override {
    // This key also arrives through OnKey; it is left out so that the list holds just the keys the
    // object stands for.
    if (key != kLevelChangedKey) keys.push_back(key);
    return true;
  }
  std::vector<int> keys;
};

TEST_F(SmartPlay, AnObjectWithAKeyTurnsEveryEventIntoThatKey) {
  SmartScreen* screen = Screen(LayoutText(
      "[SmartScreen]\nmaxObjects=1\n[object1]\nimgName=images/smart/tile.png\nobjectType=2\npos=10,10\nkeyBoard=27\n"));
  EscapeCatcher game;
  OwnerChains::GetKeyboard(&game);
  Frame();
  Frame();
  // The object's first state has turned into a key as well, so both the reports and the caught
  // keys are emptied before counting.
  parent.reports.clear();
  game.keys.clear();
  Click(20, 20);
  ScreenObject* tile = screen->GetObjects()[0]->_main;
  tile->_member->ChangeState(1200);
  Run(20);
  screen->Notify(tile, 0, kSmartPointerEntered, 0);
  EXPECT_TRUE(parent.reports.empty()) << "the game hears the key, not the event";
  // One key for the click, one for the state change and one for the pointer entry handed to Notify
  // directly. SDLK_ESCAPE is 27, the layout's keyBoard value.
  EXPECT_EQ(game.keys, (std::vector<int>{SDLK_ESCAPE, SDLK_ESCAPE, SDLK_ESCAPE}));
  EXPECT_EQ(screen->GetScreenObjectByKeyBoard(27), tile);
  // The catcher lives on the test's stack and must leave the chain before it goes out of scope, or
  // the chain would keep a pointer to a dead object.
  OwnerChains::ReleaseKeyboard(&game);
}

TEST_F(SmartPlay, ClicksActOnSubTypeOneAndLocksFollowNamesAndGroups) {
  SmartScreen* screen = Screen(LayoutText(
      "[SmartScreen]\nmaxObjects=3\n"
      "[object1]\nimgName=images/smart/tile.png\nobjectType=2\npos=0,0\nobjectSubType=1\nobjectActionType=1\n"
      "whatIsMyGroup=pair\n"
      "[object2]\nimgName=images/smart/tile.png\nobjectType=2\npos=50,0\nwhoAmI=pair\n"
      "[object3]\nimgName=images/smart/tile.png\nobjectType=2\npos=100,0\nwhoAmI=other\nwhatIsMyGroup=pair\n"));
  ScreenObject* lock = screen->GetObjects()[0]->_main;
  lock->_member->AllowClicks(true);
  Click(20, 20);
  ASSERT_FALSE(parent.reports.empty());
  EXPECT_EQ(parent.reports.back().action, 1);
  // Action 1 takes the clicked object's group, pair, and looks for an object whose whoAmI is that
  // word. Object 2 matches; object 3 merely belongs to the group and stays free until LockGroup.
  EXPECT_FALSE(screen->GetObjects()[1]->_main->_member->AllowInput()) << "the object named as the group is locked";
  EXPECT_TRUE(screen->GetObjects()[2]->_main->_member->AllowInput());
  screen->LockGroup(u"pair", true);
  EXPECT_FALSE(screen->GetObjects()[2]->_main->_member->AllowInput()) << "LockGroup follows the groups";
  screen->LockObject(u"pair", false);
  EXPECT_TRUE(screen->GetObjects()[1]->_main->_member->AllowDragging());
  EXPECT_EQ(screen->GetNotifyAction(-1), 0);
  EXPECT_EQ(screen->GetFullObjectByCMI(lock->_member), screen->GetObjects()[0]);
  // The three objects share one picture name, and the lookup answers the first of them.
  EXPECT_EQ(screen->GetScreenObjectByName(u"images/smart/tile.png"), lock);
}

TEST_F(SmartPlay, PrioritiesAreRenumberedInTheirOrder) {
  SmartScreen* screen = Screen(LayoutText(
      "[SmartScreen]\nmaxObjects=3\n"
      "[object1]\nimgName=images/smart/tile.png\nobjectType=2\npri=5\n"
      "[object2]\nimgName=images/smart/tile.png\nobjectType=2\npri=5\n"
      "[object3]\nimgName=images/smart/tile.png\nobjectType=2\npri=3\n"));
  std::vector<int> pri, member;
  for (FullObject* slot : screen->GetObjects()) {
    pri.push_back(slot->_main->_pri);
    member.push_back(slot->_main->_member->GetPriority());
  }
  // The lowest pri, 3, becomes 10. The two fives are a tie, settled by section order, and become
  // 20 and 30. The steps of ten leave room between neighbours.
  EXPECT_EQ(pri, (std::vector<int>{20, 30, 10}));
  EXPECT_EQ(member, (std::vector<int>{900020, 900030, 900010}));
  EXPECT_EQ(screen->GetObjectCount(), 3);
  EXPECT_EQ(screen->GetYourPriority(7), 900007);

  const size_t mark = Log().size();
  screen->SetLowestPriority(4);
  EXPECT_NE(Log().substr(mark).find("Couldn't Find Lowest Priority candidate"), std::string::npos);
  screen->SetAllPriority(500, 0);
  EXPECT_EQ(screen->GetPriority(), 500);
  // Taking 100000 off a screen priority of 500 would go below zero, so the object's own pri, 10
  // after renumbering, is used alone.
  EXPECT_EQ(screen->GetObjects()[2]->_main->_member->GetPriority(), 10) << "below 100000 priorities stand as they are";
}

TEST_F(SmartPlay, TheScreenScalesAndMovesWithEverythingOnIt) {
  Layout("shelf.cfg", u"CFG_SMART_SHELF");
  SmartScreen* screen = Screen(Layout("gallery.cfg"));
  ScreenObject* title = screen->GetObjects()[0]->_main;
  title->_scaleX = 5;
  screen->SetScale(2, 2);
  // The record's own _scaleX works on top of the screen's scale, so the title ends at 3 across
  // while its height follows the screen's 2.
  EXPECT_FLOAT_EQ(title->_member->GetScaleX(), 3.0f);
  EXPECT_FLOAT_EQ(title->_member->GetScaleY(), 2.0f);
  EXPECT_FLOAT_EQ(screen->GetScaleX(), 2.0f);

  auto* shelf = dynamic_cast<SmartScreen*>(screen->GetObjects()[6]->_main->_member);
  ASSERT_NE(shelf, nullptr);
  CastMemberImage* plate = shelf->GetObjects()[0]->_main->_member;
  // Places are read after scaling, so the move below can be checked as a plain difference of 10
  // whatever the scale did to them.
  const Pt before = PlaceOf(plate), shelfBefore = PlaceOf(shelf);
  screen->Move(screen->GetX() + 10, screen->GetY(), true);
  EXPECT_EQ(PlaceOf(shelf), Pt(shelfBefore.x + 10, shelfBefore.y));
  EXPECT_EQ(PlaceOf(plate), Pt(before.x + 10, before.y)) << "a nested screen's objects move too";
  // The record must follow its member, here even one level down; a stale _x would put the plate
  // back at its old place when it is next used.
  EXPECT_EQ(shelf->GetObjects()[0]->_main->_x, before.x + 10);
}

TEST_F(SmartPlay, VersionsAndTheirWaysHomeMoveWithTheScreen) {
  SmartScreen* screen = Screen(LayoutText(kPairs), 2);
  CastMemberImage* piece = Piece(screen, 0);
  screen->Move(30, 5, true);
  EXPECT_EQ(PlaceOf(piece), Pt(30, 5));
  EXPECT_EQ(PlaceOf(Target(screen, 0)), Pt(130, 5));
  // A drop far from the target glides back to the moved home.
  Drag(50, 25, 80, 25);
  // The piece went from 30 to 60 while its target is at 130, so it is 70 short. Ending at 30, 5
  // shows that the home moved along; an old home would have been 0, 0.
  Run(310);
  EXPECT_EQ(PlaceOf(piece), Pt(30, 5));
  // Versions loaded after the move stand where the others do.
  screen->LoadAllFromObjects(2);
  // Layout place 0, 60 plus the screen's 30, 5. Loading must add the screen's present place, or
  // fresh versions would stand apart from their targets.
  EXPECT_EQ(PlaceOf(Piece(screen, 1)), Pt(30, 65));
}

}  // namespace
