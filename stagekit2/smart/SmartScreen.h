#pragma once
// A screen laid out in a configuration file: a background and numbered
// objects (texts, buttons, pictures, nested screens, the game's pieces and
// objects of its own kinds), loaded at once or one per NextLoad call. The
// screen is the Parent of its objects: it handles their events first (keys
// they stand for, snapping dragged pieces onto their targets, locks and
// zooms) and then tells its own Parent, the game. It keeps the objects'
// priorities relative to its own, moves and scales them with itself, and at
// Super User level is a layout editor that writes the file back.
//
// The layout: section "SmartScreen" with "whoAmI", "perPixel", "imgName"
// (and "imgName1" to "imgName3"), "pri", "show", "maxObjects",
// "toPosAutoPlaceMills" and "pos"; sections "object1" ... "objectN", where
// "objectNFGm" is object N's version for from set m.
//
// Split by concern: SmartScreen.cpp (construction, loading, destruction),
// SmartScreenPlay.cpp (events, placements, priorities, geometry, lookups),
// SmartScreenEditor.cpp (editor keys, commands, dropped pictures, saving).
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "stagekit2/members/CastMemberImage.h"
#include "stagekit2/smart/FullObject.h"
#include "stagekit2/smart/ImageDropOwner.h"
#include "stagekit2/smart/KeyboardOwner.h"
#include "stagekit2/smart/Parent.h"
#include "stagekit2/smart/ScreenObject.h"

class Cast;
class ConfigFile;

class SmartScreen : public CastMemberImage, public KeyboardOwner, public ImageDropOwner, public Parent {
 public:
  static constexpr int kTypeCode = 103;
  // A screen at or above this priority places its objects relative to itself.
  static constexpr int kRelativeBase = 100000;
  // A drop nearer its target than this (|dx| + |dy|) snaps onto it.
  static constexpr int kSnapDistance = 25;
  // Renumbered priorities step by this much.
  static constexpr int kPriorityStep = 10;

  // configName: the registered layout. An unregistered name or a null parent
  // is logged and gives an empty screen that still answers every call.
  SmartScreen(std::u16string configName, Parent* parent, int fromSet, bool incremental);
  // Releases the list, the records, the keyboard and the image drop; the
  // members belong to their cast.
  ~SmartScreen() override;
  // The owner's way to remove the screen: every object (nested screens
  // destroyed in turn) and the screen leave their cast, which deletes them.
  virtual void Destroy();

  // ---- loading (SmartScreen.cpp) ----
  // One object per call while loading incrementally: true while there was
  // one, then false once (the load is finished) and false from then on.
  virtual bool NextLoad();
  // After the last object: priorities renumbered, the parent told, the from
  // set applied and the screen moved to its "pos".
  virtual void FinalLoad();
  virtual void LoadAllObjects();
  // "maxObjects" kept to what a layout holds; missing or negative, the
  // highest object section of the file.
  int ReadMaxObjects();
  // Loads object n ("multi" copies included); the caller goes on at the result + 2.
  virtual int LoadMyObject(int n);
  // 0 when the section gives no object, else 1. A name adds the object by
  // name (type, code 1: per-pixel alpha) as a new object that glides to the centre.
  virtual int LoadObject(int n, std::u16string name, int type, int code);
  virtual void LoadNestedSmartScreen(std::u16string configName);
  virtual std::u16string SetCurrentSection(int n);
  // The first "XXX" replaced by the copy number of a "multi" object.
  virtual std::u16string CheckMulti(std::u16string text);
  virtual void SetBackground(int n);

  int GetClassMemberType() override;
  std::u16string GetWhoAmI() const { return _whoAmI; }
  void SetWhoAmI(std::u16string name) { _whoAmI = std::move(name); }
  unsigned int GetAutoPlaceMills() const { return _autoPlaceMills; }

  // ---- play (SmartScreenPlay.cpp) ----
  bool Notify(ScreenObject* object, int value, int kind, int action) override;
  bool IsParentSmartScreen() override { return true; }
  void DoState(int state) override;
  virtual void ActOnObjectActionType(ScreenObject* object);
  virtual int GetNotifyAction(int action);
  virtual void LockGroup(std::u16string group, bool lock);
  virtual void LockObject(std::u16string name, bool lock);
  virtual void TurnOffAllHighlights();
  // True when no piece waits to be placed.
  virtual bool AllAtToPos(CastMemberImage* member);
  // |dx| + |dy| of the two members' corners; -1 when either is missing.
  virtual int GetCenterDistance(CastMemberImage* a, CastMemberImage* b);

  virtual void SetFrom(int set);
  virtual void LoadAllFromObjects(int set);
  virtual void RemoveOtherObject(int position);
  virtual void Delete(ScreenObject* object);

  virtual int GetYourPriority(int priority);
  virtual void SetYourPriority(ScreenObject* object, int add);
  virtual void SetAllPriority(int priority, int add);
  virtual void SetAllScreenRelPri(int base);
  virtual int MarkAllObjects();
  virtual void SetLowestPriority(int k);
  // Main objects renumbered 10, 20, 30 ... in their order.
  virtual void NormalizePriorities();
  virtual void DumpAllPriorities();

