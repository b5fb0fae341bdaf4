#pragma once
// Asks for a new player's name (and, in its second form, the player's home
// location). The name takes the blank, digits, letters and the underscore,
// at most "limit" characters (1 to 12). Before it closes with OK the entry is
// checked: an empty name, a name already taken (letters compared without
// regard to case), a name no file can be named after, or an empty location
// keeps it open with a message, which is blanked two seconds later.
//
// Its configuration ("CFG_ENTERNAME") holds the texts and the look of the
// inputs; the frame and the buttons come from a dialog definition (Init).
#include <SDL.h>

#include <string>
#include <vector>

#include "stagekit2/base/Color.h"
#include "stagekit2/dialogs/CastMemberDialogResizable.h"

class ConfigFile;
class DialogItem;
class Font;

class EnterNameDialog : public CastMemberDialogResizable {
 public:
  // Both text inputs have this item id.
  static constexpr int kInputId = 6;
  static constexpr int kMaxNameLimit = 12;
  // The dialog's own state: the message line is blanked.
  static constexpr int kMessageDoneState = 20;
  static constexpr int kMessageMs = 2000;
  // type: the name only, or a name and a location.
  static constexpr int kNameOnly = 0;
  static constexpr int kNameAndLocation = 2;

  // existingNames: what may not be entered again (the player list's lines).
  EnterNameDialog(ConfigFile* config, Cast* cast, int id, std::u16string initialName,
                  std::vector<std::u16string> existingNames, DialogListener* listener);
  // The second form also asks for a location; the location text is not used.
  EnterNameDialog(ConfigFile* config, Cast* cast, int id, std::u16string initialName,
                  std::vector<std::u16string> existingNames, std::u16string location, DialogListener* listener);

  // "playclick" clicks on every key, also on keys the inputs refuse.
  bool KeyDown(SDLKey key, SDLMod mod, char16_t unicode, bool alphanumeric) override;
  void DoState(int state) override;
  // The checks before an accepting close; a refusal shows its message.
  bool ValidateCloseDialog(int itemId) override;

  virtual void SetupDialog(ConfigFile* config, std::u16string initialName);
  // Trimmed of blanks and tabs; empty without the input.
  virtual std::u16string GetTextInputString();
  virtual void SetTextInputString(std::u16string text);
  virtual std::u16string GetLocationInputString();
  virtual void ResetName();
  virtual void SetUppercaseOnly(bool on);
  virtual void SetType(int type) { _type = type; }
  virtual int GetType() { return _type; }

  DialogItem* GetNameItem() const { return _nameItem; }
  DialogItem* GetLocationItem() const { return _locationItem; }
  DialogItem* GetBodyTextItem() const { return _bodyTextItem; }
  DialogItem* GetLocationBodyItem() const { return _locationBodyItem; }
  DialogItem* GetMessageItem() const { return _messageItem; }
  const std::u16string& GetHintText() const { return _hintText; }
  int GetNameLimit() const { return _nameLimit; }

 private:
  EnterNameDialog(ConfigFile* config, Cast* cast, int id, std::u16string initialName,
                  std::vector<std::u16string> existingNames, int type, DialogListener* listener);
  bool HasNameInput() const { return _type == kNameOnly || _type == kNameAndLocation; }
  // A body text from its section; defaults are those of the location's.
  DialogItem* AddBodyText(const std::u16string& section, bool required);
  // A text input from its section.
  DialogItem* AddInput(const std::u16string& section, const std::u16string& text, int limit);
  bool IsTaken(const std::u16string& name) const;
  // Shows the message and refuses.
  bool Refuse(const char16_t* key);
  std::u16string Message(const char16_t* key);

  ConfigFile* _config = nullptr;
  DialogItem* _nameItem = nullptr;
  DialogItem* _bodyTextItem = nullptr;
  std::u16string _hintText;
  std::u16string _resetName;
  std::vector<std::u16string> _existingNames;
  int _type = kNameOnly;
  bool _hasLocation = false;
  DialogItem* _locationItem = nullptr;
  DialogItem* _locationBodyItem = nullptr;
  Font* _infoFont = nullptr;
  Color _infoColor{0, 0, 0, 255};
  int _nameLimit = kMaxNameLimit;
  DialogItem* _messageItem = nullptr;
};
