/*
 * Builds a dialog whose size follows from its text, controls and config values, with a frame put
 * together from the tiles of one picture. Init drives it: it reads the settings, adds the
 * controls, works out the size, paints the frame into a new canvas that becomes the background
 * image, then places the text and the pinned items. The order counts, because measuring also
 * breaks the text into the lines that are later added, and leaves the spare width and height that
 * the text position needs. Controls and text marked for combining are drawn into the picture last
 * and then dropped as items.
 */
#include "stagekit2/dialogs/CastMemberDialogResizable.h"

#include <algorithm>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/Font.h"
#include "stagekit2/core/SDL_VideoWrapper.h"
#include "stagekit2/core/StringUtils.h"
#include "stagekit2/core/SurfacePixels.h"
#include "stagekit2/dialogs/ControlAnimation.h"
#include "stagekit2/dialogs/ControlBackground.h"
#include "stagekit2/dialogs/DialogItem.h"
#include "stagekit2/stage/AnimationManager.h"
#include "stagekit2/stage/AppServices.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/Resources.h"

namespace {

// Marks a side margin that no config section has set yet; LoadConfigOptions replaces it with the
// general margin.
constexpr int kUnset = -999;

}  // namespace

CastMemberDialogResizable::CastMemberDialogResizable(ConfigFile*, Cast* cast, int dialogId, DialogListener* listener)
    : CastMemberDialogImage(cast, dialogId, listener) {
  SetName(u"CastMemberDialogResizable");
}

CastMemberDialogResizable::~CastMemberDialogResizable() {
  // The base class must not be left pointing at the picture deleted next. A background image that
  // came from elsewhere is not touched.
  if (_backgroundImage == _ownBackground) _backgroundImage = nullptr;
  delete _ownBackground;
  while (!_textItems.empty()) RemoveElementFromTextItems(_textItems.back());
}

// Once Init has built the picture, its height is the dialog's height; until then the base class
// answers.
int CastMemberDialogResizable::GetH() { return _ownBackground ? _ownBackground->GetH() : CastMember::GetH(); }

// ---------------------------------------------------------------- reading the definition

void CastMemberDialogResizable::LoadConfigOptions(ConfigFile* config, const std::u16string& section) {
  // Most reads pass the present value as the default, so a second section changes only what it
  // names. The controls section, the text and textcombine start over on each call and are
  // therefore not inherited from the shared section.
  if (!config) return;
  _controlsSection = ConfigRange::Text(config, section, u"controls", ConfigFile::kNoDefault);
  _text = ConfigRange::Text(config, section, u"text", u"0");
  // A text of 0 stands for no text, so a dialog cannot show a lone 0 from its config.
  if (_text == u"0") _text.clear();
  _cfgPos = ConfigRange::Position(config, section, u"pos", _cfgPos);
  _maxLines = ConfigRange::Whole(config, section, u"maxlines", _maxLines);
  _shortestFullLine = ConfigRange::Whole(config, section, u"shortestfullline", _shortestFullLine);
  _textCombine = ConfigRange::Whole(config, section, u"textcombine", 0);
  _margin = ConfigRange::Whole(config, section, u"margin", _margin);
  // Only sides that are still unset take the general margin. If the shared section gives margin 20
  // and the dialog's own gives 30, the sides were already filled with 20 in the first pass and
  // stay there unless marginleft and its like are named.
  for (int* single : {&_marginLeft, &_marginRight, &_marginTop, &_marginBottom})
    if (*single == kUnset) *single = _margin;
  _marginLeft = ConfigRange::Whole(config, section, u"marginleft", _marginLeft);
  _marginRight = ConfigRange::Whole(config, section, u"marginright", _marginRight);
  _marginTop = ConfigRange::Whole(config, section, u"margintop", _marginTop);
  _marginBottom = ConfigRange::Whole(config, section, u"marginbottom", _marginBottom);
  SetSortControls(ConfigRange::NonZero(config, section, u"sort", GetSortControls()));
  _justify = ConfigRange::Whole(config, section, u"justify", _justify);
  _xOffset = ConfigRange::Whole(config, section, u"xoffset", _xOffset);
  _buttonSpaceBetween = ConfigRange::Whole(config, section, u"buttonspacebetween", _buttonSpaceBetween);
  _orientation = ConfigRange::Whole(config, section, u"orientation", _orientation);
  _minSize = ConfigRange::Position(config, section, u"minsize", _minSize);
  _shadowDepth = ConfigRange::Whole(config, section, u"shadowdepth", _shadowDepth);
  _shadowCol = ConfigRange::Colour(config, section, u"shadowcol", _shadowCol);
  _fontColor = ConfigRange::Colour(config, section, u"fontcolor", _fontColor);
  _textOffset = ConfigRange::Position(config, section, u"textoffset", _textOffset);
  // Forgets the font of an earlier Init; with none named, TextFont falls back to the default font.
  if (section == u"dialog") _font = nullptr;
  const std::u16string fontName = ConfigRange::Text(config, section, u"font", u"");
  // A name that finds no font keeps the one chosen so far.
  if (!fontName.empty())
    if (Font* named = Resources::GetFont(fontName)) _font = named;
}

