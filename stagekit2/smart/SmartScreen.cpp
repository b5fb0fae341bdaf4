/*
 * Builds a screen of objects from a layout configuration and keeps a numbered slot for each. The
 * constructor reads the screen's own section and then either loads everything or leaves that to
 * repeated NextLoad calls; both ways go through LoadMyObject, which expands copies, and
 * LoadObject, which reads the keys, makes the member and files its record, and both end in
 * FinalLoad. A slot holds a main record and up to two versions from other sets. The screen deletes
 * records and slots, while members leave through their cast in Destroy.
 */
#include "stagekit2/smart/SmartScreen.h"

#include <algorithm>
#include <climits>

#include "stagekit2/base/Pt.h"
#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/RuntimeNumbers.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/smart/SmartButton.h"
#include "stagekit2/smart/SmartImage.h"
#include "stagekit2/smart/SmartObjectType.h"
#include "stagekit2/smart/SmartText.h"
#include "stagekit2/stage/AnimationManager.h"
#include "stagekit2/stage/AppServices.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/Resources.h"

namespace {

constexpr const char16_t* kScreenSection = u"SmartScreen";
// An object added by name glides to the centre of this area.
constexpr int kCentreX = 400;
constexpr int kCentreY = 300;
constexpr unsigned int kAddedGlideMs = 400;
// Where an object added by name is recorded.
constexpr int kAddedPos = 50;
// The most objects (and copies of one "multi" object) a layout holds: a
// screen shows a few dozen, and each costs a member.
constexpr int kMostObjects = 500;

// The most frames a picture is cut into.
constexpr int kMostFrames = 1000;
constexpr int kMostPriority = ConfigRange::kMostPriority;
constexpr int kLeastScaleStep = -9;
constexpr int kMostScaleStep = 90;

// The keys a save carries over as the designer wrote them.
constexpr const char16_t* kTextKeys[] = {u"font", u"setText", u"textSize", u"noShadow", u"sColor", u"color"};

// The screen given no parent tells nobody and makes what the library makes.
Parent& NoParent() {
  // One shared object stands in for a missing parent, so the constructor and the loader can call
  // _parent without testing it.
  static Parent none;
  return none;
}

bool IsObjectType(int type) {
  switch (type) {
    case kSmartText:
    case kSmartButton:
    case kSmartImage:
    case kSmartNestedScreen:
    case kSmartGamePiece:
    case kSmartUserDefined:
      return true;
    default:
      return false;
  }
}

}  // namespace

// The record's own keys, and the text keys that only make the member.
struct SmartScreen::ObjectKeys {
  // Held by value while the keys are read; LoadObject copies it to a record of its own once a
  // member exists, so a failed load has no record to free.
  ScreenObject object{nullptr, kSmartText, u"", -1, -1, 0, -1};
  std::u16string font;
  std::u16string setText;
  int textSize = 0;
  int noShadow = 0;
};

SmartScreen::SmartScreen(std::u16string configName, Parent* parent, int fromSet, bool incremental)
    : CastMemberImage(),
      _parent(parent ? parent : &NoParent()),
      _incremental(incremental),
      _startFromSet(fromSet),
      _configName(configName) {
  AllowClicks(false);
  AllowDragging(false);
  AllowInput(true);
  DeleteOnRemovedFromCast(true);
  _keepGivenImage = true;
  SetName(u"SmartScreen " + configName);
  if (!parent) DebugVar2(-1, u"Smart screen %ls has no parent: its objects' events reach nobody", configName.c_str());

  _config = Resources::GetCfg(configName);
  if (!_config) DebugVar2(-1, u"No smart-screen layout is registered as %ls: the screen stays empty", configName.c_str());

  _whoAmI = ConfigRange::Text(_config, kScreenSection, u"whoAmI", u"");
  _perPixel = ConfigRange::Whole(_config, kScreenSection, u"perPixel", 1);
  _imgName[0] = ConfigRange::Text(_config, kScreenSection, u"imgName", u"");
  SetBackground(0);
  for (int i = 1; i < 4; ++i) _imgName[i] = ConfigRange::Text(_config, kScreenSection, SPN(u"imgName", i), u"");
  LockPriority(ConfigRange::Int(_config, kScreenSection, u"pri", 1000000, -kMostPriority, kMostPriority));
  Show(ConfigRange::Whole(_config, kScreenSection, u"show", 1) != 0);
  _maxObjects = ReadMaxObjects();
  _autoPlaceMills =
      static_cast<unsigned int>(std::max(0, ConfigRange::Whole(_config, kScreenSection, u"toPosAutoPlaceMills", 300)));

  // Settled before any loading, because LoadObject uses it to decide whether objects can be
  // dragged and whether hidden ones are shown.
  _editorMode = SuperUser();
  // A screen whose parent says it is a smart screen leaves the keyboard and the dropped pictures
  // to the screen around it.
  if (!_parent->IsParentSmartScreen()) {
    GetImageDrop();
    GetTheKeyboard();
    _keyboardScreen = this;
  }
  if (!_incremental) {
    LoadAllObjects();
    FinalLoad();
  }
}

