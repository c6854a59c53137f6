/*
 * Activates the app in the social SDK at start and on each resume. Both paths go through
 * InitializeFacebook, which activates directly when the SDK is ready and otherwise initialises it
 * and activates from the callback.
 */
#include "app/adapters/FacebookSDKAdapter.h"

#include "app/tracking/IAttService.h"
#include "engine/platform/SocialSdk.h"
#include "framework/main_loop/IMainLoopService.h"

namespace Tolv::Framework::Services::Analytics {

using Engine::Platform::SocialSdk;

FacebookSDKAdapter::FacebookSDKAdapter(MainLoop::IMainLoopService& mainLoop, Att::IAttService& att)
    : mainLoopService(mainLoop)
    , attService(att) {
}

FacebookSDKAdapter::~FacebookSDKAdapter() {
    // Initialize sets the flag, so an adapter that was never initialised has no listener to
    // remove.
    if (listening) {
        mainLoopService.RemovePauseListener({this, &FacebookSDKAdapter::OnPause});
    }
}

void FacebookSDKAdapter::Initialize() {
    InitializeFacebook();
    mainLoopService.AddPauseListener({this, &FacebookSDKAdapter::OnPause});
    listening = true;
}

void FacebookSDKAdapter::InitializeFacebook() {
    if (SocialSdk::Instance().IsInitialized()) {
        SocialSdk::Instance().ActivateApp();
    } else {
        // The callback captures this, so the adapter must still exist when initialisation
        // finishes.
        SocialSdk::Instance().Initialize([this] { InitializeCallback(); });
    }
}

void FacebookSDKAdapter::InitializeCallback() {
    SocialSdk::Instance().ActivateApp();
    // Any status other than AUTHORIZED passes false.
    SocialSdk::Instance().SetAdvertiserTrackingEnabled(
        attService.GetAuthorizationTrackingStatus() == Att::AttStatus::AUTHORIZED);
}

void FacebookSDKAdapter::OnPause(bool paused) {
    if (!paused) {
        InitializeFacebook();
    }
}

} // namespace Tolv::Framework::Services::Analytics
