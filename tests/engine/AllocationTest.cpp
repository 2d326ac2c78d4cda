// The lookups and walks that run many times a frame allocate nothing: every operator new in the
// program is counted.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string_view>

#include "support/Recorder.h"
#include "support/TestEngine.h"

namespace {
std::size_t allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size != 0 ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

// Twins at several depths, so that finding the first one compares places in the hierarchy; names
// too long to fit inside a std::string, so that making one would show.
TEST(Allocation, FindingByNameAndWalkingTheWorldAllocateNothing) {
    constexpr const char* kShelf = "KitchenShelfOnTheLeft";
    constexpr const char* kBox = "BoxOfTeaCupsAndSaucers";
    constexpr const char* kCup = "TeaCupWithAPinkSaucer";
    test::TestEngine t;
    for (int i = 0; i < 4; ++i) {
        auto& shelf = t.object(kShelf, {}, false, false);
        auto& box = t.object(kBox, {}, false, false, &shelf);
        t.object(kCup, {}, false, false, &box).addBehaviour<test::Recorder>();
        t.object(kCup, {}, false, false, &shelf);
    }
    auto& last = *t->world().findAll(kCup).back();
    t->world().keepAcrossLoads(*t->world().sceneRoots().front());
    t.frames(1);
    const std::string_view names[] = {kCup, kBox, kShelf, "NothingOfThatNameHereAtAll"};

    const std::size_t before = allocations;
    int found = 0;
    for (std::string_view name : names) found += t->find(name) != nullptr;
    int visited = 0;
    t->world().forEach([&](engine::Object&) { ++visited; });
    t->world().forEachActive(
        [&](engine::Object& o) { o.forEachBehaviour([&](engine::Behaviour*) { ++visited; }); });
    const bool ordered = t->world().before(*t->find(kCup), last);
    EXPECT_EQ(allocations, before);

    EXPECT_EQ(found, 3);
    EXPECT_EQ(visited, 16 + 4);
    EXPECT_TRUE(ordered);
}

}  // namespace
