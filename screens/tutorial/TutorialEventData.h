#pragma once
// The payloads of tutorial events. The payload kind of a flow's event node is asked whether it
// accepts the payload of an event that was sent: a payload of the same kind whose id matches,
// where an empty id in the node stands for any id. An absent payload is never accepted.

#include <string>

class TutorialEventData {
public:
    virtual ~TutorialEventData() = default;
    /// Whether this node payload accepts the sent payload (null: never).
    virtual bool Equals(const TutorialEventData* payload) const = 0;
};

class EmptyTutorialEventData final : public TutorialEventData {
public:
    bool Equals(const TutorialEventData* payload) const override {
        return dynamic_cast<const EmptyTutorialEventData*>(payload) != nullptr;
    }
};

class PopupOpenedTutorialEventData final : public TutorialEventData {
public:
    std::string popupId;

    PopupOpenedTutorialEventData() = default;
    explicit PopupOpenedTutorialEventData(std::string id) : popupId(std::move(id)) {}

    bool Equals(const TutorialEventData* payload) const override {
        const auto* other = dynamic_cast<const PopupOpenedTutorialEventData*>(payload);
        return other != nullptr && (popupId.empty() || popupId == other->popupId);
    }
};

class NextButtonClickedTutorialEventData final : public TutorialEventData {
public:
    std::string id;

    NextButtonClickedTutorialEventData() = default;
    explicit NextButtonClickedTutorialEventData(std::string buttonId) : id(std::move(buttonId)) {}

    bool Equals(const TutorialEventData* payload) const override {
        const auto* other = dynamic_cast<const NextButtonClickedTutorialEventData*>(payload);
        return other != nullptr && (id.empty() || id == other->id);
    }
};
