/*
 * Exercises the registry class on top of its stored file: choosing a root, opening or creating a
 * key, writing and reading typed values, and deleting. A path is always taken relative to the
 * current root, so the root has to be chosen before the key is opened. Values written through one
 * object are read back through another, which shows that they live in the store and not in the
 * object.
 */
#include "stagekit2/core/Registry.h"

#include <gtest/gtest.h>

#include "stagekit2/platform/RegistryStore.h"
#include "tests/core/ConfigTestSupport.h"

using namespace configtest;
using Platform::RegistryStore;

TEST(Registry, RootKeys) {
  Registry registry;
  EXPECT_EQ(registry.GetRootKey(), HKEY_LOCAL_MACHINE);
  EXPECT_FALSE(registry.PathIsValid());
  for (HKEY root : {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_USERS, HKEY_LOCAL_MACHINE}) {
    EXPECT_TRUE(registry.SetRootKey(root));
    EXPECT_EQ(registry.GetRootKey(), root);
  }
  registry.SetRootKey(HKEY_USERS);
  // A refused root leaves the earlier choice standing, as the check on HKEY_USERS below shows.
  EXPECT_FALSE(registry.SetRootKey(HKEY_CURRENT_CONFIG));
  EXPECT_FALSE(registry.SetRootKey(0));
  EXPECT_EQ(registry.GetRootKey(), HKEY_USERS);
  EXPECT_TRUE(registry.ClearKey());
  EXPECT_EQ(registry.GetRootKey(), HKEY_LOCAL_MACHINE);
}

TEST(Registry, KeysAndValuesLastInTheStore) {
  {
    Registry registry;
    registry.SetRootKey(HKEY_CURRENT_USER);
    // Marks the end of the log so far, so that only errors from the next two calls are counted,
    // one for each.
    const size_t mark = LogText().size();
    EXPECT_FALSE(registry.SetKey(u"Software\\Brindlewick\\Game", false));
    EXPECT_FALSE(registry.KeyExists(u"Software\\Brindlewick"));
    const std::string log = LogSince(mark);
    EXPECT_EQ(Count(log, "Error SK 2"), 1u);
    EXPECT_EQ(Count(log, "Error KE 2"), 1u);

    ASSERT_TRUE(registry.SetKey(u"Software\\Brindlewick\\Game", true));
    EXPECT_EQ(registry.GetCurrentPath(), u"Software\\Brindlewick\\Game");
    EXPECT_TRUE(registry.WriteInt(u"Runs", 3));
    EXPECT_TRUE(registry.WriteString(u"Name", u"Tanglor"));
    // 254 characters is the longest string accepted. One more is refused outright rather than cut,
    // and no value is left behind.
    EXPECT_TRUE(registry.WriteString(u"Long", std::u16string(254, u'x')));
    EXPECT_FALSE(registry.WriteString(u"TooLong", std::u16string(255, u'x')));
  }
  // A new object starts at HKEY_LOCAL_MACHINE, so the key written under the user's root is not
  // found until that root is named.
  Registry registry;
  EXPECT_FALSE(registry.KeyExists(u"Software\\Brindlewick"));  // another root
  EXPECT_TRUE(registry.KeyExists(u"software\\brindlewick", HKEY_CURRENT_USER));
  registry.SetRootKey(HKEY_CURRENT_USER);
  ASSERT_TRUE(registry.SetKey(u"Software\\Brindlewick\\Game", false));
  EXPECT_EQ(registry.GetDataType(u"Runs"), REG_BINARY);
  EXPECT_EQ(registry.GetDataSize(u"Runs"), 4);
  EXPECT_EQ(registry.ReadInt(u"Runs", -1), 3);
  // Value names are matched without regard to case, as key paths are above.
  EXPECT_EQ(registry.ReadInt(u"runs", -1), 3);
  EXPECT_EQ(registry.GetDataType(u"Name"), REG_SZ);
  // Seven characters and the terminator, one byte each, although the text was passed in as UTF-16.
  EXPECT_EQ(registry.GetDataSize(u"Name"), 8);
  EXPECT_EQ(registry.ReadString(u"Name", u"none"), "Tanglor");
  EXPECT_EQ(registry.ReadString(u"Long", u"none"), std::string(254, 'x'));
  EXPECT_FALSE(registry.ValueExists(u"TooLong"));
  // Wrong type, too large, or absent: the default.
  EXPECT_EQ(registry.ReadString(u"Runs", u"none"), "none");
  EXPECT_EQ(registry.ReadInt(u"Name", -1), -1);
  EXPECT_EQ(registry.ReadInt(u"Missing", -1), -1);
  EXPECT_EQ(registry.GetDataSize(u"Missing"), -1);
  EXPECT_EQ(registry.GetDataType(u"Missing"), 0);
  // Runs, Name and Long; the refused TooLong does not count.
  EXPECT_EQ(registry.GetValueCount(), 3);
  EXPECT_EQ(registry.GetSubKeyCount(), 0);
  EXPECT_TRUE(registry.DeleteValue(u"Long"));
  EXPECT_FALSE(registry.DeleteValue(u"Long"));
  EXPECT_EQ(registry.GetValueCount(), 2);

  // Keys with subkeys stay; missing keys count as deleted.
  EXPECT_FALSE(registry.DeleteKey(u"Software\\Brindlewick"));
  EXPECT_TRUE(registry.DeleteKey(u"Software\\Brindlewick\\Game"));
  EXPECT_TRUE(registry.DeleteKey(u"Software\\Brindlewick\\Game"));
  // The object's current key was the one just deleted, so there is nothing to count and -1 is
  // returned instead of 0.
  EXPECT_EQ(registry.GetValueCount(), -1);
  EXPECT_TRUE(registry.DeleteKey(u"Software\\Brindlewick"));
  EXPECT_TRUE(registry.SetKey(u"", false));
  EXPECT_FALSE(registry.PathIsValid());
  EXPECT_TRUE(sktest::PathExists(RegistryStore::StorePath()));
}