// ---------------------------------------------------------------- building

void CastMemberDialogResizable::TileSize(int& tw, int& th) {
  ControlBackground* background = GetBackgroundControl();
  tw = background ? background->GetW() : 0;
  th = background ? background->GetH() : 0;
  // One bad side resets both. The size serves as divisor in CalculateDialogDims and as loop step
  // in the paint methods, so it must never be 0.
  if (tw < 1 || th < 1) tw = th = 1;
}

bool CastMemberDialogResizable::UsesTiles() {
  ControlBackground* background = GetBackgroundControl();
  return background && (background->GetTileCols() > 1 || background->GetTileRows() > 1);
}

int CastMemberDialogResizable::GetHeaderHeight() {
  ControlBackground* background = GetBackgroundControl();
  return background ? background->GetHeaderHeight() : 0;
}

Font* CastMemberDialogResizable::TextFont() { return _font ? _font : Resources::GetFont(u"FONT_DEFAULT"); }

void CastMemberDialogResizable::Init(ConfigFile* config, const std::u16string& section) {
  _sectionName = section;
  // Needed on each Init, or the margins of an earlier section would count as set.
  _marginLeft = _marginRight = _marginTop = _marginBottom = kUnset;
  // The shared section supplies the defaults and so comes first; a dialog that is itself called
  // dialog reads it only once.
  if (section != u"dialog") LoadConfigOptions(config, u"dialog");
  LoadConfigOptions(config, section);
  // Controls must exist before the size is worked out, since their sizes go into it.
  AddControlsFromConfig(config, _controlsSection);

  ControlBackground* background = GetBackgroundControl();
  const int header = background ? background->GetHeaderHeight() : 0;
  const int footer = background ? background->GetFooterHeight() : 0;
  int w = 0, h = 0, textTop = 0, buttonTop = 0;
  CalculateDialogDims(w, h, textTop, buttonTop, header, footer);
  SetDimensions(w, h);

  AppScreen* app = RunningApp::Screen();
  const int appW = app ? app->GetAppWidth() : 1024, appH = app ? app->GetAppHeight() : 768;
  // A -1 centres that axis on its own: a dialog 300 wide on a 1024 wide screen starts at (1024 -
  // 300) / 2 = 362.
  Move(_cfgPos.x == -1 ? (appW - w) / 2 : _cfgPos.x, _cfgPos.y == -1 ? (appH - h) / 2 : _cfgPos.y, true);

  const Color fill = background ? background->GetFillColor() : Color(2, 5, 9, 255);
  const bool keyed = background && background->IsKeyed();
  Canvas* canvas = nullptr;
  SDL_PixelFormat* format = GetSWPixelFormat();
  if (AlphaBlendedDialogBackgroundsEnabled() || !format) {
    canvas = new Canvas(w, h, AlphaBlendedDialogBackgroundsEnabled() ? Canvas::kOwnPixelFormat : nullptr);
  } else {
    canvas = new Canvas(SDL_VideoWrapper::SDL_CreateRGBSurface(0, w, h, format->BitsPerPixel, format->Rmask,
                                                               format->Gmask, format->Bmask, format->Amask));
    // Tiles may leave the header, the footer or keyed parts uncovered. Filling the canvas with the
    // colour that is then made transparent keeps those areas from showing.
    if (header > 0 || footer > 0 || keyed) {
      canvas->FillRect(Rectangle(0, 0, static_cast<int16_t>(w), static_cast<int16_t>(h)), fill);
      UseTransparentBackground(fill);
    }
  }
  canvas->SetName(u"CastMemberDialogResizable Canvas");
  if (background && background->GetImage() && background->GetW() > 0 && background->GetH() > 0) {
    // The order matters: edges lie over the middle, and corners over the ends of the edges.
    PaintBackground(canvas, w, h, header, footer);
    PaintEdges(canvas, w, h, header, footer);
    PaintCorners(canvas, w, h, header, footer);
    // An alpha canvas has no colour key set here, so the fill colour is turned into clear pixels
    // instead.
    if (AlphaBlendedDialogBackgroundsEnabled() && keyed) ClearFillColour(canvas);
  } else {
    // Without tiles of at least a pixel there is no frame: the fill colour alone.
    DebugVar2(-1, u"Dialog [%ls] has no background control with a frame picture: no frame is painted",
              section.c_str());
    canvas->FillRect(Rectangle(0, 0, static_cast<int16_t>(w), static_cast<int16_t>(h)), fill);
  }
  delete _ownBackground;
  _ownBackground = new Image(canvas, Rectangle(0, 0, static_cast<int16_t>(w), static_cast<int16_t>(h)));
  _ownBackground->ForceCanvasDelete();
  // Replaces the pointer to the picture just deleted. The canvas inside the new image is still
  // drawn on by PaintExtras below.
  _backgroundImage = _ownBackground;

  // Half of the space gained by rounding up to whole tiles goes in front of the text, so that the
  // content does not sit to one side.
  int x = _extraWidth / 2 + _textOffset.x + _marginLeft;
  const int y = textTop + _extraHeight / 2 + _textOffset.y;
  const int available = w - _marginRight - _marginLeft;
  // Centres the block between the margins: a width of 300 with margins of 20 leaves 260, so a text
  // 100 wide starts at 80 + 20 = 100, before the text offset.
  if (_justify == 2 && _textWidth < available) x = (available - _textWidth) / 2 + _textOffset.x + _marginLeft;
  AddTextBlock(x, y, _textWidth);
  RepositionControls(buttonTop, w);
  // Has to come before PaintExtras, which draws combined controls into the picture for good and so
  // needs their final places.
  CastMemberDialog::PinAdjust(_marginLeft, _marginRight, _marginTop, _marginBottom, header, footer);
  PaintExtras(canvas);
  AllowDragging(true);
}

