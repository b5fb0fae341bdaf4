/*
 * Builds a small name entry out of configuration sections and refuses to close on input it cannot
 * accept. Both public constructors end in one private constructor, which records the type and has
 * SetupDialog make the texts and inputs. On an accepting close ValidateCloseDialog checks what was
 * typed; a failed check goes through Refuse, which shows a message and schedules
 * kMessageDoneState, where DoState blanks the line again. Item pointers stay null without a
 * configuration or a font, so they are tested before use.
 */
#include "stagekit2/dialogs/EnterNameDialog.h"

#include <algorithm>
#include <utility>

#include "stagekit2/core/Application.h"
#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigFilePlayers.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/RuntimeNumbers.h"
#include "stagekit2/core/StringUtils.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/dialogs/DialogItem.h"
#include "stagekit2/stage/Resources.h"
#include "stagekit2/stage/Sound.h"

namespace {

// Given as the default of a setting that has to be configured, in place of a usable value.
constexpr const char16_t* kRequired = u"NoDefault";
namespace enternamedialog {
const Color kOpaqueBlack{0, 0, 0, 255};
const Color kOpaqueWhite{255, 255, 255, 255};
}  // namespace enternamedialog

// Takes a copy because ToLower changes its argument in place; the caller's string keeps its
// letters.
std::u16string Lower(std::u16string text) {
  StringUtils::ToLower(text);
  return text;
}

}  // namespace

EnterNameDialog::EnterNameDialog(ConfigFile* config, Cast* cast, int id, std::u16string initialName,
                                 std::vector<std::u16string> existingNames, DialogListener* listener)
    : EnterNameDialog(config, cast, id, std::move(initialName), std::move(existingNames), kNameOnly, listener) {}

// The unnamed string only tells this overload from the one above; the location input starts empty
// whatever is passed.
EnterNameDialog::EnterNameDialog(ConfigFile* config, Cast* cast, int id, std::u16string initialName,
                                 std::vector<std::u16string> existingNames, std::u16string, DialogListener* listener)
    : EnterNameDialog(config, cast, id, std::move(initialName), std::move(existingNames), kNameAndLocation,
                      listener) {}

// _type and _hasLocation are set in the initialiser list because SetupDialog, run from the body,
// reads both.
EnterNameDialog::EnterNameDialog(ConfigFile* config, Cast* cast, int id, std::u16string initialName,
                                 std::vector<std::u16string> existingNames, int type, DialogListener* listener)
    : CastMemberDialogResizable(config, cast, id, listener),
      _existingNames(std::move(existingNames)),
      _type(type),
      _hasLocation(type == kNameAndLocation) {
  // SetupDialog is virtual, but a call from a constructor reaches this class's version; an
  // override in a derived class would not run here.
  SetupDialog(config, std::move(initialName));
  // The message line stays empty until a check fails; the hint is not shown.
  if (_messageItem) _messageItem->SetText(u"");
}

void EnterNameDialog::SetupDialog(ConfigFile* config, std::u16string initialName) {
  SetName(u"EnterNameDialog");
  _config = config;
  if (!config) {
    DebugVar2(-1, u"The name entry has no configuration: it asks for nothing");
    return;
  }
  // Font and colour are kept because KeyDown and Refuse pass them again with their messages.
  _infoFont = Resources::GetFont(ConfigRange::Text(config, u"info", u"font", kRequired));
  _infoColor = ConfigRange::Colour(config, u"info", u"col", enternamedialog::kOpaqueBlack);
  // A configured 20 becomes 12 and 0 becomes 1. The clamped number goes into both the input and
  // the hint, so the two agree.
  _nameLimit = std::clamp(ConfigRange::Whole(config, u"textinput", u"limit", kRequired), 1, kMaxNameLimit);
  _resetName = initialName;
  // Only the alpha of shadowcol counts: nonzero gives the message line a shadow depth of 1, zero
  // gives none.
  const bool messageShadow =
      ConfigRange::Colour(config, u"info", u"shadowcol", enternamedialog::kOpaqueBlack).GetA() != 0;

  if (HasNameInput()) _nameItem = AddInput(u"textinput", initialName, _nameLimit);

  _bodyTextItem = AddBodyText(u"bodytext", true);

  // With a limit of 12 and the texts "At most" and "letters" this gives "At most 12 letters".
  // KeyDown shows it when the name is full.
  _hintText = Text::Format(u"%ls %d %ls", Message(u"enter1").c_str(), _nameLimit, Message(u"enter2").c_str());
  const Pt at = ConfigRange::Position(config, u"info", _hasLocation ? u"poslocation" : u"pos", Pt(0, 0));
  _messageItem =
      AddText(u"", at.x, at.y, 0, _infoColor, _infoFont, ConfigRange::Whole(config, u"info", u"justify", u"1"),
              ConfigRange::Whole(config, u"info", u"width", kRequired));
  if (_messageItem) {
    _messageItem->SetShadowDepth(messageShadow ? 1 : 0);
    _messageItem->SetText(_hintText);
  }

  // The location's limit has its own default of 14 and is not held to kMaxNameLimit.
  if (_type == kNameAndLocation) {
    _locationBodyItem = AddBodyText(u"bodytextlocation", false);
    _locationItem =
        AddInput(u"textinputlocation", u"", ConfigRange::Whole(config, u"textinputlocation", u"limit", u"14"));
  }
}

