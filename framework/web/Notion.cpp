/*
 * Builds authorised requests to a document-database web API and runs each as a routine that
 * reports to a callback. GetJSON and PostJSON go through Send, which builds the complete request,
 * to Run, which checks the address, sends and waits frame by frame. The database operations check
 * the id first and turn to Refuse when it is bad, so a refusal reaches the caller the same way as
 * a failed transfer. Typed operations wrap their callback so that the body is parsed into a record
 * before the caller sees it.
 */
#include "framework/web/Notion.h"

#include <algorithm>

#include "engine/http/Url.h"

namespace Tolv::Framework::Utils::Notion {

namespace Http = Engine::Http;

namespace {

std::string RootWithSlash(std::string root) {
    if (root.empty() || root.back() != '/') {
        root += '/';
    }
    return root;
}

const char* MethodText(Notion::RequestType requestType) {
    return requestType == Notion::RequestType::POST ? "POST" : "GET";
}

} // namespace

Notion::Notion(std::string key) : Notion(std::move(key), NotionSettings::Load()) {
}

Notion::Notion(std::string key, NotionSettings settings,
               std::shared_ptr<Http::HttpClient> httpClient)
    : apiKey(std::move(key))
    , rootUrl(RootWithSlash(settings.rootAddress) + Constants::VERSION)
    , client(httpClient ? std::move(httpClient) : std::make_shared<Http::HttpClient>()) {
    // A bad root is only logged, not thrown: the client can still be used, and each request then
    // fails through its own callback.
    if (settings.rootAddress.empty()) {
        Dbg::LogError("No root address is set (settings asset \"" +
                      std::string(NotionSettings::Constants::ASSET_NAME) +
                      "\"): every request is refused");
    } else if (!Http::Url::IsHttpsOrLoopback(rootUrl)) {
        // Every request below this root is refused as well; this line says why once, up front.
        Dbg::LogError("The root address \"" + settings.rootAddress +
                      "\" is refused: requests carry the key, so the root must be an https address "
                      "(plain http only on the loopback host)");
    }
}

bool Notion::IsDatabaseId(std::string_view database_id) {
    // The id becomes part of the URL path, so characters such as '/', '?' and '.' must not pass.
    // Emptiness is tested apart because all_of is true for an empty range.
    return !database_id.empty() && std::all_of(database_id.begin(), database_id.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               c == '-';
    });
}

Http::HttpRequest Notion::WebRequestWithAuth(const std::string& url, RequestType requestType,
                                             const Http::HttpForm* form) const {
    Http::HttpRequest request;
    request.method =
        requestType == RequestType::POST ? Http::HttpMethod::Post : Http::HttpMethod::Get;
    request.url = url;
    // The one place where the key enters a request. Nothing is sent yet; Run checks the address
    // before these headers leave the program.
    request.headers = {
        {"Authorization", "Bearer " + apiKey},
        {"Content-Type", "application/json"},
        {"Notion-Version", Constants::NOTION_VERSION},
    };
    if (requestType == RequestType::POST && form != nullptr) {
        request.body = form->Encode();
    }
    return request;
}

Engine::Routine Notion::GetJSON(std::string url, JsonCallback callback) const {
    return Send(std::move(url), RequestType::GET, nullptr, std::move(callback));
}

Engine::Routine Notion::PostJSON(std::string url, JsonCallback callback,
                                 std::optional<Http::HttpForm> form) const {
    // The pointer to the local form is good enough because Send is a plain function that encodes
    // the form into the request before it returns; the routine never sees the form.
    return Send(std::move(url), RequestType::POST, form ? &*form : nullptr, std::move(callback));
}

Engine::Routine Notion::GetDatabaseJSON(const std::string& database_id,
                                        JsonCallback callback) const {
    if (!IsDatabaseId(database_id)) {
        return Refuse(RequestType::GET,
                      "the database id holds characters other than letters, digits and '-'",
                      std::move(callback));
    }
    return GetJSON(UrlDB() + "/" + database_id, std::move(callback));
}

