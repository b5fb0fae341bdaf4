#pragma once
// The main puzzle's lap countdown: the count of laps left, the counter text
// that shows it (dashes while the puzzle hides it), the counter's plate, and
// the four status lights that show it in base 4. The belt counts it down and
// the game adds to it; what a count reaching 0 means (the loss) is the game's.
#include <array>
#include <string>

class CastMemberImage;
class CastMemberTextImage;

class LapCountdown {
 public:
  // A warning as the count runs low: the counter blinks, the sound loops.
  struct Warning {
    int laps, blinks, loops;
  };

  // The layout's members "lapsCounter", "lapsBox" and "statusLight1" to
  // "statusLight4", each set up to rise into place later (the counter
  // cleared, as shown or not); false for any other.
  bool Bind(const std::u16string& name, CastMemberImage* member, CastMemberTextImage* text, bool shown);

  // The count at laps, never below 0; a hidden counter never runs low (below
  // a floor it is put back up) unless cleared. Answers the count.
  int Count(int laps, bool cleared, bool shown);
  // The count as a new puzzle starts, shown at the next change.
  void Restart(int laps) { left = laps; }
  int Left() const { return left; }
  // The counter and the lights show the count (the counter dashes when hidden).
  void Show(bool shown);
  // One lap step of play: every second one may sound a ting. Answers the
  // warning due at the count, or null; the counter swells for it.
  const Warning* Step();
  void Blink(int times);
  // While the board is laid the counter counts up to the count: it shows n.
  void ShowLaying(int n);
  // The counter and its plate hidden (the grid layout has no belt).
  void HideCounter();
  // The lights shown with the belt's frame, or hidden.
  void ShowLights(bool on);
  // At once from their places: the lights dx aside, the counter and its plate dy down.
  void StandAside(int dx, int dy);
  // From where they stand over ms: the lights dx aside, the counter and its plate dy down.
  void GlideAside(int dx, int dy, int ms);

  // The members, for the screen's moves; each may be missing.
  CastMemberTextImage* Counter() const { return counter; }
  CastMemberImage* Plate() const { return plate; }
  const std::array<CastMemberImage*, 4>& Lights() const { return lights; }
  // Which light shows the lowest digit.
  static int LightTurn() { return lightTurn; }

 private:
  int left = 0;
  // Lap steps taken while playing.
  int steps = 0;
  CastMemberTextImage* counter = nullptr;
  // The counter's plate (a layout may leave it out): the belt's riders pass
  // behind it, not under the digits.
  CastMemberImage* plate = nullptr;
  std::array<CastMemberImage*, 4> lights{};
  // Which light shows the lowest digit, over every puzzle of the program.
  static int lightTurn;
};
