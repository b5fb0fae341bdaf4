#include "tanglor3/minigames/Finale.h"

#include <algorithm>
#include <string>

#include "stagekit2/base/Pt.h"
#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/members/CastMemberImage.h"
#include "stagekit2/smart/ScreenObject.h"
#include "stagekit2/smart/SmartImage.h"
#include "stagekit2/smart/SmartScreen.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/ImageResource.h"
#include "tanglor3/minigames/FinalePiece.h"
#include "tanglor3/shell/LayoutNames.h"
#include "tanglor3/shell/MenuScreenMembers.h"
#include "tanglor3/shell/MiniScript.h"
#include "tanglor3/shell/MyScript.h"

namespace {

// The words "Well", "Done", "You", "Won!" and the letters, by layout name,
// in the order the sequence knows them; and where each stands.
constexpr const char16_t* kWordNames[Finale::kWords] = {u"wordWell", u"wordDone", u"wordYou", u"wordWon"};
constexpr int kWordPlaces[Finale::kWords][2] = {{55, 49}, {966, 63}, {58, 715}, {957, 718}};
constexpr float kWordScale = 0.5f;
// Where the words' middles stand once awake: one row in the band between the
// gallery's creatures and the bottom letters, reading "Well Done You Won!";
// and, once gathered, two lines in the same band, "Well Done" over "You Won!".
constexpr int kWordRow[Finale::kWords][2] = {{268, 592}, {435, 592}, {593, 592}, {751, 592}};
constexpr int kWordLines[Finale::kWords][2] = {{430, 560}, {590, 560}, {430, 622}, {581, 622}};
// The letters end as a row spelling "BRAVO": the fourth, fifth and sixth
// come first, then the first and third; the second comes and goes again.
constexpr const char16_t* kLetterNames[Finale::kLetters] = {u"letterV", u"letterBang", u"letterO",
                                                            u"letterB", u"letterR",    u"letterA"};
constexpr int kLetterPlaces[Finale::kLetters][2] = {{295, 64}, {350, 64}, {405, 64}, {631, 703}, {214, 703}, {647, 64}};
constexpr float kLetterSize = 64.0f;

// The words' curves run by the corners of this box, each word from its own.
const Pt kA(0, 0), kB(0, 568), kC(812, 568), kD(812, 0);

constexpr int kNearPriority = 5;
constexpr int kPieceX = 60;
constexpr int kPieceY = 70;
constexpr int kColumnStep = 75;
constexpr int kRowStep = 110;
constexpr int kGalleryColumns = 9;
constexpr int kShadowDrop = 50;
constexpr float kHalf = 0.5f;
// How much of its frame's side a creature takes: the rest is the frame's rim.
constexpr float kCreatureInFrame = 0.8f;

int GalleryRow(int k) {
  const int c = k % kGalleryColumns;
  return c % 2 + 2 * (k / kGalleryColumns);
}

// Where (x, y) puts the member's middle.
void GlideCentre(CastMemberImage* m, int x, int y, unsigned int ms, Pt through) {
  m->MoveTo(x - m->GetW() / 2, y - m->GetH() / 2, ms, through, TT_LINEAR, 1.0f, 100);
}

// The words glide to their places (middles) along their curves by the box's
// corners, each from its own.
void GlideWords(const std::array<CastMemberImage*, Finale::kWords>& words, const int (&to)[Finale::kWords][2],
                unsigned int ms) {
  const Pt curves[Finale::kWords][4] = {{kB, kC, kD, kA}, {kA, kB, kC, kD}, {kC, kD, kA, kB}, {kD, kA, kB, kC}};
  for (int k = 0; k < Finale::kWords; ++k) {
    CastMemberImage* w = words[k];
    if (!w) continue;
    w->MoveTo(to[k][0] - w->GetW() / 2, to[k][1] - w->GetH() / 2, ms, curves[k][0], curves[k][1], curves[k][2],
              curves[k][3], TT_LINEAR, 1.0f, 100);
  }
}

}  // namespace

Finale::Finale(MyScript* script) : MiniGame(script) { SetName(u"Finale"); }

Finale::~Finale() {
  destroying = 1;
  ClearPieces(true);
}

void Finale::ClearPieces(bool final) {
  if (!final) return;
  // The cast deletes each piece once it has left, at the end of the frame.
  for (FinalePiece*& piece : pieces) {
    if (!piece) continue;
    if (piece->GetCast())
      piece->SetCast(nullptr);
    else
      delete piece;
    piece = nullptr;
  }
}

