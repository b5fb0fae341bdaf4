#pragma once
// The numbers several of TanglorGame's sources share, kept out of the class's
// own header: the states of its flow out of play, where the side members
// stand while the board is away, and how its music ends.
namespace TanglorGameNumbers {

// The flow's states besides kWon and kLost.
constexpr int kFirstMatchHint = 363;
constexpr int kHelpTwo = 364;
constexpr int kHelpTwoDone = 365;
constexpr int kUnveil = 367;
constexpr int kResults = 368;
constexpr int kLeaveAfterTiles = 369;
constexpr int kFirstRow = 370;
constexpr int kTimeUpSolve = 381;
constexpr int kLeaveAtOnce = 383;

// While the board is away the treads stand this far aside and the counters
// this far down.
constexpr int kTreadsAside = 150;
constexpr int kCountersDown = 50;

// The puzzle's music fades out over this as a won puzzle or its results end.
constexpr int kMusicFadeMs = 300;

}  // namespace TanglorGameNumbers
