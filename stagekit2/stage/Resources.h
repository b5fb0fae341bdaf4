#pragma once
// Process-wide registries of the program's media, found by short names, over
// the registry of configuration files they extend (ConfigRegistry).
//
// The object itself is the background loader (ResourceLoader): the
// framework makes exactly one, and its loader thread runs from then on.
//
// Fonts, sounds, music and sprite sheets: each kind keeps the objects made, by
// name, and the definitions (the entry of a load section) to make them from
// on first use. A purge deletes the object and keeps the definition.
#include <map>
#include <string>

#include "stagekit2/core/ConfigRegistry.h"
#include "stagekit2/stage/ResourceLoader.h"

class ConfigFile;
class Font;
class Image;
class ImageResource;
class Music;
class Sound;

class Resources : public ResourceLoader, public ConfigRegistry {
 public:
  // The application becomes the loader's message parent; the registries
  // read the game options of the running application. Starts the loader
  // thread.
  explicit Resources(MessageHandler* app);
  // Stops the loader and waits for it.
  ~Resources() override;

  // ---- fonts ----
  using FontMap = std::map<std::u16string, Font*>;
  using FontNamesMap = std::map<std::u16string, std::u16string>;
  static FontMap& GetFontsMap();
  static FontNamesMap& GetFontNamesMap();
  static void RegisterFont(Font* font, const std::u16string& name);
  static void RegisterFontName(const std::u16string& name, const std::u16string& definition);
  static Font* GetFont(const std::u16string& name);
  // A font from "file [, size [, style]]" (size 16 and style 0 when absent);
  // not registered: GetFont does that.
  static Font* CreateNewFont(const std::u16string& name, const std::u16string& definition);
  static void PurgeFont(const std::u16string& name);
  static void PurgeFonts(const std::u16string& cfgName, const std::u16string& section);
  static void DestroyFonts();
  // Registers each entry's definition; fonts are made on first use.
  static void CreateFonts(ConfigFile* cfg, const std::u16string& section, QueuedResources* request);
  // The size a font line gives when none is written.
  static constexpr int kDefaultFontSize = 16;
  // The frames of a sheet across and down, each at most this many.
  static constexpr int kMostFrames = 1024;
  // A load line with its fields first .. first + count - 1 kept to
  // least..most: one outside, or no number, is named and def written.
  static std::u16string KeepNumberFields(ConfigFile* cfg, const std::u16string& section, const std::u16string& key,
                                         const std::u16string& value, size_t first, size_t count, int least, int most,
                                         int def);

  // ---- sounds ----
  using SoundsMap = std::map<std::u16string, Sound*>;
  using SoundsNamesMap = std::map<std::u16string, std::u16string>;
  static SoundsMap& GetSoundsMap();
  static SoundsNamesMap& GetSoundsNamesMap();
  static void RegisterSound(Sound* sound, const std::u16string& name);
  static void RegisterSoundName(const std::u16string& name, const std::u16string& file);
  static Sound* GetSound(const std::u16string& name);
  // Loads the file at the full volume of 128 and registers it; a sound
  // another thread registered under the name meanwhile is kept instead.
  static Sound* CreateNewSound(const std::u16string& name, const std::u16string& file);
  static void PurgeSound(const std::u16string& name);
  static void PurgeSounds(const std::u16string& cfgName, const std::u16string& section);
  static void DestroySounds();
  // Entries "file [, delay] [, group]".
  static void CreateSounds(ConfigFile* cfg, const std::u16string& section, QueuedResources* request);
  // Registers (and unless delayed loads) the members of a numbered group:
  // group1..group10, from the files base1.ext..base10.ext that exist.
  static void CreateNewSoundGroup(const std::u16string& group, const std::u16string& file, bool delay,
                                  QueuedResources* request);
  // The name of a loaded member of the group at random ("" when none is
  // loaded); without allowRepeat never the one picked last.
  static std::u16string GetSoundOneOf(const std::u16string& group, bool allowRepeat);
  // The next loaded member after the one picked last (random or in order).
  static std::u16string GetSoundInOrder(const std::u16string& group, bool restart, bool firstWhenNew);

  // ---- music ----
  using MusicMap = std::map<std::u16string, Music*>;
  using MusicNamesMap = std::map<std::u16string, std::u16string>;
  static MusicMap& GetMusicMap();
  static MusicNamesMap& GetMusicNamesMap();
  static void RegisterMusic(Music* music, const std::u16string& name);
  static void RegisterMusicName(const std::u16string& name, const std::u16string& file);
  static Music* GetMusic(const std::u16string& name);
  // GetMusic for music about to play: a name that names none is logged once
  // a run (GetMusic itself stays quiet, as every kind is tried by name).
  static Music* GetWantedMusic(const std::u16string& name);
  // Loads the file, sets the music volume of the game options and registers it.
  static Music* CreateNewMusic(const std::u16string& name, const std::u16string& file);
  static void PurgeMusic(const std::u16string& name);
  static void PurgeMusic(const std::u16string& cfgName, const std::u16string& section);
  static void DestroyMusic();
  // Entries "file [, delay]".
  static void CreateMusic(ConfigFile* cfg, const std::u16string& section, QueuedResources* request);

  // ---- sprite sheets ----
  using ImageResourcesMap = std::map<std::u16string, ImageResource*>;
  using ImageResourcesNamesMap = std::map<std::u16string, std::u16string>;
  static ImageResourcesMap& GetImageResourcesMap();
  static ImageResourcesNamesMap& GetImageResourcesNamesMap();
  static void RegisterImageResource(ImageResource* sheet, const std::u16string& name);
  static void RegisterImageResourceName(const std::u16string& name, const std::u16string& definition);
  static ImageResource* GetImageResource(const std::u16string& name);
  // From "file [, columns [, rows [, flag ...]]]" with the flags "perpixel",
  // "opaque" and "rle"; registers the sheet.
  static ImageResource* CreateNewImageResource(const std::u16string& name, const std::u16string& definition);
  static void PurgeImageResource(const std::u16string& name);
  static void PurgeImageResources(const std::u16string& cfgName, const std::u16string& section);
  static void DestroyImageResources();
  // Entries as above, "delay" among the flags; the game option
  // "forcedelayload" makes every entry wait for its first use.
  static void CreateImageResources(ConfigFile* cfg, const std::u16string& section, QueuedResources* request);
  // A new image of frame (0, 0) of the registered sheet, for the caller to
  // delete; the sheet stays the registry's. Null when there is no such sheet.
  static Image* NewImage(const std::u16string& name);

  // ---- further services ----
  // Each of the ten names of a request by names, in order.
  static void LoadVariousResources(QueuedResources* request);
  // Whatever kind has a definition under the name is made if not made yet
  // (sprite sheet, music, sound, configuration, font, in this order).
  static void LoadOneVariousResource(const std::u16string& name);
  // Gives every kind of load request its section reader. Done when the
  // library loads; tests that replaced a reader call it to put them back.
  static bool PlugSectionReaders();
  // Key id of section "text" of "CFG_STRINGS"; "" when missing.
  static std::u16string GetString(const std::u16string& id);
  // Frees the sound groups' positions.
  static void DeleteGlobals();

 private:
  // Registers a sound's file under name and, unless delayed, loads it now.
  static void AddSound(const std::u16string& name, const std::u16string& file, bool delay,
                       QueuedResources* request);
};
