/*
 * Exercises the static registries of Resources, which map names to files and make sounds, music,
 * sheets and fonts from them. A name can be registered directly or by a section of a configuration
 * file; its object is made then, on first lookup, or by a loader working through a queue, and a
 * purge removes the object but leaves the name. All of this is shared by the whole process, so the
 * fixture opens the audio device and sets a pixel format first, and empties the registries before
 * it closes the device again.
 */
#include <SDL/SDL_ttf.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <set>

#include "stagekit2/app/Framework.h"
#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigFileGame.h"
#include "stagekit2/core/Debug.h"
#include "stagekit2/core/Font.h"
#include "stagekit2/stage/Resources.h"
#include "tests/support/StandInFramework.h"
#include "stagekit2/core/Text.h"
#include "stagekit2/stage/Audio.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/ImageResource.h"
#include "stagekit2/stage/Music.h"
#include "stagekit2/stage/Sound.h"
#include "tests/support/SoundFiles.h"
#include "tests/support/SteppedTicks.h"
#include "tests/support/SurfaceKit.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WaitUntil.h"

namespace {

using sktest::SheetFile;

// A framework whose game options the registries read.
class OptionsFramework : public sktest::StandInFramework {
 public:
  // Reading game options without "indevelopment" switches the log off: the
  // tests after this one still want it.
  OptionsFramework() : options(u"game.cfg") {
    // The static pointer refers to a member of this object, so the destructor clears it before
    // options is gone.
    _gameOptions = &options;
    Debug::_AllowDebugDotText = true;
  }
  ~OptionsFramework() override { _gameOptions = nullptr; }
  ConfigFileGame options;
};

// The sound registries load through the mixer, so the device is open.
class Registries : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Audio::Open(1024, 22050, 0x8010, 2));
    sktest::WriteWav("tone.wav", 20);
    _format = sktest::MakeSurface32(1, 1, false);
    Canvas::SetDefaultPixelFormat(_format->format);
  }
  // The order matters: the loader goes before the queue and the registries it fills, sounds and
  // music go before the device closes, and the default format is reset before the surface that
  // owns it is freed. Fonts are not covered here; their test destroys them itself.
  void TearDown() override {
    loader.reset();
    Resources::ClearAllQueuedResources();
    Resources::ClearResourceLoadedRecords();
    Resources::DestroySounds();
    Resources::DestroyMusic();
    Resources::DestroyImageResources();
    Resources::DestroyCfgs();
    Resources::DeleteGlobals();
    Audio::Close();
    Canvas::SetDefaultPixelFormat(nullptr);
    SDL_FreeSurface(_format);
  }
  SDL_Surface* _format = nullptr;
  // The audio configuration of the load-section tests, with its files.
  static ConfigFile* AudioConfiguration() {
    // The group files leave gaps on purpose: bub2.wav and lazy1.wav are not written, and there is
    // no bub.wav or lazy.wav either.
    for (const char* file : {"click.wav", "later.wav", "bub1.wav", "bub3.wav", "lazy2.wav", "song.wav"})
      sktest::WriteWav(file, 20);
    SheetFile("sheet.bmp", 8, 4);
    sktest::WriteText("audio.cfg", kAudio);
    Resources::RegisterCfgName(u"CFG_AUDIO", u"audio.cfg");
    return Resources::GetCfg(u"CFG_AUDIO");
  }
  // Names of the sounds and music that exist as objects right now.
  static std::set<std::u16string> Made() {
    std::set<std::u16string> names;
    for (const auto& entry : Resources::GetSoundsMap()) names.insert(entry.first);
    for (const auto& entry : Resources::GetMusicMap()) names.insert(entry.first);
    return names;
  }
  // Names that are registered with a file, whether or not the object has been made.
  static std::set<std::u16string> Defined() {
    std::set<std::u16string> names;
    for (const auto& entry : Resources::GetSoundsNamesMap()) names.insert(entry.first);
    for (const auto& entry : Resources::GetMusicNamesMap()) names.insert(entry.first);
    return names;
  }
  // An entry is a name, a file and then flag words, or for a sheet its columns and rows. Two names
  // may share one file, as click and odd do.
  static constexpr char kAudio[] =
      "[MenuSounds]\r\n"
      "click = click.wav\r\n"
      "later = later.wav,delay\r\n"
      "bubbles = bub.wav,group\r\n"
      "lazy = lazy.wav,delay,group\r\n"
      "odd = click.wav,loud,Delay\r\n"  // flag words are exact: both ignored
      "[Music]\r\n"
      "theme = song.wav\r\n"
      "quiet = song.wav,delay\r\n"
      "[Sheets]\r\n"
      "sheet = sheet.bmp,2,1\r\n";

  // Kept in the fixture so that TearDown lets go of it even when a test stops at a failed ASSERT.
  std::unique_ptr<Resources> loader;

  // Every test of this program shares one working directory: file names
  // differ between tests.

  // Registers and loads members 1..count of a group "g" from tone.wav copies.
  static void MakeGroup(int count) {
    // Leaves exactly g1.wav to g<count>.wav within the numbers 1 to 10, then makes the group at
    // once, without delay.
    for (int n = 1; n <= count; ++n) sktest::WriteWav("g" + std::to_string(n) + ".wav", 20);
    // Members another test made stay out of this group.
    for (int n = count + 1; n <= 10; ++n) std::remove(("g" + std::to_string(n) + ".wav").c_str());
    Resources::CreateNewSoundGroup(u"g", u"g.wav", false, nullptr);
  }
};