SmartScreen::~SmartScreen() {
  // Records are deleted here but members are not, since those belong to their cast. After Destroy
  // the list is empty, and the retired records are what remains.
  for (FullObject* slot : _objects) {
    for (ScreenObject* record : RecordsOf(slot)) delete record;
    delete slot;
  }
  for (ScreenObject* record : _retired) delete record;
}

bool SmartScreen::SuperUser() const {
  AppInput* app = RunningApp::Input();
  return app && app->GetAccessLevel() == AppInput::kSuperUser;
}

int SmartScreen::GetClassMemberType() { return kTypeCode; }

Cast* SmartScreen::ObjectCast() {
  // The result can still be null when there is no default cast either; MakeMember tests for that
  // before it makes a button.
  if (Cast* cast = GetCast()) return cast;
  return GetDefaultCast();
}

FullObject* SmartScreen::SlotFor(int n) {
  // Numbers start at 1. Asking for slot 3 of an empty screen makes slots 1 to 3, so a number that
  // got no object still has an empty slot and later numbers keep their index.
  if (n < 1) return nullptr;
  while (static_cast<int>(_objects.size()) < n) _objects.push_back(new FullObject(nullptr));
  return _objects[n - 1];
}

std::vector<ScreenObject*> SmartScreen::RecordsOf(FullObject* slot) {
  std::vector<ScreenObject*> records;
  if (!slot) return records;
  for (ScreenObject* record : {slot->_main, slot->_fromSet1, slot->_fromSetOther})
    if (record) records.push_back(record);
  return records;
}

void SmartScreen::Retire(ScreenObject* object) {
  if (!object) return;
  // The replaced record is kept until the destructor, because the member it was attached to may
  // still point at it.
  if (_curObject == object) _curObject = nullptr;
  _retired.push_back(object);
}

// ---------------------------------------------------------------- loading

bool SmartScreen::NextLoad() {
  if (!_incremental) return false;
  // Each call loads one section, with all its copies, and returns true. A layout of three plain
  // objects gives true three times; the fourth call finishes the screen and returns false, as do
  // the calls after it.
  if (_loadedCount < _maxObjects) {
    _loadedCount = LoadMyObject(_loadedCount + 1) + 1;
    DebugFlush();
    return true;
  }
  _incremental = false;
  FinalLoad();
  return false;
}

void SmartScreen::LoadAllObjects() {
  // LoadMyObject returns two less than the next number to read. A plain object 4 returns 3, so 5
  // follows; object 4 with three copies returns 5, so 7 follows. NextLoad adds one and counts the
  // last number used instead.
  for (int n = 1; n <= _maxObjects; n = LoadMyObject(n) + 2) {
  }
}

int SmartScreen::ReadMaxObjects() {
  if (!_config) return 0;
  // The layout's own object sections, for a count that is missing or cannot be.
  auto highest = [this] {
    int found = 0;
    // The highest number wins and gaps do not end the search: sections 1, 2 and 7 give 7.
    for (int n = 1; n <= kMostObjects; ++n)
      if (_config->DoesSectionExist(SPN(u"object", n))) found = n;
    return found;
  };
  if (!_config->ValueExists(kScreenSection, u"maxObjects")) {
    const int found = highest();
    if (found > 0)
      DebugVar2(-1, u"%ls has no [SmartScreen] maxObjects: its %d objects are read", _config->GetFileName().c_str(),
                found);
    return found;
  }
  const double value = static_cast<double>(ConfigRange::Number(_config, kScreenSection, u"maxObjects", 0.0));
  // A negative count is treated like a missing one. Both limits passed to Keep are the count
  // found, which leaves that as the one value allowed.
  if (value < 0) {
    const int found = highest();
    return ConfigRange::Keep(_config, kScreenSection, u"maxObjects", value, found, found, found);
  }
  return ConfigRange::Keep(_config, kScreenSection, u"maxObjects", value, 0, 0, kMostObjects);
}

