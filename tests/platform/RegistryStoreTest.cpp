/*
 * Runs a table of store calls one after another and checks the result code of each. The rows share
 * the keys under Codes, so their order matters: one row creates a key, later rows open its parent,
 * are refused that parent's deletion, and at last remove the leaf.
 */
#include "stagekit2/platform/RegistryStore.h"

#include <gtest/gtest.h>

#include "stagekit2/core/Registry.h"

using Platform::RegistryStore;

TEST(RegistryStore, ResultCodes) {
  struct Case {
    const char* what;
    // No lambda captures anything, so each converts to a plain function pointer and runs in the
    // loop below, not while the table is built.
    long (*call)();
    long result;
  } cases[] = {
      {"open missing", [] { return RegistryStore::OpenKey(HKEY_USERS, "Codes\\A", false); }, RegistryStore::kNotFound},
      {"create", [] { return RegistryStore::OpenKey(HKEY_USERS, "Codes\\A\\B", true); }, RegistryStore::kSuccess},
      {"open made parent", [] { return RegistryStore::OpenKey(HKEY_USERS, "\\Codes\\\\A\\", false); },
       RegistryStore::kSuccess},
      {"delete with subkeys", [] { return RegistryStore::DeleteKey(HKEY_USERS, "Codes\\A"); },
       RegistryStore::kAccessDenied},
      {"delete a root", [] { return RegistryStore::DeleteKey(HKEY_USERS, ""); }, RegistryStore::kAccessDenied},
      {"bad root", [] { return RegistryStore::OpenKey(HKEY_CURRENT_CONFIG, "Codes", true); }, RegistryStore::kBadRoot},
      {"value of missing key",
       [] { return RegistryStore::SetValue(HKEY_USERS, "Nowhere", "v", REG_SZ, {}); }, RegistryStore::kNotFound},
      {"missing value",
       [] {
         // Both are outputs this row ignores; only the code is compared.
         uint32_t type;
         std::vector<uint8_t> data;
         return RegistryStore::QueryValue(HKEY_USERS, "Codes\\A", "v", type, data);
       },
       RegistryStore::kNotFound},
      {"delete leaf", [] { return RegistryStore::DeleteKey(HKEY_USERS, "codes\\a\\b"); }, RegistryStore::kSuccess},
      {"delete missing", [] { return RegistryStore::DeleteKey(HKEY_USERS, "Codes\\A\\B"); }, RegistryStore::kNotFound},
  };
  for (const auto& c : cases) EXPECT_EQ(c.call(), c.result) << c.what;
}
