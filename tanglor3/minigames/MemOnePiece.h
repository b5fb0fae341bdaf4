#pragma once
// An object of the memory game: a catalogue picture that stands in a box of
// the grid or in an answer box, where a click picks it. It is deleted when
// it leaves its cast.
#include "stagekit2/members/CastMemberImage.h"

class Cast;
class ImageResource;
class MemOneGame;

class MemOnePiece : public CastMemberImage {
 public:
  // Its own timed state: fade out and shrink away.
  static constexpr int kVanish = 1;
  static constexpr int kVanishMs = 1000;

  MemOnePiece(MemOneGame* owner, Cast* cast, ImageResource* sheet);

  // Refused while the game takes no input (the editor takes it always).
  bool MouseDown(int x, int y, int button) override;
  void OnMouseUp(int x, int y, int button) override;
  void OnMouseDown(int x, int y, int button) override {}
  void OnMouseOver(int x, int y, bool inside) override {}
  void OnMove(int x, int y, bool animated) override {}
  void DoState(int state) override;

  int objectId = -1;
  // The box it stands in (0 to 30), -1 before it is placed.
  int boxIndex = -1;

 private:
  MemOneGame* owner;
};
