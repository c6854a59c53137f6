/*
 * Checks that Compression writes standard gzip data and reads it back, using the fixture to run
 * the system gzip as an independent partner in both directions. The sample text comes from a fixed
 * seed, so separate calls to SampleText can be compared with each other. The later tests damage
 * good output byte by byte, or limit the output size, and expect CompressionError.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "framework/compression/Compression.h"
#include "tests/support/FileFixture.h"

using namespace Tolv::Framework::Utils;

namespace {

std::string SampleText() {
    std::string text;
    std::mt19937 generator(1);
    for (int i = 0; i < 5000; ++i) {
        text += "line " + std::to_string(generator() % 1000) + " of the snapshot log\n";
    }
    // The explicit length is needed because the tail starts with a zero byte, which would
    // otherwise end the string at once. Sixteen takes the 15 written characters plus the literal's
    // own closing zero.
    text += std::string("\0\x01\xff binary tail", 16);
    return text;
}

using CompressionTests = Engine::Testing::FileFixture;

} // namespace

TEST_F(CompressionTests, RoundTripIncludingEmptyInput) {
    for (const std::string& text : {SampleText(), std::string(), std::string("x")}) {
        const auto packed = Compression::Compress(text);
        // A gzip member has a header of at least 10 bytes and a trailer of 8, so even empty input
        // cannot pack to less than 18.
        ASSERT_GE(packed.size(), 18u);
        EXPECT_EQ(packed[0], 0x1f);
        EXPECT_EQ(packed[1], 0x8b);
        EXPECT_EQ(Compression::DecompressToString(packed), text);
    }
    EXPECT_LT(Compression::Compress(SampleText()).size(), SampleText().size() / 3);
}

TEST_F(CompressionTests, OurOutputReadsWithSystemGzip) {
    const auto packed = Compression::Compress(SampleText());
    Write("ours.gz", std::string(packed.begin(), packed.end()));
    ASSERT_EQ(Run("gzip -d -c '" + PathOf("ours.gz") + "' > '" + PathOf("ours.txt") + "'"), 0);
    EXPECT_EQ(Read("ours.txt"), SampleText());
}

TEST_F(CompressionTests, SystemGzipFilesReadBackAllMembers) {
    Write("plain.txt", SampleText());
    ASSERT_EQ(Run("gzip -9 -c '" + PathOf("plain.txt") + "' > '" + PathOf("system.gz") + "'"), 0);
    EXPECT_EQ(Compression::DecompressToString(Bytes(Read("system.gz"))), SampleText());

    // Two members one after the other: both are read (the size field only describes the last).
    Write("a.txt", "first member, ");
    Write("b.txt", "second member");
    ASSERT_EQ(Run("gzip -c '" + PathOf("a.txt") + "' > '" + PathOf("two.gz") + "' && gzip -c '" +
                  PathOf("b.txt") + "' >> '" + PathOf("two.gz") + "'"),
              0);
    EXPECT_EQ(Compression::DecompressToString(Bytes(Read("two.gz"))),
              "first member, second member");
}

TEST_F(CompressionTests, MalformedInputIsRejected) {
    const auto good = Compression::Compress(SampleText());
    auto corruptBody = good;
    // The middle of the data lies in the compressed body, well away from header and trailer.
    corruptBody.at(good.size() / 2) ^= 0x55;
    auto wrongChecksum = good;
    // The trailer is four checksum bytes followed by four length bytes, so the sixth byte from the
    // end belongs to the checksum.
    wrongChecksum.at(good.size() - 6) ^= 0x01;
    auto wrongLength = good;
    // The length is stored lowest byte first. The sample is far below 16 MB, so the last byte is 0
    // and becomes 0x7f.
    wrongLength.at(good.size() - 1) ^= 0x7f; // the size field claims 2 GB more
    auto trailingJunk = good;
    trailingJunk.push_back('!');

    struct Case {
        const char* name;
        std::vector<std::uint8_t> data;
    };
    const Case cases[] = {
        {"empty", {}},
        {"three bytes", {0x1f, 0x8b, 0x08}},
        {"not gzip", Bytes("plain text, not compressed at all")},
        {"truncated",
         std::vector<std::uint8_t>(good.begin(),
                                   good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))},
        {"trailer cut", std::vector<std::uint8_t>(good.begin(), good.end() - 4)},
        {"corrupt body", corruptBody},
        {"wrong checksum", wrongChecksum},
        {"wrong length", wrongLength},
        {"trailing junk", trailingJunk},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(Compression::Decompress(c.data), CompressionError) << c.name;
    }
}

TEST_F(CompressionTests, OutputBeyondTheCapIsRefused) {
    const std::string zeros(1 << 20, '\0');
    const auto bomb = Compression::Compress(zeros);
    // The cap limits the unpacked size, not the packed one, and is inclusive: 1000 is refused for
    // 1048576 zeros, while a cap of exactly 1048576 passes.
    EXPECT_THROW(Compression::Decompress(bomb, 1000), CompressionError);
    EXPECT_EQ(Compression::Decompress(bomb, zeros.size()).size(),
              zeros.size()); // exactly at the cap
    EXPECT_EQ(Compression::Decompress(bomb, std::numeric_limits<std::size_t>::max()).size(),
              zeros.size()); // no cap
}