Engine::Routine Notion::QueryDatabaseJSON(const std::string& database_id,
                                          JsonCallback callback) const {
    if (!IsDatabaseId(database_id)) {
        return Refuse(RequestType::POST,
                      "the database id holds characters other than letters, digits and '-'",
                      std::move(callback));
    }
    return PostJSON(UrlDB() + "/" + database_id + "/query", std::move(callback));
}

Engine::Routine Notion::GetUsers(RecordCallback<DatabaseUsers> callback) const {
    // The current value of debug is captured here, so changing it later does not affect a routine
    // already made.
    return GetJSON(UrlUsers() + "/",
                   ReadAs<DatabaseUsers>("DatabaseUsers", debug, std::move(callback)));
}

Engine::Routine Notion::Send(std::string url, RequestType requestType, const Http::HttpForm* form,
                             JsonCallback callback) const {
    return Run(client, WebRequestWithAuth(url, requestType, form), debug, std::move(callback));
}

// Everything the routine uses is a parameter held by value in its frame: it never reaches back
// into the Notion that made it.
Engine::Routine Notion::Run(std::shared_ptr<Http::HttpClient> client, Http::HttpRequest request,
                            bool debug, JsonCallback callback) {
    // Method and address only, so the failure line can name the request without showing its
    // headers.
    const std::string what = std::string(Http::ToString(request.method)) + " " + request.url;
    if (debug) {
        Engine::EngineLog::Log(std::string(Http::ToString(request.method)) +
                               " Requesting: " + request.url);
    }
    std::string body;
    Reply reply;
    // Checked on the final address, since GetJSON and PostJSON accept a URL from the caller that
    // need not lie below the root.
    if (!Http::Url::IsHttpsOrLoopback(request.url)) {
        reply.error = "refused: the key is sent only to https addresses (plain http only on the "
                      "loopback host)";
    } else {
        Http::HttpTransfer transfer = client->Send(request);
        // curl holds its own copy of the headers now; the key need not stay in this frame.
        request.headers.clear();
        // Polled once before the first wait, so a transfer that is done by then costs no frame.
        client->Poll();
        while (!transfer.Done()) {
            co_await Engine::NextFrame{};
            client->Poll();
        }
        const Http::HttpResponse& response = transfer.Response();
        // Copied out because the transfer ends with this block, while the callback runs after it.
        body = response.body;
        reply.status = response.status;
        // A transport failure is looked at first, as there is then no HTTP status to judge. A 404
        // response gives the error "HTTP status 404" and its body still reaches the callback.
        if (response.TransportFailed()) {
            reply.error = response.transportError;
        } else if (!response.Succeeded()) {
            reply.error = "HTTP status " + std::to_string(response.status);
        }
    }
    if (!reply.Succeeded()) {
        ReportFailure(what, reply.error);
    }
    // Calling an empty std::function would throw, so a caller may pass none.
    if (callback) {
        callback(body, reply);
    }
}

Engine::Routine Notion::Refuse(RequestType requestType, std::string reason, JsonCallback callback) {
    Reply reply;
    // The status stays 0 because no request was made.
    reply.error = "refused: " + reason;
    ReportFailure(MethodText(requestType), reply.error);
    if (callback) {
        callback(std::string(), reply);
    }
    // This makes the function a coroutine, so a refusal is a routine like any other. The reason is
    // taken by value to live in its frame.
    co_return;
}

void Notion::ReportFailure(std::string_view what, const std::string& error) {
    Dbg::LogWarning(std::string(what) + " failed: " + error);
}

std::string Notion::ParseObject(const std::string& body, Engine::Json& json) {
    if (body.empty()) {
        return "the body is empty";
    }
    // A parse failure becomes a returned reason, so malformed input does not throw out of the
    // response callback.
    try {
        json = Engine::ParseJson(body);
    } catch (const std::exception& error) {
        return "the body is not JSON (" + std::string(error.what()) + ")";
    }
    // Valid JSON such as [] or 5 is turned down too, although `json` already holds it by then;
    // callers go by the returned text.
    if (!json.is_object()) {
        return "the body is not a JSON object";
    }
    return {};
}

} // namespace Tolv::Framework::Utils::Notion
