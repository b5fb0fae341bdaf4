// The cut scene's objects: reading them from the scene file, finding what
// each shows in a scene, building the scenes, and taking everything down at
// the end. Its states, voice-over and stop windows are in CutSceneStates.cpp.
#include "stagekit2/smart/CutScene.h"

#include <climits>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/File.h"
#include "stagekit2/core/MultiType.h"
#include "stagekit2/core/RuntimeNumbers.h"
#include "stagekit2/members/CastMemberAnimationManager.h"
#include "stagekit2/members/CastMemberButton.h"
#include "stagekit2/members/CastMemberFlash.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/smart/CutSceneObject.h"
#include "stagekit2/stage/AnimationManager.h"
#include "stagekit2/stage/AppServices.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Channel.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/Resources.h"
#include "stagekit2/stage/Script.h"
#include "stagekit2/stage/Sound.h"

namespace {

// Members of a scene wait off-screen until their state sections bring them in.
constexpr int kOffScreenX = 1024;
constexpr int kOffScreenY = 768;

// Where a scene's movie plays, and how fast its frames follow the clock.
constexpr int kFlashX = 165;
constexpr int kFlashY = 25;
constexpr int kFlashW = 464;
constexpr int kFlashH = 348;
constexpr int kFlashFramesPerSecond = 30;

int g_cutScenes = 0;

// A scene's movie steps its frames from the stage clock, so that it keeps
// time with the voice-over and the objects around it.
class SteppedFlash : public CastMemberFlash {
 public:
  SteppedFlash(Cast* cast, int x, int y, int w, int h, int priority)
      : CastMemberFlash(cast, x, y, w, h, priority, Canvas::kOwnPixelFormat) {
    _framesPerSecond = kFlashFramesPerSecond;
  }
};

bool PresentWithSideCopy(const std::u16string& path) { return File::Exists(path) || File::Exists(path + u"e"); }

// Out of its cast and deleted at the end of the frame.
void RemoveMember(CastMember* member) {
  member->DeleteOnRemovedFromCast(true);
  if (MemberCast* cast = member->GetMemberCast())
    cast->Remove(member, false, false);
  else
    delete member;
}

}  // namespace

CutScene::CutScene(Cast* cast, const std::u16string& configName, Script* owner, int sceneId, int returnState,
                   int priority, ConfigFile* texts, const std::u16string& textsSection)
    : CastMemberImage(nullptr),
      _returnState(returnState),
      _sceneId(sceneId),
      _owner(owner),
      _priority(priority),
      _textsConfig(texts),
      _textsSection(textsSection) {
  SetName(Debug::SPN(u"CutScene", ++g_cutScenes));
  _config = Resources::GetCfg(configName);
  if (!_config) DebugVar2(-1, u"No cut-scene configuration is registered under %ls", configName.c_str());
  _keepGivenImage = true;

  LockPriority(priority);
  SetCast(cast);
  if (cast) cast->SetInputPriorityLimit(priority);
  DeleteOnRemovedFromCast(true);

  while (LoadObject()) {
  }
  ChangeState(kNextScene, 10);
  if (AppStages* app = RunningApp::Stages()) {
    app->CutSceneStarted();
    _playing = true;
  }
}

CutScene::~CutScene() {
  StopPlaying();
  // A voice fading out after a click may end after the scene is gone.
  StopVoice();
  Channel::DetachCueListener(this);
  delete _voiceSound;
  // The records only: their members belong to their casts.
  for (CutSceneObject* object : _objects) delete object;
}

// ---------------------------------------------------------------- reading the objects

int CutScene::Number(const std::u16string& section, const std::u16string& key, int def) {
  return ConfigRange::Whole(_config, section, key, def);
}

std::u16string CutScene::TimingSection() const { return Debug::SPN(u"T", _sceneId); }

void CutScene::ShareLogging(CastMember* member, int testFlag) {
  // A member logs whatever its scene logs; a test flag lets every level through.
  member->SetLogLevel(testFlag != 0 ? INT_MAX : std::max(member->GetLogLevel(), GetLogLevel()));
}

