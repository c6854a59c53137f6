#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Engine::Http {

enum class HttpMethod { Get, Post };

/// One request header; requests keep their headers in the order they were added, and they are
/// sent in that order.
struct HttpHeader {
    std::string name;
    std::string value;
};

/// What to send: method, absolute URL, ordered headers and (for a POST) the body, which may be
/// empty. A GET never carries a body.
struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::vector<HttpHeader> headers;
    std::string body;
};

const char* ToString(HttpMethod method);

} // namespace Engine::Http
