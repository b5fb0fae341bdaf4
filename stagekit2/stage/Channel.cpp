/*
 * Starts sounds on mixer channels and tells their listeners later, on the main thread, that they
 * ended. Play and FadeIn both go through Start, which stores the end report and sets the playing
 * flag. Finished clears the flags from the mixer's side and leaves the report alone, so the flags
 * are atomic and the report is not. CheckSoundEndCues, or GetChannel when it wants to reuse a
 * channel, then finds a free channel that still has a listener and delivers. Without regular calls
 * to CheckSoundEndCues, ends can go unreported.
 */
#include "stagekit2/stage/Channel.h"

#include <SDL/SDL_audio.h>
#include <SDL/SDL_mixer.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "stagekit2/stage/Audio.h"
#include "stagekit2/stage/CueListener.h"
#include "stagekit2/stage/CueTypes.h"
#include "stagekit2/stage/Sound.h"

namespace {

using Pool = std::vector<std::unique_ptr<Channel>>;

// The mixer's thread reads the pool from the finished callback, always with
// the audio lock held (the mixer takes it around mixing and around halts). The
// main thread therefore changes the pool only under that lock; each channel
// object is allocated once and never moves, so a pointer stays good.
Pool* s_pool = nullptr;
// Made on first use with number -1 and kept outside the pool, so the loops over the pool never
// visit it.
Channel* s_nullChannel = nullptr;

class AudioLock {
 public:
  AudioLock() { SDL_LockAudio(); }
  ~AudioLock() { SDL_UnlockAudio(); }
  AudioLock(const AudioLock&) = delete;
  AudioLock& operator=(const AudioLock&) = delete;
};

Pool& ThePool() {
  if (!s_pool) {
    AudioLock lock;
    s_pool = new Pool();
  }
  return *s_pool;
}

}  // namespace

void ChannelFinishedCallback(int channel) { Channel::Finished(channel); }

Channel::Channel(int number) : Debug(u"Channel", 0), m_number(number) {}

Channel::~Channel() = default;

bool Channel::Play(Sound* sound, int loops, int ticks, CueListener* listener, const std::u16string& name, int cueId,
                   int cueParam) {
  return Start(sound, -1, loops, ticks, listener, name, cueId, cueParam);
}

bool Channel::FadeIn(Sound* sound, int ms, int loops, int ticks, CueListener* listener, const std::u16string& name,
                     int cueId, int cueParam) {
  // Start reads a negative fade time as no fade at all, so a time of -5 becomes 0 here and still
  // takes the fade-in call.
  return Start(sound, std::max(ms, 0), loops, ticks, listener, name, cueId, cueParam);
}

bool Channel::Start(Sound* sound, int fadeMs, int loops, int ticks, CueListener* listener, const std::u16string& name,
                    int cueId, int cueParam) {
  // Stored before anything can fail: a start that returns false leaves a free channel with a
  // listener, so the next check reports an end to it.
  m_report = EndReport{listener, name, cueId, cueParam};
  m_paused = false;
  m_playing = false;
  Mix_ChannelFinished(ChannelFinishedCallback);
  Mix_Chunk* chunk = sound ? sound->GetChunk() : nullptr;
  if (!chunk || !Audio::IsOpen()) return false;
  // A short sound may end on the mixer's thread before the start returns;
  // under the lock its end notice comes after the playing flag is set.
  AudioLock lock;
  const int result = fadeMs < 0 ? Mix_PlayChannelTimed(m_number, chunk, loops, ticks)
                                : Mix_FadeInChannelTimed(m_number, chunk, loops, fadeMs, ticks);
  if (result == -1) return false;
  // Set after the mixer's call, not before: if the channel was still playing, the mixer ends the
  // old sound inside that call, and Finished would clear the flag again.
  m_playing = true;
  return true;
}

bool Channel::Pause() {
  // Set even when nothing plays or no device is open. The channel then counts as busy, and is not
  // handed out as free, until it is resumed, stopped or ended.
  m_paused = true;
  if (Audio::IsOpen()) Mix_Pause(m_number);
  return true;
}