TEST_F(Registries, SoundsAreMadeOnFirstLookupAndAgainAfterAPurge) {
  EXPECT_EQ(Resources::GetSound(u"click"), nullptr);
  Resources::RegisterSoundName(u"click", u"tone.wav");
  Sound* first = Resources::GetSound(u"click");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->IsValid());
  // 128 is the mixer's full volume.
  EXPECT_EQ(first->GetVolume(), 128);
  EXPECT_EQ(Resources::GetSound(u"click"), first);
  Resources::PurgeSound(u"click");
  EXPECT_EQ(Resources::GetSoundsMap().count(u"click"), 0u);
  // Not compared with the first pointer: the new object may well get the address that the purged
  // one had.
  Sound* again = Resources::GetSound(u"click");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetFileName(), u"tone.wav");
  EXPECT_EQ(Resources::GetSoundsNamesMap().at(u"click"), u"tone.wav");
}

TEST_F(Registries, MusicIsMadeOnFirstLookup) {
  Resources::RegisterMusicName(u"theme", u"tone.wav");
  Music* music = Resources::GetMusic(u"theme");
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->IsValid());
  EXPECT_EQ(Resources::GetMusic(u"theme"), music);
  Resources::PurgeMusic(u"theme");
  EXPECT_NE(Resources::GetMusic(u"theme"), nullptr);
  // What CreateNewMusic returns is what the registry holds under that name.
  EXPECT_EQ(Resources::CreateNewMusic(u"theme", u"tone.wav"), Resources::GetMusic(u"theme"));
}

// Every kind is looked up by a name that may be another kind's, so the plain
// lookup stays quiet; music a screen is about to play names what is missing,
// once however often the screen asks (each menu visit, each slider drag).
TEST_F(Registries, WantedMusicThatNamesNothingIsNamedOnce) {
  // The log is shared with earlier tests, so the searches start at its present end.
  const size_t mark = sktest::LogText().size();
  EXPECT_EQ(Resources::GetMusic(u"MUS_NOWHERE"), nullptr);
  EXPECT_EQ(sktest::LogText().find("MUS_NOWHERE", mark), std::string::npos);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Resources::GetWantedMusic(u"MUS_NOWHERE"), nullptr);
  EXPECT_EQ(Resources::GetWantedMusic(u""), nullptr);
  const std::string line = "Music MUS_NOWHERE names no registered music: nothing plays\r\n";
  const std::string log = sktest::LogText().substr(mark);
  ASSERT_NE(log.find(line), std::string::npos);
  EXPECT_EQ(log.find(line, log.find(line) + 1), std::string::npos) << "said once";
  // An empty name would have left two blanks in the line, which is what this looks for.
  EXPECT_EQ(log.find("Music  names"), std::string::npos) << "no name, no music wanted";
  Resources::RegisterMusicName(u"theme", u"tone.wav");
  EXPECT_NE(Resources::GetWantedMusic(u"theme"), nullptr);
}

