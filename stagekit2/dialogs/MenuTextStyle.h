#pragma once
// How one text of the main menu looks (the player's name, the rating, the
// two free texts): position, width, font, colours, drop shadow, priority,
// rotation and the text member's switches. The font is the registry's.
#include <string>

#include "stagekit2/base/Color.h"
#include "stagekit2/base/Pt.h"

class ConfigFile;
class Font;

struct MenuTextStyle {
  // Only the free texts have one.
  std::u16string text;
  Pt pos{0, 0};
  int width = 0;
  int spacing = 0;
  int justify = 0;
  Color col{0, 0, 0, 255};
  Color shadowCol{0, 0, 0, 255};
  Pt shadow{0, 0};
  int shadowAlpha = 64;
  int priority = 0;
  // Not owned; null when the layout names no registered font.
  Font* font = nullptr;
  // Degrees; 0 leaves the text upright.
  float rotation = 0.0f;
  bool wrap = false;
  bool useAtAsBreak = false;
  bool allowInput = false;
  bool allowMouseMoves = false;

  // The defaults of the keys whose default differs between the sections; a
  // default "NoDefault" marks a required key.
  struct Defaults {
    const char16_t* width;
    const char16_t* justify;
    const char16_t* font;
    const char16_t* priority;
  };
  // withText: the section has a "text" key (read first).
  void Read(ConfigFile& layout, const std::u16string& section, const Defaults& defaults, bool withText);
};
