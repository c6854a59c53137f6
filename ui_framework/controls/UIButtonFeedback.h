#pragma once
// What a button release asks of the game around it: the tap sound through the effect handler
// (once the game registry is up) and, in the player's first session, a first-session click event.
// The game's shell installs its own; until then the defaults do nothing.

#include <string>

namespace Tolv::UISystem {

class IButtonSoundPlayer {
public:
    virtual ~IButtonSoundPlayer() = default;
    /// False until the game registry is initialised: a release then plays nothing.
    virtual bool IsReady() const = 0;
    virtual void PlayStandartEffect(const std::string& soundPath, float volume, float pitch) = 0;
};

class IFtueEventSender {
public:
    virtual ~IFtueEventSender() = default;
    /// 1 throughout the first play session.
    virtual int GetSessionIndex() const = 0;
    virtual void SendFTUEEvent(const std::string& eventName) = 0;
};

/// The installed feedback of every button (borrowed; the installer keeps it alive).
class UIButtonFeedback {
public:
    static IButtonSoundPlayer& Sound();
    static IFtueEventSender& Ftue();
    /// Null restores the default that does nothing.
    static void SetSound(IButtonSoundPlayer* player);
    static void SetFtue(IFtueEventSender* sender);
};

} // namespace Tolv::UISystem