// required chooses the defaults for justify, shadow depth, text and colour; the font has to be
// configured in either case.
DialogItem* EnterNameDialog::AddBodyText(const std::u16string& section, bool required) {
  // The name's body text must be configured; the location's has defaults.
  const char16_t* justify = required ? kRequired : u"1";
  const char16_t* shadow = required ? kRequired : u"0";
  const char16_t* text = required ? kRequired : u"";
  Color colour = ConfigRange::Colour(_config, section, u"col",
                                     required ? enternamedialog::kOpaqueBlack : enternamedialog::kOpaqueWhite);
  Font* font = Resources::GetFont(ConfigRange::Text(_config, section, u"font", kRequired));
  const Pt at = ConfigRange::Position(_config, section, u"pos", Pt(0, 0));
  const Dimension size = ConfigRange::Size(_config, section, u"dim", Dimension(0, 0));
  DialogItem* item =
      AddText(u"", at.x, at.y, 0, colour, font, ConfigRange::Whole(_config, section, u"justify", justify), size.w);
  // The caller stores the null, and the dialog goes on without this text.
  if (!item) {
    DebugVar2(-1, u"The name entry's [%ls] has no font: its text is left out", section.c_str());
    return nullptr;
  }
  item->SetShadowDepth(ConfigRange::Whole(_config, section, u"shadowdepth", shadow));
  item->SetText(ConfigRange::Text(_config, section, u"str", text));
  return item;
}

// Both inputs get kInputId, so code that must tell them apart compares the item pointers, as
// KeyDown does.
DialogItem* EnterNameDialog::AddInput(const std::u16string& section, const std::u16string& text, int limit) {
  // The name's input is black on black unless configured; the location's text is white.
  const bool location = section != u"textinput";
  Color back = ConfigRange::Colour(_config, section, u"backcol", enternamedialog::kOpaqueBlack);
  Color colour = ConfigRange::Colour(_config, section, u"col",
                                     location ? enternamedialog::kOpaqueWhite : enternamedialog::kOpaqueBlack);
  Font* font = Resources::GetFont(ConfigRange::Text(_config, section, u"font", kRequired));
  const Dimension size = ConfigRange::Size(_config, section, u"dim", Dimension(0, 0));
  const Pt at = ConfigRange::Position(_config, section, u"pos", Pt(0, 0));
  DialogItem* item = AddTextInput(text, at.x, at.y, size.w, size.h, kInputId, font, colour, back, limit, true, 0);
  if (!item) {
    DebugVar2(-1, u"The name entry's [%ls] has no font: nothing can be typed there", section.c_str());
    return nullptr;
  }
  // The matching ReleaseIme calls are in ValidateCloseDialog.
  item->GetIme(Application::GetIme());
  return item;
}

// Without a configuration the message is empty, so Refuse can still do its work.
std::u16string EnterNameDialog::Message(const char16_t* key) {
  return _config ? ConfigRange::Text(_config, u"text", key, kRequired) : std::u16string();
}

// ---------------------------------------------------------------- the texts

std::u16string EnterNameDialog::GetTextInputString() {
  // Only the two known types have a name.
  return _nameItem && HasNameInput() ? StringUtils::Trim(_nameItem->GetText()) : std::u16string();
}

// Trimmed here, while ValidateCloseDialog looks at the raw text: a location of two blanks is
// accepted there and comes back empty from here.
std::u16string EnterNameDialog::GetLocationInputString() {
  return _locationItem ? StringUtils::Trim(_locationItem->GetText()) : std::u16string();
}

