#pragma once
// The members the stage makes of its own accord: a cast's frame-rate
// readout (a text) and the splash script's loading animation (pictures or a
// text, as its configuration says). Their classes live with the members, a
// layer above the stage: the members register a maker for each kind when the
// library loads, as they register the movie frames loader, and the stage
// asks here. A kind with no maker makes nothing and says so once in the log.
#include <string>

class CastMember;
class Color;
class ConfigFile;
class Debug;
class Font;
class MemberCast;

class MemberKinds {
 public:
  struct TextKind {
    // One line in font and colour at (x, y), joined to cast; width 0 sizes it
    // to its text; justification 1 left, 2 centred, 3 right.
    CastMember* (*make)(MemberCast* cast, const std::u16string& text, Font* font, const Color& colour, int x, int y,
                        int width, int justification);
    // A member this kind made shows the text instead, at its own width.
    void (*setText)(CastMember* member, const std::u16string& text);
  };
  struct AnimationKind {
    // The animation the configuration's Init section describes, on no cast yet.
    CastMember* (*make)(ConfigFile* config);
    // Plays a member this kind made from its first frame.
    void (*start)(CastMember* member);
  };

  static void RegisterText(const TextKind& kind);
  static void RegisterAnimation(const AnimationKind& kind);
  static const TextKind& Text();
  static const AnimationKind& Animation();

  // Null, with a line in asker's log the first time, when no maker is registered.
  static CastMember* MakeText(Debug& asker, MemberCast* cast, const std::u16string& text, Font* font,
                              const Color& colour, int x, int y, int width, int justification);
  static CastMember* MakeAnimation(Debug& asker, ConfigFile* config);
  // Members of no registered kind are left as they are.
  static void SetText(CastMember* member, const std::u16string& text);
  static void StartAnimation(CastMember* member);
};
