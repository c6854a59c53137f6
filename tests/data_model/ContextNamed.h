#pragma once
// The context of a name among the five of a Contexts root.

#include <stdexcept>
#include <string>

#include "data_model/generated/Contexts.h"

inline const Engine::Ecs::IContext& ContextNamed(const DataModel::Contexts& contexts,
                                                 const std::string& name) {
    for (Engine::Ecs::IContext* context : contexts.allContexts()) {
        if (context->ToString() == name) {
            return *context;
        }
    }
    throw std::runtime_error("no context " + name);
}