void CastMemberDialogResizable::ClearFillColour(Canvas* canvas) {
  SDL_Surface* surface = canvas->GetSurface();
  ControlBackground* background = GetBackgroundControl();
  // The loop below reads each pixel as one 32-bit value, so other depths are left alone.
  if (!surface || !background || surface->format->BytesPerPixel != 4) return;
  const Color fill = background->GetFillColor();
  const Uint32 rgb = SDL_MapRGB(surface->format, fill.GetR(), fill.GetG(), fill.GetB());
  const Uint32 colourBits = surface->format->Rmask | surface->format->Gmask | surface->format->Bmask;
  SurfacePixels pixels(surface);
  if (!pixels.Ok()) return;
  for (int y = 0; y < surface->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(pixels.Row(y));
    // Alpha bits are masked out of the comparison, so a pixel of the fill colour is cleared
    // whatever its alpha. Writing 0 also clears the alpha.
    for (int x = 0; x < surface->w; ++x)
      if ((row[x] & colourBits) == (rgb & colourBits)) row[x] = 0;
  }
}

// ---------------------------------------------------------------- layout arithmetic

void CastMemberDialogResizable::CalculateTextDims(int& w, int& h, int) {
  // Wraps the text in place and measures it. A piece grows word by word until it is wider than
  // _shortestFullLine, and the break goes after the word that passed it. With letters 10 wide and
  // a limit of 60, "one two three" breaks after "two", at width 70. Lines may thus be wider than
  // the limit.
  w = h = 0;
  if (_text.empty()) return;
  Font* f = TextFont();
  // The height of one line is the divisor for counting lines, so 0 must be caught before the loop.
  const int lineHeight = f ? StringUtils::TextDim(u"heightTest", f).h : 0;
  if (lineHeight <= 0) {
    DebugVar2(-1, u"Dialog [%ls] has text but no font to measure it in: the text is left out", _sectionName.c_str());
    // Emptied so that AddTextBlock adds nothing and the buttons move up to the top of the text
    // area.
    _text.clear();
    return;
  }
  // An @ in the config text is a forced line break.
  std::replace(_text.begin(), _text.end(), u'@', u'\n');
  int lines = 0;
  size_t start = 0, pos = 0;
  bool broke = false;
  Dimension piece;
  while (true) {
    size_t e = _text.find_first_of(u" \n", pos);
    if (e == std::u16string::npos) e = _text.size();
    piece = StringUtils::TextDim(_text.substr(start, e - start), f);
    broke = false;
    if (piece.w > _shortestFullLine) {
      // A piece may hold forced breaks of its own, so its lines are counted from its height.
      lines += piece.h / lineHeight;
      if (e < _text.size()) _text[e] = u'\n';
      start = e + 1;
      broke = true;
      if (lines > _maxLines) {
        // Cuts at the break just written, which drops it along with the rest. With _maxLines 3
        // this happens once the count passes 3; AddTextBlock stops after four lines in the same
        // way.
        _text.resize(e);
        DebugVar2(1, u"Text in CastMemberDialogResizable exceeded space to provided to display it.");
        break;
      }
    }
    if (e >= _text.size()) {
      // The last piece has not been counted if it did not break. Here the excess is only reported,
      // and the text is not cut.
      if (!broke && lines + piece.h / lineHeight > _maxLines)
        DebugVar2(1, u"Text in CastMemberDialogResizable exceeded space to provided to display it.");
      break;
    }
    // Only the search position moves on; the start stays, so the next piece is the same line with
    // one more word.
    pos = e + 1;
  }
  // Measured again after wrapping, because only now are the true line widths known.
  const Dimension all = StringUtils::TextDim(_text, f);
  w = _textOffset.x + all.w;
  h = _textOffset.y + all.h;
}

