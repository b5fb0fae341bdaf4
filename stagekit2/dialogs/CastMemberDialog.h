#pragma once
// A dialog is a cast member that owns its items (DialogItem), the controls
// that built some of them from configuration, and a canvas the items are
// drawn on. Show sizes it, adds its standard buttons, makes the canvas,
// attaches it to its cast as the input dialog (it then takes the mouse and
// the keys before every other member) and fades it in; a pressed button
// closes it by rules on the button's id, tells the dialog's own listener
// part and then the one outside listener, and detaches it again.
//
// Timed states: 0 just shown, 1 waiting for the timeout, 2 timed out, 11 to
// 17 drawing attention after a press beside a modal dialog.
//
// The owner deletes a dialog once it has closed; a dialog that may still be
// on a cast goes through Cast::SafeDelete.
#include <SDL.h>

#include <string>
#include <vector>

#include "stagekit2/base/Color.h"
#include "stagekit2/base/Dimension.h"
#include "stagekit2/base/Pt.h"
#include "stagekit2/dialogs/DialogListener.h"
#include "stagekit2/stage/AttachedDialog.h"
#include "stagekit2/stage/CueListener.h"

class AnimationManager;
class Canvas;
class ConfigFile;
class Control;
class ControlBackground;
class DialogItem;
class Font;
class Image;

class CastMemberDialog : public AttachedDialog, public CueListener, public DialogListener {
 public:
  // A button declared before Show (image dialogs add them when shown).
  struct DeclaredButton {
    Image* image;
    Pt position;
    int id;
    int exitCode;
  };

  CastMemberDialog(Cast* cast, int dialogId, DialogListener* listener);
  ~CastMemberDialog() override;

  // ---- CastMember ----
  int GetClassMemberType() override { return 6; }
  bool IsADialog() override { return true; }
  bool MouseDown(int x, int y, int button) override;
  bool MouseUp(int x, int y, int button) override;
  bool MouseDrag(int x, int y) override;
  bool MouseMove(int x, int y, bool inside) override;
  bool KeyDown(SDLKey key, SDLMod mod, char16_t unicode, bool alphanumeric) override;
  bool KeyUp(SDLKey key, SDLMod mod, char16_t unicode, bool alphanumeric) override { return false; }
  bool Dragged(Receiver* receiver) override;
  void Paint(Canvas* target, Rectangle* clip) override;
  Rectangle& GetScaledRect() override;
  void SetPriority(int priority, bool allowBelowOne) override;
  void MoveEnded() override;
  void Animate(unsigned int now) override;
  void DoState(int state) override;
  void SetAlpha(int alpha) override;
  void FadeIn(int alpha, unsigned int ms, CueListener* listener) override;
  void FadeOut(int alpha, unsigned int ms, CueListener* listener) override;
  void FadeShow(unsigned int ms, int alpha, CueListener* listener);
  void FadeHide(unsigned int ms, CueListener* listener);
  bool OnPixel(int x, int y) override;
  int GetScaledX() override;
  int GetScaledY() override;
  int GetScaledWidth() override;
  int GetScaledHeight() override;
  void DeleteIfNotPrimarySurface(SDL_Surface* surface) override;
  SDL_Surface* CreateScaledSurface(float rotation, float sx, float sy, bool smooth) override;
  void RefactorDropShadow() override;

  // ---- CueListener: the end of the closing fade ----
  void Cue(CastMember* member, int type, int value) override;

