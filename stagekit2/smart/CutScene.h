#pragma once
// A cut scene: a numbered run of scenes played from one scene file. Every
// object of the file is listed once and finds what it shows in scene n by
// name: a picture or movie file named after it and n, a voice-over file
// named after the scene id and n, a text named after it, the scene id and n.
// Objects move in and out through the animation interpreter, whose state
// sections live in the same file; the cut scene animates itself too when an
// object names it. The run ends at the first scene that finds no text for a
// text object, or at a click on any of its buttons; the owner script then
// goes to its return state. A scene file that cannot go on (no objects, a
// state of the scene that changes to itself, or nothing left to move the
// scene and no button to click) ends the run too, with a log line: a broken
// help must never hold the game.
//
// The cut scene is an image member on its stage (it shows a picture of its
// own when the first object is a picture) and the listener of its buttons.
// Only members nearer than it take input while it exists.
//
// States (SceneState; each runs the scene file's section of that number first):
//   10 next scene (22), or the end (21); no scene at all: Destroy
//   11 voice-over        12 objects out         13 Destroy
//   14 wait EndTime, then 12                    15 voice ended: 12 later
//   16/57 movie stopped/playing, 3 s each
//   17-20 voice-over with timed text lines      21 constant objects out
//   22 objects in
#include <string>
#include <vector>

#include "stagekit2/members/CastMemberImage.h"
#include "stagekit2/stage/ButtonListener.h"

class Cast;
class CastMemberFlash;
class CastMemberTextImage;
class ConfigFile;
class CutSceneObject;
class Script;
class Sound;

class CutScene : public CastMemberImage, public ButtonListener {
 public:
  // The scene file is the configuration registered as configName. Texts come
  // from section textsSection of texts, or from the string table without it.
  CutScene(Cast* cast, const std::u16string& configName, Script* owner, int sceneId, int returnState, int priority,
           ConfigFile* texts, const std::u16string& textsSection);
  ~CutScene() override;

  // Tells the owner (with notify) and, unless the scene file asks for a late
  // destruction, removes every member the scene made. Either way the scene
  // has stopped playing.
  virtual void Destroy(bool notify);
  virtual void DestroyNow();
  // Builds scene _sceneNumber; false when a text object has no text for it.
  virtual bool DoNextScene();
  // What object position (0-based) shows in the scene being built.
  virtual bool CreateSceneObject(int position);
  // Reads the next object of [Objects]; false at the end of the list.
  virtual bool LoadObject();
  // After the first scene: the stop-window follower, and the objects tied to
  // an animation object go into its nested stage.
  virtual void FinalizeObjectsWithManagers();
  virtual void PlayVoiceOverNow();
  // Whether scene n would find a text for each of its text objects (the run
  // ends at the first that does not).
  bool SceneHasTexts(int n);
  // Every button blinks, to show where to click.
  virtual void BlinkActive();
  // How long the buttons of a scene that has just come up let a press pass:
  // the player's click meant for what was there before (a help that has just
  // gone, the board, the scene before this one) must not end this one unseen.
  static constexpr int kPressGuardMs = 500;
  // The scene's own states (the numbers are the scene files' too: a file's
  // section of that number runs first, and a file may change to one).
  enum SceneState {
    kNextScene = 10,
    kVoiceOver = 11,
    kObjectsOut = 12,
    kDestroyState = 13,
    kWaitEndTime = 14,
    kVoiceEnded = 15,
    kMovieStopped = 16,
    kTimedVoiceOver = 17,
    kTimedLineDelay = 18,
    kTimedLineOut = 19,
    kTimedLineIn = 20,
    kConstantsOut = 21,
    kObjectsIn = 22,
    kMoviePlaying = 57,
  };
  static bool IsSceneState(int state) { return state == kMoviePlaying || (state >= kNextScene && state <= kObjectsIn); }

  // ---- CastMember ----
  // The member's own state script, then the voice-over's stop windows.
  void DoScript() override;
  void DoState(int state) override;

  // ---- CueListener: the voice-over ended ----
  void ChangeStateSound(int state, int delay) override;