bool Channel::Resume() {
  m_paused = false;
  if (Audio::IsOpen()) Mix_Resume(m_number);
  return true;
}

bool Channel::Stop() {
  StopQuietly();
  return true;
}

// The halt makes the mixer call Finished, but only for a sound it is playing and only with a
// device open, so both flags are also cleared by hand. Dropping the listener is what keeps the end
// from being reported.
void Channel::StopQuietly() {
  if (Audio::IsOpen()) Mix_HaltChannel(m_number);
  DropListener();
  m_paused = false;
  m_playing = false;
}

bool Channel::FadeOut(int ms) { return Audio::IsOpen() && Mix_FadeOutChannel(m_number, ms) != 0; }

bool Channel::Expire(int ms) { return Audio::IsOpen() && Mix_ExpireChannel(m_number, ms) != 0; }

bool Channel::Pan(int left, int right) {
  // Clamped before the cast, which would otherwise wrap: 300 becomes 255, not 44.
  const auto clamp = [](int v) { return static_cast<Uint8>(std::clamp(v, 0, 255)); };
  return Audio::IsOpen() && Mix_SetPanning(m_number, clamp(left), clamp(right)) != 0;
}

bool Channel::IsPlaying() { return Audio::IsOpen() && Mix_Playing(m_number) != 0; }

bool Channel::Plays(const Sound* sound) {
  // The mixer remembers a channel's last chunk after it ends, so a match counts only while
  // playing. A number of -1 would ask the mixer about all channels at once.
  return sound && sound->GetChunk() && m_number >= 0 && IsPlaying() && Mix_GetChunk(m_number) == sound->GetChunk();
}

bool Channel::IsPaused() { return Audio::IsOpen() && Mix_Paused(m_number) != 0; }

Mix_Fading Channel::Fading() const { return Audio::IsOpen() ? Mix_FadingChannel(m_number) : MIX_NO_FADING; }

bool Channel::IsFading() { return Fading() != MIX_NO_FADING; }

bool Channel::IsFadingIn() { return Fading() == MIX_FADING_IN; }

bool Channel::IsFadingOut() { return Fading() == MIX_FADING_OUT; }

Channel::EndReport Channel::TakeReport() {
  EndReport report = std::move(m_report);
  // Moving a raw pointer only copies it; without this reset the listener would stay pending and be
  // told again.
  m_report = EndReport{};
  return report;
}

void Channel::DropListener() { m_report = EndReport{}; }

void Channel::Deliver(const EndReport& report) {
  if (!report.listener) return;
  // A cue id of -1, the default, reports by name; 0 is already a real id and goes to
  // ChangeStateSound.
  if (report.cueId < 0)
    report.listener->Cue(nullptr, CUE_SOUND_ENDED, report.name);
  else
    report.listener->ChangeStateSound(report.cueId, report.cueParam);
}

// The pool follows the count the mixer grants: if 20 are asked for and 16 granted, it holds 16 and
// the result is false. A negative n empties it and also returns false. Shrinking destroys the last
// channels along with their undelivered reports, so pointers to them must not be kept.
bool Channel::Allocate(int n) {
  // Without a device the mixer's table is gone (resizing it then reads freed
  // memory): the pool alone holds the channels, whose starts fail quietly.
  const int allocated = n <= 0 ? 0 : Audio::IsOpen() ? Mix_AllocateChannels(n) : n;
  Pool& pool = ThePool();
  AudioLock lock;
  while (static_cast<int>(pool.size()) > allocated) pool.pop_back();
  while (static_cast<int>(pool.size()) < allocated)
    pool.push_back(std::make_unique<Channel>(static_cast<int>(pool.size())));
  return allocated == n;
}

int Channel::ChannelCount() { return static_cast<int>(ThePool().size()); }

