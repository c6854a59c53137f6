#pragma once
// The one error type of the entity-component framework: every misuse (a component added twice,
// a read of a missing component, a second owner retain, a taken index key, ...) throws it with a
// message saying what went wrong and a hint saying how to avoid it.

#include <stdexcept>
#include <string>

namespace Engine::Ecs {

// What kind of misuse an EcsException reports; tests and callers branch on it, never on texts.
enum class EcsErrorKind {
    General,                  // raised by code built on the framework with its own message and hint
    ComponentAlreadyPresent,  // add at an index that already holds a component
    ComponentMissing,         // get, remove or replace-read at an index that holds none
    ComponentIndexOutOfRange, // index below 0 or not below the context's number of kinds
    EntityNotEnabled,         // change of an entity that was destroyed
    OwnerAlreadyRetains,      // the same owner retains an entity twice
    OwnerDoesNotRetain,       // release by an owner that holds no retain
    ContextDescriptionMismatch, // description names or types disagree with the number of kinds
    ForeignEntity,              // an entity of another context handed to a context
    SeveralEntitiesInGroup,     // single-entity read of a group holding more than one
    IndexNameTaken,             // a second entity index of the same name in one context
    IndexNotFound,              // an entity index name the context does not hold
    IndexWrongType,             // an entity index fetched as a type it does not have
    IndexKeyTaken,              // a primary index asked to file a second entity under a key
    InvalidMatcher,             // a matcher built from parts that cannot be combined
    InvalidSystem,              // a null system handed to a group of systems
};

class EcsException : public std::runtime_error {
public:
    EcsException(std::string message, std::string hint);
    EcsException(EcsErrorKind kind, std::string message, std::string hint);

    EcsErrorKind Kind() const noexcept { return errorKind; }
    const std::string& Message() const noexcept { return messageText; }
    const std::string& Hint() const noexcept { return hintText; }

private:
    EcsErrorKind errorKind;
    std::string messageText;
    std::string hintText;
};

} // namespace Engine::Ecs