  // ---- ButtonListener: any button ends the cut scene ----
  void ButtonClicked(int id, int button) override;

  // What the owner and tests read.
  const std::vector<CutSceneObject*>& GetObjects() const { return _objects; }
  ConfigFile* GetConfig() const { return _config; }
  int GetSceneNumber() const { return _sceneNumber; }
  int GetSceneId() const { return _sceneId; }
  int GetReturnState() const { return _returnState; }
  bool IsEnding() const { return _ending != 0; }
  // The run has ended (Destroy): the scene may stay on its stage, but it plays no more.
  bool IsOver() const { return _over; }
  const std::u16string& GetVoicePath() const { return _voicePath; }
  int GetVoiceChannel() const { return _voiceChannel; }
  CastMemberFlash* GetFlashMember() const { return _flashMember; }
  CastMember* GetStopsMember() const { return _stopsMember; }
  int GetStopsPhase() const { return _stopsPhase; }
  int GetEndTime() const { return _endTime; }

 protected:
  ConfigFile* _config = nullptr;
  int _returnState;
  int _sceneId;
  Script* _owner;
  int _sceneNumber = 1;
  int _endTime = -1;
  std::u16string _voicePath;
  int _voiceChannel = -1;
  int _priority;
  int _ending = 0;
  int _textLine = 0;
  Sound* _voiceSound = nullptr;
  CastMember* _stopsMember = nullptr;
  int _stopsBaseState = 0;
  int _stopsPhase = 0;
  unsigned int _voiceStartTime = 0;
  int _stopWindowStart = -1;
  int _stopWindowEnd = -1;
  int _stopCounter = 1;
  ConfigFile* _textsConfig;
  std::u16string _textsSection;
  CastMemberFlash* _flashMember = nullptr;
  std::vector<CutSceneObject*> _objects;
  int _objectCount = 0;

 private:
  // The file object shows in the scene being built ("" when there is none):
  // its own file for the scene, else its Default.
  std::u16string SceneFile(const CutSceneObject& object);
  // The object's text (or its font name) for that scene.
  std::u16string SceneText(const CutSceneObject& object, const std::u16string& suffix, int scene);
  std::u16string TimingSection() const;
  // A number of the scene file, truncated; def without a file.
  int Number(const std::u16string& section, const std::u16string& key, int def);
  int Global(const char16_t* key, int def) { return Number(u"globals", key, def); }
  // A member the scene made joins the scene's logging.
  void ShareLogging(CastMember* member, int testFlag);
  CastMemberTextImage* MakeTextMember(const CutSceneObject& object);
  bool ShowPicture(CutSceneObject& object, int position, const std::u16string& file);
  void MakeFlashMember(CutSceneObject& object, const std::u16string& file);
  void RemoveFlashMember();
  // The member continues its animation in the scene file at that state.
  void Continue(CastMember* member, int state);
  // The voice-over's channel, while it still plays the voice, stops quietly.
  void StopVoice();
  void StepStopWindows();
  // Timed text lines: the text object DelayText names, or null.
  CutSceneObject* DelayTextObject();
  void ShowNextTimedLine();
  // The framework counts the scene as playing once, until it ends or goes.
  void StopPlaying();
  // Ends the run when the file leaves it no way on; why names the fault.
  void EndStuck(const std::u16string& why);
  // After a state: nothing pending, no voice to hear out and no button to
  // click leave the scene no way on.
  void CheckWayOn(int state);
  bool HasButton() const;
  std::u16string FileName() const;
  // Ends the run when state closes a loop of the file's own states.
  bool FileStatesLoop(int state);

  // The channel the current voice-over was started on, kept after
  // _voiceChannel is cleared: the voice may still be playing then.
  int _voiceSoundChannel = -1;
  bool _playing = false;
  // Set by Destroy: an ended scene (kept with LateDestroy) is not checked.
  bool _over = false;
  // The file's own states entered one after another since the scene's last
  // state of its own.
  std::vector<int> _fileStatesRun;
};
