// Members that draw text, a nested stage, another member's picture or a
// movie are left unpainted while nothing of them can reach the stage, and
// paint again as soon as they can.
#include <SDL/SDL_ttf.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "stagekit2/core/Font.h"
#include "stagekit2/members/CastMemberAnimationManager.h"
#include "stagekit2/members/CastMemberFlash.h"
#include "stagekit2/members/CastMemberImageEcho.h"
#include "stagekit2/members/CastMemberText.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "tests/members/ImageKit.h"
#include "tests/members/TextKit.h"

namespace {

// A member kind that counts its paints.
template <class Kind>
class Counted : public Kind {
 public:
  using Kind::Kind;
  void Paint(Canvas* canvas, Rectangle* clip) override {
    ++paints;
    Kind::Paint(canvas, clip);
  }
  int paints = 0;
};

class OffStageMember : public imagekit::StageRun {
 public:
  void SetUp() override {
    ASSERT_EQ(TTF_Init(), 0);
    font = std::make_unique<Font>(textkit::kSans, 16);
  }
  void TearDown() override {
    font.reset();
    TTF_Quit();
  }
  // Every member repainted whole, as after a change of scene.
  void FullFrame() {
    stage->RepaintAll();
    Frame();
  }
  std::unique_ptr<Font> font;
};

struct Kind {
  const char* name;
  // The member at (x, y) and its paint count.
  std::function<std::pair<CastMember*, int*>(OffStageMember&, int x, int y)> make;
};

template <class Member>
std::pair<CastMember*, int*> Made(Member* m) {
  return {m, &m->paints};
}

TEST_F(OffStageMember, IsNotPaintedWhileNothingOfItReachesTheStage) {
  const Color red(255, 0, 0), none(0, 0, 0);
  const Kind kinds[] = {
      {"text",
       [&](OffStageMember& t, int x, int y) {
         return Made(new Counted<CastMemberText>(t.cast, u"Aa", t.font.get(), red, red, none, 0, x, y, 1));
       }},
      {"text image",
       [&](OffStageMember& t, int x, int y) {
         return Made(new Counted<CastMemberTextImage>(t.cast, u"Aa", t.font.get(), red, x, y, 1, 0, 0));
       }},
      {"nested stage",
       [](OffStageMember& t, int x, int y) {
         return Made(new Counted<CastMemberAnimationManager>(&t.app, t.cast, Dimension(20, 20), x, y, 1, false));
       }},
      {"echo",
       [](OffStageMember& t, int x, int y) {
         auto* original = new CastMemberImage(t.cast, x, y, 5, t.Sheet(1, 1, 12, 12), 0, 0);
         return Made(new Counted<CastMemberImageEcho>(original));
       }},
      {"movie stand-in",
       [](OffStageMember& t, int x, int y) {
         return Made(new Counted<CastMemberFlash>(t.cast, x, y, 20, 20, 1, nullptr));
       }},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    auto [member, paints] = kind.make(*this, 30, 30);
    FullFrame();
    ASSERT_GT(*paints, 0) << "painted on the stage";

    for (const int x : {TestApp::kW + 100, -150}) {
      member->Move(x, 30, true);
      Frame();
      const int before = *paints;
      FullFrame();
      FullFrame();
      EXPECT_EQ(*paints, before) << "painted at " << x;
      member->Move(30, 30, true);
      FullFrame();
      EXPECT_GT(*paints, before) << "back from " << x;
    }
  }
}

}  // namespace
