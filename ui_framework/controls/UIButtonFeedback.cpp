#include "ui_framework/controls/UIButtonFeedback.h"

namespace Tolv::UISystem {

namespace {

class SilentSound : public IButtonSoundPlayer {
public:
    bool IsReady() const override { return false; }
    void PlayStandartEffect(const std::string&, float, float) override {}
};

class NoFtue : public IFtueEventSender {
public:
    // Any number but 1 keeps UIButton from building and sending an event.
    int GetSessionIndex() const override { return 0; }
    void SendFTUEEvent(const std::string&) override {}
};

SilentSound silentSound;
NoFtue noFtue;
IButtonSoundPlayer* sound = &silentSound;
IFtueEventSender* ftue = &noFtue;

} // namespace

IButtonSoundPlayer& UIButtonFeedback::Sound() {
    return *sound;
}

IFtueEventSender& UIButtonFeedback::Ftue() {
    return *ftue;
}

void UIButtonFeedback::SetSound(IButtonSoundPlayer* player) {
    // Falling back to the silent object keeps the pointer non-null, so Sound() can dereference it
    // unchecked.
    sound = player != nullptr ? player : &silentSound;
}

void UIButtonFeedback::SetFtue(IFtueEventSender* sender) {
    ftue = sender != nullptr ? sender : &noFtue;
}

} // namespace Tolv::UISystem