  // ---- look ----
  virtual void SetKeyEquivalentsFromConfig();
  virtual void SetTransparency(Image* image);
  virtual void Clear();
  virtual void SetListener(DialogListener* listener);
  DialogListener* GetListener() const { return _listener; }
  virtual void SetButtonImages(Image* ok, Image* cancel);
  virtual void SetBackImage(Image* image);
  Image* GetBackImage() override { return _backgroundImage; }
  virtual void SetOverlayImage(Image* image, int x, int y);
  virtual Color& GetForeColor() { return _textColor; }
  virtual int GetFontSize();
  void InitBackground(Image* image, bool transparent);
  void InitOverlay(Image* image, Pt position);
  void InitTextFont(Font* font, Color text, int shadowDepth, Color shadow);
  void InitTitleFont(Font* font, Color colour, int shadowDepth, Color shadow);
  void InitBorders(Color outer, Color inner, int width);
  void InitFade(int fadeInMs, int fadeOutMs, int fadeInAlpha);
  void InitMoveToOnShow(Pt offset, int ms);
  void SetTextShadowDepth(int depth) { _textShadowDepth = depth; }
  void SetIconImage(Image* image) { _iconImage = image; }
  void SetDefaultCheckBoxImage(Image* image) { _defaultCheckBoxImage = image; }
  void SetDefaultRadioImage(Image* image) { _defaultRadioImage = image; }
  Color GetTextShadowColor() const { return _textShadowColor; }
  void SetTextShadowColor(Color colour) { _textShadowColor = colour; }
  Font* GetTextFont() const { return _textFont; }

  // ---- lookups ----
  virtual DialogItem* GetItemByID(int id);
  virtual DialogItem* GetActiveRadioItem(int id);
  virtual int GetActiveRadioItemSubID(int id);
  std::vector<DialogItem*>& GetItems() { return _items; }
  std::vector<DialogItem*>& GetButtons() { return _buttons; }
  std::vector<DialogItem*>& GetTextInputs() { return _textInputs; }
  std::vector<Control*>& GetControls() { return _controls; }
  DialogItem* GetOKItem() const { return _okItem; }
  DialogItem* GetCancelItem() const { return _cancelItem; }
  DialogItem* GetEnterKeyItem() const { return _enterItem; }
  DialogItem* GetEscKeyItem() const { return _escItem; }
  DialogItem* GetFocusedTextInput() const { return _focusedInput; }
  DialogItem* GetPressedItem() const { return _pressedItem; }
  DialogItem* GetUpArrowItem() const { return _upArrowItem; }
  DialogItem* GetDownArrowItem() const { return _downArrowItem; }
  DialogItem* GetSliderItem() const { return _sliderItem; }
  bool UpArrowShown() const { return _upArrowShown; }
  bool DownArrowShown() const { return _downArrowShown; }
  bool SliderShown() const { return _sliderShown; }
  std::vector<std::u16string>& GetListBoxRows() { return _listBoxRows; }
  bool IsShown() const { return _shown; }
  // Until the end of the first Show: values the items report meanwhile are
  // the ones they were built with.
  bool IsNeverShown() const { return _neverShown; }
  bool IsFadingOutToClose() const { return _fadingOut; }
  int GetTimeout() const { return _timeout; }
  bool IsDetaching() const { return _detaching; }

  // ---- showing ----
  virtual bool PreShow();
  virtual void Show(int buttons, int timeoutMs, int x, int y, bool second);
  using CastMember::Show;
  virtual bool ValidateText(DialogItem* item);

