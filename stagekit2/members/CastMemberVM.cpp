/*
 * Shows an ad inside a frame picture and turns clicks on it into button reports or full-screen
 * switches. CreateAD obtains a placement from AdLibrary, whose status callback then changes the
 * frame, updates the full-screen permission, asks for a new picture or notes the end. Refresh
 * copies the library's pixels into the frame's own canvas, so it has to run again after the frame
 * image changes. Paint and OnMouseUp read the same mode flags, which keeps the full-screen buttons
 * and their click spots in step.
 */
#include "stagekit2/members/CastMemberVM.h"

#include <algorithm>

#include "stagekit2/core/SurfacePixels.h"
#include "stagekit2/members/AdLibrary.h"
#include "stagekit2/stage/ButtonListener.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/CanvasClip.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/ImageResource.h"
#include "stagekit2/stage/Resources.h"

namespace {

AdLibrary& Ads() { return AdLibrary::Get(); }

// Where the buttons stand in full-screen mode, and the spots that take their clicks.
constexpr int kExitButtonX = 755;
constexpr int kSkipButtonX = 775;
constexpr int kButtonY = 5;

// Both edges count, so a spot is 12 by 12 pixels: a left edge of 776 takes x from 776 to 787.
bool InSpot(int x, int y, int left) { return x >= left && x <= left + 11 && y >= 6 && y <= 17; }

}  // namespace

// The base is initialized before the members, so it receives frameKey before the move into
// _frameKey empties it.
CastMemberVM::CastMemberVM(Cast* cast, int x, int y, int priority, int adX, int adY, int adWidth, int adHeight,
                           std::u16string frameKey, std::u16string altFrameKey, std::u16string skipButtonKey,
                           std::u16string exitFullScreenButtonKey, std::u16string fullScreenButtonKey)
    : CastMemberImage(cast, x, y, priority, frameKey, 0, 0),
      _frameKey(std::move(frameKey)),
      _skipButtonKey(std::move(skipButtonKey)),
      _altFrameKey(std::move(altFrameKey)),
      _exitFullScreenButtonKey(std::move(exitFullScreenButtonKey)),
      _fullScreenButtonKey(std::move(fullScreenButtonKey)),
      _adX(adX),
      _adY(adY),
      _adWidth(adWidth),
      _adHeight(adHeight) {
  SetName(u"CastMemberVM");
  AllowInput(true);
}

// The library holds this object's address as callback data, so the placement is released before
// the object goes away.
CastMemberVM::~CastMemberVM() { DestroyAD(); }

int CastMemberVM::GetClassMemberType() { return kTypeCode; }

void CastMemberVM::SetButtonListener(ButtonListener* listener) { _listener = listener; }

void CastMemberVM::SetControlIDs(int controlId, int skipControlId) {
  _controlId = controlId;
  _skipControlId = skipControlId;
}

void CastMemberVM::SetSkipButtonArea(Rectangle* area) {
  // The area is copied, so the caller keeps its rectangle; null leaves the present area as it was.
  if (area) _skipButtonArea = *area;
}

void CastMemberVM::SetFullScreenButtonArea(Rectangle* area) {
  if (area) _fullScreenButtonArea = *area;
}

// ---------------------------------------------------------------- the ad

bool CastMemberVM::CreateAD(CMEB_ENUM kind, bool flag) {
  // Leaves an existing placement and its state untouched when the library is not loaded.
  if (!Ads().IsLoaded()) return false;
  _adEnded = _fullScreenAllowed = _fullScreen = false;
  // A placement of an earlier ad would otherwise be lost unreleased.
  DestroyAD();
  // Kinds 1, 2 and 3 become codes 2, 3 and 4; every other kind becomes 1.
  const int code = kind >= 1 && kind <= 3 ? kind + 1 : 1;
  AdGameState state = Ads().CreateGameState(code);
  _adPlacement = Ads().CreatePlacement(_adWidth, _adHeight, flag, &CastMemberVM::OnStatusChangeCallback, this, state);
  ScaleTo(1.0f, 0, nullptr);
  return _adPlacement != nullptr;
}

// Can be called repeatedly: the pointer is cleared after the release, so a second call does
// nothing and Refresh stops asking for pictures.
void CastMemberVM::DestroyAD() {
  if (!_adPlacement) return;
  Ads().Release(_adPlacement);
  _adPlacement = nullptr;
}

bool CastMemberVM::IsAdCreated() { return _adPlacement != nullptr; }

