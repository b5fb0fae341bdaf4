/*
 * Registers the application object and serves random numbers from two sources. RandInt and
 * RandFloat scale draws of RuntimeRandom, which SetSeed seeds; RandInt32 draws from the generator
 * that Generator() makes on first use. The Flash calls are passed on to one shared player control.
 */
#include "stagekit2/core/Framework.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "stagekit2/core/MersenneTwister.h"
#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/members/FlashPlayerControl.h"

Framework* Framework::_theApp = nullptr;

Framework::Framework() {
  SetName(u"Framework");
  _theApp = this;
}

Framework::~Framework() {
  // Only the registered object clears the pointer, so destroying an older one keeps a newer
  // registration.
  if (_theApp == this) _theApp = nullptr;
}

Framework* Framework::GetApp() { return _theApp; }

bool Framework::IsValidForLoadURI(const std::u16string& uri) { return uri.find(u"://") != std::u16string::npos; }

int Framework::RandInt(int a, int b) {
  const int lo = std::min(a, b);
  const int hi = std::max(a, b);
  const double r = RuntimeRandom::Next();
  const double span = static_cast<double>(hi) - lo + 1.0;
  // For 1 to 6 the span is 6: a draw of 32767 scales to 5.99, truncates to 5 and gives 6.
  const long long result = static_cast<long long>(lo) + static_cast<long long>(std::trunc(r * span / 32768.0));
  return static_cast<int>(std::min<long long>(result, hi));
}

float Framework::RandFloat(float a, float b) {
  const float lo = std::min(a, b);
  const float hi = std::max(a, b);
  const float f = static_cast<float>(RuntimeRandom::Next() / 32767.0);
  return lo + f * (hi - lo + 0.000001f);
}

unsigned int Framework::RandInt32(unsigned int a, unsigned int b) {
  return Generator().Range(std::min(a, b), std::max(a, b));
}

void Framework::SetSeed(unsigned int seed) { RuntimeRandom::Seed(seed); }

MersenneTwister& Framework::Generator() {
  static MersenneTwister generator;
  return generator;
}

bool Framework::IsFlashAvailable() { return FlashPlayerControl::Get().IsLoaded(); }

bool Framework::InitFlashPlayer() { return FlashPlayerControl::Get().InitPlayer(*this); }

void Framework::FreeFlashPlayer() { FlashPlayerControl::Get().FreePlayer(); }

void Framework::DumpFlashVersion() { FlashPlayerControl::Get().DumpVersion(*this); }
