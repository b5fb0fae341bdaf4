/*
 * Turns object, collection and preload numbers into picture files and keeps the loaded images.
 * Read comes first, since the counts it stores decide which folder an object number falls in and
 * ReadSplits uses the config pointer it keeps. Object and collection pictures are loaded when
 * asked for, into slots that hold a one-frame and a two-frame image; letters, stars, menu pictures
 * and coins go into one flat table that PreloadImages fills over several calls. The catalogue
 * deletes what it loads into its own tables, but the coins belong to the resource registry.
 */
#include "tanglor3/shell/GameCatalogue.h"

#include <algorithm>

#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/File.h"
#include "stagekit2/core/RuntimeNumbers.h"
#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/core/StringUtils.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/ImageResource.h"
#include "stagekit2/stage/Resources.h"

namespace {

constexpr const char16_t* kObjectsFolder = u"images/objects/";

// The preloaded groups in their loading order: the first index of each in
// the one table, and how its files are named.
struct PreloadGroup {
  int first;
  int count;
  const char16_t* format;
};
// Each group starts where the one before ends: letters 0-25, stars 26-31, large menu pictures
// 32-60, menu entries 61-77, coins 78-92.
constexpr int kLetterFirst = 0;
constexpr int kStarFirst = kLetterFirst + GameCatalogue::kLetters;
constexpr int kBigFirst = kStarFirst + GameCatalogue::kStars;
constexpr int kGloamFirst = kBigFirst + GameCatalogue::kBigGloams;
constexpr int kCoinFirst = kGloamFirst + GameCatalogue::kGloams;
// Keep these in ascending order with the coins last: PreloadFile takes the first group that ends
// past its index, and the destructor and PreloadImages treat everything from kCoinFirst on as a
// coin.
constexpr PreloadGroup kGroups[] = {
    {kLetterFirst, GameCatalogue::kLetters, u"images/minigames/tanglor/Alphabet/LetterTiles/%c.png"},
    {kStarFirst, GameCatalogue::kStars, u"images/minigames/Shared/GameStars/i%d.png"},
    {kBigFirst, GameCatalogue::kBigGloams, u"images/interface/MainMenu/BigGloam/S%d.png"},
    {kGloamFirst, GameCatalogue::kGloams, u"images/interface/MainMenu/BigGloam/Gloam_%d.png"},
    {kCoinFirst, GameCatalogue::kCoins, u"images/minigames/Shared/GameCoins/i%d.png"},
};

ImageResource* LoadPicture(const std::u16string& file, int columns) {
  return new ImageResource(file, columns, 1, Canvas::kOwnPixelFormat, true, false);
}

// n when it is within 0 to count - 1, else 0.
int WithinOrFirst(int n, int count) { return n >= 0 && n < count ? n : 0; }

}  // namespace

GameCatalogue::GameCatalogue() : Debug(u"GameCatalogue", 0) {}

void GameCatalogue::Read(ConfigFile* objects) {
  config = objects;
  collections.clear();
  good = ConfigRange::Int(config, u"Objects", u"good", 0, 0, kMostPictures);
  other = ConfigRange::Int(config, u"Objects", u"other", 0, 0, kMostPictures);
  alternates = ConfigRange::Int(config, u"Objects", u"alternates", 0, 0, kMostPictures);
  for (int c = 1; c <= kMaxCollections; ++c) {
    const std::u16string section = SPN(u"Collection", c);
    const int count = ConfigRange::Whole(config, section, u"num", -1);
    // The first section without a "num" ends the list, so the sections must be numbered without a
    // gap: with no Collection4, Collection5 is not read.
    if (count == -1) break;
    Collection collection;
    collection.name = ConfigRange::Text(config, section, u"name", u"Not Found");
    collection.count = ConfigRange::Keep(config, section, u"num", count, 0, 0, kMostPictures);
    collections.push_back(std::move(collection));
  }
}

GameCatalogue::~GameCatalogue() {
  FreeObjectImages();
  // The coins are the registry's.
  for (int k = 0; k < kCoinFirst; ++k) {
    // An entry the preload never reached is still null, and deleting null does nothing.
    delete preloadedPictures[k];
    preloadedPictures[k] = nullptr;
  }
}

// ---------------------------------------------------------------- objects

std::u16string GameCatalogue::GetObjectImageName(int n) const {
  if (n < 0) return u"";
  // With good = 100 and other = 50, object 99 is good/i100.png, 100 is other/i1.png and 150 is
  // alternates/i1a1.png.
  if (n < good) return Text::Format(u"%lsgood/i%d.png", kObjectsFolder, n + 1);
  if (n < good + other) return Text::Format(u"%lsother/i%d.png", kObjectsFolder, n - good + 1);
  return Text::Format(u"%lsalternates/i%da1.png", kObjectsFolder, n - good - other + 1);
}

