#pragma once

// Internal to engine/http: the shared state behind HttpClient and HttpTransfer.

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

#include <curl/curl.h>

#include "engine/http/HttpResponse.h"

namespace Engine::Http::Detail {

struct MultiHandle;

/// One request: its curl handle, the header list and body curl reads from while sending, and
/// the response filled in while receiving.
struct TransferState {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string requestBody;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    HttpResponse response;
    /// The most body bytes taken; more aborts the transfer (HttpClient::Options::maxBodyBytes).
    std::size_t maxBodyBytes = 0;
    bool bodyTooLarge = false;
    bool done = false;
    std::weak_ptr<MultiHandle> owner;

    TransferState() = default;
    TransferState(const TransferState&) = delete;
    TransferState& operator=(const TransferState&) = delete;
    ~TransferState() { ReleaseHandles(); }

    /// Frees the curl handle and header list (the handle must no longer be in a multi handle).
    void ReleaseHandles();
    /// Marks the transfer finished with `error` (empty: a complete response) and frees its handles.
    void Finish(const std::string& error);
};

/// The curl multi handle and the transfers it is driving, keyed by their curl handle.
struct MultiHandle {
    CURLM* handle = nullptr;
    std::unordered_map<CURL*, std::shared_ptr<TransferState>> active;

    MultiHandle();
    MultiHandle(const MultiHandle&) = delete;
    MultiHandle& operator=(const MultiHandle&) = delete;
    ~MultiHandle();

    /// Takes `transfer` out of the multi handle and finishes it with `error`.
    void Abort(TransferState& transfer, const std::string& error);
};

} // namespace Engine::Http::Detail
