/*
 * Builds a paged rules dialog from a configuration and moves between its pages. AddItems runs once
 * from the constructor: it reads the titles and rule texts into two parallel vectors, then makes
 * the buttons, the picture and the two text items. A click on next or previous changes _page and
 * ends in ShowPage, which refills the same items instead of making new ones. _page counts from 1
 * while the vectors and picture frames count from 0.
 */
#include "stagekit2/dialogs/RulesDialog.h"

#include <climits>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/dialogs/DialogItem.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/Resources.h"
#include "stagekit2/stage/Sound.h"

// A missing key reads as 0, and zero or negative numbers pass through because the lower bound is
// INT_MIN. Only the upper end is held to kMostPages, which bounds the loop in AddItems.
int RulesDialog::DeclaredPages(ConfigFile* config) {
  if (!config) return 0;
  // Fewer than one page is told apart by AddItems, which shows an empty one.
  return ConfigRange::Keep(config, u"background", u"pages",
                           ConfigRange::Whole(config, u"background", u"pages", u"NoDefault"), 0, INT_MIN, kMostPages);
}

RulesDialog::RulesDialog(ConfigFile* config, Cast* cast, int id, DialogListener* listener)
    : CastMemberDialogResizable(config, cast, id, listener), _config(config) {
  SetName(u"RulesDialog");
  // A virtual call in a constructor runs this class's version, so an override of AddItems in a
  // subclass is not reached from here.
  AddItems();
}

// The dialog owns the picture it asked Resources for. Without a configuration the pointer is still
// null, and deleting null does nothing.
RulesDialog::~RulesDialog() { delete _rulesImage; }

void RulesDialog::AddItems() {
  if (!_config) return;
  ConfigFile* cfg = _config;
  _pageCount = DeclaredPages(cfg);
  // Sections are numbered from 1, so page n lands at index n - 1 of both vectors; the two must
  // grow together.
  for (int n = 1; n <= _pageCount; ++n) {
    const std::u16string section = Debug::SPN(u"page", n);
    _titles.push_back(ConfigRange::Text(cfg, section, u"title", u"NoDefault"));
    _rules.push_back(ConfigRange::Text(cfg, section, u"rule", u"NoDefault"));
  }
  // Fewer than one page: one empty page, without paging.
  if (_pageCount < 1) {
    DebugVar2(-1, u"The rules declare no page: an empty page is shown");
    _pageCount = 1;
    _titles.assign(1, u"");
    _rules.assign(1, u"");
  }
  _doneButton.Load(cfg, u"donebutton");
  _nextButton.Load(cfg, u"nextbutton");
  _prevButton.Load(cfg, u"prevbutton");
  _doneButton.AddTo(this, kDone, 1);
  _rulesImage = Resources::NewImage(ConfigRange::Text(cfg, u"background", u"rulesimg", u"NoDefault"));
  if (_pageCount > 1) {
    _nextButton.AddTo(this, kNext, 0);
    _prevButton.AddTo(this, kPrevious, 0);
    // The dialog opens on page 1, where there is nothing to go back to.
    if (DialogItem* previous = _prevButton.GetItem()) previous->SetInactive(true);
  }
  const Pt picture = ConfigRange::Position(cfg, u"background", u"rulesimgspos", Pt(0, 0));
  // The page count is passed along with the picture, as ShowPage later picks frames 0 to
  // _pageCount - 1.
  _imageItem = AddImage(_rulesImage, picture.x, picture.y, _pageCount, 0, true, -1, 1, 0);

  Color titleColour = ConfigRange::Colour(cfg, u"title", u"col", Color(0, 0, 0, 255));
  const Pt titleAt = ConfigRange::Position(cfg, u"title", u"pos", Pt(0, 0));
  _titleItem = AddText(_titles[0], titleAt.x, titleAt.y, 0, titleColour,
                       Resources::GetFont(ConfigRange::Text(cfg, u"title", u"font", u"NoDefault")),
                       ConfigRange::Whole(cfg, u"title", u"justify", u"0"),
                       ConfigRange::Whole(cfg, u"title", u"width", u"NoDefault"));
  if (_titleItem) {
    _titleItem->SetShadowDepth(ConfigRange::Whole(cfg, u"title", u"textshadowdepth", u"1"));
    _titleItem->SetColor2(ConfigRange::Colour(cfg, u"title", u"shadowcol", Color(0, 0, 0, 255)));
    _titleItem->SetText(_titles[0]);
  }
  Color ruleColour = ConfigRange::Colour(cfg, u"text", u"col", Color(0, 0, 0, 255));
  const Pt ruleAt = ConfigRange::Position(cfg, u"text", u"pos", Pt(0, 0));
  _ruleItem = AddTextBox(_rules[0], ruleAt.x, ruleAt.y, ruleColour,
                         Resources::GetFont(ConfigRange::Text(cfg, u"text", u"font", u"NoDefault")),
                         ConfigRange::Whole(cfg, u"text", u"justify", u"0"),
                         ConfigRange::Size(cfg, u"text", u"dim", Dimension(0, 0)), kCentred, 0);
  if (_ruleItem) {
    _ruleItem->SetColor2(ConfigRange::Colour(cfg, u"text", u"shadowcol", Color(0, 0, 0, 255)));
    _ruleItem->SetShadowDepth(ConfigRange::Whole(cfg, u"text", u"textshadowdepth", u"1"));
    _ruleItem->SetText(_rules[0]);
  }
}

void RulesDialog::DialogButtonClicked(int, int itemId, int) {
  Sound::Play(u"AU_DIALOG_SELECT", nullptr, -1, 1);
  DialogItem* next = _nextButton.GetItem();
  DialogItem* previous = _prevButton.GetItem();
  if (itemId == kNext) {
    // Clamped at the last page. With 3 pages, next on page 2 gives min(3, 3) = 3 and turns next
    // off; previous is turned on, since a page now lies before.
    _page = std::min(_page + 1, _pageCount);
    if (next && _page == _pageCount) next->SetInactive(true);
    if (previous) previous->SetInactive(false);
  } else if (itemId == kPrevious) {
    _page = std::max(_page - 1, 1);
    if (previous && _page == 1) previous->SetInactive(true);
    if (next) next->SetInactive(false);
  } else {
    // Other items, the done button among them, play the sound but leave the page as it is.
    return;
  }
  ShowPage();
}

void RulesDialog::ShowPage() {
  const size_t at = static_cast<size_t>(_page - 1);
  // An item that was not made (no font, an empty rule, no picture) is skipped.
  if (_titleItem) _titleItem->SetText(_titles[at]);
  if (_ruleItem) _ruleItem->SetText(_rules[at]);
  if (_imageItem) _imageItem->SetFrame(_page - 1, 0);
}
