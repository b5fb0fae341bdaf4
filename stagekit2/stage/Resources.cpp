/*
 * Makes fonts, sounds, music and sprite sheets from text definitions and keeps them by name, one
 * registry for each kind. A section reader stores the definition of each entry under its key and,
 * unless the entry is delayed, makes the object at once; otherwise the getter of that kind makes
 * it on first use. The readers are handed to the loader by a static initializer, and the
 * constructor then starts the thread that serves queued requests with them. Readers can therefore
 * run on the loader thread while getters are called elsewhere, and both meet in the registries.
 * Sound groups are plain sounds with numbered names, plus a shared map of the last pick, kept
 * under the lock of the sounds registry.
 */
#include "stagekit2/stage/Resources.h"

#include <algorithm>
#include <vector>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigFileGame.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/File.h"
#include "stagekit2/core/Font.h"
#include "stagekit2/core/LogOnce.h"
#include "stagekit2/core/RandomNumbers.h"
#include "stagekit2/core/ResourceRegistry.h"
#include "stagekit2/core/RuntimeNumbers.h"
#include "stagekit2/core/Text.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/platform/Ticks.h"
#include "stagekit2/stage/AppServices.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/ImageResource.h"
#include "stagekit2/stage/Music.h"
#include "stagekit2/stage/Sound.h"

// Start is called in the body, when both base classes are built, because the new thread may enter
// OnExecute before this constructor returns.
Resources::Resources(MessageHandler* app) : ResourceLoader(app) {
  // Each kind of load section has its reader; the configuration-file reader
  // comes with the loader itself.
  Start();
}

// The thread is stopped here and not left to ~ResourceLoader: bases are destroyed in reverse
// order, so ConfigRegistry would go first, while a reader might still be using it.
Resources::~Resources() { StopAndWait(); }

// ---- fonts ----

namespace {

// A function-local static is built on the first call, under the language's own guard, so the
// registry is ready whichever thread or static initializer asks first.
ResourceRegistry<Font>& Fonts() {
  static ResourceRegistry<Font> registry;
  return registry;
}

}  // namespace

Resources::FontMap& Resources::GetFontsMap() { return Fonts().Objects(); }

Resources::FontNamesMap& Resources::GetFontNamesMap() { return Fonts().Definitions(); }

void Resources::RegisterFont(Font* font, const std::u16string& name) { Fonts().Register(font, name); }

void Resources::RegisterFontName(const std::u16string& name, const std::u16string& definition) {
  Fonts().RegisterDefinition(name, definition);
}

Font* Resources::GetFont(const std::u16string& name) { return Fonts().FindOrMake(name, CreateNewFont); }

// Serves as the maker that GetFont hands to FindOrMake. "title.ttf,24" gives size 24 and style 0;
// "title.ttf" alone gives size 16 and style 0.
Font* Resources::CreateNewFont(const std::u16string& name, const std::u16string& definition) {
  const std::vector<std::u16string> fields = SplitLoadFields(definition);
  if (fields.empty() || fields[0].empty()) {
    Debug(u"Resources", 0).DebugVar2(-1, u"Font %ls has no file", name.c_str());
    return nullptr;
  }
  const int size = fields.size() > 1 ? RuntimeNumbers::ToInt(fields[1]) : kDefaultFontSize;
  const int style = fields.size() > 2 ? RuntimeNumbers::ToInt(fields[2]) : 0;
  return new Font(fields[0], size, style);
}

void Resources::PurgeFont(const std::u16string& name) { Fonts().Purge(name); }

void Resources::PurgeFonts(const std::u16string& cfgName, const std::u16string& section) {
  PurgeSection(cfgName, section, PurgeFont);
}

void Resources::DestroyFonts() { Fonts().Destroy(); }

