/*
 * Reads ad-network ids from an XML file shaped as array, dicts, dict, string. GetAdNetworkIds
 * loads the file and Read feeds it to expat in one piece; the callbacks share a ParseState, whose
 * path of open elements decides what counts. Each dict adds one entry, and the string inside it
 * becomes that entry's Key. Problems of any kind come out as std::runtime_error.
 */
#include "framework/ad_network/SKAdNetworkXmlParser.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <stdexcept>

#include <expat.h>

namespace Tolv::Framework::Utils {

namespace {

struct ParseState {
    XML_Parser parser = nullptr;
    ArrayCollection result;
    std::vector<std::string> path; // open element names, outermost first
    std::string text;
    std::string error;
};

// Matches the whole path, not its tail, so a "string" nested deeper or placed elsewhere is
// ignored.
bool PathIs(const ParseState& state, std::initializer_list<const char*> names) {
    if (state.path.size() != names.size()) {
        return false;
    }
    std::size_t i = 0;
    for (const char* name : names) {
        if (state.path[i++] != name) {
            return false;
        }
    }
    return true;
}

// Keeps the first message and stops the parser for good. Expat may still deliver a callback or two
// after the stop, so handlers must cope with that.
void Fail(ParseState& state, std::string message) {
    if (state.error.empty()) {
        state.error = std::move(message);
    }
    XML_StopParser(state.parser, XML_FALSE);
}

void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char**) {
    auto& state = *static_cast<ParseState*>(data);
    if (state.path.empty() && std::strcmp(name, "array") != 0) {
        Fail(state, std::string("the root element is <") + name + ">, expected <array>");
        return;
    }
    state.path.emplace_back(name);
    // The entry is added when the dict opens, so a dict without a string still yields one, with
    // its Key left unset by this parser.
    if (PathIs(state, {"array", "dicts", "dict"})) {
        state.result.DictElements.emplace_back();
    } else if (PathIs(state, {"array", "dicts", "dict", "string"})) {
        state.text.clear();
    }
}

void XMLCALL OnEnd(void* data, const XML_Char*) {
    auto& state = *static_cast<ParseState*>(data);
    // A refused root was never pushed; the parser still reports the end of an empty one ("<x/>").
    if (state.path.empty()) {
        return;
    }
    if (PathIs(state, {"array", "dicts", "dict", "string"})) {
        state.result.DictElements.back().Key = state.text; // a repeated "string" replaces the first
    }
    state.path.pop_back();
}

void XMLCALL OnText(void* data, const XML_Char* text, int length) {
    auto& state = *static_cast<ParseState*>(data);
    if (PathIs(state, {"array", "dicts", "dict", "string"})) {
        // Expat may split one run of text over several calls, so the pieces are appended. Text
        // inside a child element is skipped: "a<b>x</b>c" gives "ac".
        state.text.append(text, static_cast<std::size_t>(length));
    }
}

// Stops at the declaration itself, before any entity could be expanded in the text.
void XMLCALL OnEntityDeclaration(void* data, const XML_Char* name, int, const XML_Char*, int,
                                 const XML_Char*, const XML_Char*, const XML_Char*,
                                 const XML_Char*) {
    Fail(*static_cast<ParseState*>(data),
         std::string("entity declarations are not allowed (") + name + ")");
}

} // namespace

ArrayCollection SKAdNetworkXmlParser::Read(const std::string& xmlText) {
    // XML_Parse takes the length as an int, so a longer text would not survive the cast below.
    if (xmlText.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        throw std::runtime_error("ad-network id file: the text is too large");
    }
    std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype(&XML_ParserFree)> parser(
        XML_ParserCreate(nullptr), &XML_ParserFree);
    if (!parser) {
        throw std::runtime_error("ad-network id file: cannot create the XML parser");
    }
    ParseState state;
    state.parser = parser.get();
    XML_SetUserData(parser.get(), &state);
    XML_SetElementHandler(parser.get(), &OnStart, &OnEnd);
    XML_SetCharacterDataHandler(parser.get(), &OnText);
    XML_SetEntityDeclHandler(parser.get(), &OnEntityDeclaration);
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);

    const auto status =
        XML_Parse(parser.get(), xmlText.data(), static_cast<int>(xmlText.size()), XML_TRUE);
    // Checked before the status: a stop made by Fail also makes XML_Parse return an error, and
    // expat's own message would only say that parsing was aborted.
    if (!state.error.empty()) {
        throw std::runtime_error("ad-network id file: " + state.error);
    }
    if (status != XML_STATUS_OK) {
        throw std::runtime_error(std::string("ad-network id file: ") +
                                 XML_ErrorString(XML_GetErrorCode(parser.get())) + " at line " +
                                 std::to_string(XML_GetCurrentLineNumber(parser.get())));
    }
    return std::move(state.result);
}

// Returns one item per dict in file order, duplicates included, so positions match the file.
std::vector<std::optional<std::string>>
SKAdNetworkXmlParser::GetAdNetworkIds(const std::string& xmlFilePath) {
    std::ifstream file(xmlFilePath, std::ios::binary);
    if (!file) {
        throw std::runtime_error("ad-network id file: cannot open " + xmlFilePath);
    }
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    file.close();

    std::vector<std::optional<std::string>> keys;
    // The loop keeps the temporary returned by Read alive until it ends, which makes moving the
    // keys out of it valid.
    for (auto& element : Read(text).DictElements) {
        keys.push_back(std::move(element.Key));
    }
    return keys;
}

} // namespace Tolv::Framework::Utils
