#pragma once
// What the control and definition tests share: the pictures, the font and
// the theme the fixtures under tests/fixtures/dialogs name, registered for
// the length of a test, and a definition written into the test's folder.
#include <memory>
#include <string>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/Text.h"
#include "stagekit2/stage/Resources.h"
#include "tests/dialogs/DialogKit.h"
#include "tests/support/TestSupport.h"

namespace dialogkit {

struct ControlStage : DialogStage {
  ControlStage() {
    Register(u"IMG_T_BUTTON", 4, 1, 30, 20, true);
    Register(u"IMG_T_BOX", 4, 1, 12, 12, true);
    Register(u"IMG_T_SPIN", 4, 1, 10, 10, true);
    Register(u"IMG_T_FRAME", 3, 3, 8, 8, true);
    Register(u"IMG_T_KEYED", 3, 3, 8, 8, false);
    Resources::RegisterFont(new Font(kSans, 14), u"FONT_T");
    theme = Fixture("dialogs/skin.cfg");
    Resources::RegisterCfg(theme, u"CFG_SKIN");
    controls.reset(Fixture("dialogs/controls.cfg"));
  }
  ~ControlStage() override {
    stage.reset();
    for (const char16_t* name : {u"IMG_T_BUTTON", u"IMG_T_BOX", u"IMG_T_SPIN", u"IMG_T_FRAME", u"IMG_T_KEYED"})
      Resources::PurgeImageResource(name);
    Resources::PurgeFont(u"FONT_T");
    Resources::PurgeCfg(u"CFG_SKIN");
  }
  // A sheet whose tile (column, row) is one colour, TileColour; without
  // alpha it is keyed by its top-left pixel, which has the key colour.
  static Rgba TileColour(int column, int row) { return Rgba{20 + column * 70, 40 + row * 70, 200 - column * 40, 255}; }
  void Register(const std::u16string& name, int columns, int rows, int w, int h, bool alpha) {
    static SDL_Surface* window = sktest::MakeSurface32(1, 1, false);
    auto* sheet = new ImageResource(columns, rows, w, h, alpha ? Canvas::kOwnPixelFormat : window->format, true);
    for (int row = 0; row < rows; ++row)
      for (int column = 0; column < columns; ++column)
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x)
            sktest::Paint(sheet->GetSurface(), column * w + x, row * h + y,
                          !alpha && x == 0 && y == 0 ? kKey : TileColour(column, row));
    sheet->InitResource(columns, rows);
    if (!alpha) sheet->SetAllTransparency(true, false);
    Resources::RegisterImageResource(sheet, name);
  }
  // A fixture read as it stands: no scrambled copy is left beside it.
  static ConfigFile* Fixture(const std::string& relative) {
    return new ConfigFile(Text::Widen(sktest::Fixture(relative)), true, false, false, false);
  }
  // A configuration of the test's own, each under a name never used before.
  static std::unique_ptr<ConfigFile> Definition(const std::string& text) {
    static int serial = 0;
    const std::string path = sktest::WorkDir() + "/definition" + std::to_string(++serial) + ".cfg";
    sktest::WriteText(path, text);
    return std::make_unique<ConfigFile>(Text::Widen(path), false, false, false, false);
  }

  ConfigFile* theme;
  std::unique_ptr<ConfigFile> controls;
};

}  // namespace dialogkit
