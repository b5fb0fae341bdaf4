#pragma once
// The library's application object. This is the start of the class: the
// random-number services come first because configuration lookups use them;
// start-up, the frame, input and the rest of its services join it later.
#include <cstdint>
#include <string>

#include "stagekit2/core/EventHandler.h"

class MersenneTwister;
struct SDL_Surface;

class Framework : public EventHandler {
 public:
  // Registers this object as the application object.
  Framework();
  ~Framework() override;

  // The one application object, or null before it is built.
  static Framework* GetApp();

  // Draws from the shared runtime-style generator (0..32767 underneath).
  static int RandInt(int a, int b);
  static float RandFloat(float a, float b);
  // Draws from the MT19937 generator over the whole unsigned range.
  static unsigned int RandInt32(unsigned int a, unsigned int b);
  static void SetSeed(unsigned int seed);

  // The framework's MT19937 generator; made on first use when no framework
  // object has seeded it yet.
  static MersenneTwister& Generator();

  // Host hooks: the library's defaults; a host build of the game overrides them.
  virtual bool IsEmbeddedInQuarl3Host() { return false; }
  // True when the key names a resource by address ("://").
  virtual bool IsValidForLoadURI(const std::u16string& uri);
  virtual SDL_Surface* LoadURIAsSDLSurface(const std::u16string& uri) { return nullptr; }

 protected:
  static Framework* _theApp;
};
