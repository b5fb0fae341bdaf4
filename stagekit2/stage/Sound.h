#pragma once
// Sound effects: one loaded sample each, played by name on the channel pool.
// Starts of one name are limited within a 10 ms window, and new sounds can be
// held back while the game is paused.
#include <SDL/SDL_mixer.h>

#include <cstdint>
#include <string>

#include "stagekit2/core/Debug.h"

class CueListener;

class Sound : public Debug {
 public:
  // Loads at once unless deferred.
  Sound(const char16_t* path, bool deferred);
  ~Sound() override;

  static Sound* LoadSound(const std::u16string& path, bool deferred);

  // Loads the chunk when none is loaded yet.
  void Init();
  // Loads the registered sound of that name (one registered deferred).
  static void Init(const std::u16string& name);
  static Sound* GetSound(const std::u16string& name);

  Mix_Chunk* GetChunk() const { return m_chunk; }
  bool IsValid() const { return m_chunk != nullptr; }
  std::u16string GetFileName() const { return m_fileName; }

  // Takes effect at the next load.
  void SetMyVolume(int volume) { m_ownVolume = volume; }
  void SetVolume(int volume);
  int GetVolume();

  static void SetSystemVolume(int volume);
  static void SetLimitSoundCount(int count);
  static void SetEncrypt(int encrypt);
  static void UsePreventNewSoundsFromPlaying(bool use);
  static bool PreventNewSoundsFromPlaying();
  static void ResetVolume(int channel);
  static void Pause();
  static void Resume();

  // The results are channel numbers; -1 when nothing could start, 0 when the
  // start limit refused a play by name.
  static int Play(const std::u16string& name, int loops, CueListener* listener, int cueId, int cueParam);
  static int Play(const std::u16string& name, CueListener* listener = nullptr, int cueId = -1, int cueParam = 1);
  static int Play(Sound* sound, int loops, CueListener* listener = nullptr, int cueId = -1, int cueParam = 1);
  static int PlayOneOf(const std::u16string& group, int loops, CueListener* listener, int cueId, int cueParam,
                       bool allowRepeat);
  static int PlayOneOf(const std::u16string& group, CueListener* listener = nullptr, int cueId = -1,
                       int cueParam = 1, bool allowRepeat = false);
  static int PlayInOrder(const std::u16string& group, int loops, CueListener* listener, int cueId, int cueParam,
                         bool restart, bool firstWhenNew);
  static int PlayInOrder(const std::u16string& group, CueListener* listener = nullptr, int cueId = -1,
                         int cueParam = 1, bool restart = false, bool firstWhenNew = true);
  static int FadeIn(const std::u16string& name, int ms, int loops, CueListener* listener, int cueId, int cueParam);
  static int FadeIn(const std::u16string& name, int ms, CueListener* listener = nullptr, int cueId = -1,
                    int cueParam = 1);
  // In order: the next member of the group; otherwise a random one. "" for none.
  static std::u16string GetOneOf(const std::u16string& group, bool inOrder, bool flag1, bool flag2);

  static void AddSoundRecord(const std::u16string& name);
  // False when the limit of starts of this name within 10 ms is reached.
  static bool CheckSoundRecords(const std::u16string& name);
  static void ClearOldSoundRecords();
  static void DeleteAllSoundRecords();

  // Writes the stored magic on an Ogg file, asked explicitly (a load never
  // writes): "ZibS" with restore 0 while scrambling is on, else "OggS".
  // Other files, and an installed content's, are left untouched.
  static void FixFile(const std::u16string& path, int restore);

  // Loads through the scrambled side file (the path plus "e"), writing that
  // file first when it is missing. The chunk is the caller's.
  Mix_Chunk* LoadMyChunk();

  static void DeleteGlobals();

 private:
  static int PlayOnPoolChannel(Sound* sound, int fadeMs, int loops, CueListener* listener,
                               const std::u16string& cueName, int cueId, int cueParam);

  Mix_Chunk* m_chunk = nullptr;
  std::u16string m_fileName;
  int m_ownVolume = 128;
};
