#pragma once
// The look of a dialog built from a definition: the sheet of frame tiles
// (tilecols x tilerows), the header and footer bands, the fill colour, the
// drop shadow and the fade times. It adds no item.
#include "stagekit2/base/Color.h"
#include "stagekit2/dialogs/Control.h"

class Image;

class ControlBackground : public Control {
 public:
  ControlBackground() : Control(CK_BACKGROUND) {}
  ~ControlBackground() override;
  // True when the tile sheet exists.
  bool Load(ConfigFile* config, const std::u16string& section) override;
  void AddTo(CastMemberDialog* dialog) override;
  // The size of one tile; 0 without a sheet.
  int GetW() override;
  int GetH() override;

  Image* GetImage() const { return _image; }
  int GetHeaderHeight() const { return _headerHeight; }
  int GetFooterHeight() const { return _footerHeight; }
  int GetFadeInTime() const { return _fadeInTime; }
  int GetFadeOutTime() const { return _fadeOutTime; }
  int GetTileRows() const { return _tileRows; }
  int GetTileCols() const { return _tileCols; }
  Color GetFillColor() const { return _fillColor; }
  // The sheet's see-through colour decides the fill colour.
  bool IsKeyed() const;

 private:
  static constexpr int kShadowAlpha = 64;

  Image* _image = nullptr;
  int _headerHeight = 1;
  int _footerHeight = 0;
  int _fadeTime = 1;
  int _fadeInTime = 1;
  int _fadeOutTime = 1;
  Pt _shadow{7, 7};
  Color _shadowCol{0, 0, 0, 255};
  int _tileRows = 1;
  int _tileCols = 1;
  Color _fillColor{2, 5, 9, 255};
};