// The library knows only a plain function, so the member comes back through the untyped pointer
// given to CreatePlacement.
void CastMemberVM::OnStatusChangeCallback(unsigned long status, unsigned long flags, void* member) {
  auto* self = static_cast<CastMemberVM*>(member);
  if (!self) return;
  switch (status) {
    case 7:
      // Bit 2 selects the alternative frame and bit 4 permits full screen, so flags of 6 turn on
      // both.
      self->UpdateStatus((flags & 2) != 0, (flags & 4) != 0);
      self->Refresh();
      break;
    case 2:
      // Only leaves a note here; the next Animate turns it into _adEnded.
      self->_endNotice = true;
      break;
    case 5:
    case 6:
      self->Refresh();
      break;
    default:
      break;
  }
}

void CastMemberVM::UpdateStatus(bool alt, bool fullScreenAllowed) {
  _fullScreenAllowed = fullScreenAllowed;
  ChangeFrameImage(alt);
  // Needed even when the frame key did not change, as ChangeFrameImage then returns without
  // refreshing.
  Refresh();
  Repaint();
}

void CastMemberVM::ChangeFrameImage(bool alt) {
  // Set before the early return because Paint and OnMouseUp depend on it even when both keys name
  // the same image.
  _altFrame = alt;
  const std::u16string& key = alt ? _altFrameKey : _frameKey;
  if (GetImageResourceKey() == key) return;
  SetImageResource(key);
  Refresh();
}

// Turning full screen on only sets the flag; the enlarging happens at the end of Refresh, so
// callers follow with that. Turning it off restores the scale at once.
void CastMemberVM::SwitchFullScreenMode(bool on) {
  _fullScreen = on;
  if (!on) ScaleTo(1.0f, 0, nullptr);
}

void CastMemberVM::Refresh() {
  if (!_adPlacement || !Ads().IsLoaded()) return;
  const uint8_t* bits = Ads().Update(_adPlacement);
  Image* image = GetImage();
  Canvas* canvas = image ? image->GetCanvas() : nullptr;
  SDL_Surface* surface = canvas ? canvas->GetSurface() : nullptr;
  // The picture goes into a 32-bit frame only, and only where the frame has room for it.
  if (!bits || !surface || surface->format->BytesPerPixel != 4 || _adWidth <= 0 || _adHeight <= 0) return;
  {
    // The braces end this object's life before the scaling below.
    SurfacePixels pixels(surface);
    if (!pixels.Ok()) return;
    // Columns outside the frame are cut off. With _adX at -4 copying starts at frame column 0,
    // which takes the picture's pixel 4.
    const int x0 = std::max(_adX, 0);
    const int x1 = std::min(_adX + _adWidth, surface->w);
    // The picture has 3 bytes per pixel and no padding between its rows.
    const size_t rowBytes = static_cast<size_t>(_adWidth) * 3;
    for (int row = 0; row < _adHeight; ++row) {
      // The picture's rows run bottom up: its first row is the frame's last.
      const int y = _adY + _adHeight - 1 - row;
      // With _adY at 10 and a height of 50, row 0 goes to y = 59 and row 49 to y = 10; rows that
      // fall outside the frame are skipped.
      if (y < 0 || y >= surface->h) continue;
      const uint8_t* from = bits + row * rowBytes;
      uint8_t* to = pixels.Row(y);
      for (int x = x0; x < x1; ++x) {
        const uint8_t* p = from + static_cast<size_t>(x - _adX) * 3;
        uint8_t* q = to + static_cast<size_t>(x) * 4;
        q[0] = p[0];
        q[1] = p[1];
        q[2] = p[2];
        // The picture supplies three bytes per pixel, so the frame's fourth is filled in here.
        q[3] = 255;
      }
    }
  }
  if (_fullScreen) ScaleTo(kFullScreenScale, 0, nullptr);
}

// ---------------------------------------------------------------- frames and painting

void CastMemberVM::Animate(unsigned int time) {
  // From this step on, a click outside the button areas is reported in normal mode too.
  if (_endNotice) {
    _endNotice = false;
    _adEnded = true;
  }
  SetDirtyRect();
  CastMemberImage::Animate(time);
}

void CastMemberVM::DrawButton(Canvas* canvas, const std::u16string& key, int x, int y) {
  // A key with no image resource draws nothing. The canvas must not be null, which Paint checks
  // first.
  if (ImageResource* sheet = Resources::GetImageResource(key)) canvas->Blit(sheet->GetSurface(), x, y);
}

