/*
 * Builds one game table from the shipped entries followed by the additional ones. It takes them
 * from ShippedGames::Entries directly, so it works whether or not Register has run, and leaves the
 * shipped factory as it is.
 */
#include "tanglor3/games/UnbuiltGames.h"

#include <vector>

#include "tanglor3/games/ShippedGames.h"
#include "tanglor3/unbuilt/ClockGame.h"
#include "tanglor3/unbuilt/FifteenGame.h"
#include "tanglor3/unbuilt/FullPicGame.h"
#include "tanglor3/unbuilt/MemThreeGame.h"
#include "tanglor3/unbuilt/PackItGame.h"
#include "tanglor3/unbuilt/PolyGame.h"
#include "tanglor3/unbuilt/RackEmGame.h"

const GameFactory& UnbuiltGames::Table() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // and later calls share one table.
  static const GameFactory table = [] {
    std::vector<GameFactory::Entry> entries = ShippedGames::Entries();
    // One line per game, as each is built: {u"ClockGame", &GameFactory::MakeGame<ClockGame>}.
    const std::vector<GameFactory::Entry> unbuilt = {
        {u"ClockGame", &GameFactory::MakeGame<ClockGame>},
        {u"FifteenGame", &GameFactory::MakeGame<FifteenGame>},
        {u"FullPicGame", &GameFactory::MakeGame<FullPicGame>},
        {u"MemThreeGame", &GameFactory::MakeGame<MemThreeGame>},
        {u"RackEmGame", &GameFactory::MakeGame<RackEmGame>},
        {u"PackItGame", &GameFactory::MakeGame<PackItGame>},
        {u"PolyGame", &GameFactory::MakeGame<PolyGame>},
    };
    // Appended last, so the shipped entries keep their order at the front.
    entries.insert(entries.end(), unbuilt.begin(), unbuilt.end());
    return GameFactory(std::move(entries));
  }();
  return table;
}
