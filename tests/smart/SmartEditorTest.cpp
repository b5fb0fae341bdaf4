// The layout editor at Super User level: selecting, moving, scaling and
// re-prioritising objects with keys, bracket commands, dropped pictures,
// clones, and writing the layout back so that it loads as it was.
#include <gtest/gtest.h>

#include "stagekit2/smart/OwnerChains.h"
#include "stagekit2/smart/SmartImage.h"
#include "stagekit2/smart/SmartText.h"
#include "tests/smart/SmartKit.h"

namespace {

using smartkit::PlaceOf;

// Object 1 alone has versions, the FG1 and FG2 sections, which load as sets 1 and 2. The distinct
// priorities 10, 20 and 30 let the Page Up test see a swap.
constexpr const char* kThree =
    "[SmartScreen]\nmaxObjects=3\n"
    "[object1]\nimgName=images/smart/tile.png\nobjectType=2\npos=0,0\npri=10\nwhoAmI=one\n"
    "[object1FG1]\nimgName=images/smart/tile.png\nobjectType=2\npos=0,50\n"
    "[object1FG2]\nimgName=images/smart/tile.png\nobjectType=2\npos=50,50\n"
    "[object2]\nimgName=images/smart/tile.png\nobjectType=2\npos=50,0\npri=20\nwhoAmI=two\n"
    "[object3]\nimgName=images/smart/plate.png\nobjectType=2\npos=10,60\npri=30\nwhoAmI=three\n";

// The level is raised in the constructor because a screen becomes an editor when it is built, so
// Screen() must come after it.
struct SmartEditor : smartkit::SmartStage {
  SmartEditor() { app.SetAccessLevel(Framework::kSuperUser); }

