// The smart screen at play: its objects' events, the drag-to-target
// placements, actions and locks, from sets, priorities, moving and scaling
// with the screen, lookups, and the keyboard between nested screens.
#include <algorithm>
#include <cstdlib>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/smart/SmartImage.h"
#include "stagekit2/smart/SmartNotifyKind.h"
#include "stagekit2/smart/SmartObjectAction.h"
#include "stagekit2/smart/SmartObjectType.h"
#include "stagekit2/smart/SmartScreen.h"
#include "stagekit2/stage/AppServices.h"

namespace {

// Action 4 scales back to the configured scale over this long.
constexpr int kScaleBackMs = 500;
// From this priority on an object keeps its priority when they are renumbered.
constexpr int kUnrenumbered = 99999;

// Each step is worth ten percent: 0 gives 1.0, 5 gives 1.5 and -9 gives 0.1. A step of -10 would
// give 0, which is why SetYourScale stops at -9.
float ScaleFactor(int steps) { return (100.0f + 10.0f * static_cast<float>(steps)) / 100.0f; }

}  // namespace

// ---------------------------------------------------------------- events

bool SmartScreen::Notify(ScreenObject* object, int value, int kind, int action) {
  if (!object) return false;
  // The current object is set before the editor check, so an event selects its object even when it
  // goes no further. The result is false on every path; what happened is told through
  // _parent->Notify instead.
  SetCurObject(object);
  if (_editorMode && !_notifyInEditor) return false;

  if (object->_keyBoard != 0) {
    // The object stands for a key: any event on it is that key, pressed and released.
    if (AppInput* app = RunningApp::Input()) {
      const SDLKey key = static_cast<SDLKey>(object->_keyBoard);
      app->OnKeyDown(key, KMOD_NONE, 0);
      app->OnKeyUp(key, KMOD_NONE, 0);
    }
    // A key object ends here even when there is no application to take the key: neither the
    // placement code below nor _parent hears of the event.
    return false;
  }

  FullObject* slot = object->_fullObject;
  ScreenObject* target = slot ? slot->_main : nullptr;
  bool allPlaced = false;
  int allPlacedAction = 0;
  // Only a version from another set that has a target can be placed. Other objects go to the plain
  // click branch further down.
  if (object->_variantKind == ScreenObject::kVersionOfOtherSet && target && target->_member) {
    // Only the drop decides between snapping and going home; drag steps and
    // state changes pass on as they are.
    if (kind == kSmartClicked && object->_member) {
      // The distance is the horizontal plus the vertical offset, not the straight line: 30 across
      // and 40 down counts as 70, not 50. A result equal to kSnapDistance is already a miss.
      const int distance = GetCenterDistance(object->_member, target->_member);
      if (distance == -1 || distance >= kSnapDistance) {
        // On a miss the piece returns to the place held in its record, and the parent still
        // receives the event as a click.
        GlideTo(object->_member, object->_x, object->_y, _autoPlaceMills);
      } else {
        // The kind is rewritten, so the parent hears of a snap in place of the click. The action
        // is replaced only for objects that act on a snap.
        kind = kSmartSnapped;
        if (object->_objectSubType == kSmartActOnSnap) {
          action = GetNotifyAction(object->_objectActionType);
          ActOnObjectActionType(object);
        }
        CastMemberImage* member = object->_member;
        // A placed piece stops reacting, so it cannot be dragged away from its target again.
        member->AllowClicks(false);
        member->AllowDragging(false);
        member->AllowInput(false);
        // The record takes over the target's position as the new home. The old one is lost, and
        // the glide below ends exactly on the target.
        object->_x = target->_member->GetX();
        object->_y = target->_member->GetY();
        GlideTo(member, object->_x, object->_y, _autoPlaceMills);
        // One less than the target's priority, so a target at 500 puts the piece at 499.
        // SetYourPriority then applies it to the member, unless the record has an absolute
        // priority.
        object->_pri = target->_pri - 1;
        SetYourPriority(object, 0);
        // This must come before AllAtToPos, which would otherwise still count this slot as waiting
        // and never see the last piece as placed.
        slot->_placement = FullObject::kPlaced;
        if (AllAtToPos(member)) {
          allPlaced = true;
          if (object->_objectSubType == kSmartActWhenAllPlaced) {
            allPlacedAction = GetNotifyAction(object->_objectActionType);
            ActOnObjectActionType(object);
          }
        }
      }
    }
  } else if (kind == kSmartClicked && object->_member) {
    CastMemberImage* member = object->_member;
    // Releasing a draggable object that has no target sends it back to its recorded place.
    if (member->AllowDragging()) GlideTo(member, object->_x, object->_y, _autoPlaceMills);
    if (member->AllowClicks() && object->_objectSubType == kSmartActOnClick) {
      action = GetNotifyAction(object->_objectActionType);
      ActOnObjectActionType(object);
    }
  }

  _parent->Notify(object, value, kind, action);
  // Sent second, so the parent has already handled the last piece's own snap when it learns that
  // all are placed.
  if (allPlaced) _parent->Notify(object, value, kSmartAllPlaced, allPlacedAction);
  return false;
}

