// Pages made present ahead of use: whole pages inside the range only, their
// contents kept; nothing to do for a range without a whole page.
#include "stagekit2/platform/MemoryPages.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstring>
#include <vector>

#include "tests/support/MemoryPagesKit.h"

TEST(MemoryPages, PopulatesTheWholePagesOfARangeAndKeepsWhatTheyHold) {
  if (!sktest::CanPopulatePages()) GTEST_SKIP() << "this kernel cannot populate pages ahead";
  const size_t page = sktest::PageSize();
  constexpr size_t kPages = 8;
  auto* mapping = static_cast<unsigned char*>(
      ::mmap(nullptr, kPages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(mapping, MAP_FAILED);
  std::memset(mapping + 2 * page, 0x5A, 16);  // page 2 in use already

  // From the middle of page 1 to the middle of page 6: pages 2 to 5 are whole.
  EXPECT_TRUE(Platform::PopulatePages(mapping + page + page / 2, 5 * page));
  const std::vector<bool> expected = {false, false, true, true, true, true, false, false};
  EXPECT_EQ(sktest::WholePagesPresent(mapping, kPages * page), expected);
  EXPECT_EQ(mapping[2 * page + 15], 0x5A);
  EXPECT_EQ(mapping[3 * page], 0);

  // Nothing to do: no range, or one inside a single page (page 7 stays absent).
  EXPECT_FALSE(Platform::PopulatePages(nullptr, 4 * page));
  EXPECT_FALSE(Platform::PopulatePages(mapping + 7 * page + 1, page - 2));
  EXPECT_EQ(sktest::WholePagesPresent(mapping, kPages * page), expected);
  ::munmap(mapping, kPages * page);
}
