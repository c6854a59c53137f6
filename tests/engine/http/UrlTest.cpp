/*
 * Checks the URL helpers and the form encoder against fixed inputs and exact outputs, without
 * network or shared state.
 */
#include "engine/http/Url.h"

#include <gtest/gtest.h>

#include "engine/http/HttpForm.h"

namespace Engine::Http {
namespace {

TEST(Url, OnlyHttpsOrLoopbackHttpMayCarryCredentials) {
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://api.example.org/", true},
        {"HTTPS://API.EXAMPLE.ORG/v1", true},
        {"http://127.0.0.1:8080/", true},
        {"http://127.45.0.9/", true},
        {"http://localhost/", true},
        {"http://LocalHost:99/x", true},
        {"http://[::1]:8080/", true},
        {"http://api.example.org/", false},
        {"http://127.0.0.1.example.org/", false},
        {"http://localhost.example.org/", false},
        {"http://128.0.0.1/", false},
        {"http://10.0.0.1/", false},
        {"ftp://127.0.0.1/", false},
        {"file:///etc/passwd", false},
        {"//api.example.org/", false},
        {"not a url", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Url::IsHttpsOrLoopback(c.url), c.allowed) << c.url;
    }
}

TEST(Url, ParseGivesSchemeHostAndPath) {
    // Scheme and host come back in lower case, the port is not part of the host, and the path
    // keeps its trailing slash but not the query.
    auto parts = Url::Parse("HTTPS://Example.org:8443/a/b/?q=1");
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->scheme, "https");
    EXPECT_EQ(parts->host, "example.org");
    EXPECT_EQ(parts->path, "/a/b/");
    EXPECT_EQ(Url::Parse("https://example.org")->path, "/");
}

TEST(Url, PercentEncodeKeepsOnlyUnreservedBytes) {
    EXPECT_EQ(Url::PercentEncode("abcXYZ019-._~"), "abcXYZ019-._~");
    // Dots are unreserved and stay, but the slash becomes %2F, so the value remains a single path
    // segment.
    EXPECT_EQ(Url::PercentEncode("../users/?a=b&c d#"), "..%2Fusers%2F%3Fa%3Db%26c%20d%23");
    // One two-byte UTF-8 character: each byte is encoded by itself.
    EXPECT_EQ(Url::PercentEncode("\xC3\xA9"), "%C3%A9");
    EXPECT_EQ(Url::PercentEncode(""), "");
}

TEST(HttpForm, EncodesFieldsInOrder) {
    HttpForm form;
    EXPECT_EQ(form.Encode(), "");
    form.AddField("b", "1 2").AddField("a", "x&y=z");
    // A space becomes %20 and not a plus sign, and b stays ahead of a because fields are not
    // sorted.
    EXPECT_EQ(form.Encode(), "b=1%202&a=x%26y%3Dz");
}

} // namespace
} // namespace Engine::Http