bool CutScene::LoadObject() {
  if (!_config) return false;
  ++_objectCount;
  const std::u16string section = ConfigRange::Text(_config, u"Objects", Debug::SPN(u"Obj", _objectCount), u"");
  const int type = section.empty() ? CUTSCENE_END : Number(section, u"Type", CUTSCENE_END);
  if (type == CUTSCENE_END) {
    --_objectCount;
    return false;
  }
  auto* object = new CutSceneObject(_config, section, type, _objectCount);
  _objects.push_back(object);
  const int priority = _priority - object->_index;

  CastMember* made = nullptr;
  if (!object->_imgName.empty() && type == CUTSCENE_PICTURE) {
    auto* picture = new CastMemberImage(GetCast(), object->_imgName, 0, 0, priority, false);
    picture->Move(kOffScreenX, kOffScreenY, false);
    if (object->_perPixel == 0) picture->UseTransparency(false);
    if (object->_dragable != 0) {
      picture->AllowDragging(true);
      picture->AllowInput(true);
    }
    if (object->_loop != 0) picture->Loop(object->_loopSpeed, object->_loop, 0, 0);
    made = picture;
  } else if (!object->_imgName.empty() && type == CUTSCENE_BUTTON) {
    auto* button = new CastMemberButton(GetCast(), object->_imgName, object->_index, 0, 0, priority);
    button->SetButtonListener(this);
    if (object->_imgPerPixelAccuracy != 0) button->UsePerPixelAccuracy(true);
    button->Move(kOffScreenX, kOffScreenY, false);
    made = button;
  }
  if (made) made->DeleteOnRemovedFromCast(true);
  if (type == CUTSCENE_TEXT) made = MakeTextMember(*object);
  if (made) {
    object->_member = made;
    ShareLogging(made, type == CUTSCENE_PICTURE ? object->_testFlag : 0);
  }
  return true;
}

CastMemberTextImage* CutScene::MakeTextMember(const CutSceneObject& object) {
  const std::u16string& section = object._section;
  const auto number = [&](const char16_t* key, int def) { return Number(section, key, def); };
  // A missing font is the file's error: the lookup reports it.
  Font* font = Resources::GetFont(ConfigRange::Text(_config, section, u"Font", u"NoDefault"));
  const Color colour = ConfigRange::Colour(_config, section, u"Color", Color(0, 0, 0, 255));
  const Color shadowColour = ConfigRange::Colour(_config, section, u"ShadowColor", Color(0, 0, 0, 255));
  const int shadowAlpha = ConfigRange::Keep(_config, section, u"ShadowAlpha", number(u"ShadowAlpha", 128), 128, 0, 255);
  const Pt shadowPos = ConfigRange::Position(_config, section, u"ShadowPos", Pt(0, 0));
  const int justify = number(u"Justify", 2);
  const int alpha = ConfigRange::Replace(_config, section, u"Alpha", number(u"Alpha", 255), 0, 255, 255);
  const int bump = number(u"Bump", 0);

  // Off-screen like every other member: its first text is set a frame before
  // its state section places it.
  auto* text = new CastMemberTextImage(GetCast(), u"", font, colour, kOffScreenX, kOffScreenY,
                                       _priority - object._index, object._size, 0);
  text->SetUseAtAsLineBreak(true);
  text->SetWrap(true);
  text->Justify(justify, true);
  text->SetAlpha(alpha);
  text->SetBump(bump);
  if (shadowPos.x != 0 || shadowPos.y != 0) text->SetDropShadow(shadowPos.x, shadowPos.y, shadowColour, shadowAlpha);
  return text;
}

// ---------------------------------------------------------------- building a scene

bool CutScene::DoNextScene() {
  if (!_config) return false;
  if (_objects.empty()) {
    // An empty, garbled or cut file: nothing would ever end the scene.
    DebugVar2(-1, u"Cut scene %ls has no objects in [Objects]: scene %d ends", FileName().c_str(), _sceneId);
    return false;
  }
  for (size_t position = 0; position < _objects.size(); ++position) {
    CutSceneObject* object = _objects[position];
    const int at = static_cast<int>(position);
    if (object->_type == CUTSCENE_ANIMATION || object->_type == CUTSCENE_SELF) {
      if (!object->_member) CreateSceneObject(at);
    } else if (object->_imgName.empty()) {
      // Fixed pictures and buttons never change; a text object without text ends the run.
      if (!CreateSceneObject(at) && object->_type == CUTSCENE_TEXT) {
        DebugVar2(0, u"***** Missing Help for %d %ls ****", _sceneId, _textsSection.c_str());
        return false;
      }
    }
  }
  ChangeState(kObjectsIn, 10);
  if (_sceneNumber == 1) FinalizeObjectsWithManagers();
  ++_sceneNumber;
  return true;
}