void SmartScreen::DoState(int state) {
  CastMemberImage::DoState(state);
  // The object is null because the screen itself changed state, not one of its objects.
  if (_reportStates != 0) _parent->Notify(nullptr, state, kSmartStateChanged, 0);
}

// Both 0 and -1 stand for no action and are reported as 0; other codes pass unchanged.
int SmartScreen::GetNotifyAction(int action) { return action == 0 || action == -1 ? 0 : action; }

int SmartScreen::GetCenterDistance(CastMemberImage* a, CastMemberImage* b) {
  if (!a || !b) return -1;
  return std::abs(a->GetX() - b->GetX()) + std::abs(a->GetY() - b->GetY());
}

void SmartScreen::ActOnObjectActionType(ScreenObject* object) {
  if (!object) return;
  switch (object->_objectActionType) {
    case kSmartLockGroup: LockObject(object->_whatIsMyGroup, true); break;
    case kSmartLockMate: LockObject(object->_whoIsMyMate, true); break;
    case kSmartScaleBack:
      // The target is the scale configured in the record, not full size as such: steps of 2 and 0
      // end at 1.2 across and 1.0 down. A member already at full size is left alone.
      if (object->_member && !object->_member->ScaleIsFullSize())
        object->_member->ScaleTo(ScaleFactor(object->_scaleX), kScaleBackMs, nullptr, ScaleFactor(object->_scaleY));
      break;
    case kSmartUnlockGroup: LockObject(object->_whatIsMyGroup, false); break;
    case kSmartUnlockMate: LockObject(object->_whoIsMyMate, false); break;
    default: break;
  }
}

namespace {

// The three switches move together, so unlocking turns all of them on, whatever each was before
// the lock.
void Lock(CastMemberImage* member, bool lock) {
  member->AllowClicks(!lock);
  member->AllowDragging(!lock);
  member->AllowInput(!lock);
}

}  // namespace

void SmartScreen::LockObject(std::u16string name, bool lock) {
  // No name names nothing (versions, which have none, are not all meant).
  if (name.empty()) return;
  // All records carrying the name are changed, not just the first one found.
  for (FullObject* slot : _objects)
    for (ScreenObject* record : {slot->_main, slot->_fromSetOther})
      if (record && record->_member && record->_whoAmI == name) Lock(record->_member, lock);
}

void SmartScreen::LockGroup(std::u16string group, bool lock) {
  if (group.empty()) return;
  for (FullObject* slot : _objects)
    for (ScreenObject* record : {slot->_main, slot->_fromSetOther})
      if (record && record->_member && record->_whatIsMyGroup == group) Lock(record->_member, lock);
}

