#include "stagekit2/smart/ImageDropOwner.h"

#include "stagekit2/core/Framework.h"
#include "stagekit2/smart/OwnerChain.h"

ImageDropOwner::ImageDropOwner() : _framework(Framework::GetApp()) {}

ImageDropOwner::~ImageDropOwner() {
  if (Framework* app = Framework::GetApp()) app->ReleaseImageDrop(this);
}

void ImageDropOwner::ReleasePriorOwner(ImageDropOwner* gone) { OwnerChain<ImageDropOwner>::Unlink(this, gone); }

void ImageDropOwner::GetImageDrop() {
  if (Framework* app = Framework::GetApp()) app->GetImageDrop(this);
}

void ImageDropOwner::ReleaseImageDrop() {
  if (Framework* app = Framework::GetApp()) app->ReleaseImageDrop(this);
}

bool ImageDropOwner::NewImageReceived(std::u16string path, int code) {
  Framework* app = Framework::GetApp();
  if (!app || app->GetAccessLevel() != Framework::kSuperUser) return true;
  if (OnNewImage(path, code)) return true;
  return _priorOwner ? _priorOwner->NewImageReceived(path, code) : false;
}