  // ---- adding items ----
  virtual DialogItem* AddText(std::u16string text, int y, int justification, int width);
  virtual DialogItem* AddText(std::u16string text, int y);
  virtual DialogItem* AddText(std::u16string text, int x, int y, int justification, int width);
  virtual DialogItem* AddText(std::u16string text, int x, int y);
  virtual DialogItem* AddText(std::u16string text, int x, int y, int id, Color& colour, Font* font);
  virtual DialogItem* AddText(std::u16string text, int x, int y, int id, Color& colour, Font* font, int justification,
                              int width);
  virtual DialogItem* AddClickableText(std::u16string text, int x, int y, Color& colour, Font* font, int id);
  virtual DialogItem* AddClickableText(std::u16string text, int x, int y, Color& colour, Font* font,
                                       int justification, int width, int id);
  virtual DialogItem* AddCheckBox(std::u16string label, int x, int y, int id, bool checked, int indent,
                                  bool immediate, Image* box);
  virtual DialogItem* AddCheckBox(std::u16string label, int x, int y, int id, bool checked, int indent, Color& colour,
                                  Font* font, bool immediate, Image* box, int labelOffset);
  virtual int AddControlsFromConfig(ConfigFile* cfg, const std::u16string& section);
  virtual DialogItem* AddRadioButton(std::u16string label, int x, int y, int id, int subId, bool checked,
                                     bool immediate);
  virtual DialogItem* AddRadioButton(std::u16string label, int x, int y, int id, int subId, bool checked,
                                     Color& colour, Font* font, bool immediate, Image* button);
  virtual void UpdateRadioButton(int id, int subId, bool value);
  virtual void UpdateCheckbox(int id, bool value);
  virtual DialogItem* AddLine(int x, int y, int width, int height);
  virtual DialogItem* AddLine(int x, int y, int width, int height, const Color& colour, int extra);
  virtual DialogItem* AddImage(Image* image, int x, int y, int frameCount, int frame, bool transparent, int id,
                               int rowCount, int row);
  virtual DialogItem* AddImage(std::u16string imageName, int x, int y, int frameCount, int frame, bool transparent,
                               int id, int rowCount, int row);
  virtual DialogItem* AddIcon(int n);
  virtual DialogItem* AddButton(std::u16string imageName, int x, int y, int id, int exitCode);
  virtual DialogItem* AddButton(Image* image, int x, int y, int id, int exitCode);
  virtual DialogItem* AddCustomButton(std::u16string imageName, int x, int y, int id, int frameCount, int exitCode);
  virtual DialogItem* AddCustomButton(Image* image, int x, int y, int id, int frameCount, int exitCode);
  virtual DialogItem* AddTextInput(std::u16string text, int x, int y, int width, int height, int id, Font* font,
                                   Color& text_, Color& back, int maxChars, bool alphaNumericOnly, char16_t maskChar);
  virtual DialogItem* AddListBox(std::vector<std::u16string> rows, int selected, int x, int y, int width, int height,
                                 int id, Font* font, Color& text, Color& back, Color& highlight,
                                 int scrollStripWidth);
  virtual DialogItem* AddSlider(Image* track, Image* right, Image* knob, int value, bool horizontal, int margin,
                                int x, int y, int id);
  virtual DialogItem* AddSlider(std::u16string track, std::u16string right, std::u16string knob, int value,
                                bool horizontal, int margin, int x, int y, int id);
  virtual DialogItem* AddTextBox(std::u16string text, int x, int y, Color& colour, Font* font, int justification,
                                 Dimension size, int verticalAlignment, int id);
  virtual void SetCheckBox(int id, bool value);
  virtual bool GetCheckBox(int id);
  virtual ControlBackground* GetBackgroundControl();
  virtual DialogItem* GetListboxItem() { return _listBoxItem; }
  virtual int GetRadioSetting(int) { return _radioSetting; }
  void SetRadioSetting(int subId) { _radioSetting = subId; }
  virtual DialogItem* DoAddButton(DialogItem* item, Image* image, int exitCode, int frameCount);

  // ---- input ----
  virtual void SetModeless(bool modeless) { _modeless = modeless; }
  void MouseDownOutsideOfDialog() override;
  virtual bool RefuseMouse();
  virtual bool ValidateCloseDialog(int itemId) { return true; }
  virtual void SliderSet(int id, int value);
  virtual bool ProcessDialogClosing(DialogItem* item, int button);
  virtual bool EnterKeyPressed();
  virtual bool EscKeyPressed();
  virtual bool DelKeyPressed() { return false; }
  virtual bool ArrowKeyPressed(int key) { return false; }
  virtual void Center();
  virtual void PinAdjust(int left, int right, int top, int bottom, int header, int footer);
  virtual void PinAdjust(int margin, int header, int footer);
  virtual bool AttachDialog(bool second);
  void DetachDialog() override;
  // Called by the cast when the dialog leaves its dialog slot.
  void Detach() override;
  virtual void ChangeToOKButton();
  virtual void RemoveElementFromItems(DialogItem* item);
  virtual void RemoveElementFromButtons(DialogItem* item);
  virtual void ImmediateAction(DialogItem* item);