void SmartScreen::TurnOffAllHighlights() {
  for (FullObject* slot : _objects)
    for (ScreenObject* record : RecordsOf(slot))
      if (record->_objectType == kSmartImage)
        if (auto* image = dynamic_cast<SmartImage*>(record->_member)) image->SetIsHighlightOn(false);
}

bool SmartScreen::AllAtToPos(CastMemberImage*) {
  // Free slots do not hold up completion, and a screen with no waiting slot counts as complete.
  // The member passed in plays no part.
  return std::none_of(_objects.begin(), _objects.end(),
                      [](FullObject* slot) { return slot->_placement == FullObject::kWaiting; });
}

// ---------------------------------------------------------------- from sets

void SmartScreen::SetFrom(int set) {
  // Loading comes first because the loop below needs the versions and their members in place.
  LoadAllFromObjects(set);
  if (SuperUser()) return;  // the editor keeps every object editable
  for (FullObject* slot : _objects) {
    // Starting from free keeps a slot that lacks a target or a piece from blocking AllAtToPos.
    slot->_placement = FullObject::kFree;
    if (!slot->_fromSetOther || !slot->_main) continue;
    if (CastMemberImage* target = slot->_main->_member) {
      // The target stays on the stage, all but invisible, with its position intact for the
      // distance check and the snap in Notify.
      target->SetAlpha(1);
      target->AllowInput(false);
      target->AllowClicks(false);
      target->AllowDragging(false);
    }
    slot->_placement = FullObject::kWaiting;
    if (CastMemberImage* piece = slot->_fromSetOther->_member) {
      piece->AllowInput(true);
      piece->AllowClicks(false);
      piece->AllowDragging(true);
    }
  }
}

void SmartScreen::LoadAllFromObjects(int set) {
  // Stored before the loop, since RemoveOtherObject uses it to pick the version to remove. Set 0
  // is only recorded: versions already loaded stay.
  _fromSet = set;
  if (set == 0) return;
  for (int i = 0; i < static_cast<int>(_objects.size()); ++i) {
    if (!_objects[i]->_main) continue;
    RemoveOtherObject(i);
    // LoadObject is given positions counted from 1, while RemoveOtherObject takes the index from
    // 0.
    LoadObject(i + 1, u"", -1, 0);
  }
}

void SmartScreen::RemoveOtherObject(int position) {
  if (position < 0 || position >= static_cast<int>(_objects.size())) return;
  FullObject* slot = _objects[position];
  // Set 1 has a field of its own and the other sets share one, so loading set 3 after set 2
  // replaces it. The reference lets the last line clear the slot's own pointer.
  ScreenObject*& version = _fromSet == 1 ? slot->_fromSet1 : slot->_fromSetOther;
  if (!version) return;
  // The member must be put away while the record still leads to it; after that the record is
  // retired and the slot forgets it.
  Delete(version);
  Retire(version);
  version = nullptr;
}

void SmartScreen::Delete(ScreenObject* object) {
  if (!object || !object->_member) return;
  // Nothing is freed here: the record is marked by its image name, and its member is moved far out
  // and hidden.
  object->_imgName = ScreenObject::kDeleted;
  object->_member->Move(2000, 2000, true);
  object->_member->Hide();
}

// ---------------------------------------------------------------- priorities

int SmartScreen::GetYourPriority(int priority) {
  // From kRelativeBase on, the screen's excess is added to its objects: a screen 50 above the base
  // turns 200 into 250. Below the base the value is unchanged.
  return GetPriority() < kRelativeBase ? priority : GetPriority() + priority - kRelativeBase;
}

void SmartScreen::SetYourPriority(ScreenObject* object, int add) {
  if (!object || !object->_member) return;
  int priority = object->_pri;
  if (GetPriority() >= kRelativeBase) priority += GetPriority() - kRelativeBase;
  // An absolute priority replaces the sum, including the screen's share; -1 means there is none.
  // With _pri 300, a screen 20 above the base and add 5, the member gets 325; with _absPri 40 it
  // gets 45.
  if (object->_absPri != -1) priority = object->_absPri;
  object->_member->LockPriority(priority + add);
  // The nested screen receives the priority without add, because SetAllPriority puts add on top
  // itself.
  if (object->_objectType == kSmartNestedScreen)
    if (auto* nested = dynamic_cast<SmartScreen*>(object->_member)) nested->SetAllPriority(priority, add);
}

