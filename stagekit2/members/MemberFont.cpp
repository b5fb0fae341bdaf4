/*
 * Checks a font by its raw font and falls back to the default one; Named looks the name up and
 * leaves the fallback to OrDefault.
 */
#include "stagekit2/members/MemberFont.h"

#include "stagekit2/core/Debug.h"
#include "stagekit2/core/Font.h"
#include "stagekit2/stage/Resources.h"

namespace {

// A registered font whose file could not be opened renders nothing: it counts as missing.
bool Usable(Font* font) { return font && font->GetRawFont(); }

}  // namespace

Font* MemberFont::OrDefault(Font* font, Debug& who) {
  if (Usable(font)) return font;
  if (Font* fallback = Resources::GetFont(kDefaultName); Usable(fallback)) return fallback;
  who.DebugVar2(-1, u"No usable font given and none registered as %ls: the text is not shown", kDefaultName);
  return nullptr;
}

// An empty name goes to the default silently; an unusable name is logged here, and OrDefault logs
// again when the default is unusable too.
Font* MemberFont::Named(const std::u16string& name, Debug& who) {
  Font* font = name.empty() ? nullptr : Resources::GetFont(name);
  if (!Usable(font) && !name.empty())
    who.DebugVar2(-1, u"No usable font is registered as %ls; %ls is used", name.c_str(), kDefaultName);
  return OrDefault(font, who);
}
