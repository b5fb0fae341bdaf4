/*
 * Keeps one table of function pointers for each member kind and forwards the stage's requests
 * through it, so the stage needs none of the member classes. Registering copies the whole table
 * over the previous one, so the last registration wins. Until then, making returns null and the
 * other calls do nothing.
 */
#include "stagekit2/stage/MemberKinds.h"

#include "stagekit2/core/LogOnce.h"

namespace {

// Constant-initialized: a maker registered while the library loads finds them ready.
constinit MemberKinds::TextKind g_textKind{};
// Initialization at run time could come after a registration and reset its pointers to null.
constinit MemberKinds::AnimationKind g_animationKind{};

void SayNoMaker(Debug& asker, const char16_t* kind) {
  LogOnce::Say(asker, -1, std::u16string(u"No maker of ") + kind + u" members is registered: none is made");
}

}  // namespace

void MemberKinds::RegisterText(const TextKind& kind) { g_textKind = kind; }
void MemberKinds::RegisterAnimation(const AnimationKind& kind) { g_animationKind = kind; }
const MemberKinds::TextKind& MemberKinds::Text() { return g_textKind; }
const MemberKinds::AnimationKind& MemberKinds::Animation() { return g_animationKind; }

CastMember* MemberKinds::MakeText(Debug& asker, MemberCast* cast, const std::u16string& text, Font* font,
                                  const Color& colour, int x, int y, int width, int justification) {
  if (!g_textKind.make) {
    SayNoMaker(asker, u"text");
    return nullptr;
  }
  return g_textKind.make(cast, text, font, colour, x, y, width, justification);
}

CastMember* MemberKinds::MakeAnimation(Debug& asker, ConfigFile* config) {
  if (!g_animationKind.make) {
    SayNoMaker(asker, u"animation");
    return nullptr;
  }
  return g_animationKind.make(config);
}

void MemberKinds::SetText(CastMember* member, const std::u16string& text) {
  // This pointer is tested apart from make, since a kind may be registered with either one null.
  if (member && g_textKind.setText) g_textKind.setText(member, text);
}

void MemberKinds::StartAnimation(CastMember* member) {
  if (member && g_animationKind.start) g_animationKind.start(member);
}