void SmartScreen::SetAllPriority(int priority, int add) {
  // The screen's own priority is locked first, since SetYourPriority reads it for each object.
  LockPriority(priority + add);
  for (FullObject* slot : _objects) SetYourPriority(slot->_main, add);
}

void SmartScreen::SetAllScreenRelPri(int base) {
  for (FullObject* slot : _objects) {
    ScreenObject* main = slot->_main;
    // Counted down from base: 1000 with a relative priority of 10 gives 990. Zero means not
    // relative. The record's _pri stays as it was.
    if (main && main->_member && main->_screenRelPri != 0) main->_member->LockPriority(base - main->_screenRelPri);
  }
}

int SmartScreen::MarkAllObjects() {
  int count = 0;
  for (FullObject* slot : _objects) {
    if (!slot->_main) continue;
    slot->_main->_marked = 1;
    ++count;
  }
  return count;
}

// One pass of a selection sort: the lowest object still marked gets the k-th step and loses its
// mark, so the next pass finds the one after it.
void SmartScreen::SetLowestPriority(int k) {
  ScreenObject* lowest = nullptr;
  for (FullObject* slot : _objects) {
    ScreenObject* main = slot->_main;
    // The strict comparison keeps objects of equal priority in slot order.
    if (main && main->_marked == 1 && main->_pri < kUnrenumbered && (!lowest || main->_pri < lowest->_pri))
      lowest = main;
  }
  if (!lowest) {
    DebugVar2(-1, u"Couldn't Find Lowest Priority candidate");
    return;
  }
  lowest->_pri = kPriorityStep * k;
  lowest->_marked = 0;
  SetYourPriority(lowest, 0);
}

void SmartScreen::NormalizePriorities() {
  _objectCount = MarkAllObjects();
  // Priorities 7, 7 and 3 become two, three and one times kPriorityStep. Objects from
  // kUnrenumbered on are counted but not picked, so their passes end in the debug message.
  for (int k = 1; k <= _objectCount; ++k) SetLowestPriority(k);
}

void SmartScreen::DumpAllPriorities() {
  for (size_t i = 0; i < _objects.size(); ++i) {
    ScreenObject* main = _objects[i]->_main;
    if (main && main->_member)
      DebugVar2(0, u"Smart Screen Dump Priority %d, %d", static_cast<int>(i), main->_member->GetPriority());
  }
}

// ---------------------------------------------------------------- geometry

void SmartScreen::Move(int x, int y, bool notify) {
  // The offsets must be taken before the base class changes the position.
  const int dx = x - GetX();
  const int dy = y - GetY();
  CastMemberImage::Move(x, y, notify);
  if (dx == 0 && dy == 0) return;
  // Versions and the places the pieces return to move too, so that a moved
  // screen plays and saves as it was laid out.
  for (FullObject* slot : _objects) {
    for (ScreenObject* record : RecordsOf(slot)) {
      if (record->_member) record->_member->MoveRel(dx, dy);
      record->_x += dx;
      record->_y += dy;
    }
  }
}

void SmartScreen::SetScale(float sx, float sy) {
  CastMemberImage::SetScale(sx, sy);
  for (FullObject* slot : _objects) {
    ScreenObject* main = slot->_main;
    if (!main || !main->_member) continue;
    // Going back to the configured scale first keeps repeated calls from compounding: an object at
    // 1.5 on a screen scaled by 2 is set to 3.0 each time.
    SetYourScale(main);
    CastMemberImage* member = main->_member;
    member->SetScale(sx * member->GetScaleX(), sy * member->GetScaleY());
  }
}