ImageResource* GameCatalogue::Picture(Pictures& slot, const std::u16string& file, bool twoFrames) {
  // A reference to the pointer, so that the load below fills the slot itself and the next request
  // finds it.
  ImageResource*& picture = twoFrames ? slot.twoFrames : slot.plain;
  if (!picture) picture = LoadPicture(file, twoFrames ? 2 : 1);
  return picture;
}

void GameCatalogue::Free(Pictures& slot) {
  delete slot.plain;
  delete slot.twoFrames;
  // Nulls both pointers, so a slot used again loads afresh instead of giving out a deleted
  // picture.
  slot = Pictures();
}

ImageResource* GameCatalogue::GetObjectImage(int n, bool twoFrames) {
  // n goes on unchanged and twoFrames is dropped: here n counts from 0 within the alternates
  // folder, so 0 means the looks i1a1.png, i1a2.png and on, whatever good and other are.
  if (useAlternates) return GetAlternateImage(n);
  if (n < 0) {
    DebugVar2(-1, u"No object has the number %d", n);
    return nullptr;
  }
  // Growing moves the slots but not the images they point to, so pictures handed out earlier stay
  // valid.
  if (n >= static_cast<int>(objects.size())) objects.resize(n + 1);
  return Picture(objects[n], GetObjectImageName(n), twoFrames);
}

// n must not be negative; both callers check it. The reference holds only until a later call grows
// alternateSets or FreeObjectImages clears it.
GameCatalogue::AlternateSet& GameCatalogue::AlternatesOf(int n) {
  if (n >= static_cast<int>(alternateSets.size())) alternateSets.resize(n + 1);
  AlternateSet& set = alternateSets[n];
  if (!set.loaded) {
    // Set even if no look turns up, so an object without alternates is searched for on disk only
    // once.
    set.loaded = true;
    for (int k = 1;; ++k) {
      const std::u16string file = Text::Format(u"%lsalternates/i%da%d.png", kObjectsFolder, n + 1, k);
      // The looks are numbered from 1 and the first gap ends the search. A file also counts when
      // it exists with "e" added to its name, though LoadPicture gets the plain name either way.
      if (!File::Exists(file) && !File::Exists(file + u"e")) break;
      set.looks.push_back(LoadPicture(file, 1));
    }
  }
  return set;
}

int GameCatalogue::AlternateCount(int n) { return n < 0 ? 0 : static_cast<int>(AlternatesOf(n).looks.size()); }

ImageResource* GameCatalogue::GetAlternateImage(int n) {
  if (n < 0) return nullptr;
  AlternateSet& set = AlternatesOf(n);
  const int count = static_cast<int>(set.looks.size());
  if (count == 0) return nullptr;
  // Avoid the recent picks, but only as many as leave a look to choose:
  // with two looks only the last one, with one look none.
  const int avoid = std::min(2, count - 1);
  int pick;
  do {
    // At least one look is never refused, so the loop can end: with three looks, last = 0 and
    // beforeLast = 2, only 1 passes. The initial -1 values match no pick.
    pick = RuntimeRandom::Next() % count;
  } while ((avoid >= 1 && pick == set.last) || (avoid >= 2 && pick == set.beforeLast));
  if (!holdAlternates) {
    set.beforeLast = set.last;
    set.last = pick;
  }
  return set.looks[pick];
}

// ---------------------------------------------------------------- collections

int GameCatalogue::SumCollectionCounts(const std::u16string& list) {
  std::vector<std::u16string> numbers;
  StringUtils::Tokenize(list, numbers, u",", false);
  int sum = 0;
  for (const std::u16string& number : numbers) sum += CollectionSize(RuntimeNumbers::ToInt(number));
  lastSum = sum;
  return sum;
}

std::u16string GameCatalogue::CollectionName(int c) const {
  return c >= 1 && c <= CollectionCount() ? collections[c - 1].name : std::u16string();
}

int GameCatalogue::CollectionSize(int c) const { return c >= 1 && c <= CollectionCount() ? collections[c - 1].count : 0; }

// Walks the list, taking each collection's size off index until it falls inside one. With sizes 40
// and 25 for "3,5", index 47 becomes 7 in collection 5, which is file i8.png.
ImageResource* GameCatalogue::PickCollectionImage(const std::u16string& list, int index, bool twoFrames) {
  if (index < 0) return nullptr;
  std::vector<std::u16string> numbers;
  StringUtils::Tokenize(list, numbers, u",", false);
  for (const std::u16string& number : numbers) {
    const int c = RuntimeNumbers::ToInt(number);
    const int count = CollectionSize(c);
    if (index >= count) {
      index -= count;
      continue;
    }
    // c is in range here: an unknown collection has size 0, and index is never negative, so it was
    // skipped above.
    Collection& collection = collections[c - 1];
    if (index >= static_cast<int>(collection.pictures.size())) collection.pictures.resize(index + 1);
    const std::u16string file = Text::Format(u"%ls%ls/i%d.png", kObjectsFolder, collection.name.c_str(), index + 1);
    return Picture(collection.pictures[index], file, twoFrames);
  }
  return nullptr;
}

