/*
 * Gives the caller sole control of one transfer: dropping or overwriting the handle cancels a
 * request that is still running, while a finished one keeps its response.
 */
#include "engine/http/HttpTransfer.h"

#include <utility>

#include "engine/http/HttpTransferState.h"

namespace Engine::Http {

namespace {
const HttpResponse& InvalidResponse() {
    // Static, so the reference handed out stays valid after the handle is gone.
    static const HttpResponse response{0, "", "no request"};
    return response;
}
} // namespace

HttpTransfer::HttpTransfer(std::shared_ptr<Detail::TransferState> transferState)
    : state(std::move(transferState)) {
}

HttpTransfer::HttpTransfer(HttpTransfer&& other) noexcept : state(std::move(other.state)) {
}

HttpTransfer& HttpTransfer::operator=(HttpTransfer&& other) noexcept {
    if (this != &other) {
        // The old request must be cancelled before its state is replaced, or it would keep running
        // with no handle.
        Cancel();
        state = std::move(other.state);
    }
    return *this;
}

HttpTransfer::~HttpTransfer() {
    Cancel();
}

bool HttpTransfer::Done() const {
    return state == nullptr || state->done;
}

const HttpResponse& HttpTransfer::Response() const {
    return state ? state->response : InvalidResponse();
}

void HttpTransfer::Cancel() {
    if (state == nullptr || state->done) {
        return;
    }
    if (auto owner = state->owner.lock()) {
        owner->Abort(*state, "cancelled");
    } else {
        state->Finish("cancelled");
    }
}

} // namespace Engine::Http
