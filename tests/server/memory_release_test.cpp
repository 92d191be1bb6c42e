// Blocks that live as long as the process go on pages of their own (on jemalloc only:
// the release server's allocator; the sanitizer builds skip this).
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "server/memory_release.hpp"

extern "C" int mallctl(const char* name, void* old_value, std::size_t* old_length, void* new_value,
                       std::size_t new_length) __attribute__((weak));

namespace pq::server {
namespace {

/// The arena a block came from.
unsigned arena_of(void* block) {
    unsigned arena = 0;
    std::size_t length = sizeof arena;
    EXPECT_EQ(mallctl("arenas.lookup", &arena, &length, static_cast<void*>(&block), sizeof block), 0);
    return arena;
}

TEST(LongLivedAllocations, GoToOneArenaOfTheirOwnAndOnlyWhileInScope) {
    if (std::string_view(memory_allocator()) != "jemalloc") GTEST_SKIP() << "only jemalloc keeps blocks apart";
    // The size of the event library's socket record. Blocks of it freed just before
    // fill the thread's cache, which must not hand one of them out in the scope.
    constexpr std::size_t size = 168;
    std::vector<void*> freed;
    for (int i = 0; i < 64; ++i) freed.push_back(std::malloc(size));
    for (void* block : freed) std::free(block);

    void* usual = std::malloc(size);
    void* first = nullptr;
    void* second = nullptr;
    {
        const LongLivedAllocations long_lived;
        first = std::malloc(size);
    }
    void* between = std::malloc(size);
    {
        const LongLivedAllocations long_lived;
        second = std::malloc(size);
    }
    void* after = std::malloc(size);

    EXPECT_NE(arena_of(first), arena_of(usual));
    EXPECT_EQ(arena_of(second), arena_of(first));  // one arena, made once
    // The cache the scope filled from the long-lived arena was handed back with it.
    EXPECT_EQ(arena_of(between), arena_of(usual));
    EXPECT_EQ(arena_of(after), arena_of(usual));
    for (void* block : {usual, first, between, second, after}) std::free(block);
}

}  // namespace
}  // namespace pq::server