  // ---- canvas and painting ----
  virtual Canvas* CreateCanvas(int w, int h);
  virtual void InitCanvas();
  virtual Canvas* GetCanvas() { return _canvas; }
  virtual void CheckDropShadow();
  void SetMembersDirty() override;
  virtual void SetFadeInTime(int ms);
  virtual void SetFadeOutTime(int ms);
  int GetFadeInTime() const { return _fadeInTime; }
  int GetFadeOutTime() const { return _fadeOutTime; }
  virtual void UpdateBackground();
  bool IsModeless() override { return _modeless; }
  virtual void SetEnterKeyItem(DialogItem* item) { _enterItem = item; }
  virtual void SetEscKeyItem(DialogItem* item) { _escItem = item; }
  virtual void SetUpArrowItem(DialogItem* item) { _upArrowItem = item; }
  virtual void SetDownArrowItem(DialogItem* item) { _downArrowItem = item; }
  virtual void SetSliderItem(DialogItem* item) { _sliderItem = item; }
  virtual void CheckArrows();
  // Null repaints the whole dialog; otherwise the area in dialog coordinates.
  virtual void RepaintAll(Rectangle* rect);
  virtual void SliderStart() {}
  virtual void SliderStop() {}

  void SetExitOnAnyClick(bool on) { _exitOnAnyClick = on; }
  void DisposeOnMouseDownOutside() { _disposeOnMouseDownOutside = true; }
  bool DisposesOnMouseDownOutside() const { return _disposeOnMouseDownOutside; }
  void SetSortControls(bool on) { _sortControls = on; }
  bool GetSortControls() const { return _sortControls; }

  // Lets go of a dialog its owner replaces or no longer keeps: it leaves its
  // cast's dialog slots at once and is deleted at the end of the frame by the
  // cast that holds it (at once when none does). cast: any cast. Null does
  // nothing.
  static void SafeDelete(CastMemberDialog* dialog, Cast* cast);

  static void EnableAlphaBlendedDialogBackgrounds(bool on) { _alphaDialogBackgrounds = on; }
  static bool AlphaBlendedDialogBackgroundsEnabled() { return _alphaDialogBackgrounds; }
  static void SetCenterOffset(int x, int y) {
    _centerOffsetX = x;
    _centerOffsetY = y;
  }
  // Draws a background tile: copied with its alpha while alpha-blended
  // backgrounds are on, blended otherwise.
  static void AlphaBackgroundBlitDispatcher(Image* image, Canvas* canvas, int x, int y);

 protected:
  // Declares a button that an image dialog adds when it is shown.
  void InitButton(Image* image, Pt position, int id, int exitCode);
  std::vector<DeclaredButton>& GetDeclaredButtons() { return _declaredButtons; }
  // Removes the standard or declared buttons an earlier Show added.
  void RemoveShowButtons();
  // Attaching, placing and fading in: the end of every Show. centre: the
  // pair (-1, -1) centres the dialog.
  void AttachAndPlace(int x, int y, bool second, bool centre);
  // Takes the outside listener for a report after the dialog detaches.
  DialogListener* TakeListener();
  // Tells the own part and then the outside listener.
  void ReportClicked(DialogListener* outside, int itemId, int ownHow, int outsideHow);
  void ReportItemSet(DialogItem* item, bool value);
  void ReportItemText(DialogItem* item, const std::u16string& text);
  void ClearPressedItem() { _pressedItem = nullptr; }
  // A release that ends a slider drag or lands beside the pressed item: its
  // up sound plays and nothing is clicked (true).
  bool ReleasedAway(DialogItem* pressed, int x, int y);
  // The release part every dialog kind shares after its own decision.
  bool FinishMouseUp(int x, int y, int button);
  // A press that no item took goes to the dialog itself (a click or a drag of it).
  bool PressDialog(int x, int y, int button);
  void PlayItemSound(DialogItem* item, int which);
  bool AtFullSize();
  void SetShown(bool on) { _shown = on; }
  void MarkShownOnce();
  void SetTimeout(int ms) { _timeout = ms; }
  void RememberShowButton(DialogItem* item) { _showButtons.push_back(item); }
  bool _backgroundDirty = true;
  bool _canvasChanged = false;
  Image* _backgroundImage = nullptr;
  Image* _overlayImage = nullptr;
  Pt _overlayPosition;

