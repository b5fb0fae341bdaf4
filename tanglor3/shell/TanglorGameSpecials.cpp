// The special pieces a puzzle lays before its objects: coins (in a quest),
// gloams, picture tiles from the board map, the letters of the two words,
// and stars.
#include "tanglor3/shell/TanglorGame.h"

#include <SDL/SDL.h>

#include <algorithm>
#include <memory>

#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/ImageResource.h"
#include "stagekit2/stage/Resources.h"
#include "tanglor3/shell/BoardMap.h"
#include "tanglor3/shell/MyScript.h"
#include "tanglor3/shell/TanglorPiece.h"

namespace {

namespace tanglorgamespecials {
// Both the x and the y of the badge's top left corner, in unscaled pixels of the gloam's picture.
constexpr int kBadgeAt = 50;
}  // namespace tanglorgamespecials

// The map cell is pasted one pixel in and one pixel down, so the tile sheet's first row and column
// keep their own pixels.
constexpr int kTileFrom = 1;
constexpr int kCentreBoxW = 200;
constexpr int kCentreBoxH = 100;
constexpr int kStarBandY = 140;
constexpr const char16_t* kTileFile = u"images/minigames/Tanglor/Tile.png";
constexpr const char16_t* kTilePicture = u"images/Pics/TanglorBackgrounds/FullJigsaw.png";

// Part of a sheet copied as it is (its alpha too) into the piece's own picture.
void CopyCell(ImageResource* sheet, int x, int y, int w, int h, TanglorPiece* piece, int toX, int toY) {
  Image* image = piece->GetImage();
  SDL_Surface* from = sheet->GetSurface();
  SDL_Surface* to = image && image->GetCanvas() ? image->GetCanvas()->GetSurface() : nullptr;
  if (!from || !to) return;
  // With blending on, SDL would mix the cell into the piece and leave the piece's alpha as it was;
  // with it off, colour and alpha are copied together. The sheet is fetched by name and serves
  // further pieces, so its old flag and alpha are put back after the blit.
  const Uint32 flags = from->flags & SDL_SRCALPHA;
  const Uint8 alpha = from->format->alpha;
  SDL_SetAlpha(from, 0, SDL_ALPHA_OPAQUE);
  SDL_Rect source{static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w), static_cast<Uint16>(h)};
  SDL_Rect at{static_cast<Sint16>(toX), static_cast<Sint16>(toY), 0, 0};
  SDL_BlitSurface(from, &source, to, &at);
  SDL_SetAlpha(from, flags, alpha);
  piece->Repaint();
}

// A draw of 0 gives 0.25 and a draw of 19 gives 0.44.
float SmallScale() { return 0.25f + (RuntimeRandom::Next() % 20) / 100.0f; }

bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

}  // namespace

void TanglorGame::CreateSpecials() {
  if (questMode) CreateCoins();
  CreateGloams();
  CreateTiles();
  CreateLetters();
  CreateStars();
}

// A missing sheet yields no piece, and callers must test for that; an owned resource is then
// deleted here, otherwise the piece is told that it owns its sheet. The piece is listed under its
// kind with just its number filled in, so callers set the identity fields afterwards.
TanglorPiece* TanglorGame::MakeSpecial(ImageResource* sheet, ImageResource* owned, int kind, int number) {
  if (!sheet) {
    delete owned;
    return nullptr;
  }
  auto* piece = new TanglorPiece(this, cast, sheet, owned != nullptr);
  piece->position = number;
  specials[kind].push_back(piece);
  return piece;
}

// Callers set the scale first: RememberBounds reads the scaled rectangle, so it has to come after
// scaling and placing. hogPile wins over the two centre options, and without any of them the piece
// lands on a random point of the area.
void TanglorGame::PlaceSpecial(TanglorPiece* piece, int depth) {
  if (options.hogPile != 0) {
    piece->Move(487 + RuntimeRandom::Next() % 50, 325 + RuntimeRandom::Next() % 50, false);
  } else if (options.allDrag != 0 || options.upTop != 0) {
    const int cx = area.Left() + area.Width() / 2;
    const int cy = area.Top() + area.Height() / 2;
    // The piece's centre falls from 100 left to 99 right of the area's middle, and from 50 above
    // to 49 below it.
    piece->CenterAt(cx - kCentreBoxW / 2 + RuntimeRandom::Next() % kCentreBoxW,
                    cy - kCentreBoxH / 2 + RuntimeRandom::Next() % kCentreBoxH, false);
  } else {
    const Pt p = area.RandomPoint(-1);
    piece->CenterAt(p.x, p.y, false);
  }
  piece->SetRotation(static_cast<float>(RuntimeRandom::Next() % 360));
  if (options.blackWhite == 3) piece->SetTransform(13, 99, 0);
  piece->SetDepth(depth);
  piece->RememberBounds();
}