void CastMemberDialogResizable::CalculateButtonDims(int& w, int& h) {
  w = h = 0;
  int n = 0;
  for (Control* control : GetControls()) {
    const int kind = control->GetKind();
    // Counts controls that are pinned or have no position. Those with a fixed place are covered by
    // the item loop in CalculateDialogDims.
    const bool inRow = control->GetPin() > 0 || (control->GetPos().x == -1 && control->GetPos().y == -1);
    if (!inRow || (kind != CK_BUTTON && kind != CK_CHECKBOX && kind != CK_RADIO && kind != CK_RADIOSET)) continue;
    if (_orientation == 1) {
      w = std::max(w, control->GetW());
      h += control->GetH();
      ++n;
    } else {
      h = std::max(h, control->GetH());
      w += control->GetW();
    }
  }
  // Gaps lie only between the stacked controls: three of them with a spacing of 10 add 20.
  if (_orientation == 1) h += (n - 1) * _buttonSpaceBetween;
}

void CastMemberDialogResizable::CalculateDialogDims(int& w, int& h, int& textTop, int& buttonTop, int header, int) {
  CalculateTextDims(_textWidth, _textHeight, _shortestFullLine);
  int bw = 0, bh = 0;
  CalculateButtonDims(bw, bh);
  int tw = 1, th = 1;
  TileSize(tw, th);
  int W = std::max(_textWidth, bw) + _marginLeft + _marginRight;
  textTop = _extraHeight / 2 + _marginTop + header;
  // Without text there is no gap either, and the buttons start where the text would have.
  buttonTop = _textHeight == 0 ? textTop : textTop + _textHeight + _buttonSpaceBetween;
  int H = _marginBottom + buttonTop + bh;
  // Widens the dialog until each item, placed at its own position, fits with the right and bottom
  // margins beyond it.
  for (DialogItem* item : GetItems()) {
    W = std::max(W, item->GetX() + item->GetFrameWidth() + _marginRight);
    H = std::max(H, item->GetY() + item->GetFrameHeight() + _marginBottom);
  }
  W = std::max(W, _minSize.x);
  H = std::max(H, _minSize.y);
  // Rounds the size up to whole tiles. For W 300 and tiles of 32, 299 % 32 is 11, the extra is 21,
  // and W grows by 20 to 320. A width of 320 already fits: the extra is 1 and nothing is added.
  // The stored extra is thus always one more than the pixels gained.
  _extraWidth = tw - ((W - 1) % tw);
  // The header is left out of the rounding, so the tiles fill the part below it: H 250 with a
  // header of 30 becomes 254, and 224 is 7 tiles of 32.
  _extraHeight = th - ((H - header - 1) % th);
  W += _extraWidth - 1;
  H += _extraHeight - 1;
  w = W;
  h = H;
}

