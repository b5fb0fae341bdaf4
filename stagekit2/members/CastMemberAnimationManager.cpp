/*
 * Shows a whole nested stage as the picture of one cast member. Init prepares a source image,
 * copies it to a new surface, builds an AnimationManager on that surface and makes the member's
 * image a view of the stage's paint canvas. StartAnimationManager registers the stage with
 * _stages, and the destructor unregisters it before deleting it. After a nested frame,
 * SceneRendered carries the changed areas to the outer stage and renews the scaled picture. If
 * Init finds no source or no surface, _nestedManager stays null, so the methods here test it
 * before use.
 */
#include "stagekit2/members/CastMemberAnimationManager.h"

#include <cmath>

#include "stagekit2/base/Rectangle.h"
#include "stagekit2/core/SDL_VideoWrapper.h"
#include "stagekit2/core/SurfacePixels.h"
#include "stagekit2/stage/AnimationManager.h"
#include "stagekit2/stage/AppServices.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/ImageResource.h"

// The base class gets the key for its own image, while Init loads a second one from the same key
// as the stage's background. That second image belongs to this object.
CastMemberAnimationManager::CastMemberAnimationManager(AppStages* stages, Cast* cast, const std::u16string& imageKey,
                                                       int x, int y, int priority, bool start)
    : CastMemberImage(cast, imageKey, x, y, priority, true), _stages(stages), _imageKey(imageKey), _autoStart(start) {
  Init();
}

CastMemberAnimationManager::CastMemberAnimationManager(AppStages* stages, Cast* cast, Image* image, int x, int y,
                                                       int priority, bool start)
    : CastMemberImage(cast, image, x, y, priority, true), _stages(stages), _autoStart(start) {
  Init();
}

// For a stage without a picture: the base gets a null image, and Init makes a blank canvas of the
// given size.
CastMemberAnimationManager::CastMemberAnimationManager(AppStages* stages, Cast* cast, Dimension size, int x, int y,
                                                       int priority, bool start)
    : CastMemberImage(cast, static_cast<Image*>(nullptr), x, y, priority, true),
      _stages(stages),
      _canvasSize(size),
      _autoStart(start) {
  Init();
}

CastMemberAnimationManager::~CastMemberAnimationManager() {
  if (_nestedManager) {
    // The order matters: the nested cycle is ended first, the view is dropped before the stage
    // whose canvas it shows, and the stage is unregistered before it is deleted so that _stages
    // keeps no dangling pointer. The host link is cut so that the stage can't call back into a
    // half-destroyed member.
    if (Cast* nested = _nestedManager->GetCast()) nested->EndAnimationCycle();
    // The scaled picture may be the render surface itself: let it go while
    // the member can still tell, before the view and the stage go.
    if (_scaledSurface) DeleteIfNotPrimarySurface(_scaledSurface);
    _scaledSurface = nullptr;
    DeleteImage();
    StopAnimationManager();
    _nestedManager->SetHostMember(nullptr);
    delete _nestedManager;
    _nestedManager = nullptr;
  }
  // Deleted after the stage, whose cast uses this image as its background. A source that came from
  // the member itself is not owned here; it is freed as _givenImage below.
  if (_ownsSourceImage) delete _sourceImage;
  _sourceImage = nullptr;
  delete _givenImage;
  _givenImage = nullptr;
}

int CastMemberAnimationManager::GetClassMemberType() { return kTypeCode; }

// Fills the blank canvas made for a size. Init then takes the top-left pixel as the colour key, so
// untouched parts of such a stage are transparent, and so is anything drawn in exactly this
// colour.
Color CastMemberAnimationManager::GetBackgroundColor() { return Color(1, 2, 3, 255); }

