// The smart screen as a layout editor (Super User level): keys and bracket
// commands change the current object, dropped pictures add objects, and the
// layout is written back to its file.
#include <algorithm>
#include <set>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/StringUtils.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/smart/SmartObjectType.h"
#include "stagekit2/smart/SmartScreen.h"
#include "stagekit2/smart/SmartText.h"
#include "stagekit2/stage/AppServices.h"

namespace {

// Where "d" stands in its round of main object, from-set-1 version and other
// version; shared by every screen, as the developer walks one family of them.
int g_selection = -1;

// A fresh clone is moved this many pixels right and down, so that it does not lie exactly over the
// main object it was copied from.
constexpr int kCloneOffset = 30;
constexpr int kRotationStep = 30;
// The selected object blinks long on, short off, for as long as it is selected.
constexpr int kBlinkOn = 2000;
constexpr int kBlinkOff = 100;
constexpr int kBlinkTimes = 1000;
// The start of a picture's path the title leaves out ("images/").
constexpr size_t kImageFolderLength = 7;

// "object<n>" or "object<n>FG<m>": n, else 0.
int ObjectNumber(const std::u16string& section) {
  // A number must follow the prefix directly: "object12" and "object12FG2" both give 12, while
  // "object", "objectFG1", "object12x" and "object12FG" give 0. Callers can therefore treat 0 as
  // "not an object section".
  static const std::u16string prefix = u"object";
  if (section.compare(0, prefix.size(), prefix) != 0) return 0;
  size_t at = prefix.size();
  int n = 0;
  const size_t digits = at;
  // The limit keeps n from overflowing. Reading stops once n reaches 1000000, so an eighth digit
  // after seven significant ones stays unread, fails the "FG" test below and gives 0.
  while (at < section.size() && section[at] >= u'0' && section[at] <= u'9' && n < 1000000)
    n = n * 10 + (section[at++] - u'0');
  if (at == digits) return 0;
  if (at == section.size()) return n;
  if (section.compare(at, 2, u"FG") != 0 || at + 2 == section.size()) return 0;
  for (at += 2; at < section.size(); ++at)
    if (section[at] < u'0' || section[at] > u'9') return 0;
  return n;
}

}  // namespace

// SelectNext increments before it looks, so -1 makes the next "d" land on 0, the main object,
// without going on to another slot.
void SmartScreen::ResetSelection() { g_selection = -1; }

// ---------------------------------------------------------------- the current object

void SmartScreen::SetCurObject(ScreenObject* object) {
  // The old object must stop blinking before _curObject is replaced, as nothing refers to it as
  // the selection afterwards. Selecting the same object again just restarts its blinking.
  if (_editorMode && _curObject && _curObject->_member) _curObject->_member->StopBlinking();
  _curObject = object;
  _curIndex = -1;
  if (object) {
    if (_editorMode && object->_member) {
      object->_member->SetBlinkRate(kBlinkOn, kBlinkOff);
      object->_member->Blink(kBlinkTimes);
    }
    // The slot is found through any of its three records, so selecting a version gives the same
    // _curIndex as selecting its main object. A record that is in no slot leaves the index at -1.
    for (size_t i = 0; i < _objects.size(); ++i) {
      const auto records = RecordsOf(_objects[i]);
      if (std::find(records.begin(), records.end(), object) != records.end()) {
        _curIndex = static_cast<int>(i);
        break;
      }
    }
  }
  SetTitle();
}

// Unlike SetCurObject(nullptr), this does not call SetTitle, so the window title is not set again
// here.
void SmartScreen::ClearCurObject() {
  if (_editorMode && _curObject && _curObject->_member) _curObject->_member->StopBlinking();
  _curObject = nullptr;
  _curIndex = -1;
}

