/*
 * Builds a button's sheet from its configuration section: the picture is loaded, the text is drawn
 * onto each of the four frames, and the result becomes the member's image. SetText does the whole
 * job, for the constructor as for later changes, and reads the section anew each time. The button
 * owns the sheet in _imageResource, so each rebuild and the destructor must remove the image
 * before deleting the sheet under it.
 */
#include "stagekit2/members/CastMemberButtonText.h"

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/members/MemberFont.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/ImageResource.h"
#include "stagekit2/stage/TextSurface.h"

CastMemberButtonText::CastMemberButtonText(MemberCast* cast, ConfigFile* config, std::u16string section)
    : CastMemberButton(), _config(config), _section(std::move(section)) {
  SetName(u"CastMemberButtonText");
  SetCast(cast);
  // Without a configuration the button stays in the cast with no picture, and every later SetText
  // returns at once.
  if (!_config) {
    DebugVar2(-1, u"Text button %ls has no configuration", _section.c_str());
    return;
  }
  SetID(ConfigRange::Whole(_config, _section, u"id", 0));
  SetText(ConfigRange::Text(_config, _section, u"text", u""));
  const Pt pos = ConfigRange::Position(_config, _section, u"pos", Pt(0, 0));
  Move(pos.x, pos.y, true);
  SetPriority(ConfigRange::Whole(_config, _section, u"priority", 0), false);
}

// The sheets this button built are its own: the image that shows one goes
// first, then the sheet.
CastMemberButtonText::~CastMemberButtonText() {
  DeleteImage();
  delete _imageResource;
  // The base destructor still runs after this one and calls into any sheet it finds here, so the
  // deleted one must not be left behind.
  _imageResource = nullptr;
}

int CastMemberButtonText::GetClassMemberType() { return kTypeCode; }

void CastMemberButtonText::SetText(std::u16string text) {
  if (!_config) return;
  const std::u16string path = ConfigRange::Text(_config, _section, u"img", u"");
  auto* sheet = new ImageResource(path, kFrames, 1, nullptr, true, false);
  if (!sheet->IsLoaded()) {
    // Nothing to draw into: the button shows no picture rather than an empty sheet.
    DebugVar2(-1, u"Text button %ls: no picture could be loaded from \"%ls\"", _section.c_str(), path.c_str());
    delete sheet;
    SetImage(nullptr);
    delete _imageResource;
    _imageResource = nullptr;
    _text = std::move(text);
    return;
  }
  _text = std::move(text);
  Font* font = nullptr;
  if (!_text.empty()) font = MemberFont::Named(ConfigRange::Text(_config, _section, u"font", u""), *this);
  // With empty text or no font the sheet keeps the plain picture, and the current frame is left as
  // it is.
  if (font) {
    for (int i = 0; i < kFrames; ++i) DrawFrameText(sheet, i, font);
    // The frames are cut again so that they hold the text.
    sheet->InitResource(kFrames, 1);
  }
  Image cell(sheet, 0, 0, false, false);
  SetImage(&cell);
  UseTransparency(true);
  // The previous sheet went out of sight with the previous image.
  delete _imageResource;
  _imageResource = sheet;
  if (font) SetFrame(0, 0);
}

void CastMemberButtonText::DrawFrameText(ImageResource* sheet, int i, Font* font) {
  // Key names carry the frame number: for frame 2, "textcol" becomes "textcol2".
  const auto key = [i](const char16_t* name) { return Text::Format(u"%ls%d", name, i); };
  Color textColour = ConfigRange::Colour(_config, _section, key(u"textcol"), Color(255, 255, 255, 255));
  const Pt textOffset = ConfigRange::Position(_config, _section, key(u"textoffset"), Pt(0, 0));
  const auto alpha = [this, &key](const char16_t* name) {
    const double read = static_cast<double>(ConfigRange::Number(_config, _section, key(name), 255.0));
    return ConfigRange::Keep(_config, _section, key(name), read, 255, 0, 255);
  };
  const int textAlpha = alpha(u"textalpha");
  Color shadowColour = ConfigRange::Colour(_config, _section, key(u"shadowcol"), Color(0, 0, 0, 255));
  const Pt shadowOffset = ConfigRange::Position(_config, _section, key(u"shadowoffset"), Pt(0, 0));
  const int shadowAlpha = alpha(u"shadowalpha");
  const int w = sheet->GetMyW();
  const int h = sheet->GetMyH();
  // The centre is in sheet coordinates, with the frames side by side. For frame 2 of width 120 and
  // a text offset of 5 it is 240 + 60 + 5 = 305, so a text 80 wide starts at 265.
  const int cx = i * w + w / 2 + textOffset.x;
  const int cy = h / 2 + textOffset.y;
  // An offset of (0, 0) means no shadow, whatever its colour and alpha say. The shadow is drawn
  // before the text so that the text lies on top, and its offset counts from the text's own place.
  if (shadowOffset.x != 0 || shadowOffset.y != 0) {
    TextSurface shadow(_text, font, shadowColour, shadowAlpha, 0);
    shadow.Blit(sheet, cx - shadow.GetW() / 2 + shadowOffset.x, cy - shadow.GetH() / 2 + shadowOffset.y);
  }
  TextSurface text(_text, font, textColour, textAlpha, 0);
  text.Blit(sheet, cx - text.GetW() / 2, cy - text.GetH() / 2);
}
