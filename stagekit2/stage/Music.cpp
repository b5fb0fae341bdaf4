/*
 * Plays music from a whole-file copy in memory: the constructor reads the file, checks its header,
 * wraps the bytes in an SDL source and opens a mixer stream on that. The static playback calls
 * drive the mixer's one music channel, so they act on whatever is playing and not on a particular
 * object. A Music has to stay alive while it plays, because its destructor frees the stream.
 */
#include "stagekit2/stage/Music.h"

#include <SDL/SDL_rwops.h>

#include "stagekit2/core/LogOnce.h"
#include "stagekit2/core/StringUtils.h"
#include "stagekit2/stage/AudioHeader.h"
#include "stagekit2/stage/OggMagic.h"
#include "stagekit2/stage/Sound.h"

namespace {
bool s_musicOff = false;
int s_musicEncrypt = 0;
}  // namespace

// A missing, faulty or undecodable file is logged and leaves m_stream null, which Play and FadeIn
// then ignore. With music off the file is not even opened.
Music::Music(const char16_t* path) : Debug(u"Music", 0) {
  const std::u16string name = path ? path : u"";
  if (!s_musicOff) {
    const std::u16string trimmed = StringUtils::Trim(name);
    if (!OggMagic::Read(trimmed, m_bytes)) {
      DebugVar2(0, u"Can't open Music file %ls", trimmed.c_str());
      DebugFlush();
    } else if (const std::u16string fault = AudioHeader::Fault(m_bytes.data(), m_bytes.size()); !fault.empty()) {
      // The mixer would take it and crash: the game goes on without this music.
      DebugVar2(-1, u"Can't play Music file %ls: %ls", trimmed.c_str(), fault.c_str());
      DebugFlush();
      m_bytes.clear();
    } else {
      // The source points into m_bytes without copying, so the vector must not change while the
      // stream lives.
      m_source = SDL_RWFromMem(m_bytes.data(), static_cast<int>(m_bytes.size()));
      m_stream = m_source ? Mix_LoadMUS_RW(m_source) : nullptr;
      if (!m_stream) DebugVar2(0, u"Can't decode Music file %ls: %S", trimmed.c_str(), Mix_GetError());
      // The mixer plays such a file up to the cut and then ends (or starts
      // again), as if the music were that short.
      if (m_stream && OggMagic::CutShort(m_bytes))
        LogOnce::Say(*this, -1, trimmed + u" is cut short (its last page is missing or incomplete): the part it holds "
                                          u"is played");
    }
  }
  SetName(u"Music" + name);
}

Music::~Music() {
  // The stream reads from the source until it is freed.
  if (m_stream) Mix_FreeMusic(m_stream);
  if (m_source) SDL_FreeRW(m_source);
}

Music* Music::LoadMusic(const std::u16string& path) { return new Music(path.c_str()); }

Mix_MusicType Music::GetType() const { return m_stream ? Mix_GetMusicType(m_stream) : MUS_NONE; }

int Music::LoopsForMixer(int loops) { return loops > 0 ? loops - 1 : loops; }

// Called after the start, since only playing music can be paused: the track is held near its
// beginning until Resume.
void Music::HoldIfPrevented() {
  if (Sound::PreventNewSoundsFromPlaying()) Mix_PauseMusic();
}

void Music::Play(Music* music, int loops) {
  if (s_musicOff || !music || !music->m_stream) return;
  Mix_PlayMusic(music->m_stream, LoopsForMixer(loops));
  HoldIfPrevented();
}

void Music::FadeIn(Music* music, int ms, int loops, double position) {
  if (s_musicOff || !music || !music->m_stream) return;
  // Without the halt, Mix_FadeInMusicPos would block until a fade-out in progress had ended.
  Mix_HaltMusic();
  Mix_FadeInMusicPos(music->m_stream, LoopsForMixer(loops), ms, position);
  HoldIfPrevented();
}

void Music::SetVolume(int volume) {
  if (!s_musicOff) Mix_VolumeMusic(volume);
}

int Music::GetVolume() { return s_musicOff ? 0 : Mix_VolumeMusic(-1); }

void Music::Pause() {
  if (!s_musicOff) Mix_PauseMusic();
}

void Music::Resume() {
  if (!s_musicOff) Mix_ResumeMusic();
}

void Music::Rewind() {
  if (!s_musicOff) Mix_RewindMusic();
}

void Music::Stop() {
  if (!s_musicOff) Mix_HaltMusic();
}

void Music::FadeOut(int ms) {
  if (!s_musicOff) Mix_FadeOutMusic(ms);
}

// Paused music still counts as playing here, because the mixer reports it so; IsPaused tells the
// two apart.
bool Music::IsPlaying() { return !s_musicOff && Mix_PlayingMusic() == 1; }

bool Music::IsPaused() { return !s_musicOff && Mix_PausedMusic() == 1; }

bool Music::IsFading() { return !s_musicOff && Mix_FadingMusic() != MIX_NO_FADING; }

bool Music::IsFadingOut() { return !s_musicOff && Mix_FadingMusic() == MIX_FADING_OUT; }

bool Music::IsFadingIn() { return !s_musicOff && Mix_FadingMusic() == MIX_FADING_IN; }

void Music::MusicOff() { s_musicOff = true; }

bool Music::IsMusicOn() { return !s_musicOff; }

void Music::SetEncrypt(int encrypt) {
  if (!s_musicOff) s_musicEncrypt = encrypt;
}

void Music::FixFile(const std::u16string& path, int restore) {
  // Scrambles only when restore is 0 and encryption is on; any nonzero restore asks for the plain
  // magic.
  if (!s_musicOff) OggMagic::Fix(path, restore == 0 && s_musicEncrypt != 0, u"Music");
}