void TanglorGame::CreateCoins() {
  for (int k = 0; k < options.coins && k < kCoins; ++k) {
    TanglorPiece* piece = MakeSpecial(myScript->GetCoinImage(k), nullptr, kCoinKind, k);
    if (!piece) continue;
    // Stored one up so that 0 can mean no coin: the third coin has k 2, coin 3 and objectId
    // kCountedBase + 2. A coin whose picture is missing leaves a gap in the numbers.
    piece->coin = k + 1;
    piece->objectId = k + TanglorPiece::kCountedBase;
    const float s = SmallScale();
    piece->SetScale(s, s);
    PlaceSpecial(piece, 50 + RuntimeRandom::Next() % 200);
  }
}

void TanglorGame::CreateGloams() {
  for (int k = 0; k < numbers.gloamCount && k < kGloams; ++k) {
    // Kinds count from 1 and are drawn independently, so two gloams may share a picture and a
    // badge.
    const int n = RuntimeRandom::Next() % kGloamKinds + 1;
    TanglorPiece* piece = MakeSpecial(myScript->GetGloamImage(n), nullptr, kGloamKind, k);
    if (!piece) continue;
    DrawBadge(piece, n);
    piece->gloam = k + 1;
    piece->objectId = k + TanglorPiece::kCountedBase;
    piece->SetScale(0.5f, 0.5f);
    // A span of 0 would make the modulo divide by zero; raised to 1 it gives a draw of 0, and the
    // depth is blockerDepth + 50.
    PlaceSpecial(piece, options.blockerDepth + 50 + RuntimeRandom::Next() % std::max(options.blockerSpan, 1));
  }
}

void TanglorGame::CreateTiles() {
  if (options.puzzleTiles <= 0) return;
  BoardMap map(gameConfig, 1);
  std::array<int, kPuzzleTiles> numbers{};
  for (int i = 0; i < kPuzzleTiles; ++i) numbers[i] = i;
  // Swapping keeps each number present exactly once, so the first kPuzzleTiles tiles all differ;
  // after that k % kPuzzleTiles runs through the same order again.
  for (int i = 0; i < 100; ++i)
    std::swap(numbers[RuntimeRandom::Next() % kPuzzleTiles], numbers[RuntimeRandom::Next() % kPuzzleTiles]);
  ImageResource* picture = Resources::GetImageResource(kTilePicture);
  if (!picture) picture = Resources::CreateNewImageResource(kTilePicture, std::u16string(kTilePicture) + u",16,12,perpixel");
  for (int k = 0; k < options.puzzleTiles && k < kTiles; ++k) {
    const int t = numbers[k % kPuzzleTiles];
    // Each puzzle starts eight places further along the map's order: puzzle 3 with t 5 asks for 24
    // - 16 + 5, which is 13.
    const Pt cell = map.GetCellOfOrder(puzzleNumber * 8 - 16 + t);
    TanglorPiece* piece = MakeSpecial(LoadSheet(kTileFile), nullptr, kTileKind, t);
    if (!piece) continue;
    if (picture)
      CopyCell(picture, picture->GetMyW() * cell.x, picture->GetMyH() * cell.y, picture->GetMyW(), picture->GetMyH(),
               piece, kTileFrom, kTileFrom);
    // Tiles are numbered by the picture cell t, not by the laying order k, so a piece's identity
    // follows what it shows.
    piece->tile = t + 1;
    piece->objectId = t + TanglorPiece::kCountedBase;
    piece->side = k % 2;
    PlaceSpecial(piece, options.blockerDepth + RuntimeRandom::Next() % std::max(options.blockerSpan, 1));
  }
}

// The first word's text is the hint count's label: without the gloams' or
// tiles' panel (where play moves both words) its blanks would stand in the
// label's place, so they stand across the title from the second word's. The
// two words are a pair in one size (the label's letters are small and
// narrow), below the frame's top bar, which would cut their tops.
void TanglorGame::PlaceWordsBesideTheTitle() {
  if (!Hud().line0 || !Hud().line1 || !Hud().theTitle || options.gloamGame != 0 || options.puzzleTiles != 0) return;
  Hud().line0->SetFont(Hud().line1->GetFont());
  Hud().line0->SetAutoSize(true);
  Hud().line0->SetText(Hud().line0->GetText(), true);
  CastMemberImage* top = screen.FrameTop();
  const int y = top ? std::max(Hud().line1->GetY(), top->GetY() + top->GetH()) : Hud().line1->GetY();
  Hud().line1->Move(Hud().line1->GetX(), y, false);
  const int titleMiddle = Hud().theTitle->GetX() + Hud().theTitle->GetW() / 2;
  // The first word mirrors the second about the title's middle. With the middle at 400, the second
  // word at 500 and a first word 120 wide, x is 800 - 500 - 120 = 180; its right edge is then at
  // 300, 100 from the middle like the second word's left edge.
  Hud().line0->Move(2 * titleMiddle - Hud().line1->GetX() - Hud().line0->GetW(), y, false);
  LabelTheHintCount();
}

