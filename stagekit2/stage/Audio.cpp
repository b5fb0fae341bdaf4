/*
 * Opens and closes SDL_mixer's device and answers for its state by asking the mixer afresh, so no
 * copy is kept here that could disagree with it.
 */
#include "stagekit2/stage/Audio.h"

#include <SDL/SDL_mixer.h>

namespace {

struct DeviceSpec {
  int opened = 0;  // how many times the device is open
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
};

DeviceSpec QuerySpec() {
  DeviceSpec spec;
  spec.opened = Mix_QuerySpec(&spec.frequency, &spec.format, &spec.channels);
  return spec;
}

}  // namespace

Audio::Audio() : Debug(u"Audio", 0) {}

Audio::~Audio() = default;

bool Audio::Open(int chunkSize, int frequency, Uint16 format, int channels) {
  Close();
  return Mix_OpenAudio(frequency, format, channels, chunkSize) == 0;
}

void Audio::Close() {
  // The count is read once and worked down to zero, as Mix_CloseAudio undoes a single open.
  for (int opened = QuerySpec().opened; opened > 0; --opened) Mix_CloseAudio();
}

bool Audio::IsOpen() { return QuerySpec().opened > 0; }

int Audio::GetFrequency() { return QuerySpec().frequency; }

Uint16 Audio::GetFormat() { return QuerySpec().format; }

int Audio::GetChannels() { return QuerySpec().channels; }