void SmartScreen::SetYourScale(ScreenObject* object) {
  if (!object) return;
  // The limit is written back to the record, so a step below -9 does not survive this call.
  object->_scaleX = std::max(object->_scaleX, -9);
  object->_scaleY = std::max(object->_scaleY, -9);
  if (object->_member) object->_member->SetScale(ScaleFactor(object->_scaleX), ScaleFactor(object->_scaleY));
}

void SmartScreen::SetYourRotation(ScreenObject* object) {
  if (object && object->_member) object->_member->SetRotation(static_cast<float>(object->_rotate));
}

// ---------------------------------------------------------------- lookups

FullObject* SmartScreen::GetFullObjectByCMI(CastMemberImage* member) {
  // Without this check a null would match the first record that has no member.
  if (!member) return nullptr;
  for (FullObject* slot : _objects)
    for (ScreenObject* record : RecordsOf(slot))
      if (record->_member == member) return slot;
  return nullptr;
}

ScreenObject* SmartScreen::GetScreenObjectByCMI(CastMemberImage* member) {
  if (!member) return nullptr;
  for (FullObject* slot : _objects)
    for (ScreenObject* record : RecordsOf(slot))
      if (record->_member == member) return record;
  return nullptr;
}

ScreenObject* SmartScreen::GetScreenObjectByKeyBoard(int key) {
  for (FullObject* slot : _objects)
    for (ScreenObject* record : RecordsOf(slot))
      if (record->_keyBoard == key) return record;
  return nullptr;
}

ScreenObject* SmartScreen::GetScreenObjectByName(std::u16string imageName) {
  for (FullObject* slot : _objects)
    for (ScreenObject* record : RecordsOf(slot))
      if (record->_imgName == imageName) return record;
  return nullptr;
}

ScreenObject* SmartScreen::GetScreenObjectByWhoAmI(std::u16string name, bool version) {
  for (FullObject* slot : _objects)
    if (slot->_main && slot->_main->_whoAmI == name) return version ? slot->_fromSetOther : slot->_main;
  return nullptr;
}

// ---------------------------------------------------------------- keyboard between screens

void SmartScreen::GetTheKeyboard() {
  const std::u16string file = _config ? _config->GetFileName() : _configName;
  GetKeyboard(2, file + u" Smart Screen");
  // Half transparency marks the screen that has the keyboard in the editor; KeyboardSwitch makes
  // it opaque again.
  if (_editorMode) SetAlpha(128);
}

namespace {

SmartScreen* NestedScreen(ScreenObject* record) {
  if (!record || record->_objectType != kSmartNestedScreen) return nullptr;
  return dynamic_cast<SmartScreen*>(record->_member);
}

}  // namespace

// Passes the keyboard one screen on: from the outer screen to its first nested one, and from a
// nested one back to its parent, which picks the next. With nested screens A and B the round is
// outer, A, B, outer.
void SmartScreen::KeyboardSwitch() {
  if (!SuperUser()) return;
  SetAlpha(255);
  if (_parent->IsParentSmartScreen()) {
    // Released before the parent is told, because the parent hands the keyboard on within that
    // call.
    ReleaseKeyboard();
    _parent->ChildGivingUpKeyboard(this);
    return;
  }
  for (FullObject* slot : _objects) {
    if (SmartScreen* nested = NestedScreen(slot->_main)) {
      _keyboardScreen = nested;
      nested->GetTheKeyboard();
      return;
    }
  }
}

void SmartScreen::ChildGivingUpKeyboard(CastMemberImage* child) {
  bool past = false;
  for (FullObject* slot : _objects) {
    SmartScreen* nested = NestedScreen(slot->_main);
    if (!nested) continue;
    if (past) {
      _keyboardScreen = nested;
      nested->GetTheKeyboard();
      return;
    }
    // Set after the test above, so the child giving up the keyboard is not chosen itself, only the
    // nested screen that follows it.
    past = nested == child;
  }
  // Reached after the last nested screen, or for a child not found among the slots: the keyboard
  // returns to this screen.
  GetTheKeyboard();
  _keyboardScreen = this;
}
