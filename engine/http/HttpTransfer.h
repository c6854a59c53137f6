#pragma once

#include <memory>

#include "engine/http/HttpResponse.h"

namespace Engine::Http {

namespace Detail {
struct TransferState;
}

/// The caller's handle on one request sent through an HttpClient. It becomes Done during a
/// later HttpClient::Poll, after which Response() holds the outcome. Dropping the handle (or
/// calling Cancel) while the request is under way cancels it and releases its connection, so
/// an abandoned request never lingers. Move-only.
class HttpTransfer {
public:
    HttpTransfer() = default;
    HttpTransfer(HttpTransfer&& other) noexcept;
    HttpTransfer& operator=(HttpTransfer&& other) noexcept;
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;
    ~HttpTransfer();

    /// False for a default-constructed or moved-from handle.
    bool Valid() const { return state != nullptr; }
    /// True once a response arrived, the transfer failed or it was cancelled (and for an
    /// invalid handle, which never has anything to wait for).
    bool Done() const;
    /// The outcome; meaningful once Done. An invalid handle answers an empty response with a
    /// transport error.
    const HttpResponse& Response() const;
    /// Stops the request if it is still under way; its response then reports "cancelled".
    void Cancel();

private:
    friend class HttpClient;
    explicit HttpTransfer(std::shared_ptr<Detail::TransferState> transferState);

    std::shared_ptr<Detail::TransferState> state;
};

} // namespace Engine::Http