void TanglorGame::LabelTheHintCount() { screen.ShowHintLabel(); }

void TanglorGame::CreateLetters() {
  const std::u16string* words[2] = {&options.w1, &options.w2};
  CastMemberTextImage* texts[2] = {Hud().line0, Hud().line1};
  int made = 0;
  for (int word = 0; word < 2; ++word) {
    const std::u16string& text = *words[word];
    if (text.empty()) continue;
    if (texts[word]) texts[word]->SetText(std::u16string(text.size(), u'_'), false);
    // The blanks must already be in the first word, because placing it uses its width.
    if (word == 0) PlaceWordsBesideTheTitle();
    for (int position = 0; position < static_cast<int>(text.size()); ++position) {
      if (!IsLetter(text[position])) continue;
      if (made >= kLetters) {
        DebugVar2(0, u"TanglorGame: the words have more than %d letters; the rest get no piece", kLetters);
        return;
      }
      TanglorPiece* piece = MakeSpecial(myScript->GetLetterImage(0, text[position]), nullptr, kLetterKind, made);
      // The count does not advance here, so the next letter takes the same number and the letter
      // numbers stay without gaps.
      if (!piece) continue;
      piece->letter = made + 1;
      piece->objectId = made + TanglorPiece::kLetterBase;
      // The slot holds word and character: position 3 of the first word gives 1003, position 0 of
      // the second gives 2000. Characters that are not letters still count in the position,
      // matching the blanks, which have one underscore per character.
      piece->wordSlot = word * 1000 + position + 1000;
      const float s = SmallScale();
      piece->SetScale(s, s);
      PlaceSpecial(piece, options.blockerDepth + RuntimeRandom::Next() % std::max(options.blockerSpan, 1));
      ++made;
    }
  }
}

void TanglorGame::CreateStars() {
  for (int n = 0; n < options.stars && n < kStars; ++n) {
    const int look = options.everyOther != 0 ? RuntimeRandom::Next() % 6 : n % 6;
    TanglorPiece* piece = MakeSpecial(myScript->GetStarImage(look), nullptr, kStarKind, n);
    if (!piece) continue;
    piece->star = n + 1;
    piece->objectId = n + TanglorPiece::kStarBase;
    const float s = options.upTop != 0 ? 0.5f : 0.65f;
    piece->SetScale(s, s);
    ++starCount;
    if (options.upTop != 0) {
      // upTop is both the switch and the left end of the row: with 300, the star with n 3 stands
      // at x 330 with depth 23.
      piece->Move(options.upTop + 10 * n, kStarBandY, false);
      piece->SetRotation(static_cast<float>(RuntimeRandom::Next() % 360));
      piece->SetDepth(n + 20);
      piece->RememberBounds();
    } else {
      PlaceSpecial(piece, options.starDepth + 50 + RuntimeRandom::Next() % 300);
    }
    if (options.everyOther != 0) {
      piece->FadeIn(255, 500, nullptr);
      // When this state runs, DoState reports the star to the game's PieceClicked, as a click by
      // the player would be.
      piece->ChangeState(TanglorPiece::kClickForPlayer, 1);
    }
    // Stars made in play (the star phase, every other match) come after the
    // board was shown: they fade in themselves, or nobody sees them.
    if (playBegun) piece->FadeShow(500, 255, nullptr);
  }
}

void TanglorGame::DrawBadge(TanglorPiece* piece, int n) {
  // The badge's second frame is its coloured look.
  const std::u16string file = SPN(u"images/interface/MainMenu/BigGloam/S", std::clamp(n, 1, kGloamKinds)) + u".png";
  // The prefix gives the two-frame sheet a name of its own, apart from an entry under the plain
  // file name.
  ImageResource* badges = Resources::GetImageResource(u"Badge " + file);
  if (!badges) badges = Resources::CreateNewImageResource(u"Badge " + file, file + u",2,1,perpixel");
  if (badges)
    CopyCell(badges, badges->GetMyW(), 0, badges->GetMyW(), badges->GetMyH(), piece, tanglorgamespecials::kBadgeAt,
             tanglorgamespecials::kBadgeAt);
}