Channel* Channel::NullChannel() {
  if (!s_nullChannel) s_nullChannel = new Channel(-1);
  return s_nullChannel;
}

Channel* Channel::FirstFree() {
  for (const auto& channel : ThePool())
    if (!channel->IsBusy()) return channel.get();
  return nullptr;
}

Channel* Channel::GetChannel(int n) {
  const int count = ChannelCount();
  if (n >= 0 && n < count) return ThePool()[n].get();
  if (n != -1) {
    NullChannel()->DebugVar2(2, u"Channel::GetChannel( channel = %d ) - Invalid channel number", n);
    return NullChannel();
  }
  for (;;) {
    if (Channel* channel = FirstFree()) {
      // Handing out a channel with a pending report would let the next Start overwrite it, and the
      // old listener would never hear.
      if (!channel->HasPendingReport()) return channel;
      // Its listener may start a sound on this very channel: scan again.
      Deliver(channel->TakeReport());
      continue;
    }
    const int before = ChannelCount();
    if (before >= kMaxPooled) return NullChannel();
    // With 8 channels all busy this asks for 9, and the next round finds channel 8 free.
    Allocate(before + 1);
    // The mixer refused to grow; going round again would never end.
    if (ChannelCount() <= before) return NullChannel();
  }
}

void Channel::CheckSoundEndCues() {
  // By index: a listener may start sounds, and so grow the pool, meanwhile.
  for (size_t i = 0; i < ThePool().size(); ++i) {
    Channel* channel = ThePool()[i].get();
    if (channel->HasPendingReport()) Deliver(channel->TakeReport());
  }
}

bool Channel::AllStopped() {
  const Pool& pool = ThePool();
  // A paused channel is busy, so it counts as not stopped.
  return std::none_of(pool.begin(), pool.end(), [](const auto& channel) { return channel->IsBusy(); });
}

void Channel::StopAll() {
  // Listeners stay, unlike in StopQuietly, so the halted sounds are still reported at the next
  // check.
  if (Audio::IsOpen()) Mix_HaltChannel(-1);
}

void Channel::PauseAll() {
  // Leaves each channel's paused flag alone; a playing channel stays busy through its playing
  // flag.
  if (Audio::IsOpen()) Mix_Pause(-1);
}

void Channel::ResumeAll() {
  if (Audio::IsOpen()) Mix_Resume(-1);
}

void Channel::StopChannel(int n) {
  if (n < 0 || n >= ChannelCount()) return;
  Channel* channel = ThePool()[n].get();
  // An idle channel is left alone, since StopQuietly would drop an end report still waiting there.
  if (channel->IsBusy()) channel->StopQuietly();
}

void Channel::FadeOutChannel(int n, int ms) {
  if (n < 0 || n >= ChannelCount()) return;
  Channel* channel = ThePool()[n].get();
  if (!channel->IsBusy()) return;
  // The mixer does not advance a paused channel, so a fade on it would never finish.
  if (channel->m_paused)
    channel->StopQuietly();
  else
    channel->FadeOut(ms);
}

void Channel::FadeAll(int ms) {
  for (int n = 0; n < ChannelCount(); ++n) FadeOutChannel(n, ms);
}

void Channel::DetachCueListener(CueListener* listener) {
  for (const auto& channel : ThePool())
    if (!listener || channel->m_report.listener == listener) channel->DropListener();
}

// The lock makes Finished see either the whole pool or none. Channel pointers obtained earlier are
// invalid afterwards; a later call simply starts a new, empty pool.
void Channel::DeleteGlobals() {
  AudioLock lock;
  delete s_pool;
  s_pool = nullptr;
  delete s_nullChannel;
  s_nullChannel = nullptr;
}

void Channel::Finished(int number) {
  // Runs with the audio lock held; see the pool's note.
  if (!s_pool || number < 0 || number >= static_cast<int>(s_pool->size())) return;
  Channel* channel = (*s_pool)[number].get();
  channel->m_paused = false;
  channel->m_playing = false;
}
