#include "tanglor3/shell/GameFactory.h"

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

GameFactory::Maker GameFactory::Find(const std::u16string& program) const {
  for (const Entry& entry : _entries)
    if (entry.program == program) return entry.make;
  return nullptr;
}

MiniGame* GameFactory::Make(const std::u16string& program, MyScript* script) const {
  const Maker make = Find(program);
  return make ? make(script) : nullptr;
}

const GameFactory& GameFactory::Shipped() {
  // Each game screen joins here with one line as it is built.
  static const GameFactory table{std::vector<Entry>{
      {u"LightsOut", &MakeGame<LightsOut>},
      {u"BallGame", &MakeGame<BallGame>},
      {u"PlatesGame", &MakeGame<PlatesGame>},
      {u"MemOneGame", &MakeGame<MemOneGame>},
      {u"Story", &MakeGame<Story>},
      {u"Finale", &MakeGame<Finale>},
      {u"TanglorGame", &MakeGame<TanglorGame>},
      {u"JigsawGame", &MakeGame<JigsawGame>},
      {u"GapWarGame", &MakeGame<GapWarGame>},
      {u"PicOneGame", &MakeGame<PicOneGame>},
  }};
  return table;
}
