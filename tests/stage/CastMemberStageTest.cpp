#include <gtest/gtest.h>

#include "stagekit2/stage/CueTypes.h"
#include "tests/stage/StageKit.h"

// The member on a real stage: what it finds of its cast and stage, and its
// priority changes and group deletion carried out by the real cast.
TEST(CastMemberOnStage, PriorityGroupsAndGlidesWithTheRealCast) {
  TestApp app;
  auto stage = app.MakeStage();
  Cast* cast = stage->GetCast();
  auto* a = new PictureMember(cast, 0, 0, 10, 10, 5, sktest::Rgba{255, 0, 0, 255});
  auto* b = new PictureMember(cast, 20, 0, 10, 10, 10, sktest::Rgba{0, 255, 0, 255});
  auto* c = new PictureMember(cast, 40, 0, 10, 10, 15, sktest::Rgba{0, 0, 255, 255});
  EXPECT_EQ(a->GetCast(), cast);
  EXPECT_EQ(a->GetAnimationManager(), stage.get());
  EXPECT_EQ(a->GetDefaultAnimationManager(), stage.get());
  EXPECT_EQ(a->GetDefaultCast(), cast);
  EXPECT_EQ(cast->GetCastMembers(), (std::vector<CastMember*>{a, b, c}));

  c->SetPriority(1, false);
  EXPECT_EQ(cast->GetCastMembers(), (std::vector<CastMember*>{c, a, b}));

  CueLog cues;
  b->SetCueListener(&cues);
  b->SetMoveCue();
  b->MoveTo(100, 50, 100);
  const unsigned int start = stage->GetNow();  // the clock the member joined on
  for (unsigned int t = start + 10; t <= start + 120; t += 10) cast->Animate(t, false, 0);
  EXPECT_EQ(b->GetRect(), Rectangle(100, 50, 10, 10));
  EXPECT_EQ(cues.cues, (std::vector<int>{CUE_MOVE_ENDED}));

  a->AddToGroup(b);
  b->AddToGroup(a);  // a loop: still each member once
  a->GroupSafeDelete();
  EXPECT_EQ(cast->GetCastMembers(), (std::vector<CastMember*>{c}));
  cast->EndAnimationCycle();  // deletes a and b
  EXPECT_EQ(cast->Size(), 1);
}
