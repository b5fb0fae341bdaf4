#pragma once
// A small stand-in for the cast and the stage a member lives on: members kept
// front to back by priority, dirty rectangles collected, drag and track
// members held, receivers asked in order, and SDL mouse events routed the way
// the cast routes them (press to the front-most taker, release and drag to the
// member that took the press).
#include <SDL.h>

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

#include "stagekit2/base/Rectangle.h"
#include "stagekit2/stage/CastMember.h"
#include "stagekit2/stage/CueListener.h"
#include "stagekit2/stage/MemberCast.h"
#include "stagekit2/stage/MemberStage.h"
#include "stagekit2/stage/Receiver.h"

class FakeStage : public MemberStage {
 public:
  AnimationManager* AsAnimationManager() override { return nullptr; }
  unsigned int GetNow() override { return now; }
  int GetStageW() override { return w; }
  int GetStageH() override { return h; }
  SDL_PixelFormat* GetStagePixelFormat() override { return nullptr; }
  bool StageOffscreenDirtyRectsEnabled() override { return offscreenDirty; }
  CastMember* GetHostMember() override { return host; }

  unsigned int now = 0;
  int w = 1024;
  int h = 768;
  bool offscreenDirty = false;
  CastMember* host = nullptr;
};

class FakeCast : public MemberCast {
 public:
  explicit FakeCast(FakeStage* stage = nullptr) : stage(stage) {}

  Cast* AsCast() override { return nullptr; }
  MemberStage* GetMemberStage() override { return stage; }

  void Add(CastMember* m) override {
    // Equal priorities: the last added goes in front.
    auto at = std::find_if(members.begin(), members.end(),
                           [m](CastMember* other) { return other->GetPriority() >= m->GetPriority(); });
    members.insert(at, m);
  }
  void Remove(CastMember* m, bool, bool) override {
    auto it = std::find(members.begin(), members.end(), m);
    if (it != members.end()) members.erase(it);
  }
  void SafeDelete(CastMember* m) override {
    Remove(m, false, true);
    safeDeleted.push_back(m);
  }
  bool AddDirtyRect(Rectangle* r, bool) override {
    if (refuseDirty) return false;
    dirty.emplace_back(r);
    return true;
  }
  void Dragging(CastMember* m) override { dragMember = m; }
  void Tracking(CastMember* m) override { trackMember = m; }
  CastMember* GetDragObj() override { return dragMember; }
  bool ModalDialogUp() override { return modalDialog; }
  Receiver* DetermineReceiverOnClick(CastMember* m) override { return FirstAccepting(m, false); }
  Receiver* DetermineReceiverOnDrag(CastMember* m) override { return FirstAccepting(m, true); }
  bool ClickableSpot(CastMember* m, int x, int y) override {
    for (CastMember* c : members)
      if (c->IsVisible() && c->AllowInput() && c->Contains(x, y) && !c->PreventInput() && c->OnPixel(x, y))
        return c == m;
    return false;
  }
  void BroadcastToMembers(CastMember* from, const std::u16string& name, char*) override {
    broadcasts.emplace_back(from, name);
  }
  bool VelocityPaused() override { return velocityPaused; }

  // One frame for every member, back to front, on a copy of the list.
  void Animate(unsigned int time) {
    if (stage) stage->now = time;
    std::vector<CastMember*> copy = members;
    for (auto it = copy.rbegin(); it != copy.rend(); ++it) (*it)->Animate(time);
  }

  void Route(const SDL_Event& e) {
    if (e.type == SDL_MOUSEBUTTONDOWN) {
      if (dragMember || trackMember) return;
      for (CastMember* m : std::vector<CastMember*>(members))
        if (m->IsVisible() && m->AllowInput() && m->Contains(e.button.x, e.button.y) &&
            m->MouseDown(e.button.x, e.button.y, e.button.button))
          return;
    } else if (e.type == SDL_MOUSEBUTTONUP) {
      CastMember* target = dragMember ? dragMember : trackMember;
      if (target) target->MouseUp(e.button.x, e.button.y, e.button.button);
      dragMember = nullptr;
      trackMember = nullptr;
    } else if (e.type == SDL_MOUSEMOTION) {
      CastMember* target = dragMember ? dragMember : trackMember;
      if (target) target->MouseDrag(e.motion.x, e.motion.y);
    }
  }

  bool Contains(CastMember* m) const { return std::find(members.begin(), members.end(), m) != members.end(); }
  void ClearDirty() { dirty.clear(); }

  FakeStage* stage;
  std::vector<CastMember*> members;  // front first
  std::vector<std::unique_ptr<Rectangle>> dirty;
  std::vector<CastMember*> safeDeleted;
  std::vector<Receiver*> receivers;
  std::vector<std::tuple<CastMember*, std::u16string>> broadcasts;
  CastMember* dragMember = nullptr;
  CastMember* trackMember = nullptr;
  bool modalDialog = false;
  bool velocityPaused = false;
  bool refuseDirty = false;

 private:
  Receiver* FirstAccepting(CastMember* m, bool isDrop) {
    for (Receiver* r : receivers)
      if (r->ReceiverAccepts(m, isDrop)) return r;
    return nullptr;
  }
};

// Records every member cue it is sent.
class CueRecorder : public CueListener {
 public:
  void Cue(CastMember* member, int type, int value) override { cues.push_back({member, type, value}); }
  int Count(int type) const {
    return static_cast<int>(std::count_if(cues.begin(), cues.end(), [type](const Entry& e) { return e.type == type; }));
  }
  struct Entry {
    CastMember* member;
    int type;
    int value;
  };
  std::vector<Entry> cues;
};

// Members made by the test leave their cast when the test lets go of them
// (a member's destructor does not: its cast deletes it in the library).
struct LeaveAndDelete {
  void operator()(CastMember* m) const {
    if (MemberCast* cast = m->GetMemberCast()) cast->Remove(m, false, false);
    delete m;
  }
};
using MemberPtr = std::unique_ptr<CastMember, LeaveAndDelete>;

// A member of a given size placed in a cast; permissions are the test's.
inline MemberPtr MakeMember(FakeCast& cast, int x, int y, int w, int h, int priority = 1) {
  MemberPtr m(new CastMember(&cast, x, y, priority));
  m->SetDimensions(w, h);
  return m;
}
