/*
 * Plays a cut scene that turns its pages on a click. Once a page's objects are in, DoState lifts
 * the click guard and gives the buttons their pictures. A click with a page still to come sends
 * the objects out; on the last page, or once the scene is ending, the base class handles it.
 */
#include "tanglor3/shell/HelpScene.h"

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/MultiType.h"
#include "stagekit2/members/CastMemberButton.h"
#include "stagekit2/smart/CutSceneObject.h"
#include "stagekit2/smart/CutSceneObjectType.h"
#include "stagekit2/stage/Sound.h"

HelpScene::HelpScene(Cast* cast, const std::u16string& configName, Script* owner, int topic, int returnState,
                     int priority, ConfigFile* texts, const std::u16string& textsSection)
    : CutScene(cast, configName, owner, topic, returnState, priority, texts, textsSection) {}

void HelpScene::DoState(int state) {
  CutScene::DoState(state);
  if (state != kObjectsIn || !_config) return;
  _turning = false;
  LabelButtons();
  // On disk at once: a tester reads which page a help shows.
  if (GetPage() > 1) {
    DebugVar2(0, u"Help %d page %d shows", _sceneId, GetPage());
    DebugFlush();
  }
}

void HelpScene::LabelButtons() {
  const bool more = HasNextPage();
  for (CutSceneObject* object : _objects) {
    auto* button = dynamic_cast<CastMemberButton*>(object->_member);
    if (object->_type != CUTSCENE_BUTTON || !button) continue;
    const std::u16string next = ConfigRange::Text(_config, object->_section, u"NextImgName", u"");
    // An object that names no NextImgName keeps its one picture on all pages.
    if (next.empty()) continue;
    const std::u16string& wanted = more ? next : object->_imgName;
    if (button->GetImageResourceKey() != wanted) button->SetImageResource(wanted);
  }
}

void HelpScene::ButtonClicked(int id, int button) {
  if (_turning) return;
  if (_ending || !HasNextPage()) {
    CutScene::ButtonClicked(id, button);
    return;
  }
  Sound::Play(u"AU_DIALOG_SELECT");
  // Set before the state change, so that a DoState reached from within it can still clear the
  // guard.
  _turning = true;
  ChangeState(kObjectsOut);
}
