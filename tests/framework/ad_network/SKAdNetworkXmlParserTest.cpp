/*
 * Writes small XML files into the fixture's folder and checks what
 * SKAdNetworkXmlParser::GetAdNetworkIds returns or throws for them. A readable document must give
 * one entry per dict, in document order. Documents that are missing, cut short, wrongly rooted or
 * dependent on declared entities must end in std::runtime_error.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>

#include "framework/ad_network/SKAdNetworkXmlParser.h"
#include "tests/support/FileFixture.h"

using namespace Tolv::Framework::Utils;

using AdNetworkIdTests = Engine::Testing::FileFixture;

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
    const auto ids = SKAdNetworkXmlParser::GetAdNetworkIds(PathOf("ids.xml"));
    ASSERT_EQ(ids.size(), 4u);
    EXPECT_EQ(ids[0], "cstr6suwn9.skadnetwork");
    // A dict without a string child keeps its slot as an empty optional, while the self-closed
    // string at index 3 gives a present but empty text, so callers can tell absent from blank.
    EXPECT_FALSE(ids[1].has_value());
    EXPECT_EQ(ids[2], "4fzdc2evr5.skadnetwork");
    EXPECT_EQ(ids[3], "");

    Write("empty.xml", "<array><dicts></dicts></array>");
    EXPECT_TRUE(SKAdNetworkXmlParser::GetAdNetworkIds(PathOf("empty.xml")).empty());
}

TEST_F(AdNetworkIdTests, HostileOrBrokenFilesAreRefused) {
    // If entities were expanded, the first case would yield an id of 40 characters, four times the
    // ten of &a;.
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
        Write("bad.xml", text);
        EXPECT_THROW(SKAdNetworkXmlParser::GetAdNetworkIds(PathOf("bad.xml")), std::runtime_error)
            << name;
    }
    EXPECT_THROW(SKAdNetworkXmlParser::GetAdNetworkIds(PathOf("missing.xml")), std::runtime_error);
}