void SmartScreen::SetTitle() {
  // Without a current object that has a member, _titleText keeps its last value, and only the
  // _keysText part of the window title can change.
  if (_curObject && _curObject->_member) {
    const std::u16string& image = _curObject->_imgName;
    // "images/ball.png" is shown as "ball.png". A name of seven characters or fewer is shown
    // whole, since nothing would be left after the cut.
    const std::u16string name = _curObject->_objectType == kSmartText || _curObject->IsDeleted() ? u"Text Object"
                                : image.size() > kImageFolderLength ? image.substr(kImageFolderLength)
                                                                    : image;
    _titleText = Text::Format(u"(%s-(%d)) Pos = %d, %d; pri=%d", name.c_str(), _curObject->_fromSet,
                              _curObject->_member->GetX(), _curObject->_member->GetY(), _curObject->_pri);
  }
  // Outside the editor the text is still kept for GetTitleText, but the application's own title is
  // left alone.
  if (!_editorMode) return;
  if (AppScreen* app = RunningApp::Screen())
    app->SetMyTitle(Text::Format(u"%s %s", _titleText.c_str(), _keysText.c_str()));
}

void SmartScreen::SetKeys(std::u16string text) {
  _keysText = std::move(text);
  SetTitle();
}

void SmartScreen::SelectNext() {
  // The round within a slot is 0, 1, 2, and only the step past 2 goes on to the next slot. With
  // slot 0 at selection 2, the next "d" gives slot 1 at selection 0; after the last slot it
  // returns to slot 0.
  if (++g_selection > 2) {
    g_selection = 0;
    if (++_curIndex >= static_cast<int>(_objects.size())) _curIndex = 0;
  }
  if (_objects.empty()) return;
  // With nothing selected yet _curIndex is -1, and the first slot is used. SetCurObject then sets
  // the index to match the record picked.
  FullObject* slot = _curIndex >= 0 && _curIndex < static_cast<int>(_objects.size()) ? _objects[_curIndex] : _objects[0];
  ScreenObject* pick = g_selection == 0 ? slot->_main : g_selection == 1 ? slot->_fromSet1 : slot->_fromSetOther;
  // A slot may lack a version. That press keeps the current object, but the round has still moved
  // on, so the next press tries the following record.
  if (pick) SetCurObject(pick);
}

// ---------------------------------------------------------------- changes

void SmartScreen::ChangeCurrentRotation(int degrees) {
  if (!_curObject) return;
  // The angle is a running total that is not wrapped here: twelve steps of 30 from 0 leave 360 in
  // the record, and that is what a save writes.
  _curObject->_rotate += degrees;
  SetYourRotation(_curObject);
}

void SmartScreen::ChangeCurrentScale(int dx, int dy) {
  if (!_curObject) return;
  _curObject->_scaleX += dx;
  _curObject->_scaleY += dy;
  SetYourScale(_curObject);
}

void SmartScreen::ChangeCurrentPriority(int steps) {
  if (!_curObject) return;
  // Renumbering first puts the main objects exactly kPriorityStep apart, so a neighbour can be
  // found by an exact match. From 20, one step up wants 30: the object at 30 takes 20 and the
  // current one takes 30. At either end no object matches, and only the renumbering remains.
  NormalizePriorities();
  const int current = _curObject->_pri;
  const int wanted = current + kPriorityStep * steps;
  for (FullObject* slot : _objects) {
    ScreenObject* other = slot->_main;
    if (!other || other == _curObject || other->_pri != wanted) continue;
    other->_pri = current;
    _curObject->_pri = wanted;
    SetYourPriority(other, 0);
    SetYourPriority(_curObject, 0);
    return;
  }
}

// ---------------------------------------------------------------- keys and commands