// Pointers handed out earlier are dead after this. Collection names and counts stay, so pictures
// can be loaded again; the alternates also lose their history of picks.
void GameCatalogue::FreeObjectImages() {
  for (Pictures& slot : objects) Free(slot);
  objects.clear();
  for (AlternateSet& set : alternateSets)
    for (ImageResource* look : set.looks) delete look;
  alternateSets.clear();
  for (Collection& collection : collections) {
    for (Pictures& slot : collection.pictures) Free(slot);
    collection.pictures.clear();
  }
}

// ---------------------------------------------------------------- the preloaded pictures

std::u16string GameCatalogue::PreloadFile(int k) {
  for (const PreloadGroup& group : kGroups) {
    if (k >= group.first + group.count) continue;
    const int i = k - group.first;
    // Letters need a character code for %c, while the other files count from 1: index 2 gives
    // c.png, and index 30 is the fifth star, i5.png.
    if (group.first == kLetterFirst) return Text::Format(group.format, u'a' + i);
    return Text::Format(group.format, i + 1);
  }
  return u"";
}

// preloadNext keeps the place between calls. With a budget of 10, nine calls load 90 of the 93
// pictures; the tenth loads the last three, reads the splits and returns true.
bool GameCatalogue::PreloadImages(int budget) {
  if (preloaded) return true;
  for (; budget > 0 && preloadNext < kPreloaded; --budget, ++preloadNext)
    preloadedPictures[preloadNext] = preloadNext >= kCoinFirst ? CoinPicture(preloadNext - kCoinFirst)
                                                               : LoadPicture(PreloadFile(preloadNext), 1);
  if (preloadNext < kPreloaded) return false;
  ReadSplits();
  preloaded = true;
  return true;
}

void GameCatalogue::ReadSplits() {
  // Counts totalling 1500 still read 2000 sections, and 2600 reads 2600; the caps in Read keep the
  // total to 29997 at most.
  const int count = std::max(kSplitObjects, good + other + alternates);
  splits.assign(count, 1);
  for (int i = 1; i <= count; ++i) splits[i - 1] = ConfigRange::Whole(config, SPN(u"Object", i), u"split", 1);
}

// i counts from 1, as the sections do, while the vector starts at 0.
int GameCatalogue::GetSplit(int i) const { return i >= 1 && i <= static_cast<int>(splits.size()) ? splits[i - 1] : 1; }

// k is not checked, so callers must keep it inside the table, as WithinOrFirst and the letter
// range test do.
ImageResource* GameCatalogue::PreloadPicture(int k) const { return preloadedPictures[k]; }

ImageResource* GameCatalogue::GetGloamImage(int n) const { return PreloadPicture(kGloamFirst + WithinOrFirst(n, kGloams)); }

ImageResource* GameCatalogue::GetBigGloamImage(int n) const {
  return PreloadPicture(kBigFirst + WithinOrFirst(n, kBigGloams));
}

ImageResource* GameCatalogue::GetStarImage(int n) const { return PreloadPicture(kStarFirst + WithinOrFirst(n, kStars)); }

// The registry is asked first, so the preload and GetCoinImage share one sheet per coin under the
// names GameCoin1 to GameCoin15.
ImageResource* GameCatalogue::CoinPicture(int k) {
  const std::u16string name = SPN(u"GameCoin", k + 1);
  if (ImageResource* sheet = Resources::GetImageResource(name)) return sheet;
  return Resources::CreateNewImageResource(name, Text::Format(u"%ls,1,1,perpixel", PreloadFile(kCoinFirst + k).c_str()));
}

// In C++ the remainder of a negative number is not positive, hence the added kCoins and the second
// remainder: -1 becomes 14, and 16 becomes 1.
ImageResource* GameCatalogue::GetCoinImage(int n) const {
  // A negative number wraps too: -1 is the last coin.
  return CoinPicture(((n % kCoins) + kCoins) % kCoins);
}

ImageResource* GameCatalogue::GetLetterImage(int set, char16_t letter) {
  int index = -1;
  if (letter >= u'a' && letter <= u'z') index = letter - u'a';
  if (letter >= u'A' && letter <= u'Z') index = letter - u'A';
  if (set != 0 || index < 0) {
    DebugVar2(-1, u"No letter tile for set %d, letter %d", set, static_cast<int>(letter));
    return nullptr;
  }
  return PreloadPicture(kLetterFirst + index);
}

// Separate from the object GetGloamImage gives for the same file, so deleting this one leaves the
// preloaded table intact.
ImageResource* GameCatalogue::LoadBigGloamImage(int n) {
  return LoadPicture(Text::Format(u"images/interface/MainMenu/BigGloam/Gloam_%d.png", n + 1), 1);
}