std::u16string CutScene::SceneText(const CutSceneObject& object, const std::u16string& suffix, int scene) {
  const std::u16string key = Debug::SPN(Debug::SPN(object._name, _sceneId), scene) + suffix;
  if (_textsConfig) return ConfigRange::Text(_textsConfig, _textsSection, key, u"");
  return Resources::GetString(key);
}

bool CutScene::SceneHasTexts(int scene) {
  for (const CutSceneObject* object : _objects)
    if (object->_type == CUTSCENE_TEXT && SceneText(*object, u"", scene).empty()) return false;
  return true;
}

std::u16string CutScene::SceneFile(const CutSceneObject& object) {
  if ((object._path.empty() || object._ext.empty()) && object._default.empty()) return u"";
  std::u16string stem;
  if (object._type == CUTSCENE_VOICEOVER)
    stem = Debug::SPN(u"vo", 1000 + 10 * _sceneId + _sceneNumber);
  else
    stem = Debug::SPN(object.HasOwnName() ? object._name : ConfigRange::Text(_config, TimingSection(), u"Name", u""),
                      _sceneNumber);
  const std::u16string own = object._path + u"/" + stem + u"." + object._ext;
  if (PresentWithSideCopy(own)) return own;
  if (!object._default.empty() && PresentWithSideCopy(object._default)) return object._default;
  return u"";
}

bool CutScene::CreateSceneObject(int position) {
  if (position < 0 || position >= static_cast<int>(_objects.size())) return false;
  CutSceneObject& object = *_objects[position];

  if (object._type == CUTSCENE_TEXT) {
    auto* text = dynamic_cast<CastMemberTextImage*>(object._member);
    const std::u16string line = SceneText(object, u"", _sceneNumber);
    if (line.empty() || !text) return false;
    text->SetText(line, false);
    const std::u16string fontName = SceneText(object, u"F", _sceneNumber);
    if (!fontName.empty()) text->SetFont(Resources::GetFont(fontName));
    return true;
  }
  if (object._type == CUTSCENE_SELF) {
    object._member = this;
    return true;
  }

  const std::u16string file = SceneFile(object);
  if (object._type == CUTSCENE_VOICEOVER) {
    // A scene without a voice file of its own says nothing, rather than the last scene's words.
    _voicePath = file;
    if (file.empty()) return false;
    object._section = file;
    return true;
  }
  if (file.empty()) return false;

  switch (object._type) {
    case CUTSCENE_FLASH:
      MakeFlashMember(object, file);
      return true;
    case CUTSCENE_PICTURE:
      return ShowPicture(object, position, file);
    case CUTSCENE_ANIMATION: {
      auto* image = new Image(file, object._perPixel != 0 ? Canvas::kOwnPixelFormat : nullptr);
      auto* nested =
          new CastMemberAnimationManager(RunningApp::Stages(), GetCast(), image, 0, 0, _priority - object._index, true);
      if (object._constant == 0 || _sceneNumber == 1) nested->Move(kOffScreenX, 0, false);
      nested->UseTransparency(false);
      object._member = nested;
      ShareLogging(nested, 0);
      return true;
    }
    default:
      // Buttons without a sheet show nothing.
      return true;
  }
}

bool CutScene::ShowPicture(CutSceneObject& object, int position, const std::u16string& file) {
  auto* image = new Image(file, object._perPixel != 0 ? Canvas::kOwnPixelFormat : nullptr);
  // The first object's picture is the cut scene's own.
  auto* picture = position == 0 ? this : dynamic_cast<CastMemberImage*>(object._member);
  if (picture) {
    picture->SetImage(image);
  } else {
    picture = new CastMemberImage(GetCast(), image, 0, 0, _priority - position, true);
    picture->LockPriority(_priority - position);
    ShareLogging(picture, object._testFlag);
  }
  object._member = picture;
  if (object._perPixel == 0) picture->UseTransparency(false);
  if (object._dragable != 0) {
    picture->AllowDragging(true);
    picture->AllowInput(true);
  }
  if (object._constant == 0 || _sceneNumber == 1) picture->Move(kOffScreenX, 0, false);
  if (object._loop != 0) picture->Loop(object._loopSpeed, object._loop, 0, 0);
  return true;
}

