#pragma once
// An object of the memory games: a catalogue picture standing in a box,
// where a click picks (or turns) it when its game takes input. Its game
// decides what a press and a release do. It is deleted when it leaves its
// cast.
#include <string>

#include "stagekit2/members/CastMemberImage.h"

class Cast;
class ImageResource;

class MemoryPiece : public CastMemberImage {
 public:
  class Owner {
   public:
    virtual ~Owner() = default;
    // Whether a press on a piece is taken now.
    virtual bool TakesPress() = 0;
    // A press on the piece was released.
    virtual void Released(MemoryPiece* piece) = 0;
  };

  // Its own timed state: fade out and shrink away.
  static constexpr int kVanish = 1;
  static constexpr int kVanishMs = 1000;

  MemoryPiece(Owner* owner, Cast* cast, ImageResource* sheet, const std::u16string& name);
  // Off the stage: its cast deletes it, or, never cast, it is deleted here.
  static void Discard(MemoryPiece* piece);
  // A box emptied for a new round: plain again (its frame 0), fading in.
  static void ShowBoxAgain(CastMemberImage* box);

  bool MouseDown(int x, int y, int button) override;
  void OnMouseUp(int x, int y, int button) override;
  void OnMouseDown(int x, int y, int button) override {}
  void OnMouseOver(int x, int y, bool inside) override {}
  void OnMove(int x, int y, bool animated) override {}
  void DoState(int state) override;

  int objectId = -1;
  // The box it stands in, -1 before it is placed.
  int boxIndex = -1;

 private:
  Owner* owner;
};
