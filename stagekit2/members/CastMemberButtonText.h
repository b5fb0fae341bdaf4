#pragma once
// A button whose four frames are drawn at run time: the picture named by the
// "img" key of its configuration section, cut into four frames, with the
// button's text written onto each frame in that frame's colour, offset,
// alpha and shadow ("textcol0".."textcol3", "textoffset0".., "textalpha0"..,
// "shadowcol0".., "shadowoffset0".., "shadowalpha0"..) in the font named by
// "font".
#include <string>

#include "stagekit2/members/CastMemberButton.h"

class ConfigFile;
class Font;
class ImageResource;
class MemberCast;

class CastMemberButtonText : public CastMemberButton {
 public:
  static constexpr int kTypeCode = 13;
  static constexpr int kFrames = 4;

  // Reads "id", "text", "pos" and "priority" of the section.
  CastMemberButtonText(MemberCast* cast, ConfigFile* config, std::u16string section);
  ~CastMemberButtonText() override;

  // Builds the four frames anew with the text (empty: the plain picture).
  virtual void SetText(std::u16string text);

  int GetClassMemberType() override;

  const std::u16string& GetText() const { return _text; }

 private:
  // Writes the text onto frame i of the sheet.
  void DrawFrameText(ImageResource* sheet, int i, Font* font);

  std::u16string _text;
  ConfigFile* _config = nullptr;
  std::u16string _section;
};
