#pragma once
// The pictures that several game screens share and that outlive any one
// game: the catalogue of object pictures the main puzzle draws its pieces
// from (ordinary objects, objects with alternate looks, themed collections),
// and the letters, stars, large menu pictures, menu entry pictures and coins
// that are preloaded, one picture a frame, while the menu idles.
//
// The catalogue is "cfg/gameobjects.cfg": [Objects] good, other and
// alternates count the pictures of the folders "good", "other" and
// "alternates" under images/objects/; [Collection1], [Collection2], ... give
// each collection's folder ("name") and picture count ("num"); [Object<i>]
// "split" is a per-object value for the main puzzle. Object numbers start at
// 0: the good pictures, then the other ones, then the alternates.
//
// Every picture is made on first use and kept until the catalogue goes (or
// FreeObjectImages lets the object pictures go). The tables grow with the
// catalogue: no object number, alternate or collection is too many.
#include <array>
#include <string>
#include <vector>

#include "stagekit2/core/Debug.h"

class ConfigFile;
class ImageResource;

class GameCatalogue : public Debug {
 public:
  static constexpr int kLetters = 26;
  static constexpr int kStars = 6;
  static constexpr int kBigGloams = 29;
  static constexpr int kGloams = 17;
  static constexpr int kCoins = 15;
  static constexpr int kPreloaded = kLetters + kStars + kBigGloams + kGloams + kCoins;
  // Collections are read until a "num" of -1, at most this many.
  static constexpr int kMaxCollections = 998;
  // The most pictures a folder or collection counts: the object numbers and
  // the tables sized by them stay small whatever the file says.
  static constexpr int kMostPictures = 9999;
  // The "split" values read, at least this many objects' worth.
  static constexpr int kSplitObjects = 2000;

  // Empty until Read.
  GameCatalogue();
  // Reads the counts and the collections; config may be null (an empty catalogue).
  void Read(ConfigFile* config);
  ~GameCatalogue() override;
  GameCatalogue(const GameCatalogue&) = delete;
  GameCatalogue& operator=(const GameCatalogue&) = delete;

  // ---- objects ----
  // The picture file of object n (empty outside the catalogue's folders).
  std::u16string GetObjectImageName(int n) const;
  // Object n's picture (while alternates are in use: one of its alternates);
  // twoFrames: the same file cut into two frames. Null for a negative n.
  ImageResource* GetObjectImage(int n, bool twoFrames);
  // One of the alternate looks of object n, never one of the last handed
  // out while another is left to choose (the last two, or the last one when
  // there are only two); null when the object has none.
  ImageResource* GetAlternateImage(int n);
  // The alternates of object n found on disk (loading them on first use).
  int AlternateCount(int n);
  void UseAlternates(bool on) { useAlternates = on; }
  bool UsingAlternates() const { return useAlternates; }
  // Non-zero: picks of alternates leave the history of recent picks alone.
  void HoldAlternates(int hold) { holdAlternates = hold != 0; }

  // ---- collections ----
  // The summed picture counts of the collections listed as "3,5".
  int SumCollectionCounts(const std::u16string& list);
  int LastCollectionSum() const { return lastSum; }
  // The picture at index over the listed collections in their order (index
  // 0 is the first picture of the first one); null past their end.
  ImageResource* PickCollectionImage(const std::u16string& list, int index, bool twoFrames);
  int CollectionCount() const { return static_cast<int>(collections.size()); }
  // Collection c (from 1): its folder and picture count (0 for none).
  std::u16string CollectionName(int c) const;
  int CollectionSize(int c) const;

  // Lets every object, alternate and collection picture go.
  void FreeObjectImages();

  // ---- the preloaded pictures ----
  // Loads up to budget more of them; once all are in, reads the "split"
  // values. True when the preload is done.
  bool PreloadImages(int budget);
  bool IsPreloaded() const { return preloaded; }
  int PreloadedCount() const { return preloadNext; }
  // Menu entry picture n (0-16), large menu picture n (0-28), star n (0-5);
  // numbers outside give the first picture. Null until preloaded.
  ImageResource* GetGloamImage(int n) const;
  ImageResource* GetBigGloamImage(int n) const;
  ImageResource* GetStarImage(int n) const;
  // Coin n, any number wrapped into 0-14, loaded now when the preload has
  // not reached it. The coins are the resource registry's for the life of
  // the program: a coin piece may outlive the game and the flow that made it.
  ImageResource* GetCoinImage(int n) const;
  // The letter tile of letter ('a'-'z', capitals fold); only set 0 exists.
  ImageResource* GetLetterImage(int set, char16_t letter);
  // A new picture of menu entry n + 1 (Gloam_<n + 1>), the caller's to delete.
  static ImageResource* LoadBigGloamImage(int n);

  // The [Object<i>] "split" value (1 when not given or not read yet).
  int GetSplit(int i) const;

  int Good() const { return good; }
  int Other() const { return other; }
  int Alternates() const { return alternates; }
  // good + other: the ordinary objects.
  int Ordinary() const { return good + other; }

 private:
  struct Pictures {
    ImageResource* plain = nullptr;
    ImageResource* twoFrames = nullptr;
  };
  struct AlternateSet {
    bool loaded = false;
    std::vector<ImageResource*> looks;
    int last = -1;
    int beforeLast = -1;
  };
  struct Collection {
    std::u16string name;
    int count = 0;
    std::vector<Pictures> pictures;
  };

  // The plain or two-frame picture of slot, loaded on first use.
  static ImageResource* Picture(Pictures& slot, const std::u16string& file, bool twoFrames);
  static void Free(Pictures& slot);
  AlternateSet& AlternatesOf(int n);
  ImageResource* PreloadPicture(int k) const;
  static std::u16string PreloadFile(int k);
  static ImageResource* CoinPicture(int k);
  void ReadSplits();

  ConfigFile* config = nullptr;
  int good = 0;
  int other = 0;
  int alternates = 0;
  std::vector<Pictures> objects;
  std::vector<AlternateSet> alternateSets;
  std::vector<Collection> collections;
  int lastSum = 0;
  bool useAlternates = false;
  bool holdAlternates = false;

  std::array<ImageResource*, kPreloaded> preloadedPictures{};
  int preloadNext = 0;
  bool preloaded = false;
  std::vector<int> splits;
};
