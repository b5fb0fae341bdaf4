// A test that needs the made content fails without it, saying how to make
// it: what sktest::ContentMissing tells it, for a folder not made, one made
// in part, and content/ itself.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "tests/support/TestSupport.h"

TEST(ContentMissing, NamesWhatIsMissingAndTheRecipeUntilTheContentIsMade) {
  const std::string bare = sktest::WorkDir() + "/bare", part = sktest::WorkDir() + "/part";
  for (const std::string& dir : {bare, part, part + "/fonts", part + "/images", part + "/images/splash"})
    ::mkdir(dir.c_str(), 0755);
  sktest::WriteText(part + "/images/splash/title.jpg", "a picture");
  const struct {
    std::string dir;
    const char* names;
  } cases[] = {{bare, "/bare/fonts"}, {part, "/part/images/interface/Black.png"}};
  for (const auto& c : cases) {
    const std::string why = sktest::ContentMissing(c.dir);
    EXPECT_NE(why.find("content/ is not made"), std::string::npos) << why;
    EXPECT_NE(why.find(c.names), std::string::npos) << why;
    EXPECT_NE(why.find("run ./tools/make-content.sh"), std::string::npos) << why;
  }
  EXPECT_EQ(sktest::ContentMissing(), "") << "the tests of this build need content/";
}