FinalePiece* Finale::MakeFinalePiece(int n) {
  ImageResource* sheet = MyScript::LoadBigGloamImage(n);
  if (!sheet) return nullptr;
  auto* piece = new FinalePiece(this, cast, sheet);
  if (CastMemberImage* badge = n >= 1 && n <= kShadows ? myScript->GetMenuMembers().shadows[n - 1] : nullptr) {
    badge->SetFrame(1, 0);
    piece->BlitInto(badge->GetImage(), kBadgeAt, kBadgeAt);
    // The picture has a canvas of its own: the sheet it goes back to on a
    // frame change gets the badge too.
    sheet->BlitInto(badge->GetImage(), kBadgeAt, kBadgeAt);
  }
  return piece;
}

void Finale::HangInFrame(int k) {
  CastMemberImage* frame = shadows[k];
  FinalePiece* piece = pieces[k];
  Image* framed = frame ? frame->GetImage() : nullptr;
  Canvas* creature = piece && piece->GetImage() ? piece->GetImage()->GetCanvas() : nullptr;
  if (!framed || !framed->GetCanvas() || !creature || creature->GetW() <= 0 || creature->GetH() <= 0) return;
  const float zoom = kCreatureInFrame * static_cast<float>(std::min(framed->GetW(), framed->GetH())) /
                     static_cast<float>(std::max(creature->GetW(), creature->GetH()));
  Canvas small(creature->SuperZoomSurface(0.0f, zoom, zoom, true, nullptr));
  if (!small.GetSurface()) return;
  Image view(&small);
  const int x = (framed->GetW() - small.GetW()) / 2, y = (framed->GetH() - small.GetH()) / 2;
  frame->BlitInto(&view, x, y);
  // A fade shows the frame again from its sheet: the sheet gets the creature too.
  ImageResource* sheet = framed->GetImageResource();
  if (sheet && sheet != framed->GetCanvas()) sheet->BlitInto(&view, x, y);
}

// ---------------------------------------------------------------- the contract

void Finale::Initialize() {
  MiniGame::Initialize();
  if (Files().hudScreen) Files().hudScreen->Move(0, -100, true);
  for (int k = 0; k < kPieces; ++k) {
    FinalePiece* piece = MakeFinalePiece(k + 1);
    pieces[k] = piece;
    if (!piece) continue;
    piece->SetScale(kHalf, kHalf);
    piece->Move(kPieceX + kColumnStep * (k % kGalleryColumns), kPieceY + kRowStep * GalleryRow(k), true);
    HangInFrame(k);
  }
  ReadOptions();
  PlayMusic();
  phase = 0;
}

void Finale::NewPuzzle() {
  BeginPuzzle();
  puzzleOpen = 1;
}

void Finale::StartPlay() {
  Help(kFirstHelp, kWordsAwake);
  NewPuzzle();
}

void Finale::Help(int topic, int next) {
  HelpState().forceHelp = true;
  ShowHelp(topic, next, true);
}