void CastMemberAnimationManager::Init() {
  SetName(u"CastMemberAnimationManager");
  _nestedManager = nullptr;
  _sourceImage = _givenImage = nullptr;
  _imageTaken = _ownsSourceImage = false;

  if (!_imageKey.empty()) {
    _sourceImage = new Image(_imageKey, false);
    _ownsSourceImage = true;
  } else {
    _sourceImage = GetImage();
  }
  Canvas* sourceCanvas = _sourceImage ? _sourceImage->GetCanvas() : nullptr;
  // An image without a canvas or surface counts as no image. It is deleted only if it was loaded
  // here; one that came from the member stays with the member.
  if (!sourceCanvas || !sourceCanvas->GetSurface()) {
    if (_ownsSourceImage) delete _sourceImage;
    _sourceImage = nullptr;
    _ownsSourceImage = false;
    sourceCanvas = nullptr;
  }
  _sourceHasAlpha = sourceCanvas && (sourceCanvas->GetSurface()->flags & SDL_SRCALPHA);

  // Reached with a size only when no usable image was found, so a real picture takes precedence
  // over the blank canvas.
  if (!_sourceImage && _canvasSize.w > 0 && _canvasSize.h > 0) {
    auto* canvas = new Canvas(_canvasSize.w, _canvasSize.h, GetSWPixelFormat());
    canvas->SetName(u"CastMemberAnimationManager Canvas - 1");
    canvas->Clear(GetBackgroundColor());
    _sourceImage = new Image(canvas);
    _sourceImage->ForceCanvasDelete();
    _ownsSourceImage = true;
  }
  if (!_sourceImage) {
    // Nothing to show and no size to make: the member stays inert.
    DebugVar2(-1, u"CastMemberAnimationManager has no image and no size: no nested stage");
    return;
  }

  const int w = _sourceImage->GetW();
  const int h = _sourceImage->GetH();
  SDL_Surface* surface = CreateSurface(w, h, _sourceHasAlpha ? Canvas::kOwnPixelFormat : nullptr);
  if (!surface) {
    DebugVar2(-1, u"CastMemberAnimationManager could not make its %d x %d surface", w, h);
    // The source image is kept; the destructor frees it if it is owned. With _nestedManager null,
    // starting and stopping do nothing.
    return;
  }
  if (_sourceHasAlpha)
    _sourceImage->RawBlit(surface, 0, 0);
  else
    _sourceImage->Blit(surface, 0, 0);

  ImageResource* sheet = _sourceImage->GetImageResource();
  bool keyed = false;
  // A source with alpha needs no colour key. Otherwise a key is set for a stage made from a size,
  // or when the image's sheet reports transparency.
  if (!_sourceHasAlpha && (_canvasSize.w > 0 || (sheet && sheet->HasTransparency()))) {
    Uint32 topLeft = 0;
    {
      SurfacePixels pixels(surface);
      // The key is read back from the surface rather than computed from a colour, so it matches
      // the pixel as stored in that format. If the pixels can't be reached, it stays 0. The inner
      // block ends the pixel access before the key is set.
      if (pixels.Ok()) topLeft = pixels.Get(0, 0);
    }
    SDL_SetColorKey(surface, SDL_SRCCOLORKEY | (_sourceImage->GetUseRLE() ? SDL_RLEACCEL : 0), topLeft);
    keyed = true;
  }

  _nestedManager = new AnimationManager(surface, false, false);
  _nestedManager->GetCast()->SetBackground(_sourceImage);
  _nestedManager->SetX(GetX());
  _nestedManager->SetY(GetY());
  _nestedManager->SetHostMember(this);

  // The member's first picture moves to _givenImage, for the destructor to delete, and _image is
  // emptied before the view goes in. If that picture is also the owned source, _givenImage is
  // cleared so that it is not deleted twice.
  _givenImage = GetImage();
  _image = nullptr;
  if (_givenImage == _sourceImage && _ownsSourceImage) _givenImage = nullptr;

  // The picture is a view of the stage, which keeps its surface.
  auto* view = new Image(_nestedManager->GetPaintCanvas(), Rectangle(0, 0, static_cast<int16_t>(w), static_cast<int16_t>(h)));
  view->SetName(_sourceHasAlpha ? u"CastMemberAnimationManager Image" : u"CastMemberAnimationManager Canvas - 2");
  SetImage(view);
  if (keyed) UseTransparentBackground();
  Show();
  SetName(u"CastMemberAnimationManager");

  if (_autoStart) StartAnimationManager();
}

