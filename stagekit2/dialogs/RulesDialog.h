#pragma once
// The game's rules, page by page: each page has a title, a rule text and
// one frame of the rules picture; next and previous buttons page through
// them and the done button closes the dialog. Everything comes from the
// rules configuration ("CFG_RULES").
#include <string>
#include <vector>

#include "stagekit2/dialogs/CastMemberDialogResizable.h"
#include "stagekit2/dialogs/ControlButton.h"

class RulesDialog : public CastMemberDialogResizable {
 public:
  RulesDialog(ConfigFile* config, Cast* cast, int id, DialogListener* listener);
  ~RulesDialog() override;

  void DialogButtonClicked(int dialogId, int itemId, int mouseButton) override;
  virtual void AddItems();

  // The most pages the rules may declare; a page is asked for by its number,
  // and each takes a title, a rule and a frame of the rules picture.
  static constexpr int kMostPages = 99;
  // The pages config's [background] pages declares, kept to at most
  // kMostPages (and said when not); 0 without a config.
  static int DeclaredPages(ConfigFile* config);

  int GetPage() const { return _page; }
  int GetPageCount() const { return _pageCount; }
  DialogItem* GetTitleItem() const { return _titleItem; }
  DialogItem* GetRuleItem() const { return _ruleItem; }
  DialogItem* GetImageItem() const { return _imageItem; }
  DialogItem* GetNextItem() const { return _nextButton.GetItem(); }
  DialogItem* GetPrevItem() const { return _prevButton.GetItem(); }
  DialogItem* GetDoneItem() const { return _doneButton.GetItem(); }

 private:
  static constexpr int kDone = 1;
  static constexpr int kNext = 3;
  static constexpr int kPrevious = 4;
  static constexpr int kCentred = 2;

  void ShowPage();

  int _pageCount = 0;
  int _page = 1;
  ConfigFile* _config;
  DialogItem* _titleItem = nullptr;
  DialogItem* _ruleItem = nullptr;
  DialogItem* _imageItem = nullptr;
  ControlButton _doneButton;
  ControlButton _nextButton;
  ControlButton _prevButton;
  Image* _rulesImage = nullptr;
  std::vector<std::u16string> _titles;
  std::vector<std::u16string> _rules;
};
