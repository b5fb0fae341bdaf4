/*
 * Pairs each program name with a function that makes that game's screen, and hands the pairs to
 * GameFactory. Entries builds a new list on every call, so UnbuiltGames can extend its own copy
 * without changing what Register handed over.
 */
#include "tanglor3/games/ShippedGames.h"

#include "tanglor3/minigames/BallGame.h"
#include "tanglor3/minigames/Finale.h"
#include "tanglor3/minigames/GapWarGame.h"
#include "tanglor3/minigames/JigsawGame.h"
#include "tanglor3/minigames/LightsOut.h"
#include "tanglor3/minigames/MemOneGame.h"
#include "tanglor3/minigames/PicOneGame.h"
#include "tanglor3/minigames/PlatesGame.h"
#include "tanglor3/minigames/Story.h"
#include "tanglor3/shell/TanglorGame.h"

// Each MakeGame is instantiated here for its class, which is why every game's header is included
// above.
std::vector<GameFactory::Entry> ShippedGames::Entries() {
  // Each game screen joins here with one line as it is built.
  return {
      {u"LightsOut", &GameFactory::MakeGame<LightsOut>},
      {u"BallGame", &GameFactory::MakeGame<BallGame>},
      {u"PlatesGame", &GameFactory::MakeGame<PlatesGame>},
      {u"MemOneGame", &GameFactory::MakeGame<MemOneGame>},
      {u"Story", &GameFactory::MakeGame<Story>},
      {u"Finale", &GameFactory::MakeGame<Finale>},
      {u"TanglorGame", &GameFactory::MakeGame<TanglorGame>},
      {u"JigsawGame", &GameFactory::MakeGame<JigsawGame>},
      {u"GapWarGame", &GameFactory::MakeGame<GapWarGame>},
      {u"PicOneGame", &GameFactory::MakeGame<PicOneGame>},
  };
}

// Must run before a framework is made from GameFactory::Shipped(), as main does.
void ShippedGames::Register() { GameFactory::SetShipped(Entries()); }
