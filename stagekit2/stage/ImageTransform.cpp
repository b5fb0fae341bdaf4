#include "stagekit2/stage/ImageTransform.h"

#include <cmath>

#include "stagekit2/stage/CastMember.h"
#include "stagekit2/stage/CueListener.h"
#include "stagekit2/stage/CueTypes.h"
#include "stagekit2/stage/ImageTransformCenterPoint.h"
#include "stagekit2/stage/ImageTransformColor.h"
#include "stagekit2/stage/ImageTransformCornerBend.h"
#include "stagekit2/stage/ImageTransformZ.h"
#include "stagekit2/stage/TextureMap.h"

ImageTransform* ImageTransform::Make(CastMember* member, int kind) {
  if (kind <= ImageTransformZ::kLastKind) return new ImageTransformZ(member, kind);
  if (kind <= ImageTransformCenterPoint::kLastKind) return new ImageTransformCenterPoint(member, kind);
  if (kind <= ImageTransformCornerBend::kLastKind) return new ImageTransformCornerBend(member, kind);
  return new ImageTransformColor(member, kind);
}

ImageTransform::ImageTransform(CastMember* member, int kind)
    : Debug(u"ImageTransform", 0), _member(member), _kind(kind) {}

ImageTransform::~ImageTransform() { delete _son; }

void ImageTransform::SetDefaults(float upper, float lower, bool wrap, float degree) {
  _upper = upper;
  _lower = lower;
  _wrap = wrap;
  _degree = degree;
}

int ImageTransform::GetPreset(int index) const {
  return static_cast<unsigned int>(index) < static_cast<unsigned int>(kPresets) ? _presets[index] : 0;
}

// ---------------------------------------------------------------- chain

void ImageTransform::AddSon(ImageTransform* t) {
  if (!t) return;
  // A transform already in this chain, or one whose chain holds this one,
  // would make a loop that steps and deletes for ever.
  for (ImageTransform* link = t; link; link = link->_son)
    if (link == this) return;
  ImageTransform* tail = this;
  while (tail->_son) {
    if (tail->_son == t) return;
    tail = tail->_son;
  }
  tail->_son = t;
}

ImageTransform* ImageTransform::GetImageTransform(int kind) {
  if (_kind == kind) return this;
  return _son ? _son->GetImageTransform(kind) : nullptr;
}

bool ImageTransform::UseBack() { return _son ? _son->UseBack() : false; }

bool ImageTransform::MovesPixelsOnly() {
  return _kind <= ImageTransformCornerBend::kLastKind && Amount() != 0 && (!_son || _son->MovesPixelsOnly());
}

SDL_Surface* ImageTransform::Transform(SDL_Surface* surface, int pass) {
  SDL_Surface* result = _son ? _son->Transform(surface, pass) : surface;
  if (pass != _pass) return result;
  const int amount = Amount();
  if (amount == 0 || !result) return result;
  TextureMap mapper;
  SDL_Surface* drawn = Draw(mapper, result, amount);
  if (!drawn) {
    // Without a new picture the old one is still the best there is.
    DebugVar2(-1, u"Transform of kind %d drew nothing; picture kept", _kind);
    return result;
  }
  if (_member) _member->DeleteIfNotPrimarySurface(result);
  return drawn;
}

int ImageTransform::DegreeRemainder(int modulus) const {
  // Reduced in floating point first: a degree beyond the int range must not
  // reach the conversion.
  if (!std::isfinite(_degree) || modulus <= 0) return 0;
  int d = static_cast<int>(std::fmod(std::trunc(_degree), static_cast<float>(modulus)));
  if (d < 0) d += modulus;
  return d;
}

// ---------------------------------------------------------------- starting

void ImageTransform::StartTween(float target, int ms, CueListener* listener, int pass) {
  _pass = pass;
  _easeKind = TT_LINEAR;
  _target = _kind == ImageTransformColor::kAlphaFade ? target : -target;
  _perpetual = false;
  _active = true;
  // A stop asked of the motion this one replaces is not this one's.
  _stopAtZero = false;
  _increment = _degree > _target ? -1.0f : 1.0f;
  _startDegree = _degree;
  _mills = ms;
  _listener = listener;
  _startTime = _member ? _member->GetCurTime() : 0;
  if (_member) _member->Repaint();
}

void ImageTransform::TransformTo(float target, int ms, CueListener* listener, int pass) {
  StartTween(target, ms, listener, pass);
}

void ImageTransform::TransformTo(float target, int ms, CueListener* listener, TimeTransform kind, float factor,
                                 int pass) {
  StartTween(target, ms, listener, pass);
  _easeKind = kind;
  _easeFactor = factor;
  _easeTable = TimeTransformCurve::BuiltInTable(kind);
  _easeLength = TimeTransformCurve::BuiltInLength(kind, 100);
}