// ---------------------------------------------------------------- painting the frame

void CastMemberDialogResizable::PaintTile(Canvas* canvas, int column, int row, int x, int y) {
  ControlBackground* background = GetBackgroundControl();
  Image* tiles = background ? background->GetImage() : nullptr;
  if (!tiles) return;
  // All tiles share one picture, so the frame has to be chosen right before each blit; it stays on
  // the last tile painted.
  tiles->SetFrame(column, row);
  AlphaBackgroundBlitDispatcher(tiles, canvas, x, y);
}

void CastMemberDialogResizable::PaintBackground(Canvas* canvas, int w, int h, int header, int footer) {
  ControlBackground* background = GetBackgroundControl();
  if (!background) return;
  int tw = 1, th = 1;
  TileSize(tw, th);
  // With 3 columns and 3 rows the middle tile is 1, 1. In a picture with a single tile every index
  // comes to 0, and that tile is used everywhere.
  const int cols = background->GetTileCols(), rows = background->GetTileRows();
  for (int x = tw; x < w - tw; x += tw)
    for (int y = header + th; y < h - th - footer + header; y += th) PaintTile(canvas, cols / 2, rows / 2, x, y);
}

void CastMemberDialogResizable::PaintEdges(Canvas* canvas, int w, int h, int header, int footer) {
  ControlBackground* background = GetBackgroundControl();
  if (!background) return;
  int tw = 1, th = 1;
  TileSize(tw, th);
  const int cols = background->GetTileCols(), rows = background->GetTileRows();
  // Starts one tile in and stops before the last, leaving both ends of the top and bottom rows to
  // PaintCorners.
  for (int x = tw; x < w - tw; x += tw) {
    PaintTile(canvas, cols / 2, 0, x, header);
    PaintTile(canvas, cols / 2, rows - 1, x, h - th - footer);
  }
  for (int y = header + th; y < h - th - footer + header; y += th) {
    PaintTile(canvas, 0, rows / 2, 0, y);
    PaintTile(canvas, cols - 1, rows / 2, w - tw, y);
  }
}

