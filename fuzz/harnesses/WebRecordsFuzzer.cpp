// The web client's records: any text as a reply body, read as each record the client asks for.

#include <cstdint>
#include <string>

#include "framework/web/Notion.h"
#include "fuzz/FuzzInput.h"
#include "tests/framework/web/NotionSamples.h"

namespace {

using namespace Tolv::Framework::Utils::Notion;

template <class R>
void ReadAs(const Engine::Json& json) {
    try {
        R record = Engine::FromJson<R>(json);
        // A record read saves as JSON and reads again.
        Engine::FromJson<R>(Engine::ParseJson(
            Engine::ToJson(record).dump(-1, ' ', false, Engine::Json::error_handler_t::replace)));
    } catch (const Engine::JsonReadError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::Json json;
    if (!Notion::ParseObject(std::string(Tolv::Fuzz::AsText(data, size)), json).empty()) {
        return 0;
    }
    ReadAs<Database<Samples::QuestDefinitions>>(json);
    ReadAs<DatabaseQueryResponse<Samples::QuestProperties>>(json);
    ReadAs<DatabaseUsers>(json);
    return 0;
}
