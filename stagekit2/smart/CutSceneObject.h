#pragma once
// One object of a cut scene, as its section of the scene file describes it.
// The record keeps the keys; the cut scene makes and drives the member.
#include <string>

#include "stagekit2/smart/CutSceneObjectType.h"

class CastMember;
class ConfigFile;

class CutSceneObject {
 public:
  // The value of "Name" that means no name of the object's own was given.
  static constexpr const char16_t* kNameNotSet = u"Name";

  // Reads the object keys of section; index is the 1-based place in [Objects].
  CutSceneObject(ConfigFile* config, const std::u16string& section, int type, int index);
  virtual ~CutSceneObject();
  CutSceneObject(const CutSceneObject&) = delete;
  CutSceneObject& operator=(const CutSceneObject&) = delete;

  bool HasOwnName() const { return _name != kNameNotSet; }

  // A wait or step in ms that [section] key of a scene file gives (def when
  // missing). Below 1 the change it times would wait for a cue that never
  // comes, past a minute the scene seems stuck: it is kept to
  // 1..CastMemberImage::kMostStateDelayMs, and the file's line is named.
  static int Timing(ConfigFile* config, const std::u16string& section, const std::u16string& key, int def);

  // The object's section; a voice-over's file once it is found.
  std::u16string _section;
  int _type;
  int _index;
  int _perPixel = 0;
  int _imgPerPixelAccuracy = 1;
  std::u16string _path;
  std::u16string _ext;
  std::u16string _default;
  std::u16string _imgName;
  int _endTime = -1;
  int _dragable = 0;
  // Given as 0, they are 100 x index and 100 x index + 50.
  int _inState = 0;
  int _outState = 0;
  int _constant = 0;
  int _size = 700;
  int _loop = 0;
  int _loopSpeed = 50;
  int _manager = 0;
  int _testFlag = 0;
  int _extraStops = 0;
  std::u16string _name = kNameNotSet;
  // What shows the object (the cut scene itself for some); not owned.
  CastMember* _member = nullptr;
};
