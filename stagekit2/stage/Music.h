#pragma once
// The single music stream. Once music is switched off (the device did not
// open) it stays off, and every operation does nothing.
#include <SDL/SDL_mixer.h>

#include <cstdint>
#include <string>
#include <vector>

#include "stagekit2/core/Debug.h"

struct SDL_RWops;

class Music : public Debug {
 public:
  explicit Music(const char16_t* path);
  ~Music() override;

  // The caller owns the result.
  static Music* LoadMusic(const std::u16string& path);

  Mix_Music* GetMusic() const { return m_stream; }
  bool IsValid() const { return m_stream != nullptr; }
  Mix_MusicType GetType() const;

  // Loops counts plays: 3 plays three times; 0 and -1 go to the mixer as they are.
  static void Play(Music* music, int loops);
  static void FadeIn(Music* music, int ms, int loops, double position);
  static void SetVolume(int volume);
  static int GetVolume();
  static void Pause();
  static void Resume();
  static void Rewind();
  static void Stop();
  static void FadeOut(int ms);
  static bool IsPlaying();
  static bool IsPaused();
  static bool IsFading();
  static bool IsFadingOut();
  static bool IsFadingIn();
  static void MusicOff();
  static bool IsMusicOn();
  static void SetEncrypt(int encrypt);
  static void FixFile(const std::u16string& path, int restore);

  // The mixer counts repeats after the first play; 0 and -1 pass unchanged.
  static int LoopsForMixer(int loops);

 private:
  static void HoldIfPrevented();

  // The mixer streams from this copy of the file for the object's life.
  std::vector<uint8_t> m_bytes;
  SDL_RWops* m_source = nullptr;
  Mix_Music* m_stream = nullptr;
};
