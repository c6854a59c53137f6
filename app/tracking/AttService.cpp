/*
 * Answers the tracking question at start-up with a single coroutine, handed to the main loop, that
 * raises the event with AUTHORIZED.
 */
#include "app/tracking/AttService.h"

#include <string>

#include "framework/debug/Dbg.h"
#include "framework/main_loop/IMainLoopService.h"

namespace Tolv::Framework::Services::Att {

using Utils::Dbg;

AttService::AttService(MainLoop::IMainLoopService& mainLoop) : mainLoopService(mainLoop) {
}

void AttService::OnInit() {
    Dbg::Log("Initialization of Att Service");
    mainLoopService.AttachCoroutine(RequestAuthorization());
}

Engine::Routine AttService::RequestAuthorization() {
    Dbg::Log("Request authorization received => " +
             std::string(AttStatusName(AttStatus::AUTHORIZED)));
    OnAuthorizationTracked.Invoke(AttStatus::AUTHORIZED);
    // Comes after the event, so listeners hear the answer before the routine waits for a frame.
    co_await Engine::NextFrame{};
}

} // namespace Tolv::Framework::Services::Att
