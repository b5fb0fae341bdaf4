#include "stagekit2/members/MemberFont.h"

#include "stagekit2/core/Debug.h"
#include "stagekit2/core/Resources.h"

Font* MemberFont::OrDefault(Font* font, Debug& who) {
  if (font) return font;
  if (Font* fallback = Resources::GetFont(kDefaultName)) return fallback;
  who.DebugVar2(-1, u"No font given and none registered as %ls: the text is not shown", kDefaultName);
  return nullptr;
}

Font* MemberFont::Named(const std::u16string& name, Debug& who) {
  Font* font = name.empty() ? nullptr : Resources::GetFont(name);
  if (!font && !name.empty())
    who.DebugVar2(-1, u"No font is registered as %ls; %ls is used", name.c_str(), kDefaultName);
  return OrDefault(font, who);
}
