#pragma once
// Whoever receives the pictures a developer tool drops (the framework polls
// "mapdrop.cfg" at Super User level). Owners stack like keyboard owners: a
// picture the current owner declines passes down to the owner below it.
#include <string>


class ImageDropOwner {
 public:
  ImageDropOwner();
  // Leaves the framework's chain, wherever it stands in it.
  virtual ~ImageDropOwner();
  ImageDropOwner(const ImageDropOwner&) = delete;
  ImageDropOwner& operator=(const ImageDropOwner&) = delete;

  // True when the picture was taken.
  virtual bool OnNewImage(std::u16string path, int code) { return false; }

  ImageDropOwner* GetPriorOwner() const { return _priorOwner; }
  void SetPriorOwner(ImageDropOwner* prior) { _priorOwner = prior; }
  void ReleasePriorOwner(ImageDropOwner* gone);
  void GetImageDrop();
  void ReleaseImageDrop();
  // Below Super User: true, offered to nobody. At Super User: this owner,
  // then the chain below; false when nobody took it.
  bool NewImageReceived(std::u16string path, int code);

 protected:
  ImageDropOwner* _priorOwner = nullptr;
};
