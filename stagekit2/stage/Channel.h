#pragma once
// One SDL_mixer channel and the pool of them. A channel remembers who wants
// to hear when its sound ends; the report is delivered later on the main
// thread, never on the mixer's thread. The pool grows one channel per miss.
#include <SDL/SDL_mixer.h>

#include <atomic>
#include <string>

#include "stagekit2/core/Debug.h"

class CueListener;
class Sound;

class Channel : public Debug {
 public:
  // Growth on demand stops here.
  static constexpr int kMaxPooled = 50;

  explicit Channel(int number);
  ~Channel() override;

  bool Play(Sound* sound, int loops, int ticks, CueListener* listener, const std::u16string& name, int cueId,
            int cueParam);
  // The fade time comes before the loop count.
  bool FadeIn(Sound* sound, int ms, int loops, int ticks, CueListener* listener, const std::u16string& name,
              int cueId, int cueParam);
  bool Pause();
  bool Resume();
  // Halts without an end report.
  bool Stop();
  // A faded-out or expired sound still reports its end.
  bool FadeOut(int ms);
  bool Expire(int ms);
  bool Pan(int left, int right);
  bool IsPlaying();
  bool IsPaused();
  bool IsFading();
  bool IsFadingIn();
  bool IsFadingOut();
  // Plays this very sample now (a start refused or held back left it on no channel).
  bool Plays(const Sound* sound);
  int GetChannelNum() const { return m_number; }

  // Busy while playing or paused; a free channel that still has a listener
  // holds a pending end report.
  bool IsBusy() const { return m_playing.load() || m_paused.load(); }
  bool HasPendingReport() const { return !IsBusy() && m_report.listener != nullptr; }

  static bool Allocate(int n);
  static int ChannelCount();
  // 0..count-1: that channel; -1: the first free one (growing the pool when
  // none is free); anything else, or no room to grow: the null channel.
  static Channel* GetChannel(int n);
  static void CheckSoundEndCues();
  static bool AllStopped();
  static void StopAll();
  static void PauseAll();
  static void ResumeAll();
  static void StopChannel(int n);
  static void FadeOutChannel(int n, int ms);
  static void FadeAll(int ms);
  // Null drops every channel's listener.
  static void DetachCueListener(CueListener* listener);
  static void DeleteGlobals();

  // The mixer's end notice: clears the two flags, nothing else.
  static void Finished(int number);

 private:
  struct EndReport {
    CueListener* listener = nullptr;
    std::u16string name;
    int cueId = -1;
    int cueParam = 1;
  };

  bool Start(Sound* sound, int fadeMs, int loops, int ticks, CueListener* listener, const std::u16string& name,
             int cueId, int cueParam);
  // Takes the pending report and leaves the channel without one, so that a
  // listener that starts a sound from inside the report gets a clean channel.
  EndReport TakeReport();
  static void Deliver(const EndReport& report);
  void DropListener();
  void StopQuietly();
  Mix_Fading Fading() const;
  static Channel* FirstFree();
  static Channel* NullChannel();

  std::atomic<bool> m_paused{false};
  std::atomic<bool> m_playing{false};
  int m_number;
  EndReport m_report;
};

// Registered with Mix_ChannelFinished; runs on the mixer's thread.
void ChannelFinishedCallback(int channel);
