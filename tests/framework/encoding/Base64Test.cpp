// Base64 against the RFC 4648 test vectors, every byte value through a round trip, and the texts
// a reader must refuse.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/encoding/Base64.h"

namespace {

using Tolv::Framework::Utils::Base64;
using Tolv::Framework::Utils::Base64Error;

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// Lengths 0 to 6 cover each remainder of a division by three twice or more, and so each padding
// form: two signs for "f", one for "fo", none for "foo".
TEST(Base64Test, EncodesAndDecodesTheStandardVectors) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64::Encode(Bytes(plain)), encoded) << plain;
        EXPECT_EQ(Base64::Decode(encoded), Bytes(plain)) << encoded;
    }
}

TEST(Base64Test, EveryByteValueSurvivesARoundTrip) {
    std::vector<std::uint8_t> all;
    // 256 bytes are 85 groups of three and one byte over, so this text also ends in padding.
    for (int i = 0; i < 256; ++i) {
        all.push_back(static_cast<std::uint8_t>(255 - i));
    }
    const std::string text = Base64::Encode(all);
    EXPECT_EQ(
        text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
        std::string::npos);
    EXPECT_EQ(Base64::Decode(text), all);
}

TEST(Base64Test, RefusesTextThatIsNotCanonical) {
    // The first two have lengths that are not a multiple of four. "Zh==" would decode to the same
    // byte as "Zg==" but has a stray bit set after it, so accepting it would give one value two
    // spellings. The last two use the URL-safe alphabet.
    for (const char* text : {"Zg=", "Zm9", "Zm 9v", "Zm9v\n",
                             "Z===", "====", "Zg==Zg==", "Zh==", "Zm9=Zm9v", "Zm-v", "Zm_v"}) {
        EXPECT_THROW(Base64::Decode(text), Base64Error) << text;
    }
}

} // namespace
