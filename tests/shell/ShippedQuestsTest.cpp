// The shipped quests as a player walks them: every main-puzzle step of a
// quest is a heap of its own, with its own title, words and picture, not a
// step met before.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/Text.h"
#include "tests/support/TestSupport.h"

namespace {

std::u16string Step(ConfigFile& quest, int n) { return quest.Value(u"Control", Debug::SPN(u"s", n), u"").Text(); }

ConfigFile Cfg(const std::string& relative) { return ConfigFile(Text::Widen(sktest::Content(relative)), true); }

}  // namespace

TEST(ShippedQuests, EveryMainPuzzleStepShowsAHeapOfItsOwn) {
  ConfigFile desc = Cfg("cfg/gamedesc.cfg");
  ConfigFile sayings = Cfg("cfg/tanglorisms.cfg");
  for (const char* file : {"quest", "tourtanglor"}) {
    ConfigFile quest = Cfg(std::string("cfg/minigames/") + file + ".cfg");
    // What a step shows, and the step that showed it first.
    std::map<std::u16string, int> titles, words, pictures;
    int mainSteps = 0;
    for (int n = 1; !Step(quest, n).empty(); ++n) {
      const std::string step = Text::Narrow(Step(quest, n));
      const int game = std::stoi(step);
      const int puzzle = std::stoi(step.substr(step.find(',') + 1));
      if (game != 107 && game != 115) continue;
      ++mainSteps;
      const std::string gameFile = Text::Narrow(desc.Value(Debug::SPN(u"game", game), u"cfg", u"").Text());
      ConfigFile puzzles = Cfg("cfg/minigames/" + gameFile + ".cfg");
      const std::u16string section = ConfigRange::Text(&puzzles, u"globals", u"ism", u"") + Debug::SPN(u"", puzzle);
      const std::u16string title = ConfigRange::Text(&sayings, section, u"t", u"");
      const std::u16string word =
          ConfigRange::Text(&sayings, section, u"w1", u"") + u" " + ConfigRange::Text(&sayings, section, u"w2", u"");
      const std::u16string picture =
          Debug::SPN(u"bg", puzzle + ConfigRange::Whole(&puzzles, Debug::SPN(u"Puzzle", puzzle), u"bgBump", 0));
      const std::string where = std::string(file) + " step " + std::to_string(n) + " (" + step + ")";
      EXPECT_FALSE(title.empty()) << where << ": no title in [" << Text::Narrow(section) << "]";
      for (auto [seen, what, name] : {std::tuple{&titles, title, "title"}, std::tuple{&words, word, "words"},
                                      std::tuple{&pictures, picture, "picture"}}) {
        const auto [first, isNew] = seen->emplace(what, n);
        EXPECT_TRUE(isNew) << where << " repeats step " << first->second << "'s " << name << " \""
                           << Text::Narrow(what) << "\"";
      }
    }
    EXPECT_GE(mainSteps, 10) << file;
  }
}

// Every mini-game step of the quest opens with a help of its own: the game's
// first help topic has a text in the sayings section of the step's puzzle.
// The memory game opens its steps with the shared step helps instead.
TEST(ShippedQuests, EveryMiniGameStepOpensWithAHelpOfItsOwn) {
  ConfigFile desc = Cfg("cfg/gamedesc.cfg");
  ConfigFile sayings = Cfg("cfg/tanglorisms.cfg");
  ConfigFile quest = Cfg("cfg/minigames/quest.cfg");
  std::map<std::u16string, int> helps;
  int miniSteps = 0;
  for (int n = 1; !Step(quest, n).empty(); ++n) {
    const std::string step = Text::Narrow(Step(quest, n));
    const int game = std::stoi(step);
    const int puzzle = std::stoi(step.substr(step.find(',') + 1));
    const std::string gameFile = Text::Narrow(desc.Value(Debug::SPN(u"game", game), u"cfg", u"").Text());
    if (game == 107 || game == 115 || gameFile == "memory") continue;
    ++miniSteps;
    ConfigFile puzzles = Cfg("cfg/minigames/" + gameFile + ".cfg");
    const std::u16string ism = ConfigRange::Text(&puzzles, u"globals", u"ism", u"");
    const std::u16string help = ConfigRange::Text(&sayings, ism + Debug::SPN(u"", puzzle), u"h11", u"");
    const std::string where = "quest step " + std::to_string(n) + " (" + step + ", " + gameFile + ")";
    EXPECT_FALSE(ism.empty()) << where << ": no [globals] ism in " << gameFile << ".cfg";
    EXPECT_FALSE(help.empty()) << where << ": no h11 in [" << Text::Narrow(ism) << puzzle << "]";
    if (help.empty()) continue;
    const auto [first, isNew] = helps.emplace(help, n);
    EXPECT_TRUE(isNew) << where << " repeats step " << first->second << "'s help";
  }
  EXPECT_GE(miniSteps, 10);
}