// Works on the split fields and joins them again, so the result can be registered as a definition.
// With first 1, count 1, range 1..500 and def 16, "title.ttf,900,1" becomes "title.ttf,16,1".
std::u16string Resources::KeepNumberFields(ConfigFile* cfg, const std::u16string& section, const std::u16string& key,
                                           const std::u16string& value, size_t first, size_t count, int least,
                                           int most, int def) {
  std::vector<std::u16string> fields = SplitLoadFields(value);
  // The second bound leaves out fields the line does not have. They are not filled in with def, so
  // the defaults of the maker apply to them later.
  for (size_t i = first; i < first + count && i < fields.size(); ++i) {
    int kept = def;
    // The two kinds of bad field are reported differently: a number goes to Replace with its
    // range, while text that is no number is named here and def stays in kept.
    if (RuntimeNumbers::IsNumber(fields[i]))
      kept = ConfigRange::Replace(cfg, section, key, RuntimeNumbers::ToDouble(Text::Narrow(fields[i])), least, most, def);
    else
      ConfigRange::Say(cfg, section, key, value,
                       Text::Format(u"has a field that is no number (%ls): %d is used", fields[i].c_str(), def));
    fields[i] = Text::Format(u"%d", kept);
  }
  std::u16string kept;
  for (const std::u16string& field : fields) kept += (kept.empty() ? u"" : u",") + field;
  return kept;
}

void Resources::CreateFonts(ConfigFile* cfg, const std::u16string& section, QueuedResources* request) {
  // A queued group opens its fonts on the loader thread, so that a broken
  // font file is in the log while the group loads, not first when some text
  // needs it; read directly, a section only names its fonts.
  ReadLoadSection(cfg, section, request, [cfg, &section, request](const std::u16string& key, const std::u16string& value) {
    // A font opens at 1 pixel or more, and one of thousands fills memory.
    RegisterFontName(key, KeepNumberFields(cfg, section, key, value, 1, 1, 1, 500, kDefaultFontSize));
    // The returned font is not needed here: GetFont makes it from the definition registered just
    // above and leaves it in the registry.
    if (request) GetFont(key);
  });
}

// ---- sounds and music ----

namespace {

ResourceRegistry<Sound>& Sounds() {
  static ResourceRegistry<Sound> registry;
  return registry;
}

ResourceRegistry<Music>& Musics() {
  static ResourceRegistry<Music> registry;
  return registry;
}

// The position of the member of each sound group picked last; guarded by
// the sounds registry's lock.
std::map<std::u16string, int>* s_groupPositions = nullptr;

// Members are numbered 1 to this. CreateNewSoundGroup and LoadedGroupMembers share the limit, so a
// member that is registered is also looked for.
constexpr int kGroupSize = 10;

// Null while no application is running, so each caller has to test the result before reading an
// option.
const ConfigFileGame* GameOptions() {
  const AppGame* game = RunningApp::Game();
  return game ? game->GetGameOptions() : nullptr;
}

// The first parameter is the registered name. It is not used, but gives the function the (name,
// definition) form that FindOrMake calls.
Sound* LoadFullVolumeSound(const std::u16string&, const std::u16string& file) {
  Sound* sound = Sound::LoadSound(file, false);
  sound->SetVolume(128);
  return sound;
}

Music* LoadMusicAtOptionVolume(const std::u16string&, const std::u16string& file) {
  Music* music = Music::LoadMusic(file);
  // Music::SetVolume is the mixer's one music volume: without game options
  // (no framework yet) it is left as it is.
  if (const ConfigFileGame* options = GameOptions()) Music::SetVolume(options->_musicVol);
  return music;
}

// The loaded members of a group, in number order.
std::vector<std::u16string> LoadedGroupMembers(const std::u16string& group) {
  std::vector<std::u16string> members;
  // Numbers without a loaded sound are skipped, not treated as the end. With click1 and click3
  // loaded, the list is {click1, click3}, so position 1 means click3: positions count loaded
  // members, not member numbers.
  for (int n = 1; n <= kGroupSize; ++n) {
    std::u16string name = Text::Format(u"%ls%d", group.c_str(), n);
    if (Sounds().Find(name)) members.push_back(std::move(name));
  }
  return members;
}

}  // namespace

Resources::SoundsMap& Resources::GetSoundsMap() { return Sounds().Objects(); }

