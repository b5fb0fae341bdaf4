/*
 * Loads sound samples and starts them on channels from a pool. A Sound owns one decoded chunk,
 * loaded at construction or by a later Init. The static plays find a Sound by name or by group
 * through Resources, or are handed one, and start it through PlayOnPoolChannel, which sets the
 * channel's volume and passes the cue on. Play by name first counts that name's recent starts in
 * the shared records and adds its own afterwards. Pause can raise a flag that holds back plays by
 * name or group until Resume.
 */
#include "stagekit2/stage/Sound.h"

#include <SDL/SDL_rwops.h>

#include <mutex>
#include <vector>

#include "stagekit2/core/File.h"
#include "stagekit2/core/StringUtils.h"
#include "stagekit2/platform/Ticks.h"
#include "stagekit2/stage/Audio.h"
#include "stagekit2/stage/AudioHeader.h"
#include "stagekit2/stage/Channel.h"
#include "stagekit2/stage/OggMagic.h"
#include "stagekit2/stage/Resources.h"

namespace {

struct SoundRecord {
  std::u16string name;
  uint32_t start;
};

// A start counts as recent up to 9 ms of age; at 10 ms it no longer counts.
constexpr uint32_t kLimitWindowMs = 10;

int s_systemVolume = MIX_MAX_VOLUME;
int s_limitSoundCount = 1;
int s_encrypt = 0;
bool s_usePrevent = false;
// Raised by Pause only when s_usePrevent is on, and dropped by Resume in either case.
bool s_prevent = false;
// Sounds are also made and dropped on the loader thread, and every Sound's
// destructor empties the records.
std::mutex s_recordsLock;
std::vector<SoundRecord> s_records;

// Younger than the limit window; unsigned arithmetic survives the tick wrap.
bool IsRecent(const SoundRecord& record, uint32_t now) { return now - record.start < kLimitWindowMs; }

// Callers hold the records lock.
void PruneRecords(uint32_t now) {
  std::erase_if(s_records, [now](const SoundRecord& record) { return !IsRecent(record, now); });
}

}  // namespace

// A null path becomes an empty name. A deferred sound has no chunk, and so is not valid, until
// Init is called on it.
Sound::Sound(const char16_t* path, bool deferred) : Debug(u"Sound", 0), m_fileName(path ? path : u"") {
  if (!deferred) Init();
  SetName(u"Sound: " + m_fileName);
}

// SDL_mixer halts any channel still playing the chunk before it frees it.
Sound::~Sound() {
  if (m_chunk) Mix_FreeChunk(m_chunk);
  DeleteAllSoundRecords();
}

Sound* Sound::LoadSound(const std::u16string& path, bool deferred) { return new Sound(path.c_str(), deferred); }

// A failed load leaves the chunk null, so a later call tries again from the file; once loaded,
// further calls do nothing.
void Sound::Init() {
  if (m_chunk) return;
  const std::u16string path = StringUtils::Trim(m_fileName);
  std::vector<uint8_t> bytes;
  if (!OggMagic::Read(path, bytes)) {
    DebugVar2(0, u"Can't open Sound file %ls", path.c_str());
    DebugFlush();
    return;
  }
  // The header is checked before the decoder sees the bytes, so a file found faulty is reported
  // and never decoded.
  if (const std::u16string fault = AudioHeader::Fault(bytes.data(), bytes.size()); !fault.empty()) {
    DebugVar2(-1, u"Can't play Sound file %ls: %ls", path.c_str(), fault.c_str());
    DebugFlush();
    return;
  }
  // The stream only points into bytes, which must live until this call returns. The chunk has its
  // own decoded samples, and the final 1 makes SDL_mixer close the stream, also on failure.
  m_chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  if (!m_chunk) {
    DebugVar2(0, u"Can't decode Sound file %ls: %S", path.c_str(), Mix_GetError());
    return;
  }
  // The volume set while nothing was loaded is applied here, since it belongs to the chunk and a
  // new chunk starts at full volume.
  Mix_VolumeChunk(m_chunk, m_ownVolume);
}

void Sound::Init(const std::u16string& name) {
  if (Sound* sound = GetSound(name)) sound->Init();
}

Sound* Sound::GetSound(const std::u16string& name) { return Resources::GetSound(name); }

void Sound::SetVolume(int volume) {
  m_ownVolume = volume;
  if (m_chunk) Mix_VolumeChunk(m_chunk, volume);
}