int SmartScreen::LoadMyObject(int n) {
  const std::u16string section = SetCurrentSection(n);
  // A negative count would send the loader backwards: it counts as none.
  const int multi = ConfigRange::Int(_config, section, u"multi", 0, 0, kMostObjects);
  SayCopiesStandOver(section, n, multi);
  if (multi > 0) {
    for (int copy = 1; copy <= multi; ++copy) {
      // Zero means that no copies are being made. CheckMulti and LoadObject both read this, so it
      // has to go back to zero before the next section loads.
      _multiIndex = copy;
      LoadObject(n, u"", 0, 0);
    }
    _multiIndex = 0;
    return n + multi - 2;
  }
  LoadObject(n, u"", 0, 0);
  return n - 1;
}

void SmartScreen::SayCopiesStandOver(const std::u16string& section, int n, int multi) {
  // The copies take the numbers n to n + multi - 1 and the loader goes on
  // after them: a section of the layout among those numbers is never read,
  // which a designer who gave it would not expect.
  std::u16string over;
  // Three copies of object 4 take the numbers 4 to 6, so sections 5 and 6 are looked for, under
  // the names of the active set.
  for (int k = n + 1; k < n + multi; ++k)
    if (_config->DoesSectionExist(SetCurrentSection(k))) over += (over.empty() ? u"[" : u", [") + SetCurrentSection(k) + u"]";
  if (!over.empty())
    ConfigRange::Say(_config, section, u"multi", Text::Format(u"%d", multi),
                     Text::Format(u"makes objects %d to %d, over ", n, n + multi - 1) + over +
                         u": those sections are not read");
}

std::u16string SmartScreen::SetCurrentSection(int n) {
  std::u16string section = SPN(u"object", n);
  // Set 0 reads the plain object sections; another set has its own section for the same number,
  // marked by the suffix.
  if (_fromSet != 0) section += SPN(u"FG", _fromSet);
  return section;
}

std::u16string SmartScreen::CheckMulti(std::u16string text) {
  // Replaces the first XXX alone: "gemXXX" becomes "gem3" for the third copy, and a text without
  // the mark comes back unchanged.
  const size_t at = text.find(u"XXX");
  if (at != std::u16string::npos) text.replace(at, 3, Text::Format(u"%d", _multiIndex));
  return text;
}

void SmartScreen::SetBackground(int n) {
  // A number out of range or an empty name keeps the picture already shown, but transparency is
  // switched off either way.
  if (n >= 0 && n < 4 && !_imgName[n].empty())
    SetImage(new Image(_imgName[n], _perPixel != 0 ? Canvas::kOwnPixelFormat : nullptr));
  UseTransparency(false);
}

