#pragma once
// What a member needs of the tooltip it shows while the pointer rests on it.
// The tooltip member kind implements it and registers how it is made.
class CastMember;
class ConfigFile;
class MemberCast;

class HoverTooltip {
 public:
  using Maker = HoverTooltip* (*)(MemberCast* cast, int x, int y, ConfigFile* cfg);

  virtual ~HoverTooltip() = default;

  // The tooltip as a member of the same cast.
  virtual CastMember* AsMember() = 0;
  // Moves to the point plus the configured offsets.
  virtual void MoveWithOffsets(int x, int y) = 0;
  virtual int GetFadeAlphaMax() = 0;
  virtual int GetFadeInSpeed() = 0;
  virtual int GetFadeOutSpeed() = 0;

  static void SetMaker(Maker maker);
  // A new tooltip on the cast at (x, y) with priority 1, read from cfg; null
  // when no tooltip kind is registered.
  static HoverTooltip* Make(MemberCast* cast, int x, int y, ConfigFile* cfg);
};
