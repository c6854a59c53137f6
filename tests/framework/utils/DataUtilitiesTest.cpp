/*
 * Exercises three utilities: gzip compression, the text for network reachability and an XML reader
 * for ad network ids. Compression is checked against itself, against the system's gzip command,
 * which must therefore be installed, and with damaged input. The file-based tests share a fixture
 * with a temporary folder, where they write their files and then read or parse them by name.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>

#include "framework/ad_network/SKAdNetworkXmlParser.h"
#include "framework/compression/Compression.h"
#include "framework/connectivity/ConnectivityUtils.h"
#include "tests/support/TempFolder.h"

using namespace Tolv::Framework::Utils;

namespace {

class TempDir : public testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return (dir / name).string(); }

    // Binary mode keeps line-end translation away from compressed bytes, here and in Read.
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(PathOf(name), std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const {
        std::ifstream file(PathOf(name), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    }
    static std::vector<std::uint8_t> Bytes(const std::string& text) {
        return {text.begin(), text.end()};
    }
    // The command goes through the shell, which gives the redirections and && in the tests their
    // meaning. A result of 0 means success.
    static int Run(const std::string& command) { return std::system(command.c_str()); }

    Engine::Testing::TempFolder folder{"tolv-utils"};
    // Refers to the path held by folder, so it must stay below it.
    const std::filesystem::path& dir = folder.Path();
};

std::string SampleText() {
    std::string text;
    // The fixed seed gives the same text on each call. The tests need this because they compress
    // the result of one call and compare it with that of another.
    std::mt19937 generator(1);
    for (int i = 0; i < 5000; ++i) {
        text += "line " + std::to_string(generator() % 1000) + " of the snapshot log\n";
    }
    // The explicit length keeps the leading null byte, at which a plain C string would end. 16
    // covers the 15 characters and the literal's closing null.
    text += std::string("\0\x01\xff binary tail", 16);
    return text;
}

using CompressionTests = TempDir;
using AdNetworkIdTests = TempDir;

} // namespace

TEST_F(CompressionTests, RoundTripIncludingEmptyInput) {
    for (const std::string& text : {SampleText(), std::string(), std::string("x")}) {
        const auto packed = Compression::Compress(text);
        // A gzip member has at least a 10-byte header and an 8-byte trailer, so even empty input
        // yields 18 bytes or more. The two bytes checked next are gzip's magic number.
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
    // A separate decoder catches format errors that would cancel out if the same code both packed
    // and unpacked.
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
    // The last trailer gives a size of 13 while the whole output has 27 bytes, so decoding can
    // neither stop after the first member nor take that field for the total.
    EXPECT_EQ(Compression::DecompressToString(Bytes(Read("two.gz"))),
              "first member, second member");
}

TEST_F(CompressionTests, MalformedInputIsRejected) {
    const auto good = Compression::Compress(SampleText());
    auto corruptBody = good;
    corruptBody.at(good.size() / 2) ^= 0x55;
    auto wrongChecksum = good;
    // The last 8 bytes are the CRC-32 and then the length, both little-endian. Position size - 6
    // therefore falls in the checksum, and size - 1 is the top byte of the length.
    wrongChecksum.at(good.size() - 6) ^= 0x01;
    auto wrongLength = good;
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
    // Decompress has to throw rather than return the part it has decoded. Trailing junk is refused
    // even after a complete member, although a second real member is accepted in the test above.
    for (const auto& c : cases) {
        EXPECT_THROW(Compression::Decompress(c.data), CompressionError) << c.name;
    }
}

TEST_F(CompressionTests, OutputBeyondTheCapIsRefused) {
    // The cap applies to the unpacked size: 1048576 zero bytes exceed 1000 but pass when the cap
    // is exactly 1048576.
    const std::string zeros(1 << 20, '\0');
    const auto bomb = Compression::Compress(zeros);
    EXPECT_THROW(Compression::Decompress(bomb, 1000), CompressionError);
    EXPECT_EQ(Compression::Decompress(bomb, zeros.size()).size(),
              zeros.size()); // exactly at the cap
    EXPECT_EQ(Compression::Decompress(bomb, std::numeric_limits<std::size_t>::max()).size(),
              zeros.size()); // no cap
}

TEST(ConnectivityUtils, FourTexts) {
    const std::pair<int, const char*> cases[] = {
        {0, "Offline"}, {1, "Network"}, {2, "Wifi"}, {7, "unknown"}};
    for (const auto& [reachability, text] : cases) {
        // A structured binding can't be captured by name before C++20, hence the copy into value.
        // The number 7 leads to the fallback text.
        ConnectivityUtils::SetReachabilityProvider(
            [value = reachability] { return static_cast<NetworkReachability>(value); });
        EXPECT_EQ(ConnectivityUtils::GetConnectivity(), text);
    }
    // Dropping the test's provider keeps it from reaching later tests. The result now depends on
    // the machine, so two texts are accepted.
    ConnectivityUtils::SetReachabilityProvider(nullptr);
    const std::string real = ConnectivityUtils::GetConnectivity();
    EXPECT_TRUE(real == "Offline" || real == "Wifi") << real;
}

TEST_F(AdNetworkIdTests, KeysInDocumentOrder) {
    Write("ids.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<array>
  <dicts>
    <dict><string>cstr6suwn9.skadnetwork</string></dict>
    <dict><other>x</other></dict>
    <dict><string>4fzdc2evr5.skadnetwork</string><ignored/></dict>
    <dict><string/></dict>
  </dicts>
</array>)");
    // Each dict gives one entry, so positions are kept: a dict without a string child gives no
    // value, while an empty string element gives an empty text. Other children are skipped.
    const auto ids = SKAdNetworkXmlParser::GetAdNetworkIds(PathOf("ids.xml"));
    ASSERT_EQ(ids.size(), 4u);
    EXPECT_EQ(ids[0], "cstr6suwn9.skadnetwork");
    EXPECT_FALSE(ids[1].has_value());
    EXPECT_EQ(ids[2], "4fzdc2evr5.skadnetwork");
    EXPECT_EQ(ids[3], "");

    Write("empty.xml", "<array><dicts></dicts></array>");
    EXPECT_TRUE(SKAdNetworkXmlParser::GetAdNetworkIds(PathOf("empty.xml")).empty());
}

TEST_F(AdNetworkIdTests, HostileOrBrokenFilesAreRefused) {
    // The first two cases use entities declared in a DOCTYPE, one internal and one external, and
    // the next two have the wrong root element. The last has a complete dict but unclosed parents,
    // so entries read before the error aren't returned.
    const std::pair<const char*, const char*> cases[] = {
        {"entities",
         R"(<?xml version="1.0"?><!DOCTYPE array [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;">]>)"
         R"(<array><dicts><dict><string>&b;</string></dict></dicts></array>)"},
        {"external",
         R"(<?xml version="1.0"?><!DOCTYPE array [<!ENTITY x SYSTEM "file:///etc/passwd">]>)"
         R"(<array><dicts><dict><string>&x;</string></dict></dicts></array>)"},
        {"wrong root", "<plist><dicts/></plist>"},
        {"wrong empty root", "<plist/>"},
        {"not closed", "<array><dicts><dict><string>a</string></dict>"},
    };
    for (const auto& [name, text] : cases) {
        // Opening the stream truncates the file, so each case replaces the one before it.
        Write("bad.xml", text);
        EXPECT_THROW(SKAdNetworkXmlParser::GetAdNetworkIds(PathOf("bad.xml")), std::runtime_error)
            << name;
    }
    // A file that doesn't exist raises the same exception type as a malformed one, not an empty
    // list.
    EXPECT_THROW(SKAdNetworkXmlParser::GetAdNetworkIds(PathOf("missing.xml")), std::runtime_error);
}