// Passing -1 asks for the volume without changing it. An unloaded sound answers 0, whatever volume
// is stored for its next load.
int Sound::GetVolume() { return m_chunk ? Mix_VolumeChunk(m_chunk, -1) : 0; }

// Channels already playing keep their volume; the new one reaches a channel through ResetVolume,
// which each pool start calls.
void Sound::SetSystemVolume(int volume) { s_systemVolume = volume; }

void Sound::SetLimitSoundCount(int count) { s_limitSoundCount = count; }

void Sound::SetEncrypt(int encrypt) { s_encrypt = encrypt; }

void Sound::UsePreventNewSoundsFromPlaying(bool use) { s_usePrevent = use; }

bool Sound::PreventNewSoundsFromPlaying() { return s_prevent; }

void Sound::ResetVolume(int channel) {
  if (Audio::IsOpen()) Mix_Volume(channel, s_systemVolume);
}

void Sound::Pause() {
  if (s_usePrevent) s_prevent = true;
  // Channel -1 stands for all channels in SDL_mixer.
  if (Audio::IsOpen()) Mix_Pause(-1);
}

void Sound::Resume() {
  s_prevent = false;
  if (Audio::IsOpen()) Mix_Resume(-1);
}

// The common end of the plays: a negative fadeMs starts at full volume, 0 or more goes through the
// channel's FadeIn. The result is the channel number, or -1 when the pool gives none.
int Sound::PlayOnPoolChannel(Sound* sound, int fadeMs, int loops, CueListener* listener,
                             const std::u16string& cueName, int cueId, int cueParam) {
  Channel* channel = Channel::GetChannel(-1);
  const int number = channel->GetChannelNum();
  if (number == -1) return -1;
  // The channel may have been left at another volume by its last use, so it is set before the
  // sound starts.
  ResetVolume(number);
  if (fadeMs < 0)
    channel->Play(sound, loops, -1, listener, cueName, cueId, cueParam);
  else
    channel->FadeIn(sound, fadeMs, loops, -1, listener, cueName, cueId, cueParam);
  return number;
}

// The checks run in a fixed order: a pause refuses with -1, the start limit with 0, and only then
// is the name looked up, with -1 for an unknown one. Just the calls that reach a channel request
// are recorded.
int Sound::Play(const std::u16string& name, int loops, CueListener* listener, int cueId, int cueParam) {
  if (s_prevent) return -1;
  if (!CheckSoundRecords(name)) return 0;
  Sound* sound = GetSound(name);
  if (!sound) {
    Debug(u"Sound", 0).DebugVar2(0, u"Sound not found - %s ", name.c_str());
    return -1;
  }
  const int number = PlayOnPoolChannel(sound, -1, loops, listener, name, cueId, cueParam);
  AddSoundRecord(name);
  return number;
}

int Sound::Play(const std::u16string& name, CueListener* listener, int cueId, int cueParam) {
  if (s_prevent) return -1;
  return Play(name, 0, listener, cueId, cueParam);
}

// The limit works on names, so a start by object is neither checked nor recorded, and the cue
// carries a fixed name.
int Sound::Play(Sound* sound, int loops, CueListener* listener, int cueId, int cueParam) {
  if (!sound) return -1;
  return PlayOnPoolChannel(sound, -1, loops, listener, u"Loaded From File", cueId, cueParam);
}

// The last argument chooses the pick: true steps through the group, false takes a random member.
// The cue and the record carry the group's name, not the member's.
int Sound::PlayOneOf(const std::u16string& group, int loops, CueListener* listener, int cueId, int cueParam,
                     bool inOrder) {
  if (s_prevent) return -1;
  // A random pick may repeat; an in-order pick moves on from the last one
  // (restarting every time would only ever play the first member).
  const bool allowRepeatOrRestart = !inOrder;
  Sound* sound = GetSound(GetOneOf(group, inOrder, allowRepeatOrRestart, true));
  if (!sound) return 0;
  const int number = PlayOnPoolChannel(sound, -1, loops, listener, group, cueId, cueParam);
  AddSoundRecord(group);
  return number;
}

int Sound::PlayOneOf(const std::u16string& group, CueListener* listener, int cueId, int cueParam, bool inOrder) {
  if (s_prevent) return -1;
  return PlayOneOf(group, 0, listener, cueId, cueParam, inOrder);
}

