#pragma once
// A menu entry of the main menu: a gloam creature of the menu's smart screen
// (objects of type 50, made by MyScript::CreateSmartImage). It runs no
// animation of its own: every state it is sent to is reported to its parent,
// and the screen flow animates it from there. It takes the mouse only while
// the menu is interactive, and then grows a little under the pointer.
//
// The menu's scales are those of an entry 300 pixels wide; DesignScale turns
// one into the scale of this entry's own picture.
#include <string>

#include "stagekit2/smart/SmartImage.h"

class Image;
class MyScript;

class GloamPiece : public SmartImage {
 public:
  // The width the menu's scales are measured against.
  static constexpr int kDesignWidth = 300;
  // Entries at rest, and under the pointer (of the design width).
  static constexpr float kRestScale = 0.45f;
  static constexpr float kOverScale = 0.5f;
  static constexpr int kHoverMs = 300;

  GloamPiece(std::u16string image, int frames, SDL_PixelFormat* format, int fromSet, Parent* parent, MyScript* owner);

  // The scale that shows this entry as large as an entry of the design
  // width shown at scale.
  float DesignScale(float scale);
  void ScaleToDesign(float scale, int ms);

  // Draws the badge onto the belly of the entry's picture, and of the sheet
  // behind it: a fade redraws the picture from its sheet.
  void WearBadge(Image* badge);
  static constexpr int kBellyX = 50;
  static constexpr int kBellyY = 50;

  // The opening's perpetual flip about the vertical axis (image transform
  // kind 4), and its end with the entry upright.
  static constexpr int kFlipTransform = 4;
  void StartFlip();
  void StopFlip();

  bool IsEnlarged() const { return enlarged; }
  void SetEnlarged(bool on) { enlarged = on; }
  int GetGrabX() const { return grabX; }
  int GetGrabY() const { return grabY; }

  bool MouseDown(int x, int y, int button) override;
  void OnMouseDown(int x, int y, int button) override;
  void OnMouseUp(int x, int y, int button) override;
  void OnMouseOver(int x, int y, bool inside) override;
  // Only tells the parent: the screen flow decides what a state means.
  void DoState(int state) override;

 private:
  bool Interactive() const;

  MyScript* owner;
  bool enlarged = false;
  int grabX = 0;
  int grabY = 0;
};
