// The game's dialogs in a real window, played with the mouse and the keys:
// the program behind tests/extra/dialogs-screenshot.sh and
// tests/extra/rules-screenshot.sh.
//
//   dialogs_window showcase   a dialog with an item of every kind
//   dialogs_window rules      the game's rules dialog (CFG_RULES)
//
// Run in a copy of the game's folder: the start-up is the game's own (its
// configurations, the pictures and fonts loaded behind the splash pages,
// alpha-blended dialog backgrounds); behind the dialog a plain night blue,
// so that only the dialog's own look decides the screenshots. It writes to
// its log where the items stand on the screen and every change the player
// makes, so the script can aim and wait (and where the pointer stands, on
// standard output); it ends with the close box or a termination signal.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "stagekit2/app/Framework.h"
#include "stagekit2/core/Application.h"
#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/dialogs/CastMemberDialogResizable.h"
#include "stagekit2/dialogs/DialogItem.h"
#include "stagekit2/dialogs/RulesDialog.h"
#include "stagekit2/platform/CloseRequests.h"
#include "stagekit2/platform/Ticks.h"
#include "stagekit2/stage/AnimationManager.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/Resources.h"
#include "tests/support/SaysPointer.h"

namespace {

// The showcase's items by id (the definition names the rest).
constexpr int kMusicBox = 10;
constexpr int kVolumeSlider = 20;
constexpr int kNameInput = 30;
constexpr int kHelpLink = 40;
constexpr int kMoreButton = 50;
constexpr unsigned int kPressLockMs = 400;

class DialogsWindow : public sktest::SaysPointer<Framework>, public DialogListener {
 public:
  explicit DialogsWindow(bool rules) : SaysPointer(kStartUp), _rules(rules) {
    SetMyTitle(rules ? u"Rules" : u"Dialogs");
    // As the game has them.
    CastMemberDialog::EnableAlphaBlendedDialogBackgrounds(true);
  }

  // The dialog goes before the pictures its items show, and the backdrop
  // leaves the stage, while the stage stands.
  void OnExit() override {
    if (AnimationManager* stage = GetAnimationManager()) {
      Cast* cast = stage->GetCast();
      if (_dialog) {
        cast->SafeDelete(_dialog);
        cast->EndAnimationCycle();
      }
      cast->SetBackground(static_cast<Image*>(nullptr));
    }
    _dialog = nullptr;
    for (Image* image : _images) delete image;
    _images.clear();
    Framework::OnExit();
  }

  bool OnInit(int argc, char** argv) override {
    Application::AllowDropShadows(true);
    if (!Framework::OnInit(argc, argv)) return false;
    // What the splash pages load for the main menu and its dialogs.
    Resources::CreateFonts(Resources::GetCfg(u"CFG_FONTS"), u"Fonts", nullptr);
    Resources::CreateImageResources(Resources::GetCfg(u"CFG_IMAGES"), u"mainmenuimages", nullptr);
    Resources::CreateSounds(Resources::GetCfg(u"CFG_AUDIO"), u"MenuSounds", nullptr);
    // The stage takes the mouse and the keys, as it does once the game's menu stands.
    GetAnimationManager()->SetMasterInput(true);
    Resources::RegisterCfgName(u"CFG_SHOWCASE", u"showcase.cfg");
    Cast* cast = GetAnimationManager()->GetCast();
    _backdrop = std::make_unique<Canvas>(GetAppWidth(), GetAppHeight(), nullptr);
    _backdrop->Clear(Color(16, 12, 38, 255));
    _background = std::make_unique<Image>(_backdrop.get());
    cast->SetBackground(_background.get());
    _rules ? OpenRules(cast) : OpenShowcase(cast);
    _shownAt = Ticks::Now();
    return _dialog != nullptr;
  }

  void DoIt() override {
    Framework::DoIt();
    if (Platform::TakeCloseRequest()) Application::Quit(0);
    if (!_dialog) return;
    // Faded in, and past the stage's refusal of presses just after a dialog comes.
    if (!_ready && _dialog->IsShown() && _dialog->GetAlpha() == 255 &&
        Ticks::Now() >= _shownAt + kPressLockMs) {
      _ready = true;
      SayWhereItemsAre();
      Say(u"ready");
    }
    if (_rules) {
      auto* rules = static_cast<RulesDialog*>(_dialog);
      if (rules->GetPage() != _page) {
        _page = rules->GetPage();
        SayNumber(u"page", _page);
      }
      return;
    }
    if (DialogItem* box = _dialog->GetItemByID(kMusicBox); box && box->GetState() != _checked) {
      _checked = box->GetState();
      SayNumber(u"check box", _checked ? 1 : 0);
    }
    if (DialogItem* slider = _dialog->GetItemByID(kVolumeSlider); slider && slider->GetSliderValue() != _volume) {
      _volume = slider->GetSliderValue();
      SayNumber(u"slider", _volume);
    }
    if (DialogItem* input = _dialog->GetItemByID(kNameInput); input && input->GetText() != _name) {
      _name = input->GetText();
      DebugVar2(-1, u"Dialogs window: input [%ls]", _name.c_str());
      DebugFlush();
    }
  }

