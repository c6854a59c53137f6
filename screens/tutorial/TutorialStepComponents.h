#pragma once
// Registers the tutorial panel and every step component with the component registry, so step
// templates can be built from their resources.

class TutorialStepComponents {
public:
    TutorialStepComponents() = delete;
    static void Register();
};
