#pragma once
// The numbers several of TanglorGame's sources share, kept out of the class's
// own header: where the side members stand while the board is away, and how
// its music ends. The flow's states are the class's own.
namespace TanglorGameNumbers {

// While the board is away the treads stand this far aside and the counters
// this far down.
constexpr int kTreadsAside = 150;
constexpr int kCountersDown = 50;

// The puzzle's music fades out over this as a won puzzle or its results end.
constexpr int kMusicFadeMs = 300;

}  // namespace TanglorGameNumbers