TEST_F(Registries, GroupMembersAreTheNumberedFilesThatExist) {
  // Gaps in the numbers do not end the search, and 10 is still within it. The members are named
  // after the key plus the number.
  sktest::WriteWav("pop1.wav", 20);
  sktest::WriteWav("pop3.wav", 20);
  sktest::WriteWav("pop10.wav", 20);
  Resources::CreateNewSoundGroup(u"pop", u"pop.wav", false, nullptr);
  std::set<std::u16string> made;
  for (const auto& entry : Resources::GetSoundsMap()) made.insert(entry.first);
  EXPECT_EQ(made, (std::set<std::u16string>{u"pop1", u"pop3", u"pop10"}));
  // The key of a group is no sound of its own.
  EXPECT_EQ(Resources::GetSound(u"pop"), nullptr);

  // Delayed: registered, not made, and not picked until made.
  sktest::WriteWav("later1.wav", 20);
  Resources::CreateNewSoundGroup(u"later", u"later.wav", true, nullptr);
  EXPECT_EQ(Resources::GetSoundsNamesMap().at(u"later1"), u"later1.wav");
  EXPECT_EQ(Resources::GetSoundOneOf(u"later", false), u"");
  ASSERT_NE(Resources::GetSound(u"later1"), nullptr);
  EXPECT_EQ(Resources::GetSoundOneOf(u"later", false), u"later1");

  // The extension follows the last dot of the file name, not of a folder.
  ::mkdir("sfx.v2", 0755);
  sktest::WriteWav("sfx.v2/hit1.wav", 20);
  Resources::CreateNewSoundGroup(u"hit", u"sfx.v2/hit.wav", true, nullptr);
  EXPECT_EQ(Resources::GetSoundsNamesMap().at(u"hit1"), u"sfx.v2/hit1.wav");
}

