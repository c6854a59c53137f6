#pragma once
// Bound to a button of a step's template: a press sends the tutorial event "NextButtonClicked"
// with the component's id.

#include <string>

#include "engine/scene/Component.h"

class NextButton final : public Engine::Component {
public:
    std::string id;

    NextButton() = default;
    NextButton(const NextButton& other) : Component(other), id(other.id) {}

    void Clicked();

    static void RegisterType();
};
