#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/audio/IAudioService.h"
#include "app/haptics/IHapticService.h"
#include "app/services/GameServiceInterfaces.h"
#include "framework/main_loop/IMainLoopService.h"

/// The game's short effects by name: a haptic pulse and a sound, spaced by frames so that a
/// burst of taps neither stacks pulses (at least two frames apart, whatever the name) nor
/// overlaps copies of a registered sound (at least six frames apart per sound).
class EffectHandlerService final : public IEffectHandlerService {
public:
    struct Constants {
        static constexpr float MIN_HAPTIC_FRAME_DIFF = 1;
        static constexpr float MIN_AUDIO_FRAME_DIFF = 5;
        static constexpr const char* COIN_PURCHASED = "Sounds/UI/Coin-Purchased";
        static constexpr const char* PACK_PURCHASED = "Sounds/UI/Pack-Purchased";
    };

    EffectHandlerService(Tolv::Framework::Services::Audio::IAudioService& audioService,
                         Tolv::Framework::Services::Haptic::IHapticService& hapticService,
                         Tolv::Framework::Services::MainLoop::IMainLoopService& mainLoopService);
    ~EffectHandlerService() override;

    void OnInit() override;
    /// Leaves the main loop.
    void OnDestroy() override;

    void PlayHaptic(const std::string& name);
    void PlayAudio(const std::string& name, float volume = 1, float pitch = 1);
    void PlayAudioFromGroup(const std::string& name, int index, float volume = 1, float pitch = 1);
    void PlayStandartEffect(const std::string& name, float volume = 1, float pitch = 1);
    void PlayEffectFromGroup(const std::string& name, int index, float volume = 1, float pitch = 1);
    void PlayPurchaseEffects(const std::string& productId);
    void PlayHapticWithDelay(const std::string& name, float seconds);
    void PlayHapticWithFrameDelay(const std::string& name, float frames);
    void PlayAudioWithDelay(const std::string& name, float seconds, float volume = 1,
                            float pitch = 1);
    void PlayAudioWithFrameDelay(const std::string& name, float frames, float volume = 1,
                                 float pitch = 1);
    void PlayAudioFromGroupWithDelay(const std::string& name, float seconds, int index,
                                     float volume = 1, float pitch = 1);

    /// The registered sounds, in order.
    static const std::vector<std::string>& RegisteredSounds();

private:
    void OnUpdate() {}
    /// A delayed call that does nothing once the service is gone.
    template <class F>
    std::function<void()> Guarded(F call) const {
        return [life = std::weak_ptr<char>(lifeToken), call] {
            if (life.lock()) {
                call();
            }
        };
    }
    /// Whether a registered sound may play now (and notes the frame); unregistered ones always.
    bool TakeAudioFrame(const std::string& name);

    Tolv::Framework::Services::Audio::IAudioService& audioService;
    Tolv::Framework::Services::Haptic::IHapticService& hapticService;
    Tolv::Framework::Services::MainLoop::IMainLoopService& mainLoopService;
    std::map<std::string, Tolv::Framework::Services::Haptic::HapticType> hapticsDict;
    std::map<std::string, std::int64_t> audioFrameDict;
    std::int64_t lastHapticframe = 0;
    bool listening = false;
    std::shared_ptr<char> lifeToken = std::make_shared<char>();
};
