/*
 * Reads the tile sheet, fill colour, shadow and fade times of a dialog, then passes the shadow and
 * fades on to it. The sheet, bands, tile counts and fill colour stay here and are read through the
 * getters. Load has to run before AddTo, which otherwise hands over the built-in defaults. The
 * control owns the sheet and deletes it on reload and destruction.
 */
#include "stagekit2/dialogs/ControlBackground.h"

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/dialogs/CastMemberDialog.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/ImageResource.h"
#include "stagekit2/stage/Resources.h"

ControlBackground::~ControlBackground() { delete _image; }

// False without a sheet, canvas or surface, so a true result also tells Load that the canvas can
// be read.
bool ControlBackground::IsKeyed() const {
  Canvas* canvas = _image ? _image->GetCanvas() : nullptr;
  if (!canvas || !canvas->GetSurface()) return false;
  // A sheet loaded without "perpixel" is see-through by its top-left pixel
  // before anything sets the key on its frames.
  const ImageResource* sheet = _image->GetImageResource();
  return (canvas->GetSurface()->flags & SDL_SRCCOLORKEY) || (sheet && sheet->HasTransparency());
}

bool ControlBackground::Load(ConfigFile* config, const std::u16string& section) {
  Control::Load(config, section);
  if (!config) return false;
  _tileCols = ConfigRange::Whole(config, section, u"tilecols", _tileCols);
  _tileRows = ConfigRange::Whole(config, section, u"tilerows", _tileRows);
  delete _image;
  _image = Resources::NewImage(ConfigRange::Text(config, section, u"img", u"NoDefault"));
  // The sheet must be loaded by now, because a keyed sheet overrides "fillcolor" with its top-left
  // pixel.
  if (IsKeyed())
    _fillColor = _image->GetCanvas()->GetPixel(0, 0);
  else
    _fillColor = ConfigRange::Colour(config, section, u"fillcolor", Color(2, 5, 9, 255));
  _shadow = ConfigRange::Position(config, section, u"shadow", _shadow);
  _shadowCol = ConfigRange::Colour(config, section, u"shadowcol", _shadowCol);
  _fadeTime = ConfigRange::Whole(config, section, u"fadetime", -1);
  // Both fades start from "fadetime"; a specific key replaces its own side unless it is -1, and
  // anything below 1 becomes 1. With fadetime 200 and fadeouttime 50, the dialog fades in over 200
  // and out over 50; with no keys both are 1.
  _fadeInTime = _fadeOutTime = _fadeTime;
  const int fadeIn = ConfigRange::Whole(config, section, u"fadeintime", -1);
  if (fadeIn != -1) _fadeInTime = fadeIn;
  if (_fadeInTime < 1) _fadeInTime = 1;
  const int fadeOut = ConfigRange::Whole(config, section, u"fadeouttime", -1);
  if (fadeOut != -1) _fadeOutTime = fadeOut;
  if (_fadeOutTime < 1) _fadeOutTime = 1;
  _fadeTime = _fadeInTime;
  _headerHeight = ConfigRange::Whole(config, section, u"headerheight", _headerHeight);
  _footerHeight = ConfigRange::Whole(config, section, u"footerheight", 0);
  return _image != nullptr;
}

void ControlBackground::AddTo(CastMemberDialog* dialog) {
  if (!dialog) return;
  dialog->SetDropShadow(_shadow.x, _shadow.y, _shadowCol, kShadowAlpha);
  dialog->SetFadeInTime(_fadeInTime);
  dialog->SetFadeOutTime(_fadeOutTime);
}

int ControlBackground::GetW() { return _image ? _image->GetW() : 0; }
int ControlBackground::GetH() { return _image ? _image->GetH() : 0; }
