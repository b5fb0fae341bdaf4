#include "stagekit2/core/File.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "stagekit2/core/ContentFolder.h"
#include "stagekit2/core/Debug.h"
#include "stagekit2/core/InputFile.h"
#include "stagekit2/core/OutputFile.h"
#include "stagekit2/core/Text.h"
#include "tests/support/TestSupport.h"

namespace {

using sktest::Bytes;

std::string AppData() { return File::GetAppDataFolderAsString(); }

std::string Cwd() {
  char buffer[4096];
  return getcwd(buffer, sizeof buffer) ? buffer : "";
}

std::string ReadAll(const std::u16string& path) {
  InputFile in(path, ENCRYPTION_NONE, OPENMODE_BINARY);
  if (!in.Open() || !in.GetData()) return {};
  return std::string(in.GetData(), static_cast<size_t>(in.GetDataSize()));
}

TEST(File, ByteScrambleFlipsTheLowBitOfEveryByte) {
  Bytes data = {0x00, 0x41, 0xFF};
  File::DecryptData(data.data(), static_cast<unsigned>(data.size()));
  EXPECT_EQ(data, (Bytes{0x01, 0x40, 0xFE}));
  File::DecryptData(data.data(), static_cast<unsigned>(data.size()));
  EXPECT_EQ(data, (Bytes{0x00, 0x41, 0xFF}));
  // Long buffers too: the key never cycles.
  Bytes zeros(300, 0);
  File::DecryptData(zeros.data(), static_cast<unsigned>(zeros.size()));
  EXPECT_EQ(zeros, Bytes(300, 1));
}

TEST(File, SplitPathKeepsTheFolderPart) {
  const struct {
    std::u16string path, folder;
  } cases[] = {
      {u"cfg\\a\\b.cfg", u"cfg\\a\\"}, {u"b.cfg", u""}, {u"cfg/a/b.cfg", u"cfg/a/"},
      {u"a/b\\c", u"a/b\\"},           {u"/x", u""},    {u"dir/", u"dir/"},
  };
  for (const auto& c : cases) EXPECT_EQ(File::SplitPath(c.path), c.folder) << Text::Narrow(c.path);
}

TEST(File, AppDataFolderFollowsXdgVendorAndProgram) {
  EXPECT_EQ(File::GetAppName(), u"test_core");
  EXPECT_EQ(AppData(), sktest::WorkDir() + "/home/.local/share/Brindlewick/test_core/");
  EXPECT_TRUE(sktest::PathExists(AppData()));
}

TEST(File, AppDataRuleReadsCopyWritesThereDeletesOnlyCopy) {
  const std::string cwd = Cwd();
  ::mkdir("cfg", 0777);
  sktest::WriteText("cfg/x.cfg", "installed\r\n");
  const std::string copy = AppData() + "cfg/x.cfg";

  // No copy yet: reads see the installed file.
  EXPECT_EQ(ReadAll(u"cfg/x.cfg"), "installed\r\n");
  EXPECT_FALSE(sktest::PathExists(copy));

  // Appending copies the installed file over first, then appends there.
  {
    OutputFile out(u"cfg/x.cfg", ENCRYPTION_NONE, ENCODING_8BIT, OPENMODE_TEXT);
    ASSERT_TRUE(out.OpenA());
    EXPECT_TRUE(out.WriteLine(std::u16string(u"added"), true));
  }
  EXPECT_EQ(sktest::ReadText(copy), "installed\r\nadded\r\n");
  EXPECT_EQ(sktest::ReadText("cfg/x.cfg"), "installed\r\n");
  EXPECT_EQ(ReadAll(u"cfg/x.cfg"), "installed\r\nadded\r\n");

  // The stream file follows the same rule.
  {
    File stream(u"cfg/x.cfg");
    ASSERT_TRUE(stream.OpenA());
    EXPECT_EQ(stream.Write(u"more", -1), 4);
  }
  EXPECT_EQ(sktest::ReadText(copy), "installed\r\nadded\r\nmore");

  // Writing a new file makes its folders there; nothing appears locally.
  {
    OutputFile out(u"save\\deep\\p.cfg", ENCRYPTION_NONE, ENCODING_8BIT, OPENMODE_TEXT);
    ASSERT_TRUE(out.OpenW());
    out.WriteLine(std::u16string(u"p"), false);
  }
  EXPECT_EQ(sktest::ReadText(AppData() + "save/deep/p.cfg"), "p");
  EXPECT_FALSE(sktest::PathExists("save"));

  // Deleting removes the copy only; a second delete has nothing to remove.
  EXPECT_TRUE(File::Delete(u"cfg/x.cfg"));
  EXPECT_FALSE(sktest::PathExists(copy));
  EXPECT_TRUE(sktest::PathExists("cfg/x.cfg"));
  EXPECT_FALSE(File::Delete(u"cfg/x.cfg"));

  // Forced local files use the path itself.
  Debug::ForceLocalFiles(1);
  {
    OutputFile out(u"cfg/local.cfg", ENCRYPTION_NONE, ENCODING_8BIT, OPENMODE_TEXT);
    ASSERT_TRUE(out.OpenW());
  }
  EXPECT_TRUE(sktest::PathExists("cfg/local.cfg"));
  EXPECT_FALSE(sktest::PathExists(AppData() + "cfg/local.cfg"));
  Debug::ForceLocalFiles(0);

  EXPECT_EQ(Cwd(), cwd);
}

TEST(File, ExistsIsForReadableFilesAndMatchesCase) {
  ::mkdir("Data", 0777);
  sktest::WriteText("Data/Level.cfg", "x");
  ASSERT_EQ(::mkfifo("Data/pipe.cfg", 0644), 0);
  const struct {
    std::u16string path;
    bool exists;
  } cases[] = {
      {u"Data/Level.cfg", true}, {u"data\\level.CFG", true}, {u"Data", false}, {u"Data/none.cfg", false}, {u"", false},
      {u"Data/pipe.cfg", false}, {u"/dev/zero", false},
  };
  for (const auto& c : cases) EXPECT_EQ(File::Exists(c.path), c.exists) << Text::Narrow(c.path);
}

// A pipe or a folder in the data folder where a copy would be is passed over:
// the installed file is read, nothing waits for a writer, and the folder is
// not removed as a file would be.
TEST(File, AppDataRulePassesOverWhatIsNoFile) {
  ::mkdir("kinds", 0777);
  ASSERT_EQ(std::system(("mkdir -p '" + AppData() + "kinds/folder.cfg'").c_str()), 0);
  ASSERT_EQ(::mkfifo((AppData() + "kinds/pipe.cfg").c_str(), 0644), 0);
  for (const std::string name : {"kinds/pipe.cfg", "kinds/folder.cfg"}) {
    sktest::WriteText(name, "installed");
    EXPECT_EQ(ReadAll(Text::Widen(name)), "installed") << name;
    InputFile own(Text::Widen(AppData() + name), ENCRYPTION_NONE, OPENMODE_BINARY);
    EXPECT_FALSE(own.Open()) << name;
  }
  OutputFile out(Text::Widen(AppData() + "kinds/pipe.cfg"), ENCRYPTION_NONE, ENCODING_8BIT, OPENMODE_TEXT);
  EXPECT_FALSE(out.OpenA()) << "nobody reads the pipe: nothing is written to it";
  EXPECT_EQ(out.WhyNot(), "a pipe");
  EXPECT_FALSE(File::Delete(u"kinds/folder.cfg")) << "a folder is nobody's file to delete";
  EXPECT_TRUE(File::IsFolderOrDevice(Text::Widen(AppData() + "kinds/folder.cfg")));
}

TEST(File, RenameNeverReplacesAndCopyToAppDataNeither) {
  sktest::WriteText("a.txt", "A");
  sktest::WriteText("b.txt", "B");
  EXPECT_FALSE(File::Rename(u"a.txt", u"b.txt"));
  EXPECT_EQ(sktest::ReadText("b.txt"), "B");
  EXPECT_TRUE(File::Rename(u"a.txt", u"c.txt"));
  EXPECT_EQ(sktest::ReadText("c.txt"), "A");
  EXPECT_FALSE(sktest::PathExists("a.txt"));

  EXPECT_TRUE(File::CopyToAppData(u"c.txt"));
  sktest::WriteText("c.txt", "changed");
  EXPECT_FALSE(File::CopyToAppData(u"c.txt"));
  EXPECT_EQ(sktest::ReadText(AppData() + "c.txt"), "A");
  EXPECT_EQ(File::FileSize(u"c.txt"), 7);
  EXPECT_EQ(File::FileSize(u"missing"), 0);
}

TEST(File, SaveAndLoadDataWholeFiles) {
  File f(u"whole.dat");
  ASSERT_TRUE(f.SaveData(u"h\u00E9"));
  EXPECT_EQ(sktest::ReadBytes(AppData() + "whole.dat"), (Bytes{'h', 0xE9, 0}));
  std::u16string text;
  ASSERT_TRUE(f.LoadData(text));
  EXPECT_EQ(text, std::u16string(u"h\uFFE9\0", 3));

  // Neither attempt can open the file: that is a failure, not a success.
  sktest::WriteText("plainfile", "x");
  File blocked(Text::Widen(sktest::WorkDir() + "/plainfile/inside.dat"));
  EXPECT_FALSE(blocked.SaveData("abc", 3));
  EXPECT_EQ(blocked.GetState(), 3);
  char* data = nullptr;
  int size = -1;
  EXPECT_FALSE(blocked.LoadData(&data, size));
  EXPECT_EQ(data, nullptr);
}

TEST(File, StreamReadSeekAndTell) {
  sktest::WriteText("s.bin", "0123456789");
  File f(u"s.bin");
  char buffer[4] = {};
  EXPECT_EQ(f.Read(buffer, 4), 0);
  EXPECT_EQ(f.Seek(0, SEEK_SET), -1);
  ASSERT_TRUE(f.OpenR());
  EXPECT_EQ(f.Seek(6, SEEK_SET), 6);
  EXPECT_EQ(f.Read(buffer, 4), 4);
  EXPECT_EQ(std::string(buffer, 4), "6789");
  EXPECT_EQ(f.Tell(), 10);
  f.Close();
  EXPECT_EQ(f.GetState(), 1);
  EXPECT_EQ(f.Tell(), -1);
}

TEST(File, LoadEncryptedFileMakesAndThenPrefersTheScrambledCopy) {
  EXPECT_FALSE(File::LoadEncryptedFile(u"img.png", nullptr, nullptr));
  unsigned char* data = nullptr;
  int size = 0;
  EXPECT_FALSE(File::LoadEncryptedFile(u"img.png", &data, &size));

  sktest::WriteBytes("img.png", {0x89, 'P', 'N', 'G', 0x00});
  ASSERT_TRUE(File::LoadEncryptedFile(u"img.png", &data, &size));
  EXPECT_EQ(Bytes(data, data + size), (Bytes{0x89, 'P', 'N', 'G', 0x00}));
  delete[] data;
  EXPECT_EQ(sktest::ReadBytes("img.pnge"), (Bytes{0x88, 'Q', 'O', 'F', 0x01}));

  // The copy is read from now on, whatever the plain file says (a plain file
  // of another size tells a damaged copy: below).
  sktest::WriteBytes("img.png", {'x', 'x', 'x', 'x', 'x'});
  ASSERT_TRUE(File::LoadEncryptedFile(u"img.png", &data, &size));
  EXPECT_EQ(Bytes(data, data + size), (Bytes{0x89, 'P', 'N', 'G', 0x00}));
  delete[] data;
}

// The scramble keeps every byte in place: a copy of another size than its
// plain file (cut short, or the file changed since) is not the file's. The
// plain file is read and copied anew, and the log names both, once.
TEST(File, ASideCopyOfAnotherSizeGivesWayToItsFile) {
  sktest::WriteBytes("cut.png", {0x89, 'P', 'N', 'G', 0x00});
  sktest::WriteBytes("cut.pnge", {0x88, 'Q'});
  const size_t mark = sktest::LogText().size();
  for (int read = 0; read < 2; ++read) {
    unsigned char* data = nullptr;
    int size = 0;
    ASSERT_TRUE(File::LoadEncryptedFile(u"cut.png", &data, &size));
    EXPECT_EQ(Bytes(data, data + size), (Bytes{0x89, 'P', 'N', 'G', 0x00}));
    delete[] data;
    EXPECT_EQ(sktest::ReadBytes("cut.pnge"), (Bytes{0x88, 'Q', 'O', 'F', 0x01}));
  }
  const std::string log = sktest::LogText().substr(mark);
  const std::string said =
      "cut.pnge, the scrambled copy of cut.png, does not match it (2 bytes, the file 5: damaged, or "
      "the file changed since): cut.png is read and copied anew";
  EXPECT_NE(log.find(said), std::string::npos) << log;
  EXPECT_EQ(log.find(said), log.rfind(said)) << log;
}

// Settled in its content, the game makes no scrambled copy there, however
// the name reaches it (a build's content stays as its recipes made it, as an
// installed one does); a copy already there is still read, and one outside
// the content (the data folder) is still made.
TEST(File, LoadEncryptedFileMakesNoCopyInTheContentFolder) {
  const std::string start = Cwd();
  const std::string content = start + "/content";
  ASSERT_EQ(::system(("mkdir -p '" + content + "/cfg' '" + content + "/images'").c_str()), 0);
  sktest::WriteText(content + "/cfg/configs.cfg", "");
  ASSERT_EQ(::chdir(content.c_str()), 0);
  ASSERT_TRUE(ContentFolder::Enter("../none"));
  const Bytes plain = {0x89, 'P', 'N', 'G', 0x00};
  struct Case {
    std::string name;
    bool copied;
  };
  const Case cases[] = {
      {"a.png", false},
      {"images/b.png", false},
      {"./images//c.png", false},
      {"images\\d.png", false},
      {content + "/images/e.png", false},
      {AppData() + "f.png", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string onDisk = c.name;
    for (char& ch : onDisk)
      if (ch == '\\') ch = '/';
    sktest::WriteBytes(onDisk, plain);
    unsigned char* data = nullptr;
    int size = 0;
    ASSERT_TRUE(File::LoadEncryptedFile(Text::Widen(c.name), &data, &size));
    EXPECT_EQ(Bytes(data, data + size), plain);
    delete[] data;
    EXPECT_EQ(sktest::PathExists(onDisk + "e"), c.copied);
  }
  // An earlier run's copy (a file of the same size) is read.
  sktest::WriteBytes("old.png", {'x', 'x', 'x', 'x', 'x'});
  sktest::WriteBytes("old.pnge", {0x88, 'Q', 'O', 'F', 0x01});
  unsigned char* data = nullptr;
  int size = 0;
  ASSERT_TRUE(File::LoadEncryptedFile(u"old.png", &data, &size));
  EXPECT_EQ(Bytes(data, data + size), plain);
  delete[] data;
  // One of another size gives way to its file, and stays: nothing is copied.
  sktest::WriteBytes("old.pnge", {0x88});
  const size_t mark = sktest::LogText().size();
  ASSERT_TRUE(File::LoadEncryptedFile(u"old.png", &data, &size));
  EXPECT_EQ(Bytes(data, data + size), (Bytes{'x', 'x', 'x', 'x', 'x'}));
  delete[] data;
  EXPECT_EQ(sktest::ReadBytes("old.pnge"), Bytes{0x88});
  const std::string log = sktest::LogText().substr(mark);
  EXPECT_NE(log.find("the file changed since): old.png is read"), std::string::npos) << log;
  EXPECT_EQ(log.find("copied anew"), std::string::npos) << log;
  ASSERT_EQ(::chdir(start.c_str()), 0);
}

// Names come from files: one that leads out of its folder still loads, but
// its scrambled copy is never made out there.
TEST(File, LoadEncryptedFileMakesNoCopyOutsideItsFolder) {
  const std::string folder = Cwd();
  const std::string outside = folder.substr(0, folder.rfind('/')) + "/outside-sound.ogg";
  ::mkdir("inner", 0755);
  for (const std::string& name : {std::string("inner/../../outside-sound.ogg"), outside}) {
    SCOPED_TRACE(name);
    sktest::WriteBytes(outside, {'O', 'g', 'g'});
    unsigned char* data = nullptr;
    int size = 0;
    ASSERT_TRUE(File::LoadEncryptedFile(Text::Widen(name), &data, &size));
    EXPECT_EQ(Bytes(data, data + size), (Bytes{'O', 'g', 'g'}));
    delete[] data;
    EXPECT_FALSE(sktest::PathExists(outside + "e"));
    ::unlink(outside.c_str());
  }
  ::rmdir("inner");
}

}  // namespace