  // The screen, its objects, their versions and their places move together.
  void Move(int x, int y, bool notify) override;
  using CastMemberImage::Move;
  void SetScale(float sx, float sy) override;
  // Its objects scale with it at every step, so no step is skipped.
  bool ScaledPictureHolds(float, float) override { return false; }
  virtual void SetYourScale(ScreenObject* object);
  virtual void SetYourRotation(ScreenObject* object);

  virtual FullObject* GetFullObjectByCMI(CastMemberImage* member);
  virtual ScreenObject* GetScreenObjectByCMI(CastMemberImage* member);
  virtual ScreenObject* GetScreenObjectByKeyBoard(int key);
  virtual ScreenObject* GetScreenObjectByName(std::u16string imageName);
  virtual ScreenObject* GetScreenObjectByWhoAmI(std::u16string name, bool version);

  virtual void GetTheKeyboard();
  virtual void KeyboardSwitch();
  void ChildGivingUpKeyboard(CastMemberImage* child) override;

  // ---- the layout editor (SmartScreenEditor.cpp) ----
  bool OnKey(SDLKey key, SDLMod mod) override;
  bool OnCheatCode(char16_t letter, int number, std::u16string text) override;
  bool OnNewImage(std::u16string path, int code) override;
  virtual void SetCurObject(ScreenObject* object);
  virtual void ClearCurObject();
  virtual void SetTitle();
  virtual void SetKeys(std::u16string text);
  virtual void ChangeCurrentRotation(int degrees);
  virtual void ChangeCurrentScale(int dx, int dy);
  virtual void ChangeCurrentPriority(int steps);
  virtual void CloneObject(int position);
  virtual void CloneAllObjects();
  virtual void ReplaceObject(int position);
  virtual void WriteObject(ScreenObject* object, int n, int fromSet);
  // Writes the layout back: each slot under its own number.
  virtual void UpdateCfg();
  // The "d" selection starts its round again (main object, versions).
  static void ResetSelection();

  // ---- what the game and tests read ----
  const std::vector<FullObject*>& GetObjects() const { return _objects; }
  ScreenObject* GetCurObject() const { return _curObject; }
  int GetCurIndex() const { return _curIndex; }
  int GetFromSet() const { return _fromSet; }
  int GetMaxObjects() const { return _maxObjects; }
  int GetObjectCount() const { return _objectCount; }
  bool IsEditorMode() const { return _editorMode; }
  bool NotifyInEditor() const { return _notifyInEditor; }
  ConfigFile* GetConfig() const { return _config; }
  Parent* GetParent() const { return _parent; }
  ScreenObject* GetScreenObject() const { return _screenObject; }
  void SetScreenObject(ScreenObject* object) { _screenObject = object; }
  SmartScreen* GetKeyboardScreen() const { return _keyboardScreen; }
  const std::u16string& GetTitleText() const { return _titleText; }
  const std::u16string& GetKeysText() const { return _keysText; }
  // The parent hears the screen's own state changes.
  void SetReportStates(int on) { _reportStates = on; }

 protected:
  // The slot of object number n, made (empty) when the list is shorter.
  FullObject* SlotFor(int n);
  // The slot's three records, main first.
  static std::vector<ScreenObject*> RecordsOf(FullObject* slot);
  // A record that left its slot: kept until the screen goes, since an event
  // of its member may still be on its way.
  void Retire(ScreenObject* object);
  // The cast the screen's objects join.
  Cast* ObjectCast();
  // What an object section says, as LoadObject reads it.
  struct ObjectKeys;
  void ReadObjectKeys(const std::u16string& section, int n, bool version, ObjectKeys& keys);
  // The member the keys make; null for no object.
  CastMemberImage* MakeMember(const std::u16string& section, int n, const std::u16string& imgName,
                              const std::u16string& backName, const ObjectKeys& keys);
  static void AttachRecord(CastMemberImage* member, int type, ScreenObject* record);
  void GlideTo(CastMemberImage* member, int x, int y, unsigned int ms);
  bool SuperUser() const;
  // The editor's selection by "d".
  void SelectNext();
  // Names, once, the sections of the layout that the multi copies of object
  // n (in section) stand over.
  void SayCopiesStandOver(const std::u16string& section, int n, int multi);

  bool _notifyInEditor = false;
  Parent* _parent;
  ScreenObject* _screenObject = nullptr;
  ConfigFile* _config = nullptr;
  ScreenObject* _curObject = nullptr;
  int _curIndex = -1;
  std::u16string _titleText;
  std::u16string _keysText;
  std::u16string _imgName[4];
  std::u16string _whoAmI;
  int _perPixel = 1;
  int _reportStates = 0;
  int _maxObjects = 0;
  int _objectCount = 0;
  unsigned int _autoPlaceMills = 300;
  bool _editorMode = false;
  int _fromSet = 0;
  bool _incremental = false;
  int _loadedCount = 0;
  int _multiIndex = 0;
  SmartScreen* _keyboardScreen = nullptr;
  std::vector<FullObject*> _objects;
  // The from set asked for at construction, applied when loading ends.
  int _startFromSet = 0;
  std::u16string _configName;
  std::vector<ScreenObject*> _retired;
};
