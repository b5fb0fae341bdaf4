#pragma once
// A help as the game shows it: a cut scene whose pages wait for the player.
// Its button turns to the next page, and on the last page ends the help; the
// button says which by the picture its object names for it (ImgName on the
// last page, NextImgName before it). A scene file whose pages go on by
// themselves (the notes behind a dimmed board) plays at its own pace, its
// button ending it at once.
#include <string>

#include "stagekit2/smart/CutScene.h"

class HelpScene : public CutScene {
 public:
  HelpScene(Cast* cast, const std::u16string& configName, Script* owner, int topic, int returnState, int priority,
            ConfigFile* texts, const std::u16string& textsSection);

  // The page shown (1 up; 0 before the first), and whether one follows it.
  int GetPage() const { return _sceneNumber - 1; }
  bool HasNextPage() { return SceneHasTexts(_sceneNumber); }

  // A page coming in: the button says what it does there.
  void DoState(int state) override;
  // The button: the next page, or the end on the last.
  void ButtonClicked(int id, int button) override;

 private:
  void LabelButtons();
  // A click turned the page and the next has not come in yet: a second
  // click waits for it.
  bool _turning = false;
};
