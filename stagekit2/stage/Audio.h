#pragma once
// The audio device: opened once at start-up, closed at shut-down.
#include <SDL/SDL_types.h>

#include "stagekit2/core/Debug.h"

class Audio : public Debug {
 public:
  Audio();
  ~Audio() override;

  // Closes any open device first; true when the mixer opened.
  static bool Open(int chunkSize, int frequency, Uint16 format, int channels);
  // Closes the device as many times as it was opened.
  static void Close();

  // SDL_mixer's channel calls read freed memory once the device is closed,
  // so the sound classes ask this first.
  static bool IsOpen();

  static int GetFrequency();
  static Uint16 GetFormat();
  static int GetChannels();
};