Resources::SoundsNamesMap& Resources::GetSoundsNamesMap() { return Sounds().Definitions(); }

void Resources::RegisterSound(Sound* sound, const std::u16string& name) { Sounds().Register(sound, name); }

void Resources::RegisterSoundName(const std::u16string& name, const std::u16string& file) {
  Sounds().RegisterDefinition(name, file);
}

Sound* Resources::GetSound(const std::u16string& name) { return Sounds().FindOrMake(name, LoadFullVolumeSound); }

// The file is loaded before the registry is asked, even when the name already has a sound. Use the
// returned pointer, since Insert may keep a sound registered earlier in place of this one.
Sound* Resources::CreateNewSound(const std::u16string& name, const std::u16string& file) {
  return Sounds().Insert(LoadFullVolumeSound(name, file), name);
}

void Resources::PurgeSound(const std::u16string& name) { Sounds().Purge(name); }

void Resources::PurgeSounds(const std::u16string& cfgName, const std::u16string& section) {
  PurgeSection(cfgName, section, PurgeSound);
}

void Resources::DestroySounds() { Sounds().Destroy(); }

void Resources::CreateSounds(ConfigFile* cfg, const std::u16string& section, QueuedResources* request) {
  ReadLoadSection(cfg, section, request, [cfg, &section, request](const std::u16string& key, const std::u16string& value) {
    const std::vector<std::u16string> fields = SplitLoadFields(value);
    const std::u16string& file = fields[0];
    SayUnusedFields(cfg, section, key, value, 2, {u"delay", u"group"});
    bool delay = false;
    bool group = false;
    // Both flags may stand in either order, as in "click.ogg,group,delay". The limit of 2 matches
    // the one given to SayUnusedFields above, so a field reported as ignored is one this loop does
    // not act on; change them together.
    for (size_t i = 1; i < fields.size() && i <= 2; ++i) {
      if (fields[i] == u"delay")
        delay = true;
      else if (fields[i] == u"group")
        group = true;
    }
    // For a group the key is only a prefix: key1, key2 and so on are registered, but not the key
    // itself. Such sounds are reached by a name from GetSoundOneOf or GetSoundInOrder.
    if (group)
      CreateNewSoundGroup(key, file, delay, request);
    else
      AddSound(key, file, delay, request);
  });
}

void Resources::AddSound(const std::u16string& name, const std::u16string& file, bool delay,
                         QueuedResources* request) {
  // The definition is stored before the delay test, so that GetSound can still make a delayed
  // sound on first use.
  RegisterSoundName(name, file);
  if (delay) return;
  CreateNewSound(name, file);
  PauseAfterCreating(request);
}

void Resources::CreateNewSoundGroup(const std::u16string& group, const std::u16string& file, bool delay,
                                    QueuedResources* request) {
  // The extension is what follows the last "." of the file name itself, so
  // folders with dots in their names ("./sfx/click.ogg") keep their path.
  const size_t folderEnd = file.find_last_of(u"/\\");
  const size_t dot = file.rfind(u'.');
  // In "./sfx/click.ogg" the last slash is at 5 and the dot at 11, so the members are
  // "./sfx/click1.ogg" and on. In "./sfx/click" the last dot is at 0, before the slash, so there
  // is no extension and the members are "./sfx/click1" and on.
  const bool hasExtension = dot != std::u16string::npos && (folderEnd == std::u16string::npos || dot > folderEnd);
  const std::u16string base = hasExtension ? file.substr(0, dot) : file;
  const std::u16string extension = hasExtension ? file.substr(dot + 1) : u"";
  for (int n = 1; n <= kGroupSize; ++n) {
    const std::u16string path = hasExtension ? Text::Format(u"%ls%d.%ls", base.c_str(), n, extension.c_str())
                                             : Text::Format(u"%ls%d", base.c_str(), n);
    // A missing number does not end the group: files 1 and 3 without 2 give two members. Delayed
    // members are tested here as well, so a file has to exist when the section is read.
    if (!File::Exists(path)) continue;
    AddSound(Text::Format(u"%ls%d", group.c_str(), n), path, delay, request);
  }
}

