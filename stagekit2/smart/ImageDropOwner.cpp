#include "stagekit2/smart/ImageDropOwner.h"

#include "stagekit2/smart/OwnerChain.h"
#include "stagekit2/smart/OwnerHost.h"
#include "stagekit2/stage/AppServices.h"

ImageDropOwner::ImageDropOwner() = default;

ImageDropOwner::~ImageDropOwner() {
  if (OwnerHost* owners = OwnerHost::Get()) owners->ReleaseImageDrop(this);
}

void ImageDropOwner::ReleasePriorOwner(ImageDropOwner* gone) { OwnerChain<ImageDropOwner>::Unlink(this, gone); }

void ImageDropOwner::GetImageDrop() {
  if (OwnerHost* owners = OwnerHost::Get()) owners->GetImageDrop(this);
}

void ImageDropOwner::ReleaseImageDrop() {
  if (OwnerHost* owners = OwnerHost::Get()) owners->ReleaseImageDrop(this);
}

bool ImageDropOwner::NewImageReceived(std::u16string path, int code) {
  AppServices* app = AppServices::Get();
  if (!app || app->GetAccessLevel() != AppServices::kSuperUser) return true;
  if (OnNewImage(path, code)) return true;
  return _priorOwner ? _priorOwner->NewImageReceived(path, code) : false;
}
