// The shared pictures: the preload while the menu idles, the match chimes and
// the menu's entries.
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/stage/Sound.h"
#include "tanglor3/shell/GloamPiece.h"
#include "tanglor3/shell/MyScript.h"

namespace {

constexpr int kMatchSounds = 3;

}  // namespace

void MyScript::PreloadImages(int budget) { picturesPreloaded = catalogue.PreloadImages(budget); }

void MyScript::PlayMatchSound() {
  Sound::Play(Text::Format(u"MATCH_MADE%d", matchSound));
  matchSound = matchSound % kMatchSounds + 1;
}

CastMemberImage* MyScript::CreateSmartImage(std::u16string image, int frames, SDL_PixelFormat* format, int fromSet,
                                            Parent* parent) {
  return new GloamPiece(std::move(image), frames, format, fromSet, parent, this);
}