 private:
  void Init();
  void UpdateAll();
  void DrawCarets(bool on);
  void Attention(int state);
  // Sizes the dialog from its items and places the button row.
  void SizeToItems();
  DialogItem* AddItem(DialogItem* item);
  // Frees the scaled copy of the canvas, made again from the canvas when needed.
  void FreeScaledSurface();

  bool _neverShown = true;
  Canvas* _canvas = nullptr;
  std::vector<Control*> _controls;
  std::vector<DialogItem*> _items;
  std::vector<DialogItem*> _buttons;
  std::vector<DialogItem*> _textInputs;
  std::vector<DeclaredButton> _declaredButtons;
  // The buttons the last Show added, taken away before the next one adds them again.
  std::vector<DialogItem*> _showButtons;
  DialogListener* _listener = nullptr;
  AnimationManager* _animationManager = nullptr;
  Color _textColor{0, 0, 0, 255};
  Color _textShadowColor{0, 0, 0, 255};
  Color _outerBorderColor{0, 0, 0, 255};
  Color _innerBorderColor{0, 0, 0, 255};
  Font* _textFont = nullptr;
  Color _defaultTextColor{0, 0, 0, 255};
  int _textShadowDepth = 0;
  Color _defaultTextShadowColor{0, 0, 0, 255};
  Font* _titleFont = nullptr;
  Color _titleColor{0, 0, 0, 255};
  int _titleShadowDepth = 0;
  Color _titleShadowColor{0, 0, 0, 255};
  Image* _okImage = nullptr;
  Image* _cancelImage = nullptr;
  Image* _iconImage = nullptr;
  Image* _defaultCheckBoxImage = nullptr;
  Image* _defaultRadioImage = nullptr;
  int _radioSetting = 0;
  int _timeout = 0;
  bool _modeless = false;
  DialogItem* _pressedItem = nullptr;
  bool _dialogPressed = false;
  DialogItem* _okItem = nullptr;
  DialogItem* _cancelItem = nullptr;
  DialogItem* _focusedInput = nullptr;
  unsigned int _caretTime = 0;
  bool _caretOn = false;
  DialogItem* _enterItem = nullptr;
  DialogItem* _escItem = nullptr;
  DialogItem* _upArrowItem = nullptr;
  DialogItem* _downArrowItem = nullptr;
  DialogItem* _sliderItem = nullptr;
  DialogItem* _listBoxItem = nullptr;
  bool _upArrowShown = false;
  bool _downArrowShown = false;
  bool _sliderShown = false;
  int _borderWidth = 1;
  bool _shown = false;
  int _buttonsArg = 0;
  bool _buttonRowReserved = false;
  int _fadeInAlpha = 255;
  int _fadeInTime = 0;
  int _fadeOutTime = 0;
  int _configuredFadeOutTime = 0;
  bool _fadingOut = false;
  bool _savedModeless = false;
  int _savedAlpha = 255;
  int _dimAlpha = 191;
  bool _shownOnce = false;
  Pt _moveOnShow;
  int _moveOnShowTime = 0;
  bool _disposeOnMouseDownOutside = false;
  unsigned int _constructionTime = 0;
  bool _firstFadePending = true;
  bool _sortControls = true;
  bool _exitOnAnyClick = false;
  std::vector<std::u16string> _listBoxRows;
  bool _detaching = false;
  Rectangle _scaledArea;

  static bool _alphaDialogBackgrounds;
  static int _centerOffsetX;
  static int _centerOffsetY;
};