void Finale::DoState(int state) {
  switch (state) {
    case kWordsAwake:
      if (gameScreen) gameScreen->SetReportStates(1);
      phase = 1;
      Beckon({words[0], words[1], words[2], words[3]});
      break;
    case kWordsAgain:
      phase = 3;
      Beckon({words[0], words[1], words[2], words[3]});
      break;
    case kWordsAway:
      for (CastMemberImage* word : words)
        if (word) word->MoveToRel(700, 0, 500);
      miniScript->ChangeState(kLettersHelp, 500);
      break;
    case kLettersHelp:
      Help(73, kLettersAwake);
      break;
    case kLettersAwake:
      letterDone.fill(false);
      phase = 5;
      Beckon({letters[3], letters[4], letters[5]});
      break;
    case kLastLetterHelp:
      Help(74, kLastLetterAwake);
      break;
    case kLastLetterAwake:
      phase = 7;
      Beckon({letters[1]});
      break;
    case kLetterAway:
      if (CastMemberImage* l2 = letters[1]) {
        GlideCentre(l2, 210, -79, 800, Pt(512, 0));
        l2->ScaleTo(0.23f, 800, nullptr);
      }
      miniScript->ChangeState(kLettersJoin, 800);
      break;
    case kLettersJoin:
      for (int k : {0, 2}) {
        CastMemberImage* letter = letters[k];
        if (!letter) continue;
        letter->SetPriority(kNearPriority, false);
        GlideCentre(letter, k == 0 ? 515 : 665, 150, 1000, Pt(104, 384));
        letter->ScaleTo(kHalf, 1000, nullptr);
      }
      miniScript->ChangeState(kGalleryHelp, 2000);
      break;
    case kGalleryHelp:
      Help(75, kLettersGo);
      break;
    case kLettersGo: {
      const int moves[][3] = {{3, -200, 0}, {4, 0, -200}, {5, 0, 0}, {0, 0, 200}, {2, 200, 0}};
      for (const auto& move : moves) {
        CastMemberImage* letter = letters[move[0]];
        if (!letter) continue;
        letter->ScaleTo(2.0f, 1000, nullptr);
        letter->FadeHide(1000, nullptr);
        if (move[1] != 0 || move[2] != 0) letter->MoveToRel(move[1], move[2], 1000);
      }
      miniScript->ChangeState(kGalleryIn, 1000);
      break;
    }
    case kGalleryIn:
      for (int k = 0; k < kPieces; ++k) {
        CastMemberImage* shadow = shadows[k];
        if (!shadow) continue;
        const int y = kPieceY + kShadowDrop + kRowStep * GalleryRow(k);
        shadow->SetScale(kHalf, kHalf);
        shadow->Move(kPieceX + kShadowDrop + kColumnStep * (k % kGalleryColumns), y, true);
        shadow->SetPriority(90 - y / 100, false);
        shadow->FadeShow(1000, 255, nullptr);
      }
      miniScript->ChangeState(kGalleryGrow, 1200);
      break;
    case kGalleryGrow:
      shadowGone.fill(false);
      shadowGoneCount = 0;
      for (int k = 0; k < kPieces; ++k) {
        if (shadows[k]) shadows[k]->ScaleTo(1.0f, 1000, nullptr);
        if (pieces[k]) pieces[k]->FadeHide(1000, nullptr);
      }
      miniScript->ChangeState(kDissolve, 1500);
      break;
    case kDissolve:
      Dissolve();
      break;
    case kBeckon:
      BeckonStep();
      break;
    default:
      break;
  }
}

void Finale::Dissolve() {
  if (shadowGoneCount >= kPieces) {
    // Played to its end: the finale is done, not left unfinished, and
    // every game is open, as its last help says; the shelves show it as
    // the menu comes back.
    RecordWin();
    myScript->UnlockMenu(MyScript::kEntries);
    if (questMode)
      LeaveGame();
    else
      myScript->PauseGame();
    return;
  }
  int k = RuntimeRandom::Next() % kPieces;
  while (shadowGone[k]) k = RuntimeRandom::Next() % kPieces;
  shadowGone[k] = true;
  const int ms = 1000 + RuntimeRandom::Next() % 1000;
  if (shadows[k] && shadows[k]->IsVisible()) shadows[k]->FadeHide(ms, nullptr);
  ++shadowGoneCount;
  miniScript->ChangeState(kDissolve, shadowGoneCount == kPieces ? 2000 : 500);
}

void Finale::Engage(ScreenObject* object) {
  MiniGame::Engage(object);
  CastMemberImage* member = object ? object->_member : nullptr;
  if (!member) return;
  const std::u16string& name = object->_whoAmI;
  if (const int n = LayoutNames::NumberAfter(name, u"shadow"); n >= 1 && n <= kShadows) {
    shadows[n - 1] = member;
    member->Hide();
    member->AllowMouseMoves(false);
    member->AllowInput(false);
    return;
  }
  // Pointing at an object counts: the screen tells the finale.
  if (auto* image = dynamic_cast<SmartImage*>(member)) image->SetReportMouseOver(1);
  for (int k = 0; k < kWords; ++k) {
    if (name != kWordNames[k]) continue;
    words[k] = member;
    member->SetScale(kWordScale, kWordScale);
    member->CenterAt(kWordPlaces[k][0], kWordPlaces[k][1], false);
  }
  for (int k = 0; k < kLetters; ++k) {
    if (name != kLetterNames[k]) continue;
    letters[k] = member;
    const int w = member->GetW(), h = member->GetH();
    if (w > 0 && h > 0) member->SetScale(kLetterSize / w, kLetterSize / h);
    member->CenterAt(kLetterPlaces[k][0], kLetterPlaces[k][1], false);
  }
}