// Always steps in order; restart and firstWhenNew go on to Resources unchanged. These starts are
// neither checked against the limit nor recorded.
int Sound::PlayInOrder(const std::u16string& group, int loops, CueListener* listener, int cueId, int cueParam,
                       bool restart, bool firstWhenNew) {
  if (s_prevent) return -1;
  Sound* sound = GetSound(GetOneOf(group, true, restart, firstWhenNew));
  if (!sound) return 0;
  return PlayOnPoolChannel(sound, -1, loops, listener, group, cueId, cueParam);
}

int Sound::PlayInOrder(const std::u16string& group, CueListener* listener, int cueId, int cueParam, bool restart,
                       bool firstWhenNew) {
  if (s_prevent) return -1;
  return PlayInOrder(group, 0, listener, cueId, cueParam, restart, firstWhenNew);
}

int Sound::FadeIn(const std::u16string& name, int ms, int loops, CueListener* listener, int cueId, int cueParam) {
  if (s_prevent) return -1;
  Sound* sound = GetSound(name);
  if (!sound) return 0;
  // Clamped because a negative time would mean no fade at all to PlayOnPoolChannel.
  return PlayOnPoolChannel(sound, std::max(ms, 0), loops, listener, name, cueId, cueParam);
}

int Sound::FadeIn(const std::u16string& name, int ms, CueListener* listener, int cueId, int cueParam) {
  if (s_prevent) return -1;
  return FadeIn(name, ms, 0, listener, cueId, cueParam);
}

std::u16string Sound::GetOneOf(const std::u16string& group, bool inOrder, bool flag1, bool flag2) {
  return inOrder ? Resources::GetSoundInOrder(group, flag1, flag2) : Resources::GetSoundOneOf(group, flag1);
}

void Sound::AddSoundRecord(const std::u16string& name) {
  std::lock_guard<std::mutex> guard(s_recordsLock);
  s_records.push_back({name, Ticks::Now()});
}

bool Sound::CheckSoundRecords(const std::u16string& name) {
  std::lock_guard<std::mutex> guard(s_recordsLock);
  const uint32_t now = Ticks::Now();
  // The count starts at 1 for the play being asked about. With a limit of 1, one recent record of
  // the name makes it 2 and refuses; with a limit of 3, the fourth start within the window is
  // refused.
  int count = 1;
  for (auto record = s_records.rbegin(); record != s_records.rend(); ++record) {
    if (record->name != name || !IsRecent(*record, now)) continue;
    if (++count > s_limitSoundCount) {
      // The lock is already held here and std::mutex is not recursive, so PruneRecords must not
      // take it itself.
      PruneRecords(now);
      return false;
    }
  }
  PruneRecords(now);
  return true;
}

void Sound::ClearOldSoundRecords() {
  std::lock_guard<std::mutex> guard(s_recordsLock);
  PruneRecords(Ticks::Now());
}

void Sound::DeleteAllSoundRecords() {
  std::lock_guard<std::mutex> guard(s_recordsLock);
  s_records.clear();
}

void Sound::FixFile(const std::u16string& path, int restore) {
  OggMagic::Fix(path, restore == 0 && s_encrypt != 0, u"Sound");
}

// Puts the true magic back, reads through the side file, then writes the stored magic again. The
// chunk is returned and not kept in m_chunk, and this sound's own volume is not applied to it.
Mix_Chunk* Sound::LoadMyChunk() {
  // The side file holds the plain file with its true magic: restore it on
  // disk before a missing side file is made from it.
  FixFile(m_fileName, 1);
  const std::u16string path = StringUtils::Trim(m_fileName);
  unsigned char* data = nullptr;
  int size = 0;
  Mix_Chunk* chunk = nullptr;
  if (!File::LoadEncryptedFile(path, &data, &size)) {
    DebugVar2(0, u"Can't open real image file %ls", path.c_str());
    DebugFlush();
  } else {
    std::vector<uint8_t> bytes(data, data + size);
    // The loader's buffer is an array owned by this method; it is copied into the vector first, so
    // it can go before any later step fails.
    delete[] data;
    OggMagic::Unstore(bytes);
    if (const std::u16string fault = AudioHeader::Fault(bytes.data(), bytes.size()); !fault.empty())
      DebugVar2(-1, u"Can't play Sound file %ls: %ls", path.c_str(), fault.c_str());
    else
      chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  }
  // Reached after a failed load too, so the file on disk goes back to its stored form either way.
  FixFile(m_fileName, 0);
  return chunk;
}

void Sound::DeleteGlobals() {}