void SmartScreen::ReadObjectKeys(const std::u16string& section, int n, bool version, ObjectKeys& keys) {
  ConfigFile* c = _config;
  ScreenObject& k = keys.object;
  k._x = k._y = -1;
  ConfigRange::Point(c, section, u"pos", k._x, k._y);
  k._perPixel = ConfigRange::Whole(c, section, u"perPixel", 1);
  k._useTransparency = ConfigRange::Whole(c, section, u"useTransparency", 1);
  // The frames of the picture; -1 (none given) takes the kind's own count.
  k._size = c && c->ValueExists(section, u"size") ? ConfigRange::Int(c, section, u"size", 1, 1, kMostFrames) : -1;
  k._pri = ConfigRange::Int(c, section, u"pri", 0, -kMostPriority, kMostPriority);
  k._absPri = ConfigRange::Int(c, section, u"abspri", -1, -kMostPriority, kMostPriority);
  // Taken from the screen's priority, which lies within kMostPriority too.
  k._screenRelPri = ConfigRange::Int(c, section, u"screenRelPri", 0, -kMostPriority, kMostPriority);
  k._rotate = ConfigRange::Whole(c, section, u"rotate", 0);
  // Steps of a tenth: -9 is the smallest a member shows, 90 the largest.
  k._scaleX = ConfigRange::Int(c, section, u"scaleX", 0, kLeastScaleStep, kMostScaleStep);
  k._scaleY = ConfigRange::Int(c, section, u"scaleY", 0, kLeastScaleStep, kMostScaleStep);
  k._keyBoard = ConfigRange::Whole(c, section, u"keyBoard", 0);
  k._highlight = ConfigRange::Whole(c, section, u"highlight", 0);
  k._show = ConfigRange::Whole(c, section, u"show", 1);
  k._objectType = ConfigRange::Int(c, section, u"objectType", kSmartText, INT_MIN, INT_MAX);
  if (c && !IsObjectType(k._objectType))
    ConfigRange::Say(c, section, u"objectType", ConfigRange::Text(c, section, u"objectType", u""),
                     u"names no kind of object: the object is left out");
  keys.font = ConfigRange::Text(c, section, u"font", u"");
  keys.setText = ConfigRange::Text(c, section, u"setText", u"");
  keys.textSize = ConfigRange::Whole(c, section, u"textSize", 0);
  keys.noShadow = ConfigRange::Whole(c, section, u"noShadow", 0);
  // The older shade is the fallback for "color", so "color" wins when both are given, and opaque
  // red is used when neither is.
  const Color shade = ConfigRange::Colour(c, section, u"sColor", Color(255, 0, 0, 255));
  k._color = ConfigRange::Colour(c, section, u"color", shade);
  if (c) {
    for (const char16_t* key : kTextKeys) {
      // Entries are looked up by section and key joined with a slash. Taking the text itself keeps
      // the designer's spelling, which the parsed values above would lose.
      auto it = c->GetEntries().find(section + u"/" + key);
      if (it != c->GetEntries().end()) k._textKeys.emplace_back(key, it->second.Text());
    }
  }
  if (version) {
    // A version has no name; it acts with its main object's mate, group and action.
    FullObject* slot = n >= 1 && n <= static_cast<int>(_objects.size()) ? _objects[n - 1] : nullptr;
    // The main object has to be in its slot by now; without one, mate, group, sub-type and action
    // stay at their defaults.
    if (ScreenObject* main = slot ? slot->_main : nullptr) {
      k._whoIsMyMate = main->_whoIsMyMate;
      k._whatIsMyGroup = main->_whatIsMyGroup;
      k._objectSubType = main->_objectSubType;
      k._objectActionType = main->_objectActionType;
    }
    return;
  }
  k._whoAmI = ConfigRange::Text(c, section, u"whoAmI", u"");
  if (_multiIndex > 0) k._whoAmI = CheckMulti(k._whoAmI);
  k._whoIsMyMate = ConfigRange::Text(c, section, u"whoIsMyMate", u"");
  k._whatIsMyGroup = ConfigRange::Text(c, section, u"whatIsMyGroup", u"");
  k._objectSubType = ConfigRange::Whole(c, section, u"objectSubType", 0);
  k._objectActionType = ConfigRange::Whole(c, section, u"objectActionType", 0);
}

CastMemberImage* SmartScreen::MakeMember(const std::u16string& section, int n, const std::u16string& imgName,
                                         const std::u16string& backName, const ObjectKeys& keys) {
  // The result is null for an unknown type, for a button without a cast, or when a factory
  // declines; LoadObject deals with that. The factories are the parent's, but the new object gets
  // this screen as its own parent, so its events come here first.
  const ScreenObject& k = keys.object;
  SDL_PixelFormat* format = k._perPixel != 0 ? Canvas::kOwnPixelFormat : nullptr;
  switch (k._objectType) {
    case kSmartText: {
      Font* font = Resources::GetFont(keys.font.empty() ? std::u16string(u"FONT_DEFAULT") : keys.font);
      auto* text = new SmartText(ObjectCast(), SPN(u"New Text", n), keys.textSize, font, k._color, this);
      // The text given wins, then the object's name.
      if (!keys.setText.empty())
        text->SetText(keys.setText, false);
      else if (!k._whoAmI.empty())
        text->SetText(k._whoAmI, false);
      if (keys.noShadow != 0) text->SetDropShadow(0, 0, Color(0, 0, 0, 255), 255);
      return text;
    }
    case kSmartButton: {
      Cast* cast = ObjectCast();
      return cast ? new SmartButton(cast, imgName, format, this, k._size) : nullptr;
    }
    case kSmartImage: {
      auto* image = new SmartImage(imgName, k._size, format, _fromSet, this);
      image->SetUseHighlight(k._highlight != 0);
      if (!backName.empty()) image->SetBackImage(new Image(backName, format));
      return image;
    }
    case kSmartNestedScreen: {
      // For a nested screen, imgName holds the name of its layout rather than a picture. The
      // default factory drops the object's name, so it is set on the next line.
      CastMemberImage* member = _parent->InstantiateScreen(imgName, this, k._whoAmI);
      if (auto* screen = dynamic_cast<SmartScreen*>(member)) screen->SetWhoAmI(k._whoAmI);
      return member;
    }
    case kSmartGamePiece:
      return _parent->CreateSmartImage(imgName, k._size, format, _fromSet, this);
    case kSmartUserDefined:
      return _parent->CreateUserDefinedAny(section, this);
    default:
      return nullptr;
  }
}