SDL_Surface* CastMemberAnimationManager::CreateSurface(int w, int h, SDL_PixelFormat* format) {
  // kOwnPixelFormat is compared only as a marker and selects 32 bits with an alpha channel. For
  // other values the format passed in is not used: the surface follows GetSWPixelFormat, or 32
  // bits without alpha if there is none.
  if (format == Canvas::kOwnPixelFormat)
    return SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x000000FF, 0x0000FF00, 0x00FF0000,
                                                  0xFF000000);
  SDL_PixelFormat* f = GetSWPixelFormat();
  if (!f) return SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
  return SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask,
                                                f->Amask);
}

void CastMemberAnimationManager::SetImage(Image* image) {
  // Only the first image set after Init's reset is taken, normally the view of the nested stage.
  // Later calls are ignored, so the member can't be cut off from its stage.
  if (_imageTaken) return;
  _imageTaken = true;
  CastMemberImage::SetImage(image);
}

// ---------------------------------------------------------------- the nested stage

void CastMemberAnimationManager::StartAnimationManager() {
  if (!_nestedManager) return;
  // Without _stages nothing is registered and only the flag changes.
  if (_stages) _stages->RegisterSecondaryAnimationManager(_nestedManager, true);
  _started = true;
}

void CastMemberAnimationManager::StopAnimationManager() {
  if (!_nestedManager) return;
  if (_stages) _stages->RegisterSecondaryAnimationManager(_nestedManager, false);
  _started = false;
}

AnimationManager* CastMemberAnimationManager::GetSecondaryAnim() { return _nestedManager; }

bool CastMemberAnimationManager::Active() { return GetCast() && IsVisible(); }

// Climbs through the hosts of nested stages. If C sits on B's stage and B on A's, C asks B, B asks
// A, and A returns its own cast because its stage has no such host. The test against this stops a
// member from asking itself forever.
Cast* CastMemberAnimationManager::GetTopmostCast() {
  AnimationManager* stage = GetAnimationManager();
  if (auto* host = dynamic_cast<CastMemberAnimationManager*>(stage ? stage->GetHostMember() : nullptr))
    if (host != this) return host->GetTopmostCast();
  return GetCast();
}

void CastMemberAnimationManager::TransmogrifyCoordinates(int&, int&) {}
bool CastMemberAnimationManager::MouseEventFilter(Event*) { return true; }
bool CastMemberAnimationManager::JoystickEventFilter(Event*) { return true; }

void CastMemberAnimationManager::SceneRendered() {
  if (!_nestedManager) return;
  std::vector<Rectangle*>& nested = _nestedManager->GetPaintCanvas()->GetDirtyRects();
  bool any = false;
  // Without rotation, each changed area of the nested stage is mapped to the outer one by scale
  // and position.
  if (GetRotation() == 0.0f) {
    AnimationManager* outer = GetAnimationManager();
    const float sx = GetScaleX(), sy = GetScaleY();
    for (Rectangle* r : nested) {
      if (!r) continue;
      any = true;
      if (!outer) continue;
      // Truncation can cut off a part pixel at either edge, so 2 is added to the size. With scaled
      // x 20, scale 1.5 and an area at x 3, width 10, the mark starts at trunc(24.5) = 24 and is
      // 15 + 2 = 17 wide, covering 24 to 41 where the picture needs 24.5 to 39.5.
      auto* mark = new Rectangle(static_cast<int16_t>(std::trunc(GetScaledX() + sx * r->x)),
                                 static_cast<int16_t>(std::trunc(GetScaledY() + sy * r->y)),
                                 static_cast<int16_t>(std::trunc(sx * r->w) + 2),
                                 static_cast<int16_t>(std::trunc(sy * r->h) + 2));
      // The outer stage takes over the mark only when it answers true; otherwise it must be freed
      // here.
      if (!outer->AddDirtyRect(mark, false)) delete mark;
    }
  } else {
    // A turned picture gets no marks, since Animate repaints it whole; it is only noted whether
    // anything changed.
    for (Rectangle* r : nested) any = any || r;
  }
  // An unchanged stage keeps its scaled picture, which saves building it again.
  if (!any) return;
  CheckScaleNow();
}