  // The layout's section as it stands on disk, from its header to the next.
  std::string Section(const std::u16string& layout, const std::string& name) {
    const std::string text = FileText(layout);
    // The brackets are part of the search, so "object1" does not match "[object1FG1]". A missing
    // section gives "", which tests use to check that one is gone.
    const size_t at = text.find("[" + name + "]");
    if (at == std::string::npos) return "";
    const size_t end = text.find("\n[", at + 1);
    // The cut includes the newline before the next header: in "[a]\nx\n[b]" the header is at 0 and
    // "\n[" at 5, so six characters are returned. The last section runs to the end of the text.
    return text.substr(at, end == std::string::npos ? std::string::npos : end + 1 - at);
  }
  // Positions count from 0 while the layout's sections count from 1, so object 2 is Main(screen,
  // 1). The result can be null, as for a slot loaded from imgName=DELETE.
  static ScreenObject* Main(SmartScreen* screen, int position) { return screen->GetObjects().at(position)->_main; }
  void Type(SmartScreen* screen, const std::string& keys) {
    for (char c : keys) screen->OnKeyDown(static_cast<SDLKey>(c), KMOD_NONE, static_cast<char16_t>(c));
  }
};

TEST_F(SmartEditor, AScreenBuiltAtSuperUserLevelIsAnEditor) {
  SmartScreen* screen = Screen(LayoutText(kThree));
  EXPECT_TRUE(screen->IsEditorMode());
  EXPECT_EQ(OwnerChains::GetCurKeyboardOwner(), screen) << "it holds the keyboard as an editor";
  // 128 is the half strength of an editor that holds the keyboard; Tab brings it back to 255.
  EXPECT_EQ(screen->GetAlpha(), 128);
  EXPECT_TRUE(Main(screen, 0)->_member->AllowDragging()) << "every object can be dragged";
  EXPECT_EQ(screen->GetCurObject(), Main(screen, 2)) << "the last object loaded is the current one";

  // Events stay in the editor until End lets them through.
  screen->Notify(Main(screen, 0), 1, 1, 0);
  EXPECT_TRUE(parent.reports.empty());
  EXPECT_EQ(screen->GetCurObject(), Main(screen, 0)) << "every event makes its object current";
  EXPECT_TRUE(screen->OnKey(SDLK_END, KMOD_NONE));
  screen->Notify(Main(screen, 0), 1, 1, 0);
  // One report, not two: the event kept back before End was dropped, not queued.
  EXPECT_EQ(parent.reports.size(), 1u);
}

TEST_F(SmartEditor, DSelectsTheMainObjectAndItsTwoVersionsThenTheNextSlot) {
  SmartScreen* screen = Screen(LayoutText(kThree));
  screen->LoadAllFromObjects(1);
  screen->LoadAllFromObjects(2);
  FullObject* first = screen->GetObjects()[0];
  ASSERT_EQ(screen->GetCurIndex(), 0);
  std::vector<ScreenObject*> picked;
  // "d" walks through a slot before it leaves it: presses one to three pick the main object, FG1
  // and FG2 of slot 0, and the fourth picks the main object of slot 1.
  for (int press = 0; press < 4; ++press) {
    EXPECT_TRUE(screen->OnKey(SDLK_d, KMOD_NONE));
    picked.push_back(screen->GetCurObject());
  }
  EXPECT_EQ(picked, (std::vector<ScreenObject*>{first->_main, first->_fromSet1, first->_fromSetOther, Main(screen, 1)}));
  EXPECT_EQ(screen->GetCurIndex(), 1);
}

TEST_F(SmartEditor, KeysMoveScaleTurnAndReprioritiseTheCurrentObject) {
  const std::u16string layout = LayoutText(kThree);
  SmartScreen* screen = Screen(layout);
  ScreenObject* two = Main(screen, 1);
  screen->SetCurObject(two);
  for (SDLKey key : {SDLK_RIGHT, SDLK_RIGHT, SDLK_DOWN}) EXPECT_TRUE(screen->OnKey(key, KMOD_NONE));
  EXPECT_EQ(PlaceOf(two->_member), Pt(52, 1));
  // Each F2 adds 0.1 to both scales, so two presses give 1.2.
  EXPECT_TRUE(screen->OnKey(SDLK_F2, KMOD_NONE));
  EXPECT_TRUE(screen->OnKey(SDLK_F2, KMOD_NONE));
  EXPECT_FLOAT_EQ(two->_member->GetScaleX(), 1.2f);
  EXPECT_FLOAT_EQ(two->_member->GetScaleY(), 1.2f);
  EXPECT_TRUE(screen->OnKey(SDLK_F4, KMOD_NONE));
  EXPECT_EQ(two->_rotate, 30);

  // Page Up: 20 changes places with 30.
  EXPECT_TRUE(screen->OnKey(SDLK_PAGEUP, KMOD_NONE));
  EXPECT_EQ(two->_pri, 30);
  EXPECT_EQ(Main(screen, 2)->_pri, 20);
  // The member's priority is the layout's value on top of a base of 900000, so the swap must reach
  // both _pri and the member: 30 becomes 900030.
  EXPECT_EQ(two->_member->GetPriority(), 900030);
  EXPECT_EQ(Main(screen, 2)->_member->GetPriority(), 900020);

  EXPECT_FALSE(screen->OnKey(SDLK_q, KMOD_NONE)) << "a key the editor does not use";
  EXPECT_TRUE(screen->OnKey(SDLK_s, KMOD_NONE));
  EXPECT_EQ(screen->GetTitleText(), u"(smart/tile.png-(0)) Pos = 52, 1; pri=30");
  EXPECT_EQ(screen->GetKeysText(), u"Scene Saved");
  const std::string saved = Section(layout, "object2");
  // The layout stores the scale as tenths above 1, so 1.2 is written as 2.
  EXPECT_NE(saved.find("scaleX=2"), std::string::npos) << saved;
  EXPECT_NE(saved.find("scaleY=2"), std::string::npos);
  EXPECT_NE(saved.find("rotate=30"), std::string::npos);
  EXPECT_NE(saved.find("pos=52,1"), std::string::npos);
  EXPECT_NE(saved.find("pri=30"), std::string::npos);

  screen->ClearCurObject();
  EXPECT_FALSE(screen->OnKey(SDLK_UP, KMOD_NONE)) << "no current object: only s and d work";
}

TEST_F(SmartEditor, BracketCommandsChangeTheCurrentObject) {
  // Object 2 has no imgName, which makes it a text, so the test has one object of each kind.
  SmartScreen* screen = Screen(LayoutText(
      "[SmartScreen]\nmaxObjects=2\n[object1]\nimgName=images/smart/tile.png\nobjectType=2\n[object2]\npos=0,80\n"));
  ScreenObject* tile = Main(screen, 0);
  screen->SetCurObject(tile);
  // One string runs eight commands, each finished by Return. The key is stored as its character
  // code, 97 for "a", x and y each set one coordinate, and s counts tenths above 1, so 3 gives
  // 1.3.
  Type(screen, "[k-a]\r[g-left]\r[m-pal]\r[x-33]\r[y-44]\r[o-2]\r[t-1]\r[s-3]\r");
  EXPECT_EQ(tile->_keyBoard, 97);
  EXPECT_EQ(tile->_whatIsMyGroup, u"left");
  EXPECT_EQ(tile->_whoIsMyMate, u"pal");
  EXPECT_EQ(PlaceOf(tile->_member), Pt(33, 44));
  EXPECT_EQ(tile->_objectActionType, 2);
  EXPECT_EQ(tile->_objectSubType, 1);
  EXPECT_FLOAT_EQ(tile->_member->GetScaleX(), 1.3f);

  ScreenObject* text = Main(screen, 1);
  screen->SetCurObject(text);
  Type(screen, "[w-Score]\r");
  EXPECT_EQ(text->_whoAmI, u"Score");
  EXPECT_EQ(dynamic_cast<SmartText*>(text->_member)->GetText(), u"Score") << "a text shows its new name";
  EXPECT_EQ(screen->GetTitleText().substr(0, 17), u"(Text Object-(0))");
}

TEST_F(SmartEditor, ADeletedObjectIsSavedAsDeleteOnly) {
  const std::u16string layout = LayoutText(kThree);
  SmartScreen* screen = Screen(layout);
  screen->SetCurObject(Main(screen, 1));
  // Delete clears the current object but keeps its slot and its hidden member, so the later
  // objects do not move up.
  EXPECT_TRUE(screen->OnKey(SDLK_DELETE, KMOD_NONE));
  EXPECT_EQ(screen->GetCurObject(), nullptr);
  EXPECT_EQ(screen->GetCurIndex(), 1) << "\"d\" goes on from here";
  EXPECT_EQ(screen->GetKeysText(), u"Delete Completed");
  EXPECT_FALSE(Main(screen, 1)->_member->IsVisible());
  screen->UpdateCfg();
  // The section stays with this one key, so object 3 is not renumbered. Lines end in CRLF and a
  // blank line closes the section.
  EXPECT_EQ(Section(layout, "object2"), "[object2]\r\nimgName=DELETE\r\n\r\n");
  EXPECT_NE(FileText(layout).find("maxObjects=3"), std::string::npos);
  EXPECT_NE(Section(layout, "object3").find("whoAmI=three"), std::string::npos) << "object 3 keeps its number";

  // Loaded again, the deleted object is gone and object 3 keeps its place.
  SmartScreen* again = Screen(LayoutText(FileText(layout)));
  ASSERT_EQ(again->GetObjects().size(), 3u);
  EXPECT_EQ(Main(again, 1), nullptr);
  EXPECT_EQ(Main(again, 2)->_whoAmI, u"three");
}

TEST_F(SmartEditor, ASaveWritesEachSlotUnderItsOwnNumberAndLeavesNoStaleSection) {
  const std::u16string layout = LayoutText(
      "[SmartScreen]\nmaxObjects=3\n"
      "[object1]\nimgName=images/smart/tile.png\nobjectType=2\nwhoAmI=one\n"
      "[object2]\nimgName=images/smart/tile.png\nobjectType=100\nwhoAmI=gameOwn\nspeed=7\n"
      "[object3]\nimgName=images/smart/plate.png\nobjectType=2\nwhoAmI=three\n"
      "[object7]\nimgName=images/smart/plate.png\nobjectType=2\nwhoAmI=stale\n"
      "[object7FG2]\nimgName=images/smart/plate.png\nobjectType=2\n");
  SmartScreen* screen = Screen(layout);
  // Null here is not a deletion: the save has to keep this section, speed=7 included, where a
  // deleted object's section is cut down to imgName=DELETE.
  ASSERT_EQ(Main(screen, 1), nullptr) << "the game made nothing for object 2";
  screen->UpdateCfg();
  EXPECT_NE(Section(layout, "object3").find("whoAmI=three"), std::string::npos);
  const std::string kept = Section(layout, "object2");
  EXPECT_NE(kept.find("objectType=100"), std::string::npos) << "an object the game did not make keeps its section";
  EXPECT_NE(kept.find("speed=7"), std::string::npos);
  // Object 7 lies past maxObjects=3, so no slot stands for it, and the save removes its section
  // along with its version's.
  EXPECT_EQ(Section(layout, "object7"), "");
  EXPECT_EQ(Section(layout, "object7FG2"), "");
  EXPECT_NE(FileText(layout).find("maxObjects=3"), std::string::npos);
}

TEST_F(SmartEditor, ASaveKeepsTheTextKeysAndWritesEachCopyOnItsOwn) {
  // The gallery holds a nested screen in its seventh slot, so shelf.cfg is laid out under its name
  // before the gallery is built.
  Layout("shelf.cfg", u"CFG_SMART_SHELF");
  const std::u16string layout = Layout("gallery.cfg");
  SmartScreen* screen = Screen(layout);
  EXPECT_TRUE(screen->OnKey(SDLK_s, KMOD_NONE));
  const std::string title = Section(layout, "object1");
  for (const char* key : {"font=FONT_SMART_TITLE", "setText=Welcome", "color=0,0,255"})
    EXPECT_NE(title.find(key), std::string::npos) << key << " in " << title;
  const std::string hello = Section(layout, "object8");
  for (const char* key : {"sColor=0,255,0", "noShadow=1", "textSize=120", "whoAmI=Hello"})
    EXPECT_NE(hello.find(key), std::string::npos) << key << " in " << hello;
  // Each copy is an object of its own now, without "multi".
  EXPECT_EQ(FileText(layout).find("multi"), std::string::npos);
  EXPECT_NE(Section(layout, "object3").find("whoAmI=tile2"), std::string::npos);
  EXPECT_EQ(Section(layout, "object5"), "[object5]\r\nimgName=DELETE\r\n\r\n");
}

TEST_F(SmartEditor, ASavedLayoutLoadsAsItWasAndSavesTheSameAgain) {
  Layout("shelf.cfg", u"CFG_SMART_SHELF");
  const std::u16string first = Layout("gallery.cfg");
  SmartScreen* screen = Screen(first);
  screen->UpdateCfg();
  // The reference is the editor's own first save, not gallery.cfg: that save already turns copies
  // into separate objects, so the two texts differ.
  const std::string saved = FileText(first);

  const std::u16string second = LayoutText(saved);
  SmartScreen* again = Screen(second);
  again->UpdateCfg();
  EXPECT_EQ(FileText(second), saved) << "byte for byte";

  // Stops on a size mismatch, because Main() throws for an index the second screen does not have.
  ASSERT_EQ(again->GetObjects().size(), screen->GetObjects().size());
  for (size_t i = 0; i < screen->GetObjects().size(); ++i) {
    SCOPED_TRACE(i);
    ScreenObject* a = Main(screen, static_cast<int>(i));
    ScreenObject* b = Main(again, static_cast<int>(i));
    // Both slots must be filled or both empty; after this check one null test on a covers b as
    // well.
    ASSERT_EQ(a == nullptr, b == nullptr);
    if (!a) continue;
    EXPECT_EQ(a->_whoAmI, b->_whoAmI);
    EXPECT_EQ(a->_imgName, b->_imgName);
    EXPECT_EQ(PlaceOf(a->_member), PlaceOf(b->_member));
    EXPECT_EQ(a->_member->GetPriority(), b->_member->GetPriority());
    if (auto* text = dynamic_cast<SmartText*>(a->_member)) {
      EXPECT_EQ(text->GetText(), dynamic_cast<SmartText*>(b->_member)->GetText());
      EXPECT_EQ(text->GetColor(), dynamic_cast<SmartText*>(b->_member)->GetColor());
    }
  }
}

TEST_F(SmartEditor, TabHandsTheKeyboardToTheNestedScreenAndBack) {
  Layout("shelf.cfg", u"CFG_SMART_SHELF");
  SmartScreen* screen = Screen(Layout("gallery.cfg"));
  auto* shelf = dynamic_cast<SmartScreen*>(Main(screen, 6)->_member);
  ASSERT_NE(shelf, nullptr);
  EXPECT_EQ(OwnerChains::GetCurKeyboardOwner(), screen) << "only the top screen asks at first";
  screen->SetCurObject(Main(screen, 0));
  // Tab on the top screen passes the keyboard down and half strength goes with it: the shelf drops
  // to 128 and the top screen returns to 255.
  EXPECT_TRUE(screen->OnKey(SDLK_TAB, KMOD_NONE));
  EXPECT_EQ(OwnerChains::GetCurKeyboardOwner(), shelf);
  EXPECT_EQ(screen->GetKeyboardScreen(), shelf);
  EXPECT_EQ(shelf->GetAlpha(), 128);
  EXPECT_EQ(screen->GetAlpha(), 255);

  // A picture dropped now joins the screen that holds the keyboard.
  EXPECT_TRUE(OwnerChains::GetCurImageDropOwner()->NewImageReceived(u"images/smart/tile.png", 1));
  EXPECT_EQ(shelf->GetObjects().size(), 2u);

  // The key goes to the shelf now, since it holds the keyboard; having no nested screen after it,
  // Tab returns to the top.
  EXPECT_TRUE(shelf->OnKey(SDLK_TAB, KMOD_NONE));
  EXPECT_EQ(OwnerChains::GetCurKeyboardOwner(), screen) << "the last nested screen hands it back";
  EXPECT_EQ(screen->GetKeyboardScreen(), screen);
  EXPECT_EQ(shelf->GetAlpha(), 255);
}

TEST_F(SmartEditor, TabWithoutANestedScreenKeepsTheKeyboardAtFullStrength) {
  SmartScreen* screen = Screen(LayoutText(kThree));
  ASSERT_EQ(screen->GetAlpha(), 128);
  // Tab counts as used and lifts the alpha from 128 to 255 though the keyboard stays, so full
  // strength does not prove that a screen gave it up.
  EXPECT_TRUE(screen->OnKey(SDLK_TAB, KMOD_NONE));
  EXPECT_EQ(OwnerChains::GetCurKeyboardOwner(), screen) << "no nested screen to take it";
  EXPECT_EQ(screen->GetAlpha(), 255);
}

TEST_F(SmartEditor, VersionsSaveWhereTheyStandOnAMovedScreen) {
  const std::u16string layout = LayoutText(
      "[SmartScreen]\nmaxObjects=1\npos=10,5\n"
      "[object1]\nimgName=images/smart/tile.png\nobjectType=2\npos=100,10\n"
      "[object1FG2]\nimgName=images/smart/tile.png\nobjectType=2\npos=0,10\n");
  // Set 2 picks the FG2 version. The screen stands at 10,5 and layout places are relative to it,
  // so 0,10 in the file is 10,15 on stage.
  SmartScreen* screen = Screen(layout, 2);
  EXPECT_EQ(PlaceOf(screen->GetObjects()[0]->_fromSetOther->_member), Pt(10, 15));
  screen->UpdateCfg();
  // Saving takes the screen's place off again: 10,15 less 10,5 gives 0,10. Otherwise the object
  // would shift with each save and load.
  EXPECT_NE(Section(layout, "object1FG2").find("pos=0,10"), std::string::npos) << Section(layout, "object1FG2");
  EXPECT_NE(Section(layout, "object1").find("pos=100,10"), std::string::npos);

  // Insert clones the main object into the version, 30 right and 30 down, and writes it at once.
  screen->SetCurObject(screen->GetObjects()[0]->_main);
  EXPECT_TRUE(screen->OnKey(SDLK_INSERT, KMOD_NONE));
  ScreenObject* clone = screen->GetObjects()[0]->_fromSetOther;
  EXPECT_EQ(screen->GetCurObject(), clone);
  // The main object is on stage at 110,15, so 30 more each way gives 140,45.
  EXPECT_EQ(PlaceOf(clone->_member), Pt(140, 45));
  // The file gets the main object's place, 110,15 less 10,5, without the clone's shift of 30.
  EXPECT_NE(Section(layout, "object1FG2").find("pos=100,10"), std::string::npos) << "written and flushed";
}

TEST_F(SmartEditor, DroppedPicturesBecomeObjects) {
  SmartScreen* screen = Screen(LayoutText(kThree));
  ImageDropOwner* drops = OwnerChains::GetCurImageDropOwner();
  ASSERT_EQ(drops, screen);
  EXPECT_TRUE(drops->NewImageReceived(u"images/smart/photo.jpg", 1));
  EXPECT_EQ(screen->GetMaxObjects(), 4);
  ScreenObject* photo = Main(screen, 3);
  ASSERT_NE(photo, nullptr);
  EXPECT_EQ(photo->_objectType, 2) << "a photograph is a picture, not a nested screen";
  EXPECT_NE(dynamic_cast<SmartImage*>(photo->_member), nullptr);
  EXPECT_EQ(photo->_member->GetW(), 64);
  EXPECT_EQ(screen->GetCurObject(), photo);

  // The second drop fills slot 5, index 4, and the default text ends in that slot number.
  EXPECT_TRUE(drops->NewImageReceived(u"notes.txt", 1));
  auto* text = dynamic_cast<SmartText*>(Main(screen, 4)->_member);
  ASSERT_NE(text, nullptr) << "anything else is a text";
  EXPECT_EQ(text->GetText(), u"New Text5");
}

}  // namespace
