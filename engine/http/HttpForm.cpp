/*
 * Collects name and value pairs and joins them into a percent-encoded form body.
 */
#include "engine/http/HttpForm.h"

#include "engine/http/Url.h"

namespace Engine::Http {

HttpForm& HttpForm::AddField(std::string name, std::string value) {
    fields.emplace_back(std::move(name), std::move(value));
    return *this;
}

std::string HttpForm::Encode() const {
    std::string body;
    for (const auto& [name, value] : fields) {
        // Even an empty name and value add "=", so body is empty only before the first field.
        if (!body.empty()) {
            body += '&';
        }
        body += Url::PercentEncode(name);
        body += '=';
        body += Url::PercentEncode(value);
    }
    return body;
}

} // namespace Engine::Http