std::u16string Resources::GetSoundOneOf(const std::u16string& group, bool allowRepeat) {
  const std::vector<std::u16string> members = LoadedGroupMembers(group);
  const int count = static_cast<int>(members.size());
  if (count == 0) return u"";
  int position = RandomNumbers::RandInt(0, count - 1);
  // A single member has to repeat, so it skips this step. Picks made that way, or with
  // allowRepeat, are not stored, and GetSoundInOrder then goes on from the last pick that was.
  if (count > 1 && !allowRepeat) {
    // The map is made inside the lock as well, so two threads picking at once cannot each create
    // one.
    Sounds().Locked([&] {
      if (!s_groupPositions) s_groupPositions = new std::map<std::u16string, int>;
      auto last = s_groupPositions->find(group);
      // A repeated draw moves on to the next member instead of drawing again. With 3 members and 2
      // picked last, drawing 2 steps to 3, which equals count and wraps to 0; drawing 1 stays 1.
      if (last != s_groupPositions->end() && last->second == position && ++position == count) position = 0;
      (*s_groupPositions)[group] = position;
    });
  }
  return members[position];
}

std::u16string Resources::GetSoundInOrder(const std::u16string& group, bool restart, bool firstWhenNew) {
  const std::vector<std::u16string> members = LoadedGroupMembers(group);
  const int count = static_cast<int>(members.size());
  if (count == 0) return u"";
  // Reading the last position and storing the new one happen under one lock, so two callers cannot
  // both advance from the same pick. Locked passes on what the lambda returns.
  const int position = Sounds().Locked([&] {
    if (!s_groupPositions) s_groupPositions = new std::map<std::u16string, int>;
    auto last = s_groupPositions->find(group);
    int next = 0;
    // With 3 members, last position 1 leads to 2, and 2 leads back to 0. If 4 was stored and only
    // 2 members are still loaded, 5 >= 2 also gives 0, which keeps the index inside members.
    if (restart)
      next = 0;
    else if (last != s_groupPositions->end())
      next = last->second + 1 >= count ? 0 : last->second + 1;  // members may have been purged
    else
      next = firstWhenNew ? 0 : RandomNumbers::RandInt(0, count - 1);
    (*s_groupPositions)[group] = next;
    return next;
  });
  return members[position];
}

Resources::MusicMap& Resources::GetMusicMap() { return Musics().Objects(); }

Resources::MusicNamesMap& Resources::GetMusicNamesMap() { return Musics().Definitions(); }

void Resources::RegisterMusic(Music* music, const std::u16string& name) { Musics().Register(music, name); }

void Resources::RegisterMusicName(const std::u16string& name, const std::u16string& file) {
  Musics().RegisterDefinition(name, file);
}

Music* Resources::GetMusic(const std::u16string& name) { return Musics().FindOrMake(name, LoadMusicAtOptionVolume); }

Music* Resources::GetWantedMusic(const std::u16string& name) {
  Music* music = GetMusic(name);
  // An empty name asks for silence.
  if (!music && !name.empty()) {
    Debug teller(u"Resources", 0);
    LogOnce::Say(teller, 0, Text::Format(u"Music %ls names no registered music: nothing plays", name.c_str()));
  }
  return music;
}

Music* Resources::CreateNewMusic(const std::u16string& name, const std::u16string& file) {
  return Musics().Insert(LoadMusicAtOptionVolume(name, file), name);
}

void Resources::PurgeMusic(const std::u16string& name) { Musics().Purge(name); }

void Resources::PurgeMusic(const std::u16string& cfgName, const std::u16string& section) {
  // PurgeMusic is overloaded, so the parameter type of PurgeSection decides which overload is
  // passed. A deduced template parameter there would not compile with this call.
  PurgeSection(cfgName, section, PurgeMusic);
}

void Resources::DestroyMusic() { Musics().Destroy(); }