// Draws the buttons over the frame, so the base paints first. When full screen is neither
// permitted nor active there are no buttons to draw.
void CastMemberVM::Paint(Canvas* canvas, Rectangle* clip) {
  if (_fullScreen) Repaint();
  CastMemberImage::Paint(canvas, clip);
  if (!canvas || (!_fullScreenAllowed && !_fullScreen)) return;
  // Keeps the buttons inside the clip for as long as this object lives, that is, to the end of the
  // method.
  const CanvasClip clipped(canvas, clip);
  if (_fullScreen) {
    // With the alternative frame the exit button stands at 755 and leaves 775 to the skip button;
    // without it, the exit button takes 775.
    if (_altFrame && _fullScreenAllowed) DrawButton(canvas, _exitFullScreenButtonKey, kExitButtonX, kButtonY);
    if (_altFrame) DrawButton(canvas, _skipButtonKey, kSkipButtonX, kButtonY);
    if (!_altFrame && _fullScreenAllowed) DrawButton(canvas, _exitFullScreenButtonKey, kSkipButtonX, kButtonY);
  } else if (_altFrame) {
    DrawButton(canvas, _fullScreenButtonKey, _fullScreenButtonArea.x + 10, _fullScreenButtonArea.y + 1);
  } else {
    DrawButton(canvas, _fullScreenButtonKey, _skipButtonArea.x + 8, _skipButtonArea.y + 1);
  }
}

// ---------------------------------------------------------------- clicks

void CastMemberVM::Report(int id, int button) {
  if (_listener) _listener->ButtonClicked(id, button);
}

// Full screen uses the fixed spots and reports a click elsewhere at once; normal mode uses the two
// areas and reports other clicks only after the ad has ended.
void CastMemberVM::OnMouseUp(int x, int y, int button) {
  if (_fullScreen) {
    // The spot starts one pixel inside the button. With the alternative frame x = 760 exits and x
    // = 780 skips; without it, x = 780 exits.
    const int exitLeft = _altFrame ? kExitButtonX + 1 : kSkipButtonX + 1;
    if (InSpot(x, y, exitLeft)) {
      // Without permission a click on the exit spot is swallowed, not reported.
      if (_fullScreenAllowed) {
        SwitchFullScreenMode(false);
        Refresh();
      }
    } else if (_altFrame && InSpot(x, y, kSkipButtonX + 1)) {
      Report(_skipControlId, button);
    } else {
      Report(_controlId, button);
    }
    return;
  }
  // Without the alternative frame or a listener, the click goes on to the tests below.
  if (_skipButtonArea.Contains(Pt(x, y)) && _altFrame && _listener) {
    Report(_skipControlId, button);
  } else if (_fullScreenButtonArea.Contains(Pt(x, y))) {
    if (_fullScreenAllowed) {
      SwitchFullScreenMode(true);
      Refresh();
    }
  } else if (_adEnded) {
    Report(_controlId, button);
  }
}

// ---------------------------------------------------------------- the ad's controls

void CastMemberVM::AD_Play() {
  Ads().Play(_adPlacement);
  _paused = false;
  // Reads the frame and full-screen state directly after starting, with the same bits 2 and 4 as
  // the status callback, so it need not wait for one.
  if (_adPlacement && Ads().IsLoaded())
    UpdateStatus(Ads().CheckPropSupport(_adPlacement, 2) != 0, Ads().CheckPropSupport(_adPlacement, 4) != 0);
}

void CastMemberVM::AD_Stop() { Ads().Stop(_adPlacement); }

void CastMemberVM::AD_Pause() {
  // The member's own record, not asked of the library: AD_Play clears it and AD_Stop leaves it
  // alone.
  _paused = true;
  Ads().Pause(_adPlacement);
}

bool CastMemberVM::IsPaused() { return _paused; }
// Only an answer of exactly 1 counts as yes, here and in the similar queries below.
bool CastMemberVM::AD_GetIsMute() { return Ads().GetIsMute(_adPlacement) == 1; }
void CastMemberVM::AD_SetIsMute(bool mute) { Ads().SetIsMute(_adPlacement, mute); }
int CastMemberVM::AD_GetWidth() { return Ads().GetWidth(_adPlacement); }
int CastMemberVM::AD_Getheight() { return Ads().GetHeight(_adPlacement); }
bool CastMemberVM::AD_IsLooping() { return Ads().GetIsLooping(_adPlacement) == 1; }
bool CastMemberVM::AD_IsRunning() { return Ads().GetIsRunning(_adPlacement) == 1; }
bool CastMemberVM::AD_CanClick() { return Ads().CanClick(_adPlacement) == 1; }
void CastMemberVM::AD_OnClick() { Ads().OnClick(_adPlacement); }
