#pragma once
// Errors of parsing and running scripts: an unregistered function name, a parameter the script
// left out or whose reference names no nested call, and (InvalidCastException) a value of
// another type than the one asked for.

#include <stdexcept>

namespace Tolv::Framework::Utils::TolvScript {

class TolvScriptException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class InvalidCastException : public TolvScriptException {
public:
    using TolvScriptException::TolvScriptException;
};

} // namespace Tolv::Framework::Utils::TolvScript
