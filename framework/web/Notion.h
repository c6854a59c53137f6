#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/EngineLog.h"
#include "engine/core/Routine.h"
#include "engine/http/HttpClient.h"
#include "engine/http/HttpForm.h"
#include "engine/records/Json.h"
#include "framework/debug/Dbg.h"
#include "framework/web/NotionPropertyRecords.h"
#include "framework/web/NotionRecords.h"
#include "framework/web/NotionSettings.h"

namespace Tolv::Framework::Utils::Notion {

/// A client of the document-database service's web API: reads a database's description,
/// queries a database's pages and lists the workspace's users, every request authorised by the
/// integration key the caller gives.
///
/// Each operation returns a routine for the caller to start on the main loop; the routine
/// sends its request, polls it once per frame (never blocking the frame) and hands the outcome
/// to the callback once, when the response has arrived or the request failed.
///
/// The key goes only into the "Authorization" header: it is never logged or stored elsewhere,
/// and it is sent only to https addresses (plain http only on the loopback host). A routine
/// keeps what it needs by value, so it may outlive the client that made it.
class Notion {
public:
    enum class RequestType { GET = 0, POST = 1 };

    class Constants {
    public:
        static constexpr const char* VERSION = "v1";
        static constexpr const char* NOTION_VERSION = "2021-05-13";
    };

    /// What became of one request. `status` is the HTTP status (0 when no response arrived);
    /// `error` is empty when a 2xx response arrived (and, for a typed operation, held the
    /// record), else it says what went wrong: the transport failure, the status, the address
    /// or id that was refused, or why the body is not the record.
    struct Reply {
        long status = 0;
        std::string error;

        bool Succeeded() const { return error.empty(); }
    };

    /// Receives the response body as it arrived (possibly empty) whatever the outcome.
    using JsonCallback = std::function<void(const std::string& body, const Reply& reply)>;
    /// Receives the record read from the body, or none when the body is not that record.
    template <class R>
    using RecordCallback = std::function<void(const std::optional<R>& record, const Reply& reply)>;

    /// A client with the root address of the "NotionSettings" asset (or its default).
    explicit Notion(std::string apiKey);
    /// A client with the given settings, sending through `client` (a client of its own when none).
    Notion(std::string apiKey, NotionSettings settings,
           std::shared_ptr<Engine::Http::HttpClient> client = nullptr);

    /// On: each request's address and each typed response's body go to the engine log.
    bool debug = true;

    /// The root address followed by the API version ("https://host/" + "v1").
    const std::string& RootUrl() const { return rootUrl; }
    std::string UrlDB() const { return rootUrl + "/databases"; }
    std::string UrlUsers() const { return rootUrl + "/users"; }

    Engine::Routine GetJSON(std::string url, JsonCallback callback) const;
    /// A POST with the form's fields as its body; no form sends an empty body.
    Engine::Routine PostJSON(std::string url, JsonCallback callback,
                             std::optional<Engine::Http::HttpForm> form = std::nullopt) const;

    Engine::Routine GetDatabaseJSON(const std::string& database_id, JsonCallback callback) const;
    /// The query carries an empty body: no filter, no sort, no page cursor.
    Engine::Routine QueryDatabaseJSON(const std::string& database_id, JsonCallback callback) const;

    template <class T>
    Engine::Routine GetDatabase(const std::string& database_id,
                                RecordCallback<Database<T>> callback) const {
        return GetDatabaseJSON(database_id,
                               ReadAs<Database<T>>("Database", debug, std::move(callback)));
    }
    template <class T>
    Engine::Routine QueryDatabase(const std::string& database_id,
                                  RecordCallback<DatabaseQueryResponse<T>> callback) const {
        return QueryDatabaseJSON(
            database_id,
            ReadAs<DatabaseQueryResponse<T>>("DatabaseQueryResponse", debug, std::move(callback)));
    }
    Engine::Routine GetUsers(RecordCallback<DatabaseUsers> callback) const;

    /// Database ids are letters, digits and hyphens; any other id is refused before it can
    /// change the path of a request.
    static bool IsDatabaseId(std::string_view database_id);

    /// Parses a reply body into `json` (as every reply is read, before its record); the reason
    /// when it is not a JSON object, else empty.
    static std::string ParseObject(const std::string& body, Engine::Json& json);

private:
    Engine::Http::HttpRequest WebRequestWithAuth(const std::string& url, RequestType requestType,
                                                 const Engine::Http::HttpForm* form) const;
    Engine::Routine Send(std::string url, RequestType requestType,
                         const Engine::Http::HttpForm* form, JsonCallback callback) const;

    static Engine::Routine Run(std::shared_ptr<Engine::Http::HttpClient> client,
                               Engine::Http::HttpRequest request, bool debug,
                               JsonCallback callback);
    static Engine::Routine Refuse(RequestType requestType, std::string reason,
                                  JsonCallback callback);
    static void ReportFailure(std::string_view what, const std::string& error);

    template <class R>
    static JsonCallback ReadAs(const char* recordName, bool debug, RecordCallback<R> callback) {
        return [recordName, debug, callback = std::move(callback)](const std::string& body,
                                                                   const Reply& reply) {
            if (debug) {
                Engine::EngineLog::Log(body);
            }
            Reply outcome = reply;
            std::optional<R> record;
            Engine::Json json;
            std::string problem = ParseObject(body, json);
            if (problem.empty()) {
                try {
                    R value{};
                    Engine::FromJson(json, value);
                    record = std::move(value);
                } catch (const Engine::JsonReadError& error) {
                    problem = error.what();
                }
            }
            // A failed request has been reported already; only a good response whose body is
            // not the record is reported here, so each failure is reported once.
            if (!problem.empty() && outcome.Succeeded()) {
                outcome.error = std::string("the response is not a ") + recordName + ": " + problem;
                ReportFailure(recordName, outcome.error);
            }
            if (callback) {
                callback(record, outcome);
            }
        };
    }

    std::string apiKey;
    std::string rootUrl;
    std::shared_ptr<Engine::Http::HttpClient> client;
};

} // namespace Tolv::Framework::Utils::Notion
