// The cut scene's states: objects in and out, the voice-over with its stop
// windows and timed text lines, the movie's play and pause, and the end by a
// button or by the last scene.
#include <SDL/SDL_mixer.h>

#include <algorithm>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/MultiType.h"
#include "stagekit2/members/CastMemberButton.h"
#include "stagekit2/members/CastMemberFlash.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/smart/CutScene.h"
#include "stagekit2/smart/CutSceneObject.h"
#include "stagekit2/stage/Audio.h"
#include "stagekit2/stage/Channel.h"
#include "stagekit2/stage/Resources.h"
#include "stagekit2/stage/Sound.h"

namespace {

// The movie plays and pauses for this long, in turn.
constexpr int kFlashPhase = 3000;
// A voice-over that does not play holds the scene this long.
constexpr int kNoVoiceWait = 4000;
// How long a timed text line takes to go out before the next comes in.
constexpr int kTimedLineOutMs = 600;
constexpr int kButtonFadeMs = 1000;

}  // namespace

void CutScene::Continue(CastMember* member, int state) {
  if (auto* image = dynamic_cast<CastMemberImage*>(member)) image->ContinueAnimation(_config, nullptr, state, 1);
}

void CutScene::DoState(int state) {
  CastMemberImage::DoState(state);
  if (FileStatesLoop(state)) return;
  switch (state) {
    case kNextScene:
      if (!_ending && DoNextScene()) break;
      if (_sceneNumber == 1)
        Destroy(true);
      else if (!_ending)
        ChangeState(kConstantsOut, 10);
      break;
    case kVoiceOver:
      PlayVoiceOverNow();
      if (_voiceChannel < 0) ChangeState(kObjectsOut, kNoVoiceWait);
      break;
    case kObjectsOut:
      _voiceChannel = -1;
      for (CutSceneObject* object : _objects) {
        if (!object->_member) continue;
        const bool constant = object->_constant != 0 && !_ending;
        Continue(object->_member, constant ? object->_outState - 10 : object->_outState);
      }
      break;
    case kDestroyState:
      Destroy(true);
      break;
    case kWaitEndTime:
      if (_endTime != -1) ChangeState(kObjectsOut, _endTime);
      break;
    case kVoiceEnded:
      ChangeState(kObjectsOut, CutSceneObject::Timing(_config, u"globals", u"VoiceDelayAfter", 1000));
      break;
    case kMovieStopped:
      if (_flashMember) _flashMember->FlashStop();
      ChangeState(kMoviePlaying, kFlashPhase);
      break;
    case kTimedVoiceOver:
      PlayVoiceOverNow();
      _textLine = 1;
      [[fallthrough]];
    case kTimedLineDelay:
      ChangeState(kTimedLineOut,
                  CutSceneObject::Timing(_config, TimingSection(), Debug::SPN(u"Delay", _textLine), 2000));
      ++_textLine;
      break;
    case kTimedLineOut:
      if (CutSceneObject* text = DelayTextObject()) {
        text->_member->ChangeState(100 * text->_index + 40);
        ChangeState(kTimedLineIn, kTimedLineOutMs);
      }
      break;
    case kTimedLineIn:
      ShowNextTimedLine();
      break;
    case kConstantsOut:
      for (CutSceneObject* object : _objects)
        if (object->_member && object->_constant != 0) Continue(object->_member, object->_outState);
      break;
    case kObjectsIn: {
      // The scene just built was the first: constant objects come in as any other.
      const bool firstScene = _sceneNumber == 2;
      for (CutSceneObject* object : _objects) {
        if (!object->_member) continue;
        const bool constant = object->_constant != 0 && !firstScene;
        Continue(object->_member, constant ? object->_inState + 10 : object->_inState);
        if (object->_type == CUTSCENE_BUTTON)
          if (auto* button = dynamic_cast<CastMemberButton*>(object->_member)) button->RefusePressesFor(kPressGuardMs);
      }
      break;
    }
    case kMoviePlaying:
      if (_flashMember) _flashMember->FlashPlay();
      ChangeState(kMovieStopped, kFlashPhase);
      break;
    default:
      break;
  }
  CheckWayOn(state);
}

bool CutScene::FileStatesLoop(int state) {
  // The file's own states change only to one another: a run of them that
  // comes back to one already passed never ends, unless a voice's end or a
  // repetition count breaks in.
  const bool fileState = !IsSceneState(state);
  if (!fileState) {
    _fileStatesRun.clear();
    return false;
  }
  if (_over || _sceneNumber <= 1 || GetLoopStateCount() != 0 || _voiceChannel >= 0) return false;
  _fileStatesRun.push_back(state);
  const int next = GetNextState();
  if (std::find(_fileStatesRun.begin(), _fileStatesRun.end(), next) == _fileStatesRun.end()) return false;
  const std::u16string from = Debug::SPN(u"[State", state) + u"]";
  EndStuck(next == state ? from + u" changes to itself" : from + Debug::SPN(u" leads back to [State", next) + u"]");
  _fileStatesRun.clear();
  return true;
}