void EnterNameDialog::SetTextInputString(std::u16string text) {
  if (_nameItem) _nameItem->SetText(text);
}

// Goes back to the initial name that SetupDialog stored, not to an earlier edit.
void EnterNameDialog::ResetName() { SetTextInputString(_resetName); }

void EnterNameDialog::SetUppercaseOnly(bool on) {
  if (_nameItem) _nameItem->SetUppercaseOnly(on);
}

// ---------------------------------------------------------------- keys, checks and the message

bool EnterNameDialog::KeyDown(SDLKey key, SDLMod mod, char16_t unicode, bool alphanumeric) {
  if (ConfigRange::NonZero(_config, u"sound", u"playclick", false)) Sound::Play(u"AU_KEY_CLICK");
  // The text is copied before the base class handles the key, since comparing the two afterwards
  // is how a dropped letter is noticed. With a limit of 8, a ninth letter leaves the same 8
  // characters and the hint appears; a letter dropped at length 5 shows nothing. Keys with Ctrl
  // held are left out.
  const bool toName = _nameItem && GetFocusedTextInput() == _nameItem && (mod & KMOD_CTRL) == 0;
  const std::u16string before = toName ? _nameItem->GetText() : std::u16string();
  const bool taken = CastMemberDialogResizable::KeyDown(key, mod, unicode, alphanumeric);
  // A letter the full name leaves out is not lost unseen: the hint says how
  // long a name may be, blanked as a refusal's message is.
  if (toName && alphanumeric && DialogItem::AlphaNumeric(unicode) && _nameItem->GetText() == before &&
      static_cast<int>(before.size()) >= _nameItem->GetMaxChars()) {
    DebugVar2(0, u"The name entry is full: %ls", _hintText.c_str());
    if (_messageItem) _messageItem->SetTextProperties(_hintText, _infoFont, _infoColor, 1);
    ChangeState(kMessageDoneState, kMessageMs);
    RepaintAll(nullptr);
  }
  return taken;
}

// Both sides are lowered, so "ann" collides with a listed "Ann".
bool EnterNameDialog::IsTaken(const std::u16string& name) const {
  const std::u16string wanted = Lower(name);
  return std::any_of(_existingNames.begin(), _existingNames.end(),
                     [&](const std::u16string& existing) { return Lower(existing) == wanted; });
}

// The result is false in every case, so a check can end with "return Refuse(key)".
bool EnterNameDialog::Refuse(const char16_t* key) {
  const std::u16string message = Message(key);
  DebugVar2(0, u"The name entry refuses \"%ls\": %ls", GetTextInputString().c_str(), message.c_str());
  DebugFlush();
  if (_messageItem) _messageItem->SetTextProperties(message, _infoFont, _infoColor, 1);
  ChangeState(kMessageDoneState, kMessageMs);
  RepaintAll(nullptr);
  return false;
}

// The first failed check decides the message: empty, taken, not storable, then the location. Each
// input's IME is released only after its own check has passed, so a refused input keeps it.
bool EnterNameDialog::ValidateCloseDialog(int) {
  const std::u16string name = GetTextInputString();
  if (name.empty()) return Refuse(u"namecannotbeempty");
  if (HasNameInput()) {
    if (IsTaken(name)) return Refuse(u"alreadyinuse");
    // A letter the file layer cannot keep, or a name too long for a file.
    if (!ConfigFilePlayers::IsValidPlayerName(name)) return Refuse(u"namecannotbestored");
    if (_nameItem) _nameItem->ReleaseIme();
  }
  // SetType can change _type after the inputs were made, so the item pointer is tested as well as
  // the type.
  if (_type == kNameAndLocation) {
    // Blanks are a location; only nothing at all is refused.
    if (!_locationItem || _locationItem->GetText().empty()) return Refuse(u"locationcannotbeempty");
    _locationItem->ReleaseIme();
  }
  return true;
}

void EnterNameDialog::DoState(int state) {
  if (state != kMessageDoneState) {
    CastMemberDialogResizable::DoState(state);
    return;
  }
  if (_messageItem) _messageItem->SetText(u" ");
  RepaintAll(nullptr);
  // State 1 is the base class's to handle. Leaving kMessageDoneState here ends the message.
  ChangeState(1);
}
