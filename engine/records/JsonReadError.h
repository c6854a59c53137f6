#pragma once
// The error raised when a JSON value does not fit the record field it is read into. The message
// names the path of the value inside the document ("levels[2].boardSize.x: expected a number").

#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

class JsonReadError : public std::runtime_error {
public:
    explicit JsonReadError(std::string reasonText)
        : std::runtime_error(reasonText)
        , reason(std::move(reasonText)) {}
    JsonReadError(std::string pathText, std::string reasonText)
        : std::runtime_error(pathText + ": " + reasonText)
        , path(std::move(pathText))
        , reason(std::move(reasonText)) {}

    // Where in the document the value was ("" for the document itself).
    const std::string& Path() const { return path; }
    const std::string& Reason() const { return reason; }

    // The same error one level further out: a member name or an "[index]".
    JsonReadError Within(std::string_view segment) const {
        std::string outer(segment);
        if (!path.empty()) {
            if (path.front() != '[') {
                outer += '.';
            }
            outer += path;
        }
        return JsonReadError(std::move(outer), reason);
    }

private:
    std::string path;
    std::string reason;
};

} // namespace Engine
