#pragma once
// The record of one smart-screen object: its cast member and every property
// its layout section gave. The screen owns the record; the member belongs to
// its cast.
#include <string>
#include <utility>
#include <vector>

#include "stagekit2/base/Color.h"

class CastMemberImage;
struct FullObject;

struct ScreenObject {
  // What a record is to its slot.
  static constexpr int kMain = 0;
  static constexpr int kVersionOfSet1 = 1;
  static constexpr int kVersionOfOtherSet = 2;

  ScreenObject(CastMemberImage* member, int objectType, std::u16string imgName, int x, int y, int pri, int size)
      : _member(member), _objectType(objectType), _imgName(std::move(imgName)), _x(x), _y(y), _pri(pri), _size(size) {}
  virtual ~ScreenObject() = default;

  // The text a deleted object keeps as its image name.
  static constexpr const char16_t* kDeleted = u"DELETE";
  bool IsDeleted() const { return _imgName == kDeleted; }

  CastMemberImage* _member;
  int _objectType;
  int _objectSubType = 0;
  int _objectActionType = 0;
  std::u16string _imgName;
  std::u16string _backName;
  std::u16string _whoAmI;
  std::u16string _whoIsMyMate;
  std::u16string _whatIsMyGroup;
  // Where the object belongs on the screen; after a snap, its target's place.
  int _x;
  int _y;
  int _pri;
  int _absPri = -1;
  int _screenRelPri = 0;
  int _marked = 0;
  int _size;
  int _rotate = 0;
  int _scaleX = 0;
  int _scaleY = 0;
  int _keyBoard = 0;
  int _perPixel = 1;
  int _useTransparency = 1;
  int _show = 1;
  int _highlight = 0;
  int _fromSet = 0;
  int _variantKind = kMain;
  Color _color{255, 0, 0, 255};
  FullObject* _fullObject = nullptr;
  // The text keys ("font", "setText", "textSize", "noShadow", "sColor",
  // "color") as the designer wrote them, so that a save keeps them.
  std::vector<std::pair<std::u16string, std::u16string>> _textKeys;
};
