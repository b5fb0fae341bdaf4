#pragma once
// A text item. Its look starts from the theme's section "controllabel"
// (AppGame::GetThemeConfig) and the control's own section overrides it.
#include "stagekit2/base/Color.h"
#include "stagekit2/base/Dimension.h"
#include "stagekit2/dialogs/Control.h"

class Font;

class ControlLabel : public Control {
 public:
  ControlLabel() : ControlLabel(CK_LABEL) {}
  // True when "str" gave a text.
  bool Load(ConfigFile* config, const std::u16string& section) override;
  void AddTo(CastMemberDialog* dialog) override;
  int GetW() override;
  int GetH() override;

  const std::u16string& GetStr() const { return _str; }
  Font* GetFont() const { return _font; }

 protected:
  explicit ControlLabel(int kind) : Control(kind) {}
  // The item takes the control's shadow and text (what AddText could not set).
  void Dress(DialogItem* item, bool shadowColour);
  // Width and height of text in the control's font; 0 x 0 without a font.
  Dimension Measure(const std::u16string& text) const;

  std::u16string _str = u" ";
  Dimension _dim{40, 15};
  int _justify = 2;
  Font* _font = nullptr;
  Color _col{255, 255, 255, 255};
  int _shadowDepth = 2;
  Color _shadowCol{0, 0, 0, 255};
};
