/*
 * Fills an object's record from its section of the scene file, all in the constructor. Each read
 * passes the member's present value as its default, so the defaults stand only in the header.
 * LoopSpeed and EndTime go through Timing for its limits.
 */
#include "stagekit2/smart/CutSceneObject.h"

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/MultiType.h"
#include "stagekit2/members/CastMemberImage.h"

int CutSceneObject::Timing(ConfigFile* config, const std::u16string& section, const std::u16string& key, int def) {
  return ConfigRange::Int(config, section, key, def, 1, CastMemberImage::kMostStateDelayMs);
}

CutSceneObject::CutSceneObject(ConfigFile* config, const std::u16string& section, int type, int index)
    : _section(section), _type(type), _index(index) {
  // Without a file the header's defaults stay, and both states remain 0 because the index rule at
  // the end is not reached.
  if (!config) return;
  const auto number = [&](const char16_t* key, int def) { return ConfigRange::Whole(config, section, key, def); };
  const auto text = [&](const char16_t* key, const std::u16string& def) {
    return ConfigRange::Text(config, section, key, def);
  };
  _perPixel = number(u"PerPixel", _perPixel);
  _imgPerPixelAccuracy = number(u"ImgPerPixelAccuracy", _imgPerPixelAccuracy);
  _path = text(u"Path", _path);
  _ext = text(u"Ext", _ext);
  _default = text(u"Default", _default);
  _imgName = text(u"ImgName", _imgName);
  // -1 is no end time: the movie plays until the scene moves on.
  if (number(u"EndTime", _endTime) != -1) _endTime = Timing(config, section, u"EndTime", _endTime);
  _dragable = number(u"Dragable", _dragable);
  _inState = number(u"InState", _inState);
  _outState = number(u"OutState", _outState);
  _constant = number(u"Constant", _constant);
  _size = number(u"Size", _size);
  _loop = number(u"Loop", _loop);
  _loopSpeed = Timing(config, section, u"LoopSpeed", _loopSpeed);
  _manager = number(u"Manager", _manager);
  _testFlag = number(u"TestFlag", _testFlag);
  _extraStops = number(u"ExtraStops", _extraStops);
  _name = text(u"Name", _name);
  // Object 3 gets 300 and 350 here. For a constant object the cut scene also uses _inState + 10
  // and _outState - 10, so 310 and 340 belong to it too.
  if (_inState == 0) _inState = 100 * index;
  if (_outState == 0) _outState = 100 * index + 50;
}

CutSceneObject::~CutSceneObject() = default;
