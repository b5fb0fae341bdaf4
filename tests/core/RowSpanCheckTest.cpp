// The pixel loops' one check a row stands in for the sanitizer's checks of
// each pixel: a span that runs past its buffer must still be reported.
#include "stagekit2/core/RowSpanCheck.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
TEST(RowSpanCheck, ASpanThatRunsPastItsBufferIsReported) {
  std::vector<uint32_t> row(16);
  CheckRowSpan(row.data(), row.size() * 4);
  CheckRowSpan(row.data() + 15, 4);
  EXPECT_DEATH(CheckRowSpan(row.data() + 1, row.size() * 4), "heap-buffer-overflow");
}
#endif