TEST_F(Registries, RandomPicksNeverRepeatUnlessAllowed) {
  MakeGroup(1);
  // With a single member there is nothing else to pick, so it is returned again although repeats
  // are not allowed.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Resources::GetSoundOneOf(u"g", false), u"g1");
  Resources::DestroySounds();
  MakeGroup(2);
  std::u16string last = Resources::GetSoundOneOf(u"g", false);
  std::set<std::u16string> seen{last};
  // With two members, refusing the last pick makes the picks alternate, so both turn up.
  for (int i = 0; i < 50; ++i) {
    const std::u16string pick = Resources::GetSoundOneOf(u"g", false);
    EXPECT_NE(pick, last);
    seen.insert(pick);
    last = pick;
  }
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(Registries, InOrderPicksWalkTheGroupAndWrapAfterAPurge) {
  MakeGroup(3);
  std::vector<std::u16string> picks;
  for (int i = 0; i < 4; ++i) picks.push_back(Resources::GetSoundInOrder(u"g", false, true));
  EXPECT_EQ(picks, (std::vector<std::u16string>{u"g1", u"g2", u"g3", u"g1"}));
  // The last pick was g1, so going on would give g2: the second argument starts the walk again,
  // and the next calls continue from there.
  EXPECT_EQ(Resources::GetSoundInOrder(u"g", true, true), u"g1");
  EXPECT_EQ(Resources::GetSoundInOrder(u"g", false, true), u"g2");
  EXPECT_EQ(Resources::GetSoundInOrder(u"g", false, true), u"g3");
  // The last pick was the third of three; with one member gone the next is
  // the first again, not a place past the end.
  Resources::PurgeSound(u"g2");
  EXPECT_EQ(Resources::GetSoundInOrder(u"g", false, true), u"g1");
  // A random pick is where the in-order walk goes on from.
  const std::u16string random = Resources::GetSoundOneOf(u"g", false);
  // Two members are left, g1 and g3, so the one after the random pick is the other one.
  EXPECT_EQ(Resources::GetSoundInOrder(u"g", false, true), random == u"g1" ? u"g3" : u"g1");
  EXPECT_EQ(Resources::GetSoundInOrder(u"none", false, true), u"");
}

TEST_F(Registries, StringsComeFromTheTextSectionOfTheStringsConfiguration) {
  EXPECT_EQ(Resources::GetString(u"hello"), u"");  // no strings configuration: missing
  sktest::WriteText("strings.cfg", "[text]\r\nhello=Hi there\r\n");
  Resources::RegisterCfgName(u"CFG_STRINGS", u"strings.cfg");
  // The same name was missed before the configuration was registered, and that miss is not
  // remembered.
  EXPECT_EQ(Resources::GetString(u"hello"), u"Hi there");
  EXPECT_EQ(Resources::GetString(u"nope"), u"");
}

TEST_F(Registries, SoundAndMusicSectionsWithTheirFlagWords) {
  ConfigFile* audio = AudioConfiguration();
  Resources::CreateSounds(audio, u"MenuSounds", nullptr);
  Resources::CreateMusic(audio, u"Music", nullptr);
  EXPECT_TRUE(Resources::ResourcesLoaded(u"CFG_AUDIO", u"MenuSounds"));
  // bubbles becomes one sound for each numbered file found. odd is made at once because Delay with
  // a capital is not the flag word, while later, lazy2 and quiet appear only among the defined
  // names below.
  EXPECT_EQ(Made(), (std::set<std::u16string>{u"click", u"bubbles1", u"bubbles3", u"odd", u"theme"}));
  EXPECT_EQ(Defined(), (std::set<std::u16string>{u"click", u"later", u"bubbles1", u"bubbles3", u"lazy2", u"odd", u"theme",
                                                 u"quiet"}));
  EXPECT_EQ(Resources::GetSoundsNamesMap().at(u"lazy2"), u"lazy2.wav");

  // "delay" entries are made on first use.
  ASSERT_NE(Resources::GetSound(u"later"), nullptr);
  // Both lookups also put these two into the made set, and the purges below remove them again.
  ASSERT_NE(Resources::GetMusic(u"quiet"), nullptr);

  // A section's purge deletes what its keys name; a group's key names no
  // sound, so its members stay. A purged section is not loaded again, and
  // its sounds come back one by one.
  Sound* member = Resources::GetSound(u"bubbles1");
  Resources::PurgeSounds(u"CFG_AUDIO", u"MenuSounds");
  Resources::PurgeMusic(u"CFG_AUDIO", u"Music");
  EXPECT_EQ(Made(), (std::set<std::u16string>{u"bubbles1", u"bubbles3"}));
  EXPECT_EQ(Resources::GetSound(u"bubbles1"), member);
  // The record that the section was loaded outlasts the purge, so there is nothing to queue and -1
  // comes back. A lookup by name still makes the sound again.
  EXPECT_EQ(Resources::Queue(RESOURCE_SOUNDS, u"CFG_AUDIO", u"MenuSounds", nullptr, 0), -1);
  EXPECT_NE(Resources::GetSound(u"click"), nullptr);
}

TEST_F(Registries, TheLoaderThreadMakesWhatTheMainThreadThenFinds) {
  // Only registers the configuration and writes its files; nothing is loaded before the loader
  // works.
  AudioConfiguration();
  const int sounds = Resources::Queue(RESOURCE_SOUNDS, u"CFG_AUDIO", u"MenuSounds", nullptr, 0);
  const int music = Resources::Queue(RESOURCE_MUSIC, u"CFG_AUDIO", u"Music", nullptr, 0);
  const int sheets = Resources::Queue(RESOURCE_IMAGES, u"CFG_AUDIO", u"Sheets", nullptr, 0);
  // Queues single names, of which two are delayed entries of the sections before and the last
  // names nothing at all. It must not hold up the queue.
  const int named = Resources::Queue(nullptr, u"later", u"quiet", u"nothing");
  // Created after the queue is filled, so the entries are waiting when it starts.
  loader = std::make_unique<Resources>(nullptr);
  // The main thread keeps looking up while the loader works.
  std::set<Sound*> seen;
  // The entry queued last is the one waited for; the checks after the loop expect the three before
  // it to be done as well.
  while (!Resources::ResourcesLoadedInQueue(named)) {
    // Null until the section's names are registered. Both threads may try to make the same sound,
    // and the set shows whether more than one object ever came of it.
    if (Sound* click = Resources::GetSound(u"click")) seen.insert(click);
    SDL_Delay(1);
  }
  EXPECT_TRUE(Resources::ResourcesLoadedInQueue(sounds));
  EXPECT_TRUE(Resources::ResourcesLoadedInQueue(music));
  EXPECT_TRUE(Resources::ResourcesLoadedInQueue(sheets));
  ASSERT_EQ(Resources::GetImageResourcesMap().size(), 1u);
  // The sheet is 8 pixels wide in 2 columns, so a frame is 4 wide.
  EXPECT_EQ(Resources::GetImageResource(u"sheet")->GetMyW(), 4);
  // later and quiet are here because they were queued by name. lazy2 was not, so its delay still
  // holds.
  EXPECT_EQ(Made(), (std::set<std::u16string>{u"click", u"later", u"bubbles1", u"bubbles3", u"odd", u"theme", u"quiet"}));
  EXPECT_LE(seen.size(), 1u);  // one click, whoever made it
  EXPECT_TRUE(Resources::GetSound(u"later")->IsValid());
}

TEST_F(Registries, SpriteSheetEntriesAndTheirFlagWords) {
  // 40 by 20 pixels, shared by four entries that differ in their division and flag words.
  SheetFile("grid.bmp", 40, 20);
  sktest::WriteText("images.cfg",
                    "[menu]\r\n"
                    "grid = grid.bmp,4,2,opaque,rle\r\n"
                    "whole = grid.bmp\r\n"
                    "glass = grid.bmp,2,1,perpixel\r\n"
                    "later = grid.bmp,2,2,delay\r\n");
  Resources::RegisterCfgName(u"CFG_IMAGES", u"images.cfg");
  Resources::CreateImageResources(Resources::GetCfg(u"CFG_IMAGES"), u"menu", nullptr);
  std::set<std::u16string> made;
  for (const auto& entry : Resources::GetImageResourcesMap()) made.insert(entry.first);
  EXPECT_EQ(made, (std::set<std::u16string>{u"grid", u"whole", u"glass"}));

  ImageResource* grid = Resources::GetImageResource(u"grid");
  EXPECT_EQ(grid->GetNumFrames(), 4);
  EXPECT_EQ(grid->GetNumRows(), 2);
  EXPECT_FALSE(grid->HasTransparency());
  // SDL sets this flag when run-length encoding is asked for; the encoding itself waits for the
  // first blit.
  EXPECT_TRUE(grid->GetSurface()->flags & SDL_RLEACCELOK);
  ImageResource* whole = Resources::GetImageResource(u"whole");
  // Without numbers the whole picture is one frame.
  EXPECT_EQ(whole->GetNumFrames() * whole->GetNumRows(), 1);
  EXPECT_TRUE(whole->HasTransparency());
  EXPECT_FALSE(whole->IsPerPixelFormat());
  EXPECT_TRUE(Resources::GetImageResource(u"glass")->IsPerPixelFormat());
  ImageResource* later = Resources::GetImageResource(u"later");  // made on first use
  ASSERT_NE(later, nullptr);
  // 40 pixels in 2 columns.
  EXPECT_EQ(later->GetMyW(), 20);

  // Images of registered sheets belong to the caller; the sheet stays.
  Image* image = Resources::NewImage(u"grid");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetImageResource(), grid);
  delete image;
  EXPECT_EQ(Resources::GetImageResource(u"grid"), grid);
  EXPECT_EQ(Resources::NewImage(u"nothing"), nullptr);

  // An image by name that allows deletion still leaves a registered sheet
  // alone, whether the registry loaded it or was handed it.
  const int sheets = ImageResource::GetClassUseCount();
  auto* handed = new ImageResource(2, 1, 4, 4, Canvas::kOwnPixelFormat, true);
  Resources::RegisterImageResource(handed, u"handed");
  for (const char16_t* name : {u"grid", u"handed"}) {
    {
      // The inner block ends the image before the count is read, so a sheet deleted along with it
      // would show.
      Image byName(name, true);
      EXPECT_EQ(byName.GetImageResource(), Resources::GetImageResource(name));
      EXPECT_EQ(byName.GetW(), Resources::GetImageResource(name)->GetMyW());
    }
    EXPECT_EQ(ImageResource::GetClassUseCount(), sheets + 1) << "the sheet outlives the image";
  }
  // An unknown name gives an image without canvas or sheet instead of failing.
  Image unknown(std::u16string(u"nothing"), true);
  EXPECT_EQ(unknown.GetCanvas(), nullptr);
  EXPECT_EQ(unknown.GetImageResource(), nullptr);
}

