/*
 * Turns a method into its upper-case name, with GET for values outside the enum.
 */
#include "engine/http/HttpRequest.h"

namespace Engine::Http {

const char* ToString(HttpMethod method) {
    switch (method) {
    case HttpMethod::Get:
        return "GET";
    case HttpMethod::Post:
        return "POST";
    }
    return "GET";
}

} // namespace Engine::Http