int Finale::WordIndex(CastMemberImage* member) const {
  for (int k = 0; k < kWords; ++k)
    if (member && member == words[k]) return k;
  return -1;
}

int Finale::LetterIndex(CastMemberImage* member) const {
  for (int k = 0; k < kLetters; ++k)
    if (member && member == letters[k]) return k;
  return -1;
}

bool Finale::Notify(ScreenObject* object, int value, int kind, int action) {
  if (MiniGame::Notify(object, value, kind, action)) return true;
  // The screen's own state reports carry no object.
  CastMemberImage* member = object ? object->_member : nullptr;
  if (!member) return false;
  const bool word = WordIndex(member) >= 0;
  const int letter = LetterIndex(member);
  if (phase == 1 && word) {
    WordsWake();
  } else if (phase == 3 && word) {
    WordsGather();
  } else if (phase == 5 && letter >= 3) {
    LetterJoins(letter);
  } else if (phase == 7 && letter == 1) {
    LastLetterJoins();
  }
  return phase == 5 || phase == 7 || word;
}

void Finale::WordsWake() {
  StopBeckoning();
  phase = 2;
  miniScript->ChangeState(kWordsAgain, 2500);
  for (CastMemberImage* w : words) {
    if (!w) continue;
    w->SetPriority(kNearPriority, false);
    w->ScaleTo(1.0f, 300, nullptr);
  }
  // Awake, they stand in a row clear of the creatures, and wait there.
  GlideWords(words, kWordRow, 2500);
}

void Finale::WordsGather() {
  StopBeckoning();
  phase = 4;
  GlideWords(words, kWordLines, 900);
  miniScript->ChangeState(kWordsAway, 1500);
}

void Finale::LetterJoins(int k) {
  const int i = k - 3;
  if (letterDone[i]) return;
  letterDone[i] = true;
  const int to[3][2] = {{65, 150}, {215, 150}, {365, 150}};
  CastMemberImage* letter = letters[k];
  StopBeckoning(letter);
  letter->SetPriority(kNearPriority, false);
  GlideCentre(letter, to[i][0], to[i][1], 1000, k == 5 ? Pt(512, 768) : Pt(512, 0));
  letter->ScaleTo(kHalf, 1000, nullptr);
  if (letterDone[0] && letterDone[1] && letterDone[2]) {
    phase = 6;
    miniScript->ChangeState(kLastLetterHelp, 1500);
  }
}

void Finale::LastLetterJoins() {
  StopBeckoning();
  CastMemberImage* letter = letters[1];
  letter->SetPriority(kNearPriority, false);
  GlideCentre(letter, 515, 150, 1000, Pt(1024, 384));
  letter->ScaleTo(kHalf, 1000, nullptr);
  miniScript->ChangeState(kLetterAway, 2000);
  phase = 8;
}

// ---------------------------------------------------------------- beckoning

void Finale::Beckon(std::initializer_list<CastMemberImage*> members) {
  StopBeckoning();
  for (CastMemberImage* member : members)
    if (member) beckoned.push_back({member, member->GetScale()});
  swollen = false;
  if (!beckoned.empty()) miniScript->ChangeState(kBeckon, kBeckonMs);
}

void Finale::StopBeckoning(CastMemberImage* member) {
  for (auto it = beckoned.begin(); it != beckoned.end(); ++it) {
    if (it->member != member) continue;
    member->ScaleTo(it->scale, kSettleMs, nullptr);
    beckoned.erase(it);
    return;
  }
}

void Finale::StopBeckoning() {
  for (const Beckoned& b : beckoned) b.member->ScaleTo(b.scale, kSettleMs, nullptr);
  beckoned.clear();
}

void Finale::BeckonStep() {
  // Only while a pointing is awaited: the steps between schedule states of
  // their own.
  if (beckoned.empty() || phase % 2 == 0) return;
  swollen = !swollen;
  for (const Beckoned& b : beckoned) b.member->ScaleTo(swollen ? b.scale * kBeckonSwell : b.scale, kBeckonMs, nullptr);
  miniScript->ChangeState(kBeckon, kBeckonMs);
}

bool Finale::IsBeckoning(const CastMemberImage* member) const {
  for (const Beckoned& b : beckoned)
    if (b.member == member) return true;
  return false;
}