TEST_F(Registries, GameOptionsDelayEverySheetAndSetTheMusicVolume) {
  OptionsFramework framework;
  // The entry below has no delay word, yet its sheet must not be made until it is looked up.
  framework.options._forceDelayLoad = 1;
  framework.options._musicVol = 40;
  SheetFile("forced.bmp", 8, 8);
  sktest::WriteText("forced.cfg", "[s]\r\nforced = forced.bmp,2,1\r\n");
  Resources::RegisterCfgName(u"CFG_FORCED", u"forced.cfg");
  Resources::CreateImageResources(Resources::GetCfg(u"CFG_FORCED"), u"s", nullptr);
  EXPECT_TRUE(Resources::GetImageResourcesMap().empty());
  EXPECT_NE(Resources::GetImageResource(u"forced"), nullptr);

  // Set to something else first, so the 40 found below can only have come from making the music.
  Music::SetVolume(100);
  Resources::CreateNewMusic(u"song", u"tone.wav");
  EXPECT_EQ(Music::GetVolume(), 40);
}

// Counts the pauses a long section makes: 25 entries give two, and the last three are too few for
// a third. The entries are delayed, so x.bmp does not have to exist.
TEST_F(Registries, LongSectionsYieldAtLeastOnceInElevenEntries) {
  SteppedTicks ticks;
  std::string section = "[many]\r\n";
  for (int i = 0; i < 25; ++i) section += "s" + std::to_string(100 + i) + " = x.bmp,1,1,delay\r\n";
  sktest::WriteText("many.cfg", section);
  Resources::RegisterCfgName(u"CFG_MANY", u"many.cfg");
  Resources::CreateImageResources(Resources::GetCfg(u"CFG_MANY"), u"many", nullptr);
  EXPECT_EQ(ticks.Delays(), (std::vector<uint32_t>{1, 1}));  // after the 11th and the 22nd
  EXPECT_EQ(Resources::GetImageResourcesNamesMap().size(), 25u);
}