void Resources::CreateMusic(ConfigFile* cfg, const std::u16string& section, QueuedResources* request) {
  ReadLoadSection(cfg, section, request, [cfg, &section, request](const std::u16string& key, const std::u16string& value) {
    const std::vector<std::u16string> fields = SplitLoadFields(value);
    SayUnusedFields(cfg, section, key, value, 1, {u"delay"});
    RegisterMusicName(key, fields[0]);
    // Only the field right after the file counts as the flag. The return leaves the lambda, not
    // the section, so the following entries are still read.
    if (fields.size() > 1 && fields[1] == u"delay") return;
    CreateNewMusic(key, fields[0]);
    PauseAfterCreating(request);
  });
}

// ---- sprite sheets ----

namespace {

ResourceRegistry<ImageResource>& Sheets() {
  static ResourceRegistry<ImageResource> registry;
  return registry;
}

// Serves both as the maker for GetImageResource and for direct creation. "hero.png,4,2,opaque"
// gives 4 columns, 2 rows and no transparency; "hero.png" alone is a single transparent frame.
ImageResource* LoadSheet(const std::u16string& name, const std::u16string& definition) {
  const std::vector<std::u16string> fields = Resources::SplitLoadFields(definition);
  if (fields.empty() || fields[0].empty()) {
    Debug(u"Resources", 0).DebugVar2(-1, u"Sprite sheet %ls has no file", name.c_str());
    return nullptr;
  }
  const int columns = fields.size() > 1 ? RuntimeNumbers::ToInt(fields[1]) : 1;
  const int rows = fields.size() > 2 ? RuntimeNumbers::ToInt(fields[2]) : 1;
  bool perPixel = false;
  bool transparent = true;
  bool rle = false;
  // Flags may come in any order from the fourth field on. Others are passed over, which matters
  // for "delay": it stays in the definition that CreateImageResources registers and is met again
  // here on first use.
  for (size_t i = 3; i < fields.size(); ++i) {
    if (fields[i] == u"perpixel")
      perPixel = true;
    else if (fields[i] == u"opaque")
      transparent = false;
    else if (fields[i] == u"rle")
      rle = true;
  }
  auto* sheet =
      new ImageResource(fields[0], columns, rows, perPixel ? Canvas::kOwnPixelFormat : nullptr, transparent, rle);
  // The registry deletes its sheets; an image that allows deletion must not.
  sheet->MarkHeldByRegistry();
  return sheet;
}

// Without game options nothing is forced, and the "delay" flag of each entry decides alone.
bool ForcedDelayLoad() {
  const ConfigFileGame* options = GameOptions();
  return options && options->_forceDelayLoad != 0;
}

}  // namespace

Resources::ImageResourcesMap& Resources::GetImageResourcesMap() { return Sheets().Objects(); }

Resources::ImageResourcesNamesMap& Resources::GetImageResourcesNamesMap() { return Sheets().Definitions(); }

void Resources::RegisterImageResource(ImageResource* sheet, const std::u16string& name) {
  // The mark is set before the sheet enters the registry, so nobody can get it from there
  // unmarked. Null is let through to Register.
  if (sheet) sheet->MarkHeldByRegistry();
  Sheets().Register(sheet, name);
}

void Resources::RegisterImageResourceName(const std::u16string& name, const std::u16string& definition) {
  Sheets().RegisterDefinition(name, definition);
}

ImageResource* Resources::GetImageResource(const std::u16string& name) { return Sheets().FindOrMake(name, LoadSheet); }

ImageResource* Resources::CreateNewImageResource(const std::u16string& name, const std::u16string& definition) {
  ImageResource* sheet = LoadSheet(name, definition);
  // A definition without a file makes no sheet, and null is then returned without being inserted
  // under the name.
  return sheet ? Sheets().Insert(sheet, name) : nullptr;
}

void Resources::PurgeImageResource(const std::u16string& name) { Sheets().Purge(name); }

void Resources::PurgeImageResources(const std::u16string& cfgName, const std::u16string& section) {
  PurgeSection(cfgName, section, PurgeImageResource);
}

void Resources::DestroyImageResources() { Sheets().Destroy(); }

