/*
 * Splits URLs with curl's own parser, so that checks on scheme and host see a URL the way curl
 * reads it, and percent-encodes text for use inside URLs and forms.
 */
#include "engine/http/Url.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include <curl/curl.h>

namespace Engine::Http {

namespace {

std::string Lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes above 127 could become.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Curl allocates the string, so it is copied and then released with curl_free. A missing part
// gives nullopt.
std::optional<std::string> Part(CURLU* url, CURLUPart part) {
    char* value = nullptr;
    if (curl_url_get(url, part, &value, 0) != CURLUE_OK || value == nullptr) {
        return std::nullopt;
    }
    std::string text(value);
    curl_free(value);
    return text;
}

bool IsLoopbackIpv4(std::string_view host) {
    // Four decimal parts of at most three digits, the first one 127.
    int parts = 0;
    std::size_t start = 0;
    while (start <= host.size()) {
        const std::size_t dot = std::min(host.find('.', start), host.size());
        const std::string_view piece = host.substr(start, dot - start);
        if (piece.empty() || piece.size() > 3 ||
            !std::all_of(piece.begin(), piece.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            return false;
        }
        // At most three digits reach this point, so stoi can neither throw nor overflow.
        const int value = std::stoi(std::string(piece));
        if (value > 255 || (parts == 0 && value != 127)) {
            return false;
        }
        ++parts;
        start = dot + 1;
    }
    return parts == 4;
}

} // namespace

std::optional<UrlParts> Url::Parse(const std::string& url) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), &curl_url_cleanup);
    // With no flags set, curl refuses a URL without a scheme instead of guessing one.
    if (handle == nullptr ||
        curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        return std::nullopt;
    }
    auto scheme = Part(handle.get(), CURLUPART_SCHEME);
    auto host = Part(handle.get(), CURLUPART_HOST);
    if (!scheme || !host || host->empty()) {
        return std::nullopt;
    }
    auto path = Part(handle.get(), CURLUPART_PATH);
    return UrlParts{Lower(*scheme), Lower(*host), path && !path->empty() ? *path : "/"};
}

// IPv6 loopback is matched with and without brackets, as Parse leaves them on. Other spellings of
// that address are not recognised.
bool Url::IsLoopbackHost(std::string_view host) {
    const std::string lower = Lower(std::string(host));
    return lower == "localhost" || lower == "::1" || lower == "[::1]" || IsLoopbackIpv4(lower);
}

bool Url::IsHttpsOrLoopback(const std::string& url) {
    const auto parts = Parse(url);
    if (!parts) {
        return false;
    }
    return parts->scheme == "https" || (parts->scheme == "http" && IsLoopbackHost(parts->host));
}

std::string Url::PercentEncode(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        // The unsigned copy keeps the shift below from giving a negative index. Byte 0xC3 becomes
        // "%C3" and a space "%20"; "%" itself becomes "%25", so encoding twice changes the result.
        const auto byte = static_cast<unsigned char>(c);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += c;
        } else {
            encoded += '%';
            encoded += HEX[byte >> 4];
            encoded += HEX[byte & 0x0F];
        }
    }
    return encoded;
}

} // namespace Engine::Http
