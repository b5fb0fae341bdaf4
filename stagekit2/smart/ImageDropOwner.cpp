/*
 * Offers a received image to a chain of owners, each handing it to its _priorOwner when its own
 * OnNewImage declines.
 */
#include "stagekit2/smart/ImageDropOwner.h"

#include "stagekit2/smart/OwnerChain.h"
#include "stagekit2/smart/OwnerChains.h"
#include "stagekit2/stage/AppServices.h"

ImageDropOwner::ImageDropOwner() = default;

ImageDropOwner::~ImageDropOwner() { OwnerChains::ReleaseImageDrop(this); }

void ImageDropOwner::ReleasePriorOwner(ImageDropOwner* gone) { OwnerChain<ImageDropOwner>::Unlink(this, gone); }

void ImageDropOwner::GetImageDrop() { OwnerChains::GetImageDrop(this); }

void ImageDropOwner::ReleaseImageDrop() { OwnerChains::ReleaseImageDrop(this); }

// Without an app or super user access the answer is true and OnNewImage is not called, so true
// does not prove an owner took it.
bool ImageDropOwner::NewImageReceived(std::u16string path, int code) {
  AppInput* app = RunningApp::Input();
  if (!app || app->GetAccessLevel() != AppInput::kSuperUser) return true;
  if (OnNewImage(path, code)) return true;
  return _priorOwner ? _priorOwner->NewImageReceived(path, code) : false;
}
