#pragma once
// The ad member: an image member that places one ad of the ad-serving
// library (AdLibrary) in its frame image. It copies the ad's picture into a
// fixed rectangle of the frame, follows the library's status reports (the
// ad ended, may be skipped, may be shown full screen), draws the skip and
// full-screen buttons over the frame, switches between its normal size and a
// full-screen scale, and tells a button listener of clicks. Without the ad
// library every operation returns at once.
#include <string>

#include "stagekit2/base/Rectangle.h"
#include "stagekit2/members/CastMemberImage.h"
#include "stagekit2/platform/AdServingAbi.h"

// The kind of ad CreateAD asks for: 1, 2 and 3 pick game states 2, 3 and 4; any other value 1.
using CMEB_ENUM = int;

class CastMemberVM : public CastMemberImage {
 public:
  static constexpr int kTypeCode = 16;
  // The scale of full-screen mode.
  static constexpr float kFullScreenScale = 2.43f;

  CastMemberVM(Cast* cast, int x, int y, int priority, int adX, int adY, int adWidth, int adHeight,
               std::u16string frameKey, std::u16string altFrameKey, std::u16string skipButtonKey,
               std::u16string exitFullScreenButtonKey, std::u16string fullScreenButtonKey);
  ~CastMemberVM() override;
  // Draws its buttons over the picture: never taken for clear.
  bool ShowsNothing() override { return false; }

  virtual void ChangeFrameImage(bool alt);
  // True when the library gave a placement; a placement made before is released first.
  virtual bool CreateAD(CMEB_ENUM kind, bool flag);
  virtual void DestroyAD();
  // Copies the ad's current picture into the frame.
  virtual void Refresh();
  virtual bool IsAdCreated();
  virtual void SetControlIDs(int controlId, int skipControlId);
  virtual void SetSkipButtonArea(Rectangle* area);
  virtual void SetFullScreenButtonArea(Rectangle* area);
  virtual void AD_Play();
  virtual void AD_Stop();
  virtual void AD_Pause();
  virtual bool IsPaused();
  virtual bool AD_GetIsMute();
  virtual void AD_SetIsMute(bool mute);
  virtual int AD_GetWidth();
  virtual int AD_Getheight();
  virtual bool AD_IsLooping();
  virtual bool AD_IsRunning();
  virtual bool AD_CanClick();
  virtual void AD_OnClick();

  int GetClassMemberType() override;
  void OnMouseUp(int x, int y, int button) override;
  void Paint(Canvas* canvas, Rectangle* clip) override;
  void Animate(unsigned int time) override;
  // Only remembers the listener of the member's clicks.
  void SetButtonListener(ButtonListener* listener) override;

  // The placement reports through this, inside the ad library's calls.
  static void OnStatusChangeCallback(unsigned long status, unsigned long flags, void* member);

  bool IsFullScreen() const { return _fullScreen; }
  bool FullScreenAllowed() const { return _fullScreenAllowed; }
  bool ShowsAltFrame() const { return _altFrame; }
  bool AdEnded() const { return _adEnded; }

 protected:
  virtual void UpdateStatus(bool alt, bool fullScreenAllowed);
  void SwitchFullScreenMode(bool on);

 private:
  void Report(int id, int button);
  void DrawButton(Canvas* canvas, const std::u16string& key, int x, int y);

  AdPlacement _adPlacement = nullptr;
  bool _fullScreen = false;
  bool _paused = false;
  bool _fullScreenAllowed = false;
  std::u16string _frameKey;
  std::u16string _skipButtonKey;
  std::u16string _altFrameKey;
  std::u16string _exitFullScreenButtonKey;
  std::u16string _fullScreenButtonKey;
  int _adX;
  int _adY;
  int _adWidth;
  int _adHeight;
  int _controlId = 0;
  int _skipControlId = 0;
  Rectangle _skipButtonArea{-1, -1, 0, 0};
  Rectangle _fullScreenButtonArea{0, 0, 0, 0};
  bool _altFrame = false;
  bool _endNotice = false;
  bool _adEnded = false;
  ButtonListener* _listener = nullptr;
};
