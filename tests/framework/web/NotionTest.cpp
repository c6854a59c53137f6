/*
 * Exercises the web client against a server on the loopback interface, with frames advanced by
 * hand. An operation returns a routine; the fixture starts it, steps the driver until the callback
 * has counted a call, and the test then compares the reply, the requests the server saw and the
 * captured log. Most tests run some further frames before they check the count, so that a second
 * callback would be noticed. The log and the HTTP client are shared within a test, which is why
 * the log is cleared between its stages.
 */
#include "framework/web/Notion.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/FrameDriver.h"
#include "engine/core/LogCapture.h"
#include "engine/http/Url.h"
#include "tests/engine/http/LoopbackServer.h"
#include "tests/engine/http/RawRequestRecorder.h"
#include "tests/framework/web/NotionSamples.h"

namespace Tolv::Framework::Utils::Notion {
namespace {

using Engine::Http::HttpClient;
using Engine::Http::HttpForm;
using Engine::Http::Testing::LoopbackServer;
using Engine::Http::Testing::RawRequestRecorder;
using Engine::Http::Testing::UnusedLoopbackPort;
using Samples::QuestDefinitions;
using Samples::QuestProperties;

// Passed to the clients below, expected in the Authorization header, and searched for in the log
// after each test.
constexpr const char* KEY = "secret_k3yOfTheTests";

// Holds what a request needs to make progress: the frame driver that resumes routines, the log
// capture and one HTTP client. A new fixture is built for each test, so counts start at zero.
class NotionTest : public ::testing::Test {
protected:
    // Runs after each test body and looks through the messages still held at that point, meaning
    // those logged since the last Clear.
    void TearDown() override {
        for (const auto& message : log.Messages()) {
            EXPECT_EQ(message.find(KEY), std::string::npos)
                << "the key reached the log: " << message;
        }
    }

    // Building a client can itself log an error when the root is not acceptable, so tests that
    // count messages clear the log before calling this.
    Notion Client(const std::string& root) const { return Notion(KEY, NotionSettings{root}, http); }

    // Starts the routine and runs frames until `done` holds, at most a bounded number of frames.
    bool Run(Engine::Routine routine, const std::function<bool()>& done) {
        driver.Routines().Start(std::move(routine));
        // With the sleep below, 3000 frames wait at least three seconds of real time before giving
        // up, which keeps a lost callback from hanging the test run.
        for (int frame = 0; frame < 3000; ++frame) {
            if (done()) {
                return true;
            }
            driver.Step(1.0 / 60.0);
            // Stepping advances frame time only. The sleep gives the network real time to deliver,
            // or the loop could use up its frames before a reply arrives.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Covers a callback that came in during the very last frame.
        return done();
    }

    // Runs a few more frames, to show that nothing further arrives.
    void Settle(int frames = 5) {
        for (int frame = 0; frame < frames; ++frame) {
            driver.Step(1.0 / 60.0);
        }
    }

    std::size_t Warnings() const { return log.Count(Engine::LogLevel::Warning); }

    Engine::FrameDriver driver;
    Engine::LogCapture log;
    // Handed to each client made by the fixture, so its active count shows whether a request was
    // left behind.
    std::shared_ptr<HttpClient> http = std::make_shared<HttpClient>();
};

// One JSON request's outcome, as its callback saw it.
struct JsonOutcome {
    // Grows with each callback and is not reset. A test that reuses the object must wait for the
    // next number, while body and reply hold the latest call.
    int calls = 0;
    std::string body;
    Notion::Reply reply;

    // The callback keeps a pointer to this object, so the object must stay in place until the
    // routine has finished or been stopped.
    Notion::JsonCallback Callback() {
        return [this](const std::string& received, const Notion::Reply& outcome) {
            ++calls;
            body = received;
            reply = outcome;
        };
    }
};

// Typed counterpart of JsonOutcome. An empty record after a call means that the body could not be
// read as R, or that no body came.
template <class R>
struct RecordOutcome {
    int calls = 0;
    std::optional<R> record;
    Notion::Reply reply;