// Runs last so that the corner tiles cover any edge or middle tile that reaches under them. The
// top pair sits below the header and the bottom pair above the footer.
void CastMemberDialogResizable::PaintCorners(Canvas* canvas, int w, int h, int header, int footer) {
  ControlBackground* background = GetBackgroundControl();
  if (!background) return;
  int tw = 1, th = 1;
  TileSize(tw, th);
  const int cols = background->GetTileCols(), rows = background->GetTileRows();
  PaintTile(canvas, 0, 0, 0, header);
  PaintTile(canvas, cols - 1, 0, w - tw, header);
  PaintTile(canvas, cols - 1, rows - 1, w - tw, h - th - footer);
  PaintTile(canvas, 0, rows - 1, 0, h - th - footer);
}

// ---------------------------------------------------------------- text and extras

int CastMemberDialogResizable::AddTextBlock(int x, int y, int width) {
  // Relies on the breaks that CalculateTextDims put into the text. Each line becomes an item of
  // its own, kept in _textItems for GetTextItem and for combining.
  if (_text.empty()) return 0;
  Font* f = TextFont();
  size_t start = 0;
  // The start may equal the text length: a text that ends in a break yields one last empty line.
  for (int n = 0; n <= _maxLines && start <= _text.size(); ++n) {
    size_t end = _text.find(u'\n', start);
    const bool last = end == std::u16string::npos;
    if (last) end = _text.size();
    const std::u16string line = _text.substr(start, end - start);
    if (DialogItem* item = AddText(line, x, y, 0, _fontColor, f, _justify, width)) {
      item->SetColor2(_shadowCol);
      item->SetShadowDepth(_shadowDepth);
      item->SetText(line);
      _textItems.push_back(item);
    }
    // Each line is measured by itself, and the next one begins right below it.
    y += f ? StringUtils::TextDim(line, f).h : 0;
    if (last) break;
    start = end + 1;
  }
  return 0;
}

void CastMemberDialogResizable::PaintExtras(Canvas* canvas) {
  // Combined controls are drawn into the background once and then removed, so they cost nothing
  // per frame but can no longer change. They are gathered first, because erasing from the control
  // list inside the loop over it would break the iteration.
  std::vector<Control*> combined;
  for (Control* control : GetControls()) {
    if (!control->GetCombine()) continue;
    DialogItem* item = control->GetItem();
    if (control->GetKind() == CK_ANIMATION && static_cast<ControlAnimation*>(control)->GetImage() && item)
      item->DrawImg(canvas, 0, 0);
    else if (control->GetKind() == CK_LABEL && item)
      item->DrawText(canvas, 0, 0, 0, 0);
    // An animation or label without anything to draw is still removed.
    if (control->GetKind() == CK_ANIMATION || control->GetKind() == CK_LABEL) combined.push_back(control);
  }
  if (_textCombine != 0) {
    // Text lines go the same way when textcombine is set; GetTextItem then finds nothing.
    for (DialogItem* item : _textItems) item->DrawText(canvas, 0, 0, item->GetOffsetX(), 0);
    while (!_textItems.empty()) RemoveElementFromTextItems(_textItems.back());
  }
  std::vector<Control*>& controls = GetControls();
  for (Control* control : combined) {
    // The item goes first, while the control can still name it, and the control leaves the list
    // before it is deleted.
    if (control->GetItem()) RemoveElementFromItems(control->GetItem());
    controls.erase(std::find(controls.begin(), controls.end(), control));
    delete control;
  }
}

int CastMemberDialogResizable::RepositionControls(int buttonTop, int) { return buttonTop; }

// Counts the lines added by AddTextBlock from 0; an index outside the list gives null.
DialogItem* CastMemberDialogResizable::GetTextItem(int index) {
  if (index < 0 || index >= static_cast<int>(_textItems.size())) return nullptr;
  return _textItems[static_cast<size_t>(index)];
}