void CutScene::ChangeStateSound(int state, int delay) {
  if (!_ending) CastMember::ChangeState(state, delay);
}

void CutScene::ButtonClicked(int, int) {
  if (_voiceChannel >= 0) Channel::FadeOutChannel(_voiceChannel, kButtonFadeMs);
  Sound::Play(u"AU_DIALOG_SELECT");
  _ending = 1;
  ChangeState(kObjectsOut);
}

void CutScene::BlinkActive() {
  for (CutSceneObject* object : _objects)
    if (object->_type == CUTSCENE_BUTTON && object->_member) object->_member->Blink(5, 100);
}

// ---------------------------------------------------------------- voice-over

void CutScene::PlayVoiceOverNow() {
  if (_voicePath.empty()) return;
  // Deleting the old voice while its channel still plays it would leave that
  // channel reporting an end into the new scene.
  StopVoice();
  delete _voiceSound;
  _voiceSound = Sound::LoadSound(_voicePath, true);
  _voiceSound->SetMyVolume(128);
  _voiceSound->Init();
  // A voice that did not load (a bad file, no sound device) does not play:
  // the pool would report its end at once, as if it had been heard.
  const int delayBefore = CutSceneObject::Timing(_config, u"globals", u"VoiceDelayBefore", 1000);
  _voiceChannel = _voiceSound->IsValid() ? Sound::Play(_voiceSound, 0, this, kVoiceEnded, delayBefore) : -1;
  _voiceSoundChannel = _voiceChannel;
  _voiceStartTime = GetCurTime();
  _stopsPhase = 1;
  _stopCounter = 1;
}

void CutScene::StopVoice() {
  const int channel = _voiceSoundChannel;
  _voiceSoundChannel = -1;
  if (channel < 0 || !_voiceSound || !_voiceSound->GetChunk() || !Audio::IsOpen()) return;
  // A channel another sound has taken since is left alone.
  if (Mix_GetChunk(channel) == _voiceSound->GetChunk()) Channel::GetChannel(channel)->Stop();
}

// ---------------------------------------------------------------- stop windows

void CutScene::DoScript() {
  CastMember::DoScript();
  StepStopWindows();
}

void CutScene::StepStopWindows() {
  if (!_stopsMember || !_config) return;
  const int elapsed = static_cast<int>(GetCurTime() - _voiceStartTime);
  switch (_stopsPhase) {
    case 1: {
      const int key = 100 * _sceneNumber + _stopCounter - 100;
      const Pt window =
          ConfigRange::Position(_config, Debug::SPN(u"VO_STOP_", _sceneId), Debug::SPN(u"L", key), Pt(-1, -1));
      ++_stopCounter;
      _stopWindowStart = window.x;
      _stopWindowEnd = window.y;
      _stopsPhase = _stopWindowStart == -1 ? 4 : 2;
      break;
    }
    case 2:
      if (_stopWindowStart < elapsed && elapsed < _stopWindowEnd) {
        _stopsMember->ChangeState(_stopsBaseState + 40, 10);
        _stopsPhase = 3;
      }
      break;
    case 3:
      if (elapsed > _stopWindowEnd) {
        _stopsMember->ChangeState(_stopsBaseState + 11, 10);
        _stopsPhase = 1;
      }
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------- timed text lines

CutSceneObject* CutScene::DelayTextObject() {
  if (!_config) return nullptr;
  const int index = Number(TimingSection(), u"DelayText", -1);
  // An index past the list names no object, as one below 1 does.
  if (index < 1 || index > static_cast<int>(_objects.size())) return nullptr;
  CutSceneObject* object = _objects[index - 1];
  return object->_member ? object : nullptr;
}

void CutScene::ShowNextTimedLine() {
  CutSceneObject* object = DelayTextObject();
  if (!object) return;
  const std::u16string stem = ConfigRange::Text(_config, TimingSection(), object->_name, u"");
  const std::u16string line = Resources::GetString(Debug::SPN(stem + u"T", _textLine));
  if (line.empty()) return;
  if (auto* text = dynamic_cast<CastMemberTextImage*>(object->_member)) text->SetText(line, false);
  object->_member->ChangeState(100 * object->_index + 10);
  ChangeState(kTimedLineDelay, 10);
}
