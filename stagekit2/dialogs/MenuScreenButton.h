#pragma once
// One button of the main menu's layout: its picture, where it stands, its
// drop shadow, stage priority and opacity. The layout owns the record and
// the record owns its picture.
#include <memory>
#include <string>

#include "stagekit2/base/Pt.h"
#include "stagekit2/stage/Image.h"

class ConfigFile;

struct MenuScreenButton {
  // Null when the layout names no registered picture: no button is made.
  std::unique_ptr<Image> image;
  Pt pos{0, 0};
  Pt shadow{0, 0};
  int priority = 1;
  int alpha = 255;
  // Clicks hit only the picture's opaque pixels.
  bool perPixelAccuracy = true;

  // Keys of one button section; a default "NoDefault" marks a required key.
  struct Defaults {
    const char16_t* image;
    const char16_t* priority;
    const char16_t* alpha;
  };
  void Read(ConfigFile& layout, const std::u16string& section, const Defaults& defaults);
};