// Takes the item out of both lists. The text list goes first, so it holds no pointer to an item
// that has been removed. An unknown item is ignored, and the loops that pass the last entry shrink
// the list with each call.
void CastMemberDialogResizable::RemoveElementFromTextItems(DialogItem* item) {
  auto it = std::find(_textItems.begin(), _textItems.end(), item);
  if (it == _textItems.end()) return;
  _textItems.erase(it);
  RemoveElementFromItems(item);
}

// Only the first button with this id is changed; an unknown id does nothing.
void CastMemberDialogResizable::SetInactive(int id, bool inactive) {
  for (DialogItem* button : GetButtons())
    if (button->GetID() == id) {
      button->SetInactive(inactive);
      return;
    }
}

void CastMemberDialogResizable::SetHTMLText(std::u16string text, std::u16string linkText, Color color, Pt, Font* font,
                                            Font* headerFont) {
  const int x = _marginLeft + 10;
  int y = GetHeaderHeight() + _marginTop;
  if (!headerFont) headerFont = font;
  if (font) font->SetStyle(0);
  // The part between two tags, when the text holds both.
  auto between = [](std::u16string& line, const std::u16string& open, const std::u16string& close) {
    // Keeps only what lies between the tags and drops the rest of the line: "a <B>b</B> c" becomes
    // "b". If either tag is missing, the line stays as it is and the tag shows as text.
    const size_t a = line.find(open);
    const size_t b = a == std::u16string::npos ? a : line.find(close, a + open.size());
    if (b == std::u16string::npos) return false;
    line = line.substr(a + open.size(), b - a - open.size());
    return true;
  };
  bool more = true;
  while (more) {
    const size_t br = text.find(u"<BR>");
    more = br != std::u16string::npos;
    std::u16string line = more ? text.substr(0, br) : text;
    // Skips the four characters of the tag itself. The last part has no break after it and ends
    // the loop.
    if (more) text = text.substr(br + 4);
    const bool headerLine = between(line, u"<H>", u"</H>");
    if (font) {
      // Tried in a fixed order, each on what the one before left over. Bold around underline finds
      // both, but underline around bold loses its tags in the first cut and is not found.
      if (between(line, u"<B>", u"</B>")) font->SetStyle(1);
      if (between(line, u"<U>", u"</U>")) font->SetStyle(4);
      if (between(line, u"<I>", u"</I>")) font->SetStyle(2);
    }
    Font* used = headerLine ? headerFont : font;
    if (DialogItem* item = AddText(line, x, y, 0, color, used)) {
      item->SetShadowDepth(_shadowDepth);
      item->SetText(line);
    }
    // Style belongs to the font, not to the line, so it is reset here; otherwise the next line
    // would inherit it.
    if (font) font->SetStyle(0);
    if (headerFont) headerFont->SetStyle(0);
    y += (used ? used->LineSkip() : 0) - 2;
  }
  // The link goes below the last line and is left out if its text is a single character or empty.
  if (linkText.size() > 1) AddClickableText(linkText, x, y, color, font, 5);
  SetPriority(-1, false);
}

// ---------------------------------------------------------------- per frame

void CastMemberDialogResizable::Animate(unsigned int now) {
  CastMemberDialogImage::Animate(now);
  // The base class goes first, then the same time is handed to each animation control.
  for (Control* control : GetControls())
    if (control->GetKind() == CK_ANIMATION) static_cast<ControlAnimation*>(control)->Animate(now);
}

void CastMemberDialogResizable::MouseDownOutsideOfDialog() {
  CastMemberDialogImage::MouseDownOutsideOfDialog();
  // A dialog that goes away on an outside click needs no more. One that stays restarts its
  // animation controls from the stage's present time, or from 0 without a stage.
  if (DisposesOnMouseDownOutside()) return;
  AnimationManager* stage = GetAnimationManager();
  const int now = stage ? static_cast<int>(stage->GetNow()) : 0;
  for (Control* control : GetControls())
    if (control->GetKind() == CK_ANIMATION) static_cast<ControlAnimation*>(control)->Reset(now);
}
