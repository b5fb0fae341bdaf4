#pragma once
// The game numbers the shell treats apart. Menu entry n builds game n (1 to
// 17); a quest's steps may name other games, numbered from 100.
namespace GameNumbers {

// The main puzzle's games: the menu's own, the quest's, and the bigger heaps.
constexpr int kTanglor = 17;
constexpr int kQuestTanglor = 107;
constexpr int kTanglorHeaps = 115;
// Story-like games of a quest that are neither the main puzzle nor mini-games.
constexpr int kStoryBook = 108;
constexpr int kFinale = 109;
// The first number no menu entry builds: such a game shows no name as its title.
constexpr int kFirstQuestOnly = 100;

}  // namespace GameNumbers