void Resources::CreateImageResources(ConfigFile* cfg, const std::u16string& section, QueuedResources* request) {
  // Entries since the last pause: a long run of entries yields at least once
  // in eleven, whoever reads it.
  int sincePause = 0;
  ReadLoadSection(cfg, section, request, [&](const std::u16string& key, const std::u16string& written) {
    // A sheet cut into no frame, or into more than it has pixels, draws nothing.
    const std::u16string value = KeepNumberFields(cfg, section, key, written, 1, 2, 1, kMostFrames, 1);
    const std::vector<std::u16string> fields = SplitLoadFields(value);
    // The search starts after file, columns and rows; the min keeps that start inside a shorter
    // list. In "hero.png,delay" the word stands where columns belong, so it has already been
    // replaced by 1 and delays nothing.
    const bool delay = std::find(fields.begin() + std::min<size_t>(3, fields.size()), fields.end(), u"delay") !=
                       fields.end();
    // The corrected value is registered, not the written one, so a sheet made later on first use
    // gets the same frame counts as one made now.
    RegisterImageResourceName(key, value);
    const bool created = !delay && !ForcedDelayLoad();
    if (created) CreateNewImageResource(key, value);
    // Sheets created for a request pause each time. Otherwise the count decides: ten entries bring
    // it to 10, the eleventh pauses, and -1 plus the increment below starts it again at 0.
    if ((created && request) || sincePause >= 10) {
      Ticks::Delay(1);
      sincePause = -1;
    }
    ++sincePause;
  });
}

Image* Resources::NewImage(const std::u16string& name) {
  // This may load the sheet on the calling thread if it has a definition but has not been made
  // yet.
  ImageResource* sheet = GetImageResource(name);
  return sheet ? new Image(sheet, 0, 0, false, false) : nullptr;
}

// ---- further services ----

void Resources::LoadVariousResources(QueuedResources* request) {
  if (!request) return;
  for (const std::u16string& name : request->names) LoadOneVariousResource(name);
}

void Resources::LoadOneVariousResource(const std::u16string& name) {
  // A request by names may give fewer than ten, and the ones left out are empty.
  if (name.empty()) return;
  // The results are dropped because the objects stay in their registries. There is no stop at the
  // first hit: a name defined both as a sheet and as a sound loads both.
  GetImageResource(name);
  GetMusic(name);
  GetSound(name);
  GetCfg(name);
  GetFont(name);
}

// The result is always true and carries no news; it lets a namespace-scope constant be initialized
// by this call. Calling again simply sets the same readers.
bool Resources::PlugSectionReaders() {
  SetSectionReader(RESOURCE_VARIOUS, [](ConfigFile*, const std::u16string&, QueuedResources* request) {
    LoadVariousResources(request);
  });
  SetSectionReader(RESOURCE_SOUNDS, &Resources::CreateSounds);
  SetSectionReader(RESOURCE_MUSIC, &Resources::CreateMusic);
  SetSectionReader(RESOURCE_FONTS, &Resources::CreateFonts);
  SetSectionReader(RESOURCE_IMAGES, &Resources::CreateImageResources);
  SetSectionReader(RESOURCE_CFGS, &Resources::CreateCfgs);
  return true;
}

namespace {
// Exists for its initializer, which plugs the readers before a Resources object made in main can
// start its thread.
const bool s_readersPlugged = Resources::PlugSectionReaders();
}  // namespace

std::u16string Resources::GetString(const std::u16string& id) {
  ConfigFile* strings = GetCfg(u"CFG_STRINGS");
  // A missing configuration and a missing key both give empty text, so a caller cannot tell them
  // apart.
  if (!strings) return u"";
  return ConfigRange::Text(strings, u"text", id, u"");
}

// The pointer is cleared under the same lock the pickers use, so the next pick makes a fresh map.
// Each group then counts as new, and firstWhenNew applies to it again; the sounds themselves stay
// registered.
void Resources::DeleteGlobals() {
  Sounds().Locked([] {
    delete s_groupPositions;
    s_groupPositions = nullptr;
  });
}
