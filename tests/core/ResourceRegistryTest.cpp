/*
 * Exercises a registry that maps names to definitions and to objects made from them on demand. The
 * tests pass it a maker callback that builds a Counted, whose static live count, shared by the
 * whole program, shows whether each object is deleted exactly once. They cover making on lookup,
 * purging and making again, who owns an object that is replaced, shared or beaten to its name, and
 * three threads working on one registry. Each test ends with Destroy and a live count of zero,
 * which the next test relies on as its starting point.
 */
#include "stagekit2/core/ResourceRegistry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Counts how many are alive, so leaks and double deletes show.
struct Counted {
  explicit Counted(std::u16string from) : definition(std::move(from)) { ++alive; }
  ~Counted() { --alive; }
  std::u16string definition;
  static inline std::atomic<int> alive{0};
};

// The maker keeps the raw pointer, so the counter must outlive each call of the maker; with null
// nothing is counted. The caller of the maker gets a plain new object to own.
ResourceRegistry<Counted>::Maker MakeCounted(std::atomic<int>* made = nullptr) {
  return [made](const std::u16string&, const std::u16string& definition) {
    if (made) ++*made;
    return new Counted(definition);
  };
}

}  // namespace

TEST(ResourceRegistry, MadeOnFirstLookupPurgedAndMadeAgain) {
  ResourceRegistry<Counted> registry;
  std::atomic<int> made{0};
  EXPECT_EQ(registry.FindOrMake(u"a", MakeCounted(&made)), nullptr);  // no definition
  registry.RegisterDefinition(u"a", u"file.ogg");
  Counted* first = registry.FindOrMake(u"a", MakeCounted(&made));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->definition, u"file.ogg");
  EXPECT_EQ(registry.FindOrMake(u"a", MakeCounted(&made)), first);
  EXPECT_EQ(made, 1);
  registry.Purge(u"a");
  EXPECT_EQ(registry.Find(u"a"), nullptr);
  EXPECT_EQ(Counted::alive, 0);
  EXPECT_NE(registry.FindOrMake(u"a", MakeCounted(&made)), nullptr);
  EXPECT_EQ(made, 2);
  registry.Destroy();
  EXPECT_EQ(Counted::alive, 0);
  EXPECT_TRUE(registry.Objects().empty());
  EXPECT_TRUE(registry.Definitions().empty());
}

TEST(ResourceRegistry, OwnershipOfReplacedSharedAndRaceLostObjects) {
  ResourceRegistry<Counted> registry;
  auto* replaced = new Counted(u"old");
  registry.Register(replaced, u"x");
  registry.Register(new Counted(u"new"), u"x");  // the old object is not deleted...
  EXPECT_EQ(Counted::alive, 2);
  delete replaced;  // ...it stays its maker's

  auto* shared = new Counted(u"shared");
  registry.Register(shared, u"one");
  registry.Register(shared, u"two");
  registry.Purge(u"one");  // still held as "two"
  EXPECT_EQ(registry.Find(u"two"), shared);

  // A second maker of a name that is taken loses: its object is dropped.
  EXPECT_EQ(registry.Insert(new Counted(u"late"), u"two"), shared);
  // The two are the "new" object under "x" and the shared one; "late" is already gone.
  EXPECT_EQ(Counted::alive, 2);
  registry.Destroy();  // deletes the shared object once
  EXPECT_EQ(Counted::alive, 0);
}

TEST(ResourceRegistry, ThreadsMakingLookingUpAndPurgingTogether) {
  ResourceRegistry<Counted> registry;
  const int names = 40;
  // 'A' + i runs from 'A' to 'h' for i from 0 to 39, so each name is a distinct two-unit string.
  for (int i = 0; i < names; ++i) registry.RegisterDefinition(u"n" + std::u16string(1, u'A' + i), u"def");
  std::atomic<bool> go{false};
  const auto work = [&](bool purge) {
    while (!go) std::this_thread::yield();
    for (int round = 0; round < 50; ++round)
      for (int i = 0; i < names; ++i) {
        const std::u16string name = u"n" + std::u16string(1, u'A' + i);
        Counted* object = registry.FindOrMake(name, MakeCounted());
        // Only the pointer's value is checked: the purging thread may have deleted the object by
        // now, so it must not be dereferenced here.
        EXPECT_NE(object, nullptr);
        // Purges a different third of the names each round, 0, 3, 6 and so on in round 0, so every
        // name is purged again and again while others are looked up.
        if (purge && i % 3 == round % 3) registry.Purge(name);
      }
  };
  std::vector<std::thread> threads;
  threads.emplace_back(work, false);
  threads.emplace_back(work, false);
  threads.emplace_back(work, true);
  go = true;
  for (auto& thread : threads) thread.join();
  EXPECT_LE(static_cast<int>(registry.Objects().size()), names);
  // Each name has its own object here, so a live count above the registry's size would mean that
  // an object which lost a race was leaked.
  EXPECT_EQ(Counted::alive, static_cast<int>(registry.Objects().size()));
  registry.Destroy();
  EXPECT_EQ(Counted::alive, 0);
}
