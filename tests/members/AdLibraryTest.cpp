/*
 * Checks the ad binding with no library to load and against FakeAds, whose log keeps the calls
 * that reach the library in order. VelmoraInit binds and starts the server, AdLibrary::Get() gives
 * the shared object that placements go through, and VelmoraFree ends it. That object outlives a
 * test, so the tests that bind also free it.
 */
#include "stagekit2/members/AdLibrary.h"

#include <gtest/gtest.h>

#include "tests/members/FakeLibraries.h"

using namespace fakelib;

namespace {

class AdBindingTest : public BindingTest {};

TEST_F(AdBindingTest, WithoutTheLibraryEveryAdOperationAnswersAtOnce) {
  NoLibraries();
  AdLibrary& ads = AdLibrary::Get();
  EXPECT_FALSE(VelmoraInit("/games/ads/"));
  EXPECT_FALSE(ads.IsLoaded());
  VelmoraSetAdapater(nullptr);
  VelmoraFree();
  int dummy = 0;
  // The handle is not null, so the answers below come from the missing library and not from an
  // empty placement.
  AdPlacement p = &dummy;  // never reaches a library
  EXPECT_EQ(ads.CreateGameState(1), nullptr);
  EXPECT_EQ(ads.CreatePlacement(300, 250, true, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(ads.Update(p), nullptr);
  ads.Play(p);
  ads.Stop(p);
  ads.Pause(p);
  ads.SetIsMute(p, true);
  ads.OnClick(p);
  ads.Release(p);
  EXPECT_EQ(ads.GetIsMute(p) + ads.GetWidth(p) + ads.GetHeight(p) + ads.GetIsLooping(p) + ads.GetIsRunning(p) +
                ads.CanClick(p) + ads.CheckPropSupport(p, 2),
            0);
}

TEST_F(AdBindingTest, RequiredEntryPointsRefuseTheBindingTheGameStateOnesDoNot) {
  const struct {
    const char* variant;
    bool binds;
  } cases[] = {
      {"ads_full", true},
      {"ads_no_dimensions", false},  // looked up although nothing calls it
      {"ads_no_play", false},
      {"ads_no_game_states", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variant);
    FakeAds fake(c.variant);
    EXPECT_EQ(VelmoraInit("base/"), c.binds);
    EXPECT_EQ(AdLibrary::Get().IsLoaded(), c.binds);
    // A refused binding leaves the log empty: the entry points are looked up before the library
    // gets its first call. The folder is joined as it stands, "base/" and "Scripts/vmConfig.js",
    // so it has to end in a slash.
    EXPECT_EQ(fake.Log(), c.binds ? "CreateVmAdServing\nInitVmAdServing base/Scripts/vmConfig.js\n" : "");
    VelmoraFree();
  }
}

TEST_F(AdBindingTest, TheServerIsSetUpOnceAndTerminatedAtTheEnd) {
  FakeAds fake;
  ASSERT_TRUE(VelmoraInit("/games/ads/"));
  // A second start keeps the first server and its folder.
  EXPECT_TRUE(VelmoraInit("/elsewhere/"));
  EXPECT_EQ(AdLibrary::Get().GetBasePath(), "/games/ads/");
  VelmoraSetAdapater(nullptr);
  AdLibrary& ads = AdLibrary::Get();
  AdPlacement p = ads.CreatePlacement(300, 250, true, nullptr, nullptr, ads.CreateGameState(3));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(ads.GetWidth(p), 300);
  ads.Release(p);
  VelmoraFree();
  VelmoraFree();
  // One create, one init and one terminate, although init and free were each called twice.
  EXPECT_EQ(fake.Log(),
            "CreateVmAdServing\nInitVmAdServing /games/ads/Scripts/vmConfig.js\nVmSetWrapperAdapter\n"
            "CreateGameState 3\nCreatePlacement /games/ads/Scripts/vmInitial.js 300x250 1\nReleaseVmAd\n"
            "TerminateVmAdServing\n");
  EXPECT_FALSE(ads.IsLoaded());
}

}  // namespace
