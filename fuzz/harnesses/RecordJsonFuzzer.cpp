// Record JSON: any text read into a record of every kind of field the stored records use; what
// reads must write out and read back to the same text (a value read must never make its own
// save unreadable). The quick parser that reading tries first must take only texts the JSON
// library's parser takes, and build the same document from them.

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/records/FieldTable.h"
#include "engine/records/JsonParser.h"
#include "fuzz/FuzzInput.h"

namespace {

enum class Kind { Hero = 0, Villager = 1 };
TOLV_ENUM_NAMES(Kind, {Kind::Hero, "Hero"}, {Kind::Villager, "Villager"})

struct Inner {
    float weight = 0.0f;
    std::vector<std::int8_t> small;
    TOLV_FIELDS(Inner, TOLV_FIELD(weight), TOLV_FIELD(small))
};

struct Record {
    bool flag = false;
    int level = 0;
    std::int64_t i64 = 0;
    std::uint64_t u64 = 0;
    std::uint16_t u16 = 0;
    float ratio = 0.0f;
    double amount = 0.0;
    std::string name;
    std::optional<std::string> maybeName;
    Kind kind = Kind::Hero;
    Engine::Vector3 position;
    Engine::Vector2Int cell;
    Engine::DateTime when;
    std::optional<Engine::DateTime> maybeWhen;
    std::vector<Inner> inners;
    std::map<std::string, double> byName;
    std::map<int, std::string> byNumber;
    Engine::OrderedMap<Kind, std::vector<float>> byKind;
    std::unique_ptr<Inner> owned;
    std::shared_ptr<Inner> shared;
    Engine::Json raw;

    TOLV_FIELDS(Record, TOLV_FIELD(flag), TOLV_FIELD(level), TOLV_FIELD(i64), TOLV_FIELD(u64),
                TOLV_FIELD(u16), TOLV_FIELD(ratio), TOLV_FIELD(amount), TOLV_FIELD(name),
                TOLV_FIELD(maybeName), TOLV_FIELD(kind), TOLV_FIELD(position), TOLV_FIELD(cell),
                TOLV_FIELD(when), TOLV_FIELD(maybeWhen), TOLV_FIELD(inners), TOLV_FIELD(byName),
                TOLV_FIELD(byNumber), TOLV_FIELD(byKind), TOLV_FIELD(owned), TOLV_FIELD(shared),
                TOLV_FIELD(raw))
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = Tolv::Fuzz::AsText(data, size);
    if (const std::optional<Engine::Json> quick = Engine::JsonParser::Parse(text)) {
        std::optional<Engine::Json> library;
        try {
            library = Engine::Json::parse(text);
        } catch (const Engine::Json::exception&) {
        }
        Tolv::Fuzz::Require(library.has_value(), "the quick parser takes only valid JSON", text);
        // CBOR tells the value kinds apart (an integer from a double, 0.0 from -0.0).
        Tolv::Fuzz::Require(Engine::Json::to_cbor(*quick) == Engine::Json::to_cbor(*library),
                            "the quick parser builds the library's document", text);
    }
    Record record;
    try {
        Engine::FromJsonText(text, record);
    } catch (const Engine::Json::exception&) {
        return 0;
    } catch (const Engine::JsonReadError&) {
        return 0;
    }
    // Whatever was read is saved and read again as a game would.
    std::string saved;
    try {
        saved = Engine::ToJson(record).dump(-1, ' ', false, Engine::Json::error_handler_t::replace);
        Record again;
        Engine::FromJsonText(saved, again);
        const std::string savedAgain =
            Engine::ToJson(again).dump(-1, ' ', false, Engine::Json::error_handler_t::replace);
        Tolv::Fuzz::Require(savedAgain == saved, "a record read back writes the same text",
                            saved + "\n" + savedAgain);
    } catch (const std::exception& error) {
        Tolv::Fuzz::Require(false, "what a record holds can be saved and read back",
                            std::string(error.what()) + "\n" + saved);
    }
    return 0;
}