// The scaled surface is a copy, so it goes stale whenever the nested stage draws and is made anew
// here. At scale 1 with no rotation or transform no copy is needed, because the view shows the
// stage's own pixels.
void CastMemberAnimationManager::CheckScaleNow() {
  if (_scaledSurface) DeleteIfNotPrimarySurface(_scaledSurface);
  _scaledSurface = nullptr;
  RefactorDropShadow();
  if (GetScaleX() != 1.0f || GetScaleY() != 1.0f || GetRotation() != 0.0f || _imageTransform) {
    _scaledSurface = CreateScaledSurface(GetRotation(), GetScaleX(), GetScaleY(), UseSmoothing());
    RefactorDropShadow();
  }
}

// ---------------------------------------------------------------- the member

void CastMemberAnimationManager::Move(int x, int y, bool notify) {
  CastMember::Move(x, y, notify);
  if (_nestedManager) {
    // Reads the position back instead of using the arguments, so the nested stage follows wherever
    // the base class actually put the member.
    _nestedManager->SetX(GetX());
    _nestedManager->SetY(GetY());
  }
}

bool CastMemberAnimationManager::ForceOnScreen(bool force) {
  const bool moved = CastMember::ForceOnScreen(force);
  if (_nestedManager) {
    _nestedManager->SetX(GetX());
    _nestedManager->SetY(GetY());
  }
  return moved;
}

void CastMemberAnimationManager::Animate(unsigned int time) {
  CastMemberImage::Animate(time);
  // A turned picture has no partial areas to mark: it is drawn whole each frame.
  if (GetRotation() != 0.0f) Repaint();
}

const Cast* CastMemberAnimationManager::NestedCast() const {
  return _nestedManager ? _nestedManager->GetCast() : nullptr;
}

bool CastMemberAnimationManager::MouseDown(int x, int y, int button) {
  const Cast* nested = NestedCast();
  // While the nested cast has this event marked as being dispatched, it counts as handled and the
  // image's own handler is not run. The other three mouse methods work the same way, each with its
  // own flag.
  return (nested && nested->Dispatching().mouseDown) || CastMemberImage::MouseDown(x, y, button);
}

bool CastMemberAnimationManager::MouseUp(int x, int y, int button) {
  const Cast* nested = NestedCast();
  return (nested && nested->Dispatching().mouseUp) || CastMemberImage::MouseUp(x, y, button);
}

bool CastMemberAnimationManager::MouseDrag(int x, int y) {
  const Cast* nested = NestedCast();
  return (nested && nested->Dispatching().mouseDrag) || CastMemberImage::MouseDrag(x, y);
}

bool CastMemberAnimationManager::MouseMove(int x, int y, bool inside) {
  const Cast* nested = NestedCast();
  return (nested && nested->Dispatching().mouseMove) || CastMemberImage::MouseMove(x, y, inside);
}

// Pausing is passed on by hand to the nested stage, and OnResume undoes it with the same call.
void CastMemberAnimationManager::OnPause() {
  if (_nestedManager) _nestedManager->PauseMode(true, false);
}

void CastMemberAnimationManager::OnResume() {
  if (_nestedManager) _nestedManager->PauseMode(false, false);
}

void CastMemberAnimationManager::SetAlpha(int alpha) {
  CastMember::SetAlpha(alpha);
  if (GetImage()) {
    // Uses GetAlpha rather than the argument, so the transform follows the value the base class
    // stored. The 1 added turns an alpha of 255 into 256 and 0 into 1.
    SetTransform(17, static_cast<float>(GetAlpha() + 1), -1);
    RefactorDropShadow();
    // At any other size the current scale is applied again, after the transform has been set.
    if (!ScaleIsFullSize()) SetScale(GetScaleX(), GetScaleY());
  }
  Repaint();
}
