// Smart objects: their type codes, the record's defaults, what each kind
// reports to its parent, and the sparkles of a highlighted picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "stagekit2/smart/FullObject.h"
#include "stagekit2/smart/SmartButton.h"
#include "stagekit2/smart/SmartImage.h"
#include "stagekit2/smart/SmartNotifyKind.h"
#include "stagekit2/smart/SmartText.h"
#include "tests/smart/SmartKit.h"

namespace {

using smartkit::ParentLog;

// Builds smart pictures, texts and buttons directly, mostly without a screen, and checks what they
// tell their parent. Input goes in as mouse events or direct calls, frames let the objects act on
// it, and the parent log collects the reports. Objects report their first state on entering it, so
// a test that counts reports runs two frames and clears the log before it begins. The last two
// tests cover the sparkles, which are separate cast members found by name.
struct SmartObjects : smartkit::SmartStage {};

TEST_F(SmartObjects, TypeCodesAndRecordDefaults) {
  auto* image = new SmartImage(u"images/smart/plate.png", 1, nullptr, 2, &parent);
  auto* button = new SmartButton(cast, u"images/smart/button.png", nullptr, &parent, 4);
  auto* text = new SmartText(cast, u"Hi", 0, font.get(), Color(255, 255, 255), &parent);
  EXPECT_EQ(image->GetClassMemberType(), 101);
  EXPECT_EQ(button->GetClassMemberType(), 100);
  EXPECT_EQ(text->GetClassMemberType(), 104);
  EXPECT_EQ(image->GetFromSet(), 2);
  EXPECT_EQ(image->GetW(), 100) << "the picture is the member's";
  EXPECT_EQ(button->GetW(), 60) << "a button shows one of its four frames";

  const ScreenObject record(image, 2, u"images/smart/plate.png", 3, 4, 5, 1);
  // -1 means that no absolute priority was given, so the object's priority is reckoned from its
  // screen's.
  EXPECT_EQ(record._absPri, -1);
  EXPECT_EQ(record._perPixel, 1);
  EXPECT_EQ(record._useTransparency, 1);
  EXPECT_EQ(record._show, 1);
  EXPECT_EQ(record._color, Color(255, 0, 0, 255));
  // Several zero defaults are checked in one sum, here and on the next line; a field that starts
  // at another value shows up as a nonzero total.
  EXPECT_EQ(record._scaleX + record._scaleY + record._rotate + record._keyBoard + record._highlight, 0);
  EXPECT_EQ(record._objectSubType + record._objectActionType + record._fromSet + record._variantKind, 0);
  EXPECT_TRUE(record._whoAmI.empty() && record._backName.empty() && record._whatIsMyGroup.empty());
  EXPECT_EQ(record._fullObject, nullptr);
  const FullObject slot(nullptr);
  EXPECT_EQ(slot._placement, FullObject::kFree);
  EXPECT_EQ(slot._fromSet1, nullptr);
}

TEST_F(SmartObjects, PointerEntryIsReportedOncePerEntryOnlyWhenAsked) {
  auto* image = new SmartImage(u"images/smart/plate.png", 1, nullptr, 0, &parent);
  image->Move(20, 20, true);
  image->Show();
  image->AllowInput(true);
  Frame();
  Frame();
  parent.reports.clear();  // its first state, entered once it stands in the cast
  Mouse(SDL_MOUSEMOTION, 30, 30);
  Frame();
  // The plate covers 20, 20 to 120, 70, so 5, 5 is outside and this move makes the pointer leave.
  Mouse(SDL_MOUSEMOTION, 5, 5);
  Frame();
  EXPECT_TRUE(parent.reports.empty()) << "no kind-6 reports unless asked";

  image->SetReportMouseOver(1);
  for (int x : {30, 40, 50}) {  // one entry, three moves inside
    Mouse(SDL_MOUSEMOTION, x, 30);
    Frame();
  }
  Mouse(SDL_MOUSEMOTION, 5, 5);
  Frame();
  Mouse(SDL_MOUSEMOTION, 30, 30);
  Frame();
  // The moves to 30, 40 and 50 are one entry, and coming back from 5, 5 is the second. ASSERT
  // stops the test here if the list is short, since reports[0] is read next.
  ASSERT_EQ(parent.Kinds(), (std::vector<int>{kSmartPointerEntered, kSmartPointerEntered}));
  EXPECT_EQ(parent.reports[0].value, -1);
  EXPECT_EQ(parent.reports[0].object, nullptr) << "an object made without a screen has no record";
}

TEST_F(SmartObjects, StateChangesAndClicksReachTheParent) {
  auto* image = new SmartImage(u"images/smart/plate.png", 1, nullptr, 0, &parent);
  auto* text = new SmartText(cast, u"Hi", 0, font.get(), Color(255, 255, 255), &parent);
  auto* button = new SmartButton(cast, u"images/smart/button.png", nullptr, &parent, 4);
  image->ChangeState(1200);
  text->ChangeState(1300);
  button->ChangeState(1400);
  // ChangeState just asks for the state; the report comes once the object enters it during a
  // frame, hence the two frames before looking.
  Frame();
  Frame();
  // A set, because neither the order of the reports nor a repeated one matters here, just which
  // states were heard of.
  std::set<int> states;
  for (const auto& r : parent.reports) {
    EXPECT_EQ(r.kind, kSmartStateChanged);
    states.insert(r.value);
  }
  EXPECT_EQ(states, (std::set<int>{1200, 1300})) << "a button reports states only when asked";

  parent.reports.clear();
  button->SetReportStates(true);
  button->ChangeState(1401);
  Frame();
  Frame();
  ASSERT_EQ(parent.reports.size(), 1u);
  EXPECT_EQ(parent.reports[0].value, 1401);

  // Clicks: the button when enabled, the text on every mouse-up.
  parent.reports.clear();
  button->Move(0, 0, true);
  button->Show();
  button->AllowInput(true);
  button->AllowClicks(true);
  // Input and clicks stay allowed, so being disabled is the one thing that can keep the first
  // click from the parent.
  button->SetEnabled(false);
  Click(10, 10);
  EXPECT_TRUE(parent.reports.empty()) << "a disabled button reports nothing";
  button->SetEnabled(true);
  Click(10, 10);
  ASSERT_EQ(parent.Kinds(), std::vector<int>{kSmartClicked});
  EXPECT_EQ(parent.reports[0].value, 1) << "the mouse button";

  parent.reports.clear();
  text->Move(0, 60, true);
  text->Show();
  text->AllowInput(true);
  // The size of a text depends on the font, so the click goes to its measured middle.
  Click(text->GetX() + text->GetW() / 2, text->GetY() + text->GetH() / 2);
  EXPECT_EQ(parent.Kinds(), std::vector<int>{kSmartClicked});
}

// The release ends a drag in full: nothing stays pressed, tracked or held
// by the cast, and the next press and release is a click again.
TEST_F(SmartObjects, AReleaseEndsTheDragSoTheNextPressIsAClick) {
  auto* image = new SmartImage(u"images/smart/plate.png", 1, nullptr, 0, &parent);
  image->Move(20, 20, true);
  image->Show();
  image->AllowInput(true);
  image->AllowDragging(true);
  Settle();
  Mouse(SDL_MOUSEBUTTONDOWN, 30, 30);
  Frame();
  Mouse(SDL_MOUSEMOTION, 60, 30);
  Frame();
  EXPECT_TRUE(image->IsDragging());
  Mouse(SDL_MOUSEBUTTONUP, 60, 30);
  Frame();
  EXPECT_FALSE(image->IsDragging());
  EXPECT_FALSE(image->IsTracking());
  EXPECT_EQ(cast->GetDragObj(), nullptr);
  // The picture keeps its distance to the pointer: it was grabbed at 30 while standing at 20, so
  // with the pointer at 60 it stands at 50.
  EXPECT_EQ(image->GetX(), 50);
  // The next press and release is a click the parent hears.
  parent.reports.clear();
  // The pointer is still over the picture, which now reaches from 50 to 150. A press that was
  // still held or tracked from the drag would turn this into something other than one click.
  Click(60, 30);
  EXPECT_EQ(parent.Kinds(), std::vector<int>{kSmartClicked});
  EXPECT_FALSE(image->IsTracking());
  EXPECT_EQ(cast->GetDragObj(), nullptr);
}

// Sparkles standing on the stage: their places, sorted.
std::vector<Pt> Sparkles(Cast* cast) {
  std::vector<Pt> places;
  for (CastMember* m : cast->GetCastMembers())
    if (m->GetName() == u"Highlight") places.emplace_back(m->GetX(), m->GetY());
  // Top to bottom, then left to right. The expected places are built in the same order, so the two
  // lists can be compared whatever order the cast keeps.
  std::sort(places.begin(), places.end(), [](const Pt& a, const Pt& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  return places;
}

TEST_F(SmartObjects, AHoveredPictureSparklesAlongItsEdgesUntilItIsHidden) {
  // Registered under the name the picture takes its sparkles from. The member name Highlight is
  // what Sparkles() looks for, and states that are done at once, with DeleteOnDone, make a sparkle
  // short-lived.
  LayoutText("[Defines]\nPRI=4\n[Init]\nName=Highlight\nImage=NO_SUCH_SHEET\nDeleteOnDone=1\n"
             "[Init10]\nFirstState=10\n[Init20]\nFirstState=20\n[Init30]\nFirstState=30\n[Init40]\nFirstState=40\n"
             "[State10]\nDone=1\n[State20]\nDone=1\n[State30]\nDone=1\n[State40]\nDone=1\n",
             SmartImage::kHighlightCfg);
  auto* image = new SmartImage(u"images/smart/plate.png", 1, nullptr, 0, &parent);
  image->Move(30, 40, true);
  image->Show();
  image->AllowInput(true);
  image->SetUseHighlight(true);
  Frame();
  // Hover and script are called by hand, so the burst can be inspected before a frame has let it
  // age.
  image->OnMouseHover(50, 50);
  image->DoScript();  // the first burst comes at once
  // Left and top of the picture, which is 100 x 50. Sparkles stand 25 apart along the top and
  // bottom, shifted by 8: 22, 47, 72, 97 and 122 across at heights 32 and 82. The sides add
  // heights 48, 60 and 72, which makes 16 places in total.
  const int L = 30, T = 40;
  std::vector<Pt> expected;
  for (int x : {L - 8, L + 17, L + 42, L + 67, L + 92}) expected.emplace_back(x, T - 8);
  for (int y : {T + 8, T + 20, T + 32}) {
    expected.emplace_back(L - 8, y);
    expected.emplace_back(L + 100 - 8, y);
  }
  for (int x : {L - 8, L + 17, L + 42, L + 67, L + 92}) expected.emplace_back(x, T + 50 - 8);
  EXPECT_EQ(Sparkles(cast), expected);
  EXPECT_TRUE(image->IsHighlightOn());

  int burstFrames = 0;
  for (int frame = 0; frame < 30; ++frame) {
    Frame();
    if (!Sparkles(cast).empty()) ++burstFrames;
  }
  // The limits are loose on purpose of the check: more than 3 frames with sparkles means that
  // bursts repeat, and fewer than 30 means that there are gaps between them.
  EXPECT_GT(burstFrames, 3) << "bursts follow every few frames while the pointer rests";
  EXPECT_LT(burstFrames, 30) << "each burst dies away";

  image->Hide();
  Run(50);  // the ones under way die out
  Frame();
  EXPECT_TRUE(Sparkles(cast).empty()) << "a hidden picture sparkles no more";
  EXPECT_FALSE(image->IsHighlightOn());
  // Long enough for further bursts to have come if hiding had merely removed the sparkles without
  // stopping new ones.
  Run(200);
  EXPECT_TRUE(Sparkles(cast).empty());
}

TEST_F(SmartObjects, OnASmartScreenTheSparklesStandInFrontOfItsObjects) {
  LayoutText("[Defines]\nPRI=4\n[Init]\nName=Highlight\nImage=NO_SUCH_SHEET\nDeleteOnDone=1\n[Init10]\nFirstState=10\n",
             SmartImage::kHighlightCfg);
  const std::u16string layout =
      LayoutText("[SmartScreen]\nmaxObjects=1\n[object1]\nimgName=images/smart/plate.png\nobjectType=2\nhighlight=1\n");
  SmartScreen* screen = Screen(layout);
  auto* image = dynamic_cast<SmartImage*>(screen->GetObjects()[0]->_main->_member);
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(image->UseHighlight()) << "\"highlight\" 1";
  image->OnMouseHover(10, 10);
  image->DoScript();
  int sparkles = 0;
  for (CastMember* m : cast->GetCastMembers()) {
    if (m->GetName() != u"Highlight") continue;
    ++sparkles;
    // The layout's PRI is taken off the level where the screen's objects begin: 900000 - 4 =
    // 899996. A lower priority stands further in front, and objects add their pri to 900000, so
    // the sparkles cover them.
    EXPECT_EQ(m->GetPriority(), 1000000 - 100000 - 4);
  }
  // Without this the loop would pass when it found no sparkle to check.
  EXPECT_GT(sparkles, 0);
  image->OnMouseHoverEnded();
  EXPECT_FALSE(image->IsHighlightOn());
}

}  // namespace