void SmartScreen::AttachRecord(CastMemberImage* member, int type, ScreenObject* record) {
  // Objects of the game's own kinds keep no record of the screen.
  if (type == kSmartUserDefined) return;
  // The member arrives as a plain image member, so its real class decides where the record goes. A
  // game piece derived from SmartImage is matched too; a class that matches none of the four gets
  // no record.
  if (auto* text = dynamic_cast<SmartText*>(member))
    text->SetScreenObject(record);
  else if (auto* button = dynamic_cast<SmartButton*>(member))
    button->SetScreenObject(record);
  else if (auto* image = dynamic_cast<SmartImage*>(member))
    image->SetScreenObject(record);
  else if (auto* screen = dynamic_cast<SmartScreen*>(member))
    screen->SetScreenObject(record);
}

void SmartScreen::GlideTo(CastMemberImage* member, int x, int y, unsigned int ms) {
  member->MoveTo(x, y, ms, TT_LINEAR, 1.0f, 100);
}

int SmartScreen::LoadObject(int n, std::u16string name, int type, int code) {
  // The section is chosen before n moves on: three copies of object 4 all read section 4, yet are
  // filed in slots 4, 5 and 6.
  const std::u16string section = SetCurrentSection(n);
  if (_multiIndex > 0) n += _multiIndex - 1;
  std::u16string imgName = ConfigRange::Text(_config, section, u"imgName", u"");
  const std::u16string backName = ConfigRange::Text(_config, section, u"backName", u"");
  if (_multiIndex > 0) imgName = CheckMulti(imgName);
  // The loader passes an empty name with zeros, and its settings come from the layout. With a
  // name, type and code are used instead and the keys of the section are not read.
  const bool byName = !name.empty();
  if (byName) imgName = name;
  // An object added by name is a new main object, whatever from set is active.
  const bool version = _fromSet != 0 && !byName;

  // Layout loads pass type 0, so an empty picture name is let through: a text needs none. An
  // object added by name always has its name here, so what stops it is the deleted mark.
  if ((imgName.empty() && type != 0) || imgName == ScreenObject::kDeleted) {
    if (!version) SlotFor(n);  // the number keeps its place in the list
    return 0;
  }

  ObjectKeys keys;
  ScreenObject& k = keys.object;
  if (byName) {
    k._objectType = type;
    k._perPixel = code == 1 ? 1 : 0;
    k._x = kAddedPos;
    k._y = kAddedPos;
    k._pri = n;
  } else {
    ReadObjectKeys(section, n, version, keys);
  }
  // No size given means four frames for a button, one for each of its looks, and a single frame
  // for the rest.
  if (k._size == -1) k._size = k._objectType == kSmartButton ? 4 : 1;

  CastMemberImage* member = MakeMember(section, n, imgName, backName, keys);
  if (!member) {
    // As above, the number keeps an empty slot. An object added by name reserves none, so its
    // number is free for the next attempt.
    if (!version && !byName) SlotFor(n);
    return 1;
  }

  if (byName) {
    // Half the size is taken off to centre the member: one of 100 by 60 glides to 350, 270. The
    // record keeps 50, 50 as its position.
    GlideTo(member, kCentreX - member->GetW() / 2, kCentreY - member->GetH() / 2, kAddedGlideMs);
  } else {
    // Layout positions are the screen's own: objects loaded after the screen
    // moved (versions, clones) land where the others did.
    k._x += GetX();
    k._y += GetY();
    member->Move(k._x, k._y, true);
    member->SetOrigin(k._x, k._y);
  }
  if (k._objectType != kSmartText) {
    // A picture without its own alpha follows the key both ways; one with its own alpha keeps the
    // member's default unless the key turns transparency off.
    if (k._perPixel == 0)
      member->UseTransparency(k._useTransparency != 0);
    else if (k._useTransparency == 0)
      member->UseTransparency(false);
  }

  // Copied after the screen's offset was added, so the record holds the position on the stage and
  // not the one written in the layout.
  auto* record = new ScreenObject(k);
  record->_member = member;
  record->_imgName = imgName;
  record->_backName = backName;
  AttachRecord(member, k._objectType, record);

  SetYourPriority(record, 0);
  member->SetRotation(static_cast<float>(k._rotate));
  SetYourScale(record);
  member->AllowInput(true);
  if (_editorMode) {
    member->AllowDragging(true);
    member->SetHighestPriorityOnDrag(false);
    member->Show();
  } else {
    member->Show(k._show != 0);
  }
  // Keeps the count level with the number just used, so that LoadNestedSmartScreen, which asks for
  // the count plus one, does not land on this object.
  if (byName) ++_maxObjects;

  FullObject* slot = SlotFor(n);
  if (!version) {
    // Loading a number again replaces its record; the old one is retired, not deleted.
    Retire(slot->_main);
    slot->_main = record;
    record->_variantKind = ScreenObject::kMain;
  } else if (_fromSet == 1) {
    Retire(slot->_fromSet1);
    slot->_fromSet1 = record;
    record->_variantKind = ScreenObject::kVersionOfSet1;
  } else {
    // Sets other than 0 and 1 share this one place: loading set 3 after set 2 retires the record
    // of set 2.
    Retire(slot->_fromSetOther);
    slot->_fromSetOther = record;
    record->_variantKind = ScreenObject::kVersionOfOtherSet;
  }
  record->_fromSet = _fromSet;
  record->_fullObject = slot;

  if (_editorMode) SetCurObject(record);
  // Comes last, when the record is complete and filed in its slot, so the parent can use it
  // straight away.
  if (!k._whoAmI.empty()) _parent->Engage(record);
  return 1;
}