bool SmartScreen::OnKey(SDLKey key, SDLMod) {
  if (key == SDLK_s) {
    SetKeys(u"Scene Saved");
    UpdateCfg();
    return true;
  }
  if (key == SDLK_d) {
    SelectNext();
    SetTitle();
    return true;
  }
  // Saving and "d" come before this test because they work without a selection. Every other key
  // needs a current object with a member, and false reports the key as not handled.
  if (!_curObject || !_curObject->_member) return false;
  CastMemberImage* member = _curObject->_member;
  switch (key) {
    case SDLK_TAB: KeyboardSwitch(); return true;
    case SDLK_DELETE:
      Delete(_curObject);
      SetKeys(u"Delete Completed");
      member->StopBlinking();
      _curObject = nullptr;  // the slot stays the one "d" goes on from
      return true;
    case SDLK_UP: member->Move(member->GetX(), member->GetY() - 1, true); break;
    case SDLK_DOWN: member->Move(member->GetX(), member->GetY() + 1, true); break;
    case SDLK_RIGHT: member->Move(member->GetX() + 1, member->GetY(), true); break;
    case SDLK_LEFT: member->Move(member->GetX() - 1, member->GetY(), true); break;
    case SDLK_PAGEUP: ChangeCurrentPriority(1); break;
    case SDLK_PAGEDOWN: ChangeCurrentPriority(-1); break;
    case SDLK_F1: ChangeCurrentScale(-1, -1); break;
    case SDLK_F2: ChangeCurrentScale(1, 1); break;
    case SDLK_F3: ChangeCurrentRotation(-kRotationStep); break;
    case SDLK_F4: ChangeCurrentRotation(kRotationStep); break;
    case SDLK_F5: ChangeCurrentScale(-1, 0); break;
    case SDLK_F6: ChangeCurrentScale(1, 0); break;
    case SDLK_F7: ChangeCurrentScale(0, -1); break;
    case SDLK_F8: ChangeCurrentScale(0, 1); break;
    // The flag is only switched on here; pressing the key again does not switch it off.
    case SDLK_END: _notifyInEditor = true; break;
    case SDLK_INSERT:
      // CloneObject writes the new section to the configuration but does not flush it, so the
      // flush follows here. For F9 it comes once, after all the clones.
      CloneObject(_curIndex);
      if (_config) _config->Flush();
      break;
    case SDLK_F9:
      CloneAllObjects();
      if (_config) _config->Flush();
      break;
    default: return false;
  }
  // Keys that end in a break may have changed the position, priority or set shown in the title, so
  // it is rebuilt once for all of them.
  SetTitle();
  return true;
}

bool SmartScreen::OnCheatCode(char16_t letter, int number, std::u16string text) {
  ScreenObject* object = _curObject;
  // Without a selection the command still counts as handled, and this also holds for letters that
  // do not touch the object, such as "a", "c" and "l".
  if (!object || !object->_member) return true;
  CastMemberImage* member = object->_member;
  switch (letter) {
    // This sets the alpha of the screen itself, not that of the current object.
    case u'a': SetAlpha(number); break;
    case u'c': {
      std::u16string name = text;
      // Layout names are asked for in capitals with a prefix: the text "menu" loads "CFG_MENU".
      StringUtils::ToUpper(name);
      LoadNestedSmartScreen(u"CFG_" + name);
      break;
    }
    case u'g': if (!text.empty()) object->_whatIsMyGroup = text; break;
    case u'h': object->_highlight = number != 0 ? 1 : 0; break;
    case u'k': if (!text.empty()) object->_keyBoard = text[0]; break;
    case u'l': LoadAllFromObjects(number); break;
    case u'm': if (!text.empty()) object->_whoIsMyMate = text; break;
    case u'o': object->_objectActionType = number; break;
    case u'r':
      // Commands set absolute values, where the function keys add to the present one: 90 here
      // means 90, whatever the angle was. The same goes for "s", which gives both axes one scale.
      object->_rotate = number;
      SetYourRotation(object);
      break;
    case u's':
      object->_scaleX = object->_scaleY = number;
      SetYourScale(object);
      break;
    case u't': object->_objectSubType = number; break;
    // Only the record changes here; the value reaches the layout when the object is next written.
    case u'v': object->_show = number; break;
    case u'w':
      if (text.empty()) break;
      object->_whoAmI = text;
      // A text object displays its own _whoAmI, so a new name must also be handed to the label.
      if (object->_objectType == kSmartText)
        if (auto* label = dynamic_cast<SmartText*>(member)) label->SetText(text, false);
      break;
    case u'x': member->Move(number, member->GetY(), true); break;
    case u'y': member->Move(member->GetX(), number, true); break;
    default: break;
  }
  SetTitle();
  return true;
}

