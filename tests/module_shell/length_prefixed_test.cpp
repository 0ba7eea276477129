/*
 * Checks the in-place conversion between a terminated C string and a text led by its length byte.
 * The tests convert a char buffer forward, then back, and compare its bytes. The forward call
 * returns the same address, or null for a text whose length does not fit in one byte.
 */
#include "shell/length_prefixed.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(LengthPrefixed, RoundTripsUpTo255Characters) {
    for (size_t length : {size_t(0), size_t(1), size_t(255)}) {
        const std::string original(length, 'x');
        char buffer[300] = {};
        // The terminator is copied too: its byte makes room for the length byte.
        std::memcpy(buffer, original.c_str(), length + 1);

        unsigned char* prefixed = ToLengthPrefixed(buffer);
        ASSERT_EQ(prefixed, reinterpret_cast<unsigned char*>(buffer)) << length;
        EXPECT_EQ(prefixed[0], length);
        EXPECT_EQ(std::string(buffer + 1, length), original);

        EXPECT_EQ(FromLengthPrefixed(prefixed), buffer);
        EXPECT_EQ(std::string(buffer), original);
    }
}

TEST(LengthPrefixed, Refuses256CharactersAndLeavesTheTextAlone) {
    const std::string original(256, 'y');
    char buffer[300] = {};
    std::memcpy(buffer, original.c_str(), original.size() + 1);

    EXPECT_EQ(ToLengthPrefixed(buffer), nullptr);
    EXPECT_EQ(std::string(buffer), original);
}

TEST(LengthPrefixed, ConvertsInsideTheTextsOwnBytes) {
    // Neither direction may touch a byte past the original terminator.
    char buffer[8] = {'a', 'b', 'c', '\0', '#', '#', '#', '#'};
    ToLengthPrefixed(buffer);
    // The literal is split after \x03 because a, b and c are hex digits and would otherwise be
    // read as part of the escape.
    EXPECT_EQ(std::memcmp(buffer,
                          "\x03"
                          "abc####",
                          8),
              0);
    FromLengthPrefixed(reinterpret_cast<unsigned char*>(buffer));
    EXPECT_EQ(std::memcmp(buffer, "abc\0####", 8), 0);
}

} // namespace