void SmartScreen::LoadNestedSmartScreen(std::u16string configName) {
  // Code 4 is not 1, so the record is marked as having no alpha of its own.
  LoadObject(_maxObjects + 1, configName, kSmartNestedScreen, 4);
}

void SmartScreen::FinalLoad() {
  // Copies of a "multi" object may reach past the last number.
  _maxObjects = std::max(_maxObjects, static_cast<int>(_objects.size()));
  NormalizePriorities();
  _parent->ScreenLoadComplete();
  // The main objects are all loaded by now, which matters because a version copies its mate, group
  // and action from its main record.
  if (_startFromSet > 0) SetFrom(_startFromSet);
  int x = 0, y = 0;
  ConfigRange::Point(_config, kScreenSection, u"pos", x, y);
  Move(x, y, true);
}

// ---------------------------------------------------------------- destruction

namespace {

// Out of its cast, which deletes it; a member in no cast that should go goes now.
void LeaveCast(CastMember* member) {
  if (member->GetMemberCast())
    member->SetCast(nullptr);
  else if (member->DeletesOnRemoval())
    delete member;
}

}  // namespace

void SmartScreen::Destroy() {
  _curObject = nullptr;
  _curIndex = -1;
  while (!_objects.empty()) {
    FullObject* slot = _objects.front();
    // The slot leaves the list before its members go, so code that runs during their removal and
    // walks the list does not meet it.
    _objects.erase(_objects.begin());
    for (ScreenObject* record : RecordsOf(slot)) {
      if (CastMemberImage* member = record->_member) {
        // A nested screen destroys itself, so that its own objects go before it does; a nested
        // member of another class is simply taken out of its cast.
        auto* nested = record->_objectType == kSmartNestedScreen ? dynamic_cast<SmartScreen*>(member) : nullptr;
        if (nested)
          nested->Destroy();
        else
          LeaveCast(member);
      }
      // Deleted after the member has been let go, since the member may point at its record until
      // then.
      delete record;
    }
    delete slot;
  }
  // Has to stay the last step: it can delete this screen, after which no field may be touched.
  LeaveCast(this);
}