bool SmartScreen::OnNewImage(std::u16string path, int code) {
  // A picture dropped while a nested screen holds the keyboard is added to that screen's layout,
  // not to this one.
  SmartScreen* screen = _keyboardScreen ? _keyboardScreen : this;
  std::u16string upper = path;
  StringUtils::ToUpper(upper);
  // The extension is looked for in the capitalised path, so "a.png" and "A.PNG" are alike. A path
  // with none of the three extensions becomes a text object, whose name is the placeholder text
  // rather than the path.
  int type = kSmartText;
  if (upper.find(u".PNG") != std::u16string::npos) type = kSmartButton;
  if (upper.find(u".GIF") != std::u16string::npos) type = kSmartImage;
  // A photograph is a picture: a nested screen would need a registered layout.
  if (upper.find(u".JPG") != std::u16string::npos) type = kSmartImage;
  std::u16string name = path;
  if (type == kSmartText) {
    name = u"New Text";
    code = 0;
  } else if (code == 0) {
    name = u"New Text";
  }
  // One past _maxObjects is a number no section of the layout should be using yet.
  screen->LoadObject(screen->_maxObjects + 1, name, type, code);
  return true;
}

// ---------------------------------------------------------------- clones

void SmartScreen::CloneObject(int position) {
  // From set 0 is the main layout, which has no versions to clone into, so the call does nothing
  // there.
  if (_fromSet == 0 || position < 0 || position >= static_cast<int>(_objects.size())) return;
  FullObject* slot = _objects[position];
  if (!slot->_main) return;
  SetCurObject(slot->_main);
  RemoveOtherObject(position);
  // The main object's data goes under the version's section before LoadObject runs, since the
  // empty name makes it read that section. Position 4 in from set 2 is written as object 5 with
  // the suffix "FG2".
  WriteObject(slot->_main, position + 1, _fromSet);
  LoadObject(position + 1, u"", -1, 0);
  // Set 1 has a record of its own in the slot; every other set shares _fromSetOther, so only one
  // of those is held at a time.
  ScreenObject* version = _fromSet == 1 ? slot->_fromSet1 : slot->_fromSetOther;
  if (!version || !version->_member) return;
  SetCurObject(version);
  version->_member->Move(version->_member->GetX() + kCloneOffset, version->_member->GetY() + kCloneOffset, true);
}

void SmartScreen::CloneAllObjects() {
  for (int i = 0; i < static_cast<int>(_objects.size()); ++i) CloneObject(i);
}

void SmartScreen::ReplaceObject(int position) {
  // This is the same reload as in CloneObject, but without writing the section first, so the slot
  // takes what the configuration already says.
  RemoveOtherObject(position);
  LoadObject(position + 1, u"", -1, 0);
}

// ---------------------------------------------------------------- writing back