  void DialogButtonClicked(int, int itemId, int) override { SayNumber(u"clicked", itemId); }

 private:
  void Say(const char16_t* what) {
    DebugVar2(-1, u"Dialogs window: %ls", what);
    DebugFlush();
  }
  void SayNumber(const char16_t* what, int n) {
    DebugVar2(-1, u"Dialogs window: %ls %d", what, n);
    DebugFlush();
  }
  // Where an item's middle stands on the screen, for the script to aim at.
  void SayWhere(const char16_t* what, DialogItem* item) {
    if (!item) return;
    const int x = _dialog->GetX() + item->GetX() + item->GetFrameWidth() / 2;
    const int y = _dialog->GetY() + item->GetY() + item->GetFrameHeight() / 2;
    DebugVar2(-1, u"Dialogs window: %ls at %d %d (%ls)", what, x, y, item->Contains(x, y) ? u"on it" : u"beside it");
    DebugFlush();
  }

  void SayWhereItemsAre() {
    if (_rules) {
      auto* rules = static_cast<RulesDialog*>(_dialog);
      SayWhere(u"next", rules->GetNextItem());
      SayWhere(u"previous", rules->GetPrevItem());
      if (DialogItem* picture = rules->GetImageItem()) {
        DebugVar2(-1, u"Dialogs window: picture from %d %d", rules->GetX() + picture->GetX(),
                  rules->GetY() + picture->GetY());
        DebugFlush();
      }
      return;
    }
    SayWhere(u"check box", _dialog->GetItemByID(kMusicBox));
    SayWhere(u"slider", _dialog->GetItemByID(kVolumeSlider));
    SayWhere(u"input", _dialog->GetItemByID(kNameInput));
    // Its caret blinks in its box while it has the focus: the screen never
    // rests there.
    if (DialogItem* input = _dialog->GetItemByID(kNameInput)) {
      DebugVar2(-1, u"Dialogs window: input within %d %d %d %d", _dialog->GetX() + input->GetX(),
                _dialog->GetY() + input->GetY(), input->GetBoxSize().w, input->GetBoxSize().h);
      DebugFlush();
    }
  }

  void OpenRules(Cast* cast) {
    ConfigFile* rulesCfg = Resources::GetCfg(u"CFG_RULES");
    auto* rules = new RulesDialog(rulesCfg, cast, 1, this);
    rules->Init(rulesCfg, u"dialog");
    _dialog = rules;
    rules->Show(0, 0, -1, -1, false, 0);
  }

  // Every kind of item: the definition "showcase" makes the frame, the
  // labels, a check box, a radio set, an input, a slider, a line, a text
  // box, a picture and the two buttons; the rest come from the code.
  void OpenShowcase(Cast* cast) {
    ConfigFile* showcase = Resources::GetCfg(u"CFG_SHOWCASE");
    auto* dialog = new CastMemberDialogResizable(showcase, cast, 2, this);
    _dialog = dialog;
    Color text(255, 244, 214, 255), back(40, 28, 70, 255), lit(120, 80, 40, 255);
    dialog->SetIconImage(Picture(u"IMG_DIALOG_ICONS"));
    if (DialogItem* icon = dialog->AddIcon(2)) icon->Move(36, 32);
    dialog->GetListBoxRows() = {u"Chapter 1: The Attic", u"Chapter 2: The Garden", u"Chapter 3: The Clock Tower",
                                u"Chapter 4: The Lighthouse", u"Chapter 5: The Harbour", u"Chapter 6: The Fair"};
    dialog->AddListBox(dialog->GetListBoxRows(), 1, 380, 236, 236, 104, 60, Resources::GetFont(u"FONT_SMALL"), text,
                       back, lit, 0);
    dialog->AddClickableText(u"How do I play?", 380, 362, text, Resources::GetFont(u"FONT_DEFAULT"), kHelpLink);
    dialog->AddCustomButton(Picture(u"IMG_DIALOG_NEXT"), 36, 444, kMoreButton, 4, 0);
    dialog->Init(showcase, u"showcase");
    dialog->Show(0, 0, -1, -1, false, 0);
  }

  // A picture of the game's that the program keeps for the dialog's items.
  Image* Picture(const std::u16string& name) {
    _images.push_back(Resources::NewImage(name));
    return _images.back();
  }

  bool _rules;
  std::unique_ptr<Canvas> _backdrop;
  std::unique_ptr<Image> _background;
  CastMemberDialog* _dialog = nullptr;
  std::vector<Image*> _images;
  bool _ready = false;
  unsigned int _shownAt = 0;
  int _page = 0;
  bool _checked = false;
  int _volume = -1;
  std::u16string _name;
};

}  // namespace

int main(int argc, char** argv) {
  const bool rules = argc > 1 && std::strcmp(argv[1], "rules") == 0;
  if (argc < 2 || (!rules && std::strcmp(argv[1], "showcase") != 0)) {
    std::fprintf(stderr, "usage: %s showcase|rules\n", argv[0]);
    return 2;
  }
  Platform::WatchCloseRequests();
  int code = 0;
  {
    DialogsWindow app(rules);
    code = Application::Execute(argc, argv);
  }
  return code;
}
