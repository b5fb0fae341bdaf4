#pragma once
// The three strikes of the memory games: strike boxes that show a strike
// once it is taken, and a cross for each that flies from where the strike
// happened, turning, into its box. The games keep their own counts and
// sounds; the marks only move and show.
#include <array>

class CastMemberImage;
class Pt;

class StrikeMarks {
 public:
  static constexpr int kStrikes = 3;
  // The crosses' own timed states.
  static constexpr int kGlide = 101;
  static constexpr int kLand = 102;
  static constexpr int kCrossMs = 500;
  static constexpr float kCrossTurn = 720.0f;
  // Where a cross lands in its box.
  static constexpr int kCrossOffset = 10;

  void SetBox(int k, CastMemberImage* box) { boxes[k] = box; }
  void SetCross(int k, CastMemberImage* cross) { crosses[k] = cross; }
  CastMemberImage* Box(int k) const { return boxes[k]; }
  CastMemberImage* Cross(int k) const { return crosses[k]; }

  // Every box empty again; each cross glides by (glideX + glideStep k, -20)
  // from wherever it stands, unwinding its turn.
  void Clear(int glideX, int glideStep);
  // Cross k takes off over a member (moved by `shift` first) at a priority.
  void Fly(int k, CastMemberImage* over, int priority, int shiftX = 0, int shiftY = 0);
  // A cross's state report; true when cross k has just landed in its box.
  bool Step(CastMemberImage* member, int state);

 private:
  // A strike box's frames.
  static constexpr int kPlain = 0;
  static constexpr int kStruck = 1;

  std::array<CastMemberImage*, kStrikes> boxes{};
  std::array<CastMemberImage*, kStrikes> crosses{};
};