void SmartScreen::WriteObject(ScreenObject* object, int n, int fromSet) {
  if (!_config || !object) return;
  std::u16string section = SPN(u"object", n);
  if (fromSet != 0) section += SPN(u"FG", fromSet);
  ConfigFile& c = *_config;
  // Values equal to their default are left out below, so the old section must go first. Otherwise
  // a rotation set back to 0 would leave its former "rotate" key in place and return at the next
  // load.
  c.DeleteSection(section);
  c.Write(section, u"imgName", object->_imgName);
  // A deleted object keeps its section with "imgName" alone, so the objects after it keep their
  // numbers.
  if (object->IsDeleted()) return;
  if (!object->_backName.empty()) c.Write(section, u"backName", object->_backName);
  c.Write(section, u"pri", object->_pri);
  if (object->_absPri != -1) c.Write(section, u"abspri", object->_absPri);
  c.Write(section, u"objectType", object->_objectType);
  // The position is stored relative to the screen's corner: a member at 340,220 on a screen at
  // 100,50 is written as "240,170". The layout thus stays valid wherever the screen stands.
  if (CastMemberImage* member = object->_member)
    c.Write(section, u"pos", Text::Format(u"%d,%d", member->GetX() - GetX(), member->GetY() - GetY()));
  if (object->_useTransparency != 1) c.Write(section, u"useTransparency", object->_useTransparency);
  if (object->_perPixel != 1) c.Write(section, u"perPixel", object->_perPixel);
  if (object->_size != 1) c.Write(section, u"size", object->_size);
  if (object->_rotate != 0) c.Write(section, u"rotate", object->_rotate);
  if (object->_scaleX != 0) c.Write(section, u"scaleX", object->_scaleX);
  if (object->_scaleY != 0) c.Write(section, u"scaleY", object->_scaleY);
  if (object->_keyBoard != 0) c.Write(section, u"keyBoard", object->_keyBoard);
  if (object->_highlight != 0) c.Write(section, u"highlight", object->_highlight);
  if (object->_show != 1) c.Write(section, u"show", object->_show);
  // A save keeps what the designer wrote: the screen-relative priority and
  // the text keys, which the editor does not change.
  if (object->_screenRelPri != 0) c.Write(section, u"screenRelPri", object->_screenRelPri);
  for (const auto& [key, value] : object->_textKeys) c.Write(section, key, value);
  // Name, mate, group, subtype and action are written for the main object only; a version's
  // section ends here.
  if (fromSet != 0) return;
  if (!object->_whoAmI.empty()) c.Write(section, u"whoAmI", object->_whoAmI);
  if (!object->_whoIsMyMate.empty()) c.Write(section, u"whoIsMyMate", object->_whoIsMyMate);
  if (!object->_whatIsMyGroup.empty()) c.Write(section, u"whatIsMyGroup", object->_whatIsMyGroup);
  if (object->_objectSubType != 0) c.Write(section, u"objectSubType", object->_objectSubType);
  if (object->_objectActionType != 0) c.Write(section, u"objectActionType", object->_objectActionType);
}

void SmartScreen::UpdateCfg() {
  if (!_config) return;
  for (size_t i = 0; i < _objects.size(); ++i) {
    FullObject* slot = _objects[i];
    const int n = static_cast<int>(i) + 1;
    // A slot without an object keeps its section as it is: its object may
    // only have failed to load this time.
    if (!slot->_main || !slot->_main->_member) continue;
    WriteObject(slot->_main, n, 0);
    // Only the version for the current from set is written. Sections of other sets keep what they
    // held.
    if (_fromSet == 0) continue;
    ScreenObject* version = _fromSet == 1 ? slot->_fromSet1 : slot->_fromSetOther;
    if (version && version->_member) WriteObject(version, n, _fromSet);
  }
  // The count is only ever raised here, so a list shorter than the layout does not cause the
  // sections beyond it to be removed below.
  _maxObjects = std::max(_maxObjects, static_cast<int>(_objects.size()));
  // Sections past the last object would come back as objects at the next load.
  std::set<std::u16string> stale;
  // Entry names have the form "section/key", so one section turns up once per key and the set
  // reduces it to one name. Names are gathered first because deleting sections would change the
  // entries being walked.
  for (const auto& entry : _config->GetEntries()) {
    const std::u16string section = entry.first.substr(0, entry.first.find(u'/'));
    // Versions go with their object: with a maximum of 10, "object12" and "object12FG1" are both
    // removed. Other sections give 0 and are never above the maximum.
    if (ObjectNumber(section) > _maxObjects) stale.insert(section);
  }
  for (const std::u16string& section : stale) _config->DeleteSection(section);
  _config->Write(u"SmartScreen", u"maxObjects", _maxObjects);
  _config->Flush();
}