TEST_F(Registries, FontsAreDefinedBySectionAndMadeOnFirstUse) {
  // The font library has to be running before a font is made, which happens at the first GetFont
  // and not while the section is read.
  ASSERT_EQ(TTF_Init(), 0);
  sktest::WriteText("fonts.cfg",
                    "[Fonts]\r\n"
                    "FONT_DEFAULT = /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf,20,1\r\n"
                    "FONT_PLAIN = /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\r\n");
  Resources::RegisterCfgName(u"CFG_FONTS", u"fonts.cfg");
  Resources::CreateFonts(Resources::GetCfg(u"CFG_FONTS"), u"Fonts", nullptr);
  EXPECT_TRUE(Resources::GetFontsMap().empty());
  EXPECT_EQ(Resources::GetFontNamesMap().size(), 2u);

  Font* bold = Resources::GetFont(u"FONT_DEFAULT");
  ASSERT_NE(bold, nullptr);
  EXPECT_EQ(Resources::GetFont(u"FONT_DEFAULT"), bold);
  EXPECT_EQ(Resources::GetFontsMap().size(), 1u);
  // The 1 after the size in the FONT_DEFAULT entry is the style, here bold.
  EXPECT_EQ(TTF_GetFontStyle(bold->GetRawFont()), TTF_STYLE_BOLD);
  Font* plain = Resources::GetFont(u"FONT_PLAIN");
  // An entry without size and style has to match a font made with 16 and 0.
  EXPECT_EQ(plain->GetH(), Font(u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 16, 0).GetH());
  EXPECT_EQ(TTF_GetFontStyle(plain->GetRawFont()), TTF_STYLE_NORMAL);
  // Before TTF_Quit, because a font has to be closed while the library is still running.
  Resources::DestroyFonts();
  TTF_Quit();
}

}  // namespace
