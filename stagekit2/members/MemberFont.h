#pragma once
// How text members settle on a font: a font that is missing (a name no
// definition registers, a key left out of a configuration, a font file that
// could not be opened) is replaced by the one registered as "FONT_DEFAULT";
// when that is missing too the member shows no text, and the log says so.
#include <string>

class Debug;
class Font;

class MemberFont {
 public:
  static constexpr const char16_t* kDefaultName = u"FONT_DEFAULT";

  // font itself, else "FONT_DEFAULT"; null (logged through who) when neither.
  static Font* OrDefault(Font* font, Debug& who);
  // The font registered under name, else "FONT_DEFAULT"; null (logged) when neither.
  static Font* Named(const std::u16string& name, Debug& who);
};