void CutScene::MakeFlashMember(CutSceneObject& object, const std::u16string& file) {
  // Only one movie plays: the last scene's leaves the stage.
  RemoveFlashMember();
  auto* flash = new SteppedFlash(GetCast(), kFlashX, kFlashY, kFlashW, kFlashH, 1);
  flash->DeleteOnRemovedFromCast(true);
  flash->FlashLoadMovie(file);
  flash->SetImageUpdateFrequency(1, true);
  ShareLogging(flash, 0);
  _flashMember = flash;
  object._member = flash;
  _endTime = object._endTime;
}

void CutScene::RemoveFlashMember() {
  if (!_flashMember) return;
  CastMember* old = _flashMember;
  _flashMember = nullptr;
  for (CutSceneObject* object : _objects)
    if (object->_member == old) object->_member = nullptr;
  if (_stopsMember == old) _stopsMember = nullptr;
  RemoveMember(old);
}

void CutScene::FinalizeObjectsWithManagers() {
  for (CutSceneObject* object : _objects) {
    if (object->_extraStops == 0) continue;
    _stopsMember = object->_member;
    _stopsBaseState = 100 * object->_index;
    _stopsPhase = 0;
    _stopCounter = 1;
  }

  for (CutSceneObject* animation : _objects) {
    // An animation object whose picture was missing has no stage to take anything.
    auto* host = dynamic_cast<CastMemberAnimationManager*>(animation->_member);
    if (animation->_type != CUTSCENE_ANIMATION || !host) continue;
    if (animation->_dragable != 0) {
      host->AllowDragging(true);
      host->AllowInput(true);
    }
    AnimationManager* stage = host->GetSecondaryAnim();
    Cast* nestedCast = stage ? stage->GetCast() : nullptr;
    if (!nestedCast) continue;
    for (size_t j = 0; j < _objects.size(); ++j) {
      CutSceneObject* object = _objects[j];
      CastMember* member = object->_member;
      // Only members of the scene's own making move: never the scene itself
      // (nor its picture), nor a stage into the one it already holds.
      if (object == animation || object->_manager != animation->_manager || !member || member == this) continue;
      if (auto* other = dynamic_cast<CastMemberAnimationManager*>(member);
          other && other->GetSecondaryAnim() && host->GetMemberCast() == other->GetSecondaryAnim()->GetCast())
        continue;
      member->SetCast(nestedCast);
      member->LockPriority(100 - static_cast<int>(j));
    }
  }
}

// ---------------------------------------------------------------- the end

void CutScene::Destroy(bool notify) {
  _over = true;
  if (_returnState != 0 && notify && _owner) _owner->ChangeState(_returnState, 100);
  _returnState = 0;
  StopPlaying();
  if (Global(u"LateDestroy", 0) == 0) DestroyNow();
}

std::u16string CutScene::FileName() const {
  if (!_config) return u"";
  return _config->GetFileName().empty() ? _config->GetCfgFileName() : _config->GetFileName();
}

bool CutScene::HasButton() const {
  for (const CutSceneObject* object : _objects)
    if (object->_type == CUTSCENE_BUTTON && object->_member) return true;
  return false;
}

void CutScene::EndStuck(const std::u16string& why) {
  DebugVar2(-1, u"Cut scene %ls cannot go on (%ls): scene %d ends", FileName().c_str(), why.c_str(), _sceneId);
  Destroy(true);
}

void CutScene::CheckWayOn(int state) {
  if (_over || _sceneNumber == 1) return;
  // Nothing pending, no voice whose end cues the scene, and no button to
  // click (or one clicked already, whose end the file did not bring).
  if (!StatePending() && _voiceChannel < 0 && (!HasButton() || _ending))
    EndStuck(Debug::SPN(u"nothing follows state ", state));
}

// An owner may keep an ended scene for a while (a game keeps its last help
// until the next): the pause and the paused popup wait only for a scene
// that still plays.
void CutScene::StopPlaying() {
  if (!_playing) return;
  _playing = false;
  if (AppStages* app = RunningApp::Stages()) app->CutSceneEnded();
}

void CutScene::DestroyNow() {
  StopPlaying();
  if (Cast* cast = GetCast()) cast->UnsetInputPriorityLimit();
  RemoveFlashMember();
  for (CutSceneObject* object : _objects) {
    if (object->_member && object->_member != this) RemoveMember(object->_member);
    object->_member = nullptr;
    delete object;
  }
  _objects.clear();
  _stopsMember = nullptr;
  StopVoice();
  delete _voiceSound;
  _voiceSound = nullptr;
}