void ImageTransform::TransformTo(float target, int ms, CueListener* listener, const double* table, float factor,
                                 int length, int pass) {
  TransformTo(target, ms, listener, TT_CUSTOM_TABLE, factor, pass);
  _easeTable = table;
  _easeLength = length;
}

void ImageTransform::TransformPerpetually(float increment, int ms, int pass) {
  if (!std::isfinite(increment)) {
    DebugVar2(-1, u"Perpetual transform step is not a number; not started");
    return;
  }
  _increment = increment;
  _pass = pass;
  _mills = ms;
  _active = true;
  _perpetual = true;
  _stopAtZero = false;
  _startTime = _member ? _member->GetCurTime() : 0;
  if (_member) _member->Repaint();
}

void ImageTransform::SetDegree(float degree, int pass) {
  _degree = degree;
  _pass = pass;
  if (_member) _member->ResetScale();
}

void ImageTransform::StopTransform(bool atZero) {
  if (!_active) return;
  _stopAtZero = atZero;
  if (!atZero) _active = false;
}

void ImageTransform::SetLimits(float upper, float lower, bool wrap, bool flag) {
  // Stepping between such bounds would never come to rest inside them.
  if (!(upper > lower) || !std::isfinite(upper) || !std::isfinite(lower)) {
    DebugVar2(-1, u"Transform limits refused: upper %f is not above lower %f", static_cast<double>(upper),
              static_cast<double>(lower));
    return;
  }
  _upper = upper;
  _lower = lower;
  _wrap = wrap;
  _limitFlag = flag;
}

void ImageTransform::SetPreset(int index, int value) {
  if (static_cast<unsigned int>(index) < static_cast<unsigned int>(kPresets)) _presets[index] = value;
}

float ImageTransform::GetDegree() { return _degree; }
int ImageTransform::GetMills() { return _mills; }
float ImageTransform::GetIncrement() { return _increment; }

// ---------------------------------------------------------------- per frame

bool ImageTransform::HandleTransform() {
  bool changed = _son ? _son->HandleTransform() : false;
  const unsigned int now = _member ? _member->GetCurTime() : 0;
  if (!_active) return changed;
  // A step that leaves the drawing as it was (a degree that moved within the
  // same whole degree, say) keeps the picture and its place on the screen.
  const int drawn = Amount();
  const bool stepped = _perpetual ? StepPerpetually(now) : StepTween(now);
  if (!stepped || Amount() == drawn) return changed;
  if (_member) _member->Repaint();
  return true;
}

bool ImageTransform::StepTween(unsigned int now) {
  // A tween of no length is complete at its first step.
  const double f = _mills > 0 ? std::min(static_cast<double>(now - _startTime) / _mills, 1.0) : 1.0;
  const double e = _member ? _member->GetMyTimeTransformValue(f, _easeKind, _easeTable, _easeFactor, _easeLength) : f;
  const float before = _degree;
  _degree = static_cast<float>(_startDegree + e * (_target - _startDegree));
  bool changed = _degree != before;
  if (f >= 1.0) {
    _degree = _target;
    _active = false;
    changed = true;
    if (_listener) _listener->Cue(_member, CUE_TRANSFORM_ENDED, 0);
  }
  return changed;
}

bool ImageTransform::StepPerpetually(unsigned int now) {
  if (static_cast<long long>(now) < static_cast<long long>(_startTime) + _mills) return false;
  _startTime = now;
  _degree += _increment;
  KeepWithinLimits();
  if (_stopAtZero) {
    const float j = std::fabs(_increment);
    if (j >= _degree || j >= 360.0f - _degree) {
      _degree = 0.0f;
      _active = false;
      _stopAtZero = false;
    }
  }
  return true;
}

void ImageTransform::KeepWithinLimits() {
  // The bounds are strict: a degree on a bound stays there. Worked in double
  // with fmod, which is exact, so that a step of any size lands within the
  // limits at once.
  const double lower = _lower, upper = _upper, range = upper - lower;
  double d = _degree;
  if (_wrap) {
    if (d < lower) {
      const double m = std::fmod(lower - d, range);
      d = m == 0.0 ? lower : upper - m;
    } else if (d > upper) {
      const double m = std::fmod(d - upper, range);
      d = m == 0.0 ? upper : lower + m;
    }
    _degree = static_cast<float>(d);
    return;
  }
  // Bouncing: a whole trip there and back changes neither the place nor the
  // direction, so only the rest of the last trip is reflected, at one bound
  // or at both.
  const double trip = 2.0 * range;
  const auto reflect = [&](double bound) {
    _increment = -_increment;
    d = 2.0 * bound - d;
  };
  if (d < lower) {
    d = lower - std::fmod(lower - d, trip);
    if (d < lower) reflect(lower);
  }
  if (d > upper) {
    d = upper + std::fmod(d - upper, trip);
    if (d > upper) reflect(upper);
  }
  if (d < lower) reflect(lower);
  _degree = static_cast<float>(d);
}
