#pragma once
// A widget described by one configuration section. CreateControlFromConfig
// makes the control of the kind the section's "type" names, Load reads the
// section, and AddTo makes the control's dialog item through the dialog's
// add operations and keeps it (the dialog owns the item, the control only
// points at it). Missing pictures or fonts leave the control without an
// item; every operation then does nothing.
#include <string>

#include "stagekit2/base/Pt.h"
#include "stagekit2/core/Debug.h"

class CastMemberDialog;
class ConfigFile;
class DialogItem;

// The kind number of a control; "type" words in the same order as CreateControlFromConfig.
enum ControlKind {
  CK_NONE = 0,
  CK_ANIMATION = 1,
  CK_BACKGROUND = 2,
  CK_BUTTON = 3,
  CK_CHECKBOX = 4,
  CK_INPUT = 5,
  CK_LABEL = 6,
  CK_RADIO = 7,
  CK_RADIOSET = 8,
  CK_SLIDER = 9,
  CK_TEXTBOX = 10,
  CK_LINE = 11,
  CK_LISTBOX = 12,
};

class Control : public Debug {
 public:
  Control();
  explicit Control(int kind);
  ~Control() override = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // Null for "0", a missing "type" or an unknown word (compared exactly).
  static Control* CreateControlFromConfig(ConfigFile* config, const std::u16string& section);

  virtual bool Load(ConfigFile* config, const std::u16string& section);
  virtual void AddTo(CastMemberDialog* dialog);
  virtual int GetH() { return 0; }
  virtual int GetW() { return 0; }
  // Keeps the item and gives it the common settings; null is kept as null.
  virtual void SetItem(DialogItem* item);
  virtual void Move(int x, int y);

  DialogItem* GetItem() const { return _item; }
  int GetKind() const { return _kind; }
  int GetID() const { return _id; }
  int GetPin() const { return _pin; }
  Pt GetPos() const { return _pos; }
  bool GetCombine() const { return _combine; }
  bool IsEnabled() const { return _enabled; }
  void SetEnabled(bool on) { _enabled = on; }

 protected:
  // The item an add operation gave: kept, or logged as missing.
  bool Keep(DialogItem* item, const char16_t* what);

  bool _enabled = true;
  int _id = 0;
  int _pin = 0;
  bool _noMargins = false;
  Pt _pos{-1, -1};
  int _visible = 1;
  int _kind = CK_NONE;
  std::u16string _tooltip;
  bool _combine = false;
  std::u16string _mouseClickSound;
  std::u16string _mouseOverSound;
  std::u16string _mouseDownSound;
  std::u16string _mouseUpSound;
  DialogItem* _item = nullptr;
};