    Notion::RecordCallback<R> Callback() {
        return [this](const std::optional<R>& received, const Notion::Reply& outcome) {
            ++calls;
            record = received;
            reply = outcome;
        };
    }
};

// One table drives all the operations, so they are held to the same headers. No replies are set up
// on the server, because what counts is the request that went out and that the callback ran once.
TEST_F(NotionTest, EachOperationSendsItsMethodPathBodyAndHeaders) {
    LoopbackServer server;
    const std::string id = Samples::DATABASE_ID;
    const Notion notion = Client(server.Root());
    RecordOutcome<Database<QuestDefinitions>> database;
    RecordOutcome<DatabaseQueryResponse<QuestProperties>> query;
    RecordOutcome<DatabaseUsers> users;
    JsonOutcome json;
    const struct {
        const char* what;
        // Kept as a function, so that the routine is made when its row is reached and not while
        // the table is being built.
        std::function<Engine::Routine()> start;
        std::function<int()> calls;
        const char* method;
        std::string path;
        std::string body;
    } cases[] = {
        {"GetDatabaseJSON", [&] { return notion.GetDatabaseJSON(id, json.Callback()); },
         [&] { return json.calls; }, "GET", "/v1/databases/" + id, ""},
        {"QueryDatabaseJSON", [&] { return notion.QueryDatabaseJSON(id, json.Callback()); },
         [&] { return json.calls; }, "POST", "/v1/databases/" + id + "/query", ""},
        {"GetDatabase",
         [&] { return notion.GetDatabase<QuestDefinitions>(id, database.Callback()); },
         [&] { return database.calls; }, "GET", "/v1/databases/" + id, ""},
        {"QueryDatabase",
         [&] { return notion.QueryDatabase<QuestProperties>(id, query.Callback()); },
         [&] { return query.calls; }, "POST", "/v1/databases/" + id + "/query", ""},
        {"GetUsers keeps the trailing slash", [&] { return notion.GetUsers(users.Callback()); },
         [&] { return users.calls; }, "GET", "/v1/users/", ""},
        {"GetJSON", [&] { return notion.GetJSON(server.Url("v1/pages/p1"), json.Callback()); },
         [&] { return json.calls; }, "GET", "/v1/pages/p1", ""},
        {"PostJSON with a form",
         [&] {
             // The form is encoded into the body: spaces become %20 and the ampersand inside the
             // value becomes %26, so it cannot be taken for the separator before the second field.
             return notion.PostJSON(server.Url("v1/search"), json.Callback(),
                                    HttpForm().AddField("query", "meat & gold").AddField("n", "2"));
         },
         [&] { return json.calls; }, "POST", "/v1/search", "query=meat%20%26%20gold&n=2"},
    };
    for (const auto& c : cases) {
        const std::size_t before = server.Requests().size();
        // Several rows share one outcome object, so completion is judged against the count before
        // the row and not against 1.
        const int callsBefore = c.calls();
        ASSERT_TRUE(Run(c.start(), [&] { return c.calls() == callsBefore + 1; })) << c.what;
        const auto requests = server.Requests();
        ASSERT_EQ(requests.size(), before + 1) << c.what;
        const auto& request = requests.back();
        EXPECT_EQ(request.method, c.method) << c.what;
        EXPECT_EQ(request.path, c.path) << c.what;
        EXPECT_EQ(request.body, c.body) << c.what;
        // A POST without a body must still announce its length, as "0".
        if (std::string(c.method) == "POST") {
            EXPECT_EQ(request.Header("Content-Length"), std::to_string(c.body.size())) << c.what;
        }
        EXPECT_EQ(request.Header("Authorization"), std::string("Bearer ") + KEY) << c.what;
        EXPECT_EQ(request.Header("Content-Type"), "application/json") << c.what;
        EXPECT_EQ(request.Header("Notion-Version"), "2021-05-13") << c.what;
        // A lookup by name would not reveal a header sent twice, so the occurrences are counted as
        // well.
        for (const char* name : {"Authorization", "Content-Type", "Notion-Version"}) {
            EXPECT_EQ(request.HeaderCount(name), 1U) << c.what << ": " << name;
        }
    }
}

// The order of headers can be seen only in the raw request text, hence a recorder in place of the
// server used elsewhere. It is given one body, and the JSON operations do not mind that it
// describes users.
TEST_F(NotionTest, HeadersGoOutInTheirOrder) {
    RawRequestRecorder recorder(Samples::USERS_BODY);
    const Notion notion = Client(recorder.Root());
    JsonOutcome json;
    RecordOutcome<DatabaseUsers> users;
    ASSERT_TRUE(
        Run(notion.GetDatabaseJSON("abc", json.Callback()), [&] { return json.calls == 1; }));
    // The outcome is reused, so the second request is finished at a count of 2.
    ASSERT_TRUE(
        Run(notion.QueryDatabaseJSON("abc", json.Callback()), [&] { return json.calls == 2; }));
    ASSERT_TRUE(Run(notion.GetUsers(users.Callback()), [&] { return users.calls == 1; }));

    const auto heads = recorder.Heads();
    ASSERT_EQ(heads.size(), 3U);
    for (const auto& head : heads) {
        // Other headers may stand before, between or after these three. Filtering leaves just
        // their relative order to compare.
        std::vector<std::string> ours;
        for (const auto& name : RawRequestRecorder::HeaderNames(head)) {
            if (name == "Authorization" || name == "Content-Type" || name == "Notion-Version") {
                ours.push_back(name);
            }
        }
        EXPECT_EQ(ours,
                  (std::vector<std::string>{"Authorization", "Content-Type", "Notion-Version"}))
            << head;
    }
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test on the request line.
    EXPECT_EQ(heads[1].rfind("POST /v1/databases/abc/query HTTP/1.1\r\n", 0), 0U) << heads[1];
    EXPECT_EQ(heads[2].rfind("GET /v1/users/ HTTP/1.1\r\n", 0), 0U) << heads[2];
}

// Replies are registered by path, so the database and its query can answer differently although
// they share the same id.
TEST_F(NotionTest, TypedOperationsReadTheirRecords) {
    LoopbackServer server;
    const std::string id = Samples::DATABASE_ID;
    server.Respond("/v1/databases/" + id, 200, Samples::DATABASE_BODY);
    server.Respond("/v1/databases/" + id + "/query", 200, Samples::QUERY_BODY);
    server.Respond("/v1/users/", 200, Samples::USERS_BODY);
    const Notion notion = Client(server.Root());

    RecordOutcome<Database<QuestDefinitions>> database;
    RecordOutcome<DatabaseQueryResponse<QuestProperties>> query;
    RecordOutcome<DatabaseUsers> users;
    // A plain count serves as the condition: any nonzero value ends the wait, and the exact number
    // is checked after Settle.
    ASSERT_TRUE(Run(notion.GetDatabase<QuestDefinitions>(id, database.Callback()),
                    [&] { return database.calls; }));
    ASSERT_TRUE(Run(notion.QueryDatabase<QuestProperties>(id, query.Callback()),
                    [&] { return query.calls; }));
    ASSERT_TRUE(Run(notion.GetUsers(users.Callback()), [&] { return users.calls; }));
    Settle();

    EXPECT_EQ(database.calls, 1);
    ASSERT_TRUE(database.record);
    EXPECT_TRUE(database.reply.Succeeded()) << database.reply.error;
    EXPECT_EQ(database.reply.status, 200);
    EXPECT_EQ(database.record->id, id);
    EXPECT_EQ(database.record->properties.Tier.select->options[0].name, "Gold");

    EXPECT_EQ(query.calls, 1);
    ASSERT_TRUE(query.record);
    ASSERT_EQ(query.record->results.size(), 2U);
    EXPECT_EQ(query.record->results[0].properties.Name.Value(), "https://example.org/quest");
    EXPECT_EQ(query.record->results[0].properties.Reward.ToString(), "1.5");
    EXPECT_FALSE(query.record->results[1].properties.Name.Value());
    // One request for each of the three operations. The query sample says that more pages exist,
    // and no fourth request may follow from that.
    EXPECT_EQ(server.Requests().size(), 3U) << "a query makes one request, whatever has_more says";

    EXPECT_EQ(users.calls, 1);
    ASSERT_TRUE(users.record);
    EXPECT_EQ(users.record->results[0].person->email, "ada@example.org");
    EXPECT_EQ(Warnings(), 0U);
}

// An error status does not hold back the body. The JSON callback gets it unchanged, and the typed
// callback gets a record parsed from it, with nothing filled in. A caller must therefore ask the
// reply whether the request succeeded, since a present record does not prove it.
TEST_F(NotionTest, ErrorStatusIsReportedOnceAndTheBodyStillHandedOn) {
    LoopbackServer server;
    const std::string id = Samples::DATABASE_ID;
    server.Respond("/v1/databases/" + id, 404, Samples::ERROR_BODY);
    const Notion notion = Client(server.Root());

    JsonOutcome json;
    ASSERT_TRUE(Run(notion.GetDatabaseJSON(id, json.Callback()), [&] { return json.calls; }));
    Settle();
    EXPECT_EQ(json.calls, 1);
    EXPECT_EQ(json.body, Samples::ERROR_BODY);
    EXPECT_EQ(json.reply.status, 404);
    EXPECT_FALSE(json.reply.Succeeded());
    EXPECT_NE(json.reply.error.find("404"), std::string::npos) << json.reply.error;
    EXPECT_EQ(Warnings(), 1U);

    // Without this, the warning from the first half would be counted again in the second.
    log.Clear();
    RecordOutcome<Database<QuestDefinitions>> database;
    ASSERT_TRUE(Run(notion.GetDatabase<QuestDefinitions>(id, database.Callback()),
                    [&] { return database.calls; }));
    Settle();
    EXPECT_EQ(database.calls, 1);
    EXPECT_EQ(database.reply.status, 404);
    EXPECT_FALSE(database.reply.Succeeded());
    ASSERT_TRUE(database.record) << "the record is read from the error body";
    EXPECT_FALSE(database.record->id);
    EXPECT_TRUE(database.record->title.empty());
    // The failure is logged once, although both the status and the parsing of the body are handled
    // on this path.
    EXPECT_EQ(Warnings(), 1U);
    const auto warnings = log.Messages(Engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_NE(warnings[0].find("404"), std::string::npos) << warnings[0];
}

// Nothing listens on the chosen port, so no HTTP answer ever comes. That case is told apart by
// status 0 together with a filled error text.
TEST_F(NotionTest, RefusedConnectionIsReportedOnce) {
    const Notion notion = Client("http://127.0.0.1:" + std::to_string(UnusedLoopbackPort()) + "/");

    JsonOutcome json;
    ASSERT_TRUE(Run(notion.QueryDatabaseJSON("abc", json.Callback()), [&] { return json.calls; }));
    Settle();
    EXPECT_EQ(json.calls, 1);
    EXPECT_EQ(json.body, "");
    EXPECT_EQ(json.reply.status, 0);
    EXPECT_FALSE(json.reply.error.empty());
    EXPECT_EQ(Warnings(), 1U);

    log.Clear();
    RecordOutcome<DatabaseUsers> users;
    ASSERT_TRUE(Run(notion.GetUsers(users.Callback()), [&] { return users.calls; }));
    Settle();
    EXPECT_EQ(users.calls, 1);
    EXPECT_FALSE(users.record) << "an empty body is no record";
    EXPECT_EQ(users.reply.status, 0);
    EXPECT_FALSE(users.reply.Succeeded());
    EXPECT_EQ(Warnings(), 1U);
    // A failed request must be released too, not just a completed one.
    EXPECT_EQ(http->ActiveCount(), 0U);
}

// All these replies arrive with status 200, so the error text is what tells the caller that
// something went wrong. A wrong kind deep inside one entry discards the whole record; no partly
// filled one is handed on.
TEST_F(NotionTest, BodyThatIsNotTheRecordIsReportedInsteadOfAnEmptyRecord) {
    LoopbackServer server;
    const Notion notion = Client(server.Root());
    const struct {
        const char* what;
        const char* body;
    } cases[] = {
        {"empty body", ""},
        {"not JSON", "<html>busy</html>"},
        {"a list", "[1, 2]"},
        {"a member of the wrong kind", R"({"results": 5})"},
        {"a nested member of the wrong kind", R"({"results": [{"id": "u1", "person": "nobody"}]})"},
    };
    for (const auto& c : cases) {
        // Registers a new body for the same path, so one server can serve all the rows.
        server.Respond("/v1/users/", 200, c.body);
        log.Clear();
        RecordOutcome<DatabaseUsers> users;
        ASSERT_TRUE(Run(notion.GetUsers(users.Callback()), [&] { return users.calls; })) << c.what;
        Settle(2);
        EXPECT_EQ(users.calls, 1) << c.what;
        EXPECT_FALSE(users.record) << c.what;
        EXPECT_EQ(users.reply.status, 200) << c.what;
        EXPECT_NE(users.reply.error.find("not a DatabaseUsers"), std::string::npos)
            << c.what << ": " << users.reply.error;
        EXPECT_EQ(Warnings(), 1U) << c.what;
    }
}

// Two gates are tested: the root is judged when the client is built, the id when a request is
// made. In both cases the callback still runs, with an error containing "refused", so a waiting
// caller is not left hanging.
TEST_F(NotionTest, UnsafeRootsAndIdsAreRefusedWithoutSendingAnything) {
    LoopbackServer server;
    {
        const struct {
            const char* root;
            // Plain http passes for a loopback host alone. The https row passes with an ordinary
            // host name, while another scheme or none at all is turned down.
            bool accepted;
        } roots[] = {
            {"https://api.example.org/", true}, {"http://localhost:1/", true},
            {"http://api.example.org/", false}, {"http://192.168.1.10/", false},
            {"ftp://127.0.0.1/", false},        {"api.example.org", false},
        };
        for (const auto& c : roots) {
            log.Clear();
            const Notion notion = Client(c.root);
            // A refused root logs one error at construction, before any operation is called.
            EXPECT_EQ(log.Count(Engine::LogLevel::Error), c.accepted ? 0U : 1U) << c.root;
            // Accepted roots are not called, because no test server answers at those addresses.
            if (c.accepted) {
                continue;
            }
            RecordOutcome<DatabaseUsers> users;
            ASSERT_TRUE(Run(notion.GetUsers(users.Callback()), [&] { return users.calls; }))
                << c.root;
            EXPECT_FALSE(users.record) << c.root;
            EXPECT_NE(users.reply.error.find("refused"), std::string::npos)
                << c.root << ": " << users.reply.error;
            EXPECT_EQ(http->ActiveCount(), 0U) << c.root;
        }
    }

    // From here on the root is a good one, so a refusal can come only from the id.
    const Notion notion = Client(server.Root());
    // Each id is empty or holds something that does not belong in a single path segment. For
    // example, "../users" would lead to a different path, and in "a?b=c" the part after the
    // question mark would become a query.
    for (const char* id :
         {"../users", "abc/def", "a?b=c", "id#x", "a b", "a%2Fb", "", "\xC3\xA9", "a\r\nb"}) {
        log.Clear();
        JsonOutcome json;
        ASSERT_TRUE(Run(notion.GetDatabaseJSON(id, json.Callback()), [&] { return json.calls; }))
            << id;
        ASSERT_TRUE(Run(notion.QueryDatabaseJSON(id, json.Callback()), [&] {
            return json.calls == 2;
        })) << id;
        RecordOutcome<Database<QuestDefinitions>> database;
        ASSERT_TRUE(Run(notion.GetDatabase<QuestDefinitions>(id, database.Callback()), [&] {
            return database.calls;
        })) << id;
        EXPECT_NE(json.reply.error.find("refused"), std::string::npos) << id;
        EXPECT_EQ(json.body, "") << id;
        EXPECT_FALSE(database.record) << id;
        // Two JSON calls and one typed call, with one warning for each.
        EXPECT_EQ(Warnings(), 3U) << id;
        // A line break copied from the id would split one log message into two lines.
        EXPECT_FALSE(log.Contains("a\r\nb")) << "a refused id is not copied into the log";
    }
    Settle();
    // Checked after extra frames, so that a request sent late would be caught as well.
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(NotionTest, RootAddressIsASettingWithoutDefault) {
    {
        // A client can be built from the key alone. It reports the absent root in the log, and its
        // root address does not pass the https-or-loopback test.
        const Notion unset(KEY);
        EXPECT_TRUE(log.Contains("No root address is set"));
        EXPECT_FALSE(Engine::Http::Url::IsHttpsOrLoopback(unset.RootUrl()));
    }
    // The version segment is added to the root, and the slash in between is supplied when absent:
    // with or without a trailing slash the result is the same, as the last line of this test
    // shows.
    const Notion notion = Client("https://db.example.org");
    EXPECT_EQ(notion.RootUrl(), "https://db.example.org/v1");
    EXPECT_EQ(notion.UrlDB(), "https://db.example.org/v1/databases");
    EXPECT_EQ(notion.UrlUsers(), "https://db.example.org/v1/users");
    EXPECT_EQ(Client("https://db.example.org/").RootUrl(), "https://db.example.org/v1");
}

// With debug on, a typed operation logs its address and then the body it received, which makes two
// lines. A JSON operation logs the address alone. The lines are compared in full, so their wording
// is fixed here.
TEST_F(NotionTest, DebugLogsAddressesAndTypedBodiesOnly) {
    LoopbackServer server;
    server.Respond("/v1/users/", 200, Samples::USERS_BODY);
    // Not const, unlike in the other tests, because the debug switch is changed further down.
    Notion notion = Client(server.Root());
    EXPECT_TRUE(notion.debug);

    RecordOutcome<DatabaseUsers> users;
    ASSERT_TRUE(Run(notion.GetUsers(users.Callback()), [&] { return users.calls; }));
    const auto lines = log.Messages(Engine::LogLevel::Log);
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0], "GET Requesting: " + server.Url("v1/users/"));
    EXPECT_EQ(lines[1], Samples::USERS_BODY);

    log.Clear();
    JsonOutcome json;
    ASSERT_TRUE(Run(notion.QueryDatabaseJSON("abc", json.Callback()), [&] { return json.calls; }));
    EXPECT_EQ(log.Messages(Engine::LogLevel::Log),
              std::vector<std::string>{"POST Requesting: " + server.Url("v1/databases/abc/query")});

    log.Clear();
    notion.debug = false;
    // The outcome already counted one call above, so this request is done at 2.
    ASSERT_TRUE(Run(notion.GetUsers(users.Callback()), [&] { return users.calls == 2; }));
    EXPECT_EQ(log.Count(Engine::LogLevel::Log), 0U);
}

// Stopping a routine must drop its request at once and keep the callback from running, which
// matters when the object behind the callback is about to go away.
TEST_F(NotionTest, StoppedRoutineReleasesItsRequestAndNeverCallsBack) {
    LoopbackServer server;
    const Notion notion = Client(server.Root());
    JsonOutcome json;
    // Starting already runs the routine up to its first wait, so the request is active before any
    // frame is stepped.
    Engine::RoutineHandle handle =
        driver.Routines().Start(notion.GetDatabaseJSON("abc", json.Callback()));
    ASSERT_TRUE(handle.IsRunning() || json.calls == 1);
    // A very fast reply leaves nothing to stop, so the test is skipped in that case and not
    // failed.
    if (json.calls == 1) {
        GTEST_SKIP() << "the response arrived within the first step";
    }
    EXPECT_EQ(http->ActiveCount(), 1U);
    handle.Stop();
    EXPECT_EQ(http->ActiveCount(), 0U);
    // Runs more frames than usual, giving a late reply the chance to show itself.
    Settle(20);
    EXPECT_EQ(json.calls, 0);
}

// The routine is made inside the block but started after the client is destroyed. It must
// therefore own what it needs, such as the address and the key, and not refer back to the client.
TEST_F(NotionTest, RoutineOutlivesTheClientThatMadeIt) {
    LoopbackServer server;
    server.Respond("/v1/users/", 200, Samples::USERS_BODY);
    RecordOutcome<DatabaseUsers> users;
    Engine::Routine routine;
    {
        const Notion notion = Client(server.Root());
        routine = notion.GetUsers(users.Callback());
    }
    ASSERT_TRUE(Run(std::move(routine), [&] { return users.calls; }));
    ASSERT_TRUE(users.record);
    EXPECT_EQ(users.record->results.size(), 2U);
}

} // namespace
} // namespace Tolv::Framework::Utils::Notion
