/*
 * Runs HTTP requests side by side through one curl multi handle. Send builds an easy handle per
 * request, keeps what curl needs later in a shared TransferState and enters it in the active map;
 * Poll lets curl work, then takes finished transfers out of the map and records their status and
 * error. On completion, abort and shutdown alike, a transfer leaves the multi handle before Finish
 * frees its easy handle. The map owns running transfers, while they refer back to the multi handle
 * only weakly.
 */
#include "engine/http/HttpClient.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "engine/http/HttpTransferState.h"
#include "engine/http/Url.h"

namespace Engine::Http {

namespace Detail {

// The easy handle goes first because it may still point at the header list. Both pointers are
// nulled so that the destructor can run this again after Finish without freeing anything twice.
void TransferState::ReleaseHandles() {
    if (easy != nullptr) {
        curl_easy_cleanup(easy);
        easy = nullptr;
    }
    if (headers != nullptr) {
        curl_slist_free_all(headers);
        headers = nullptr;
    }
}

// Once done is set, a later Cancel on the caller's handle does nothing. The response, with
// whatever status and body it already has, stays readable after the curl handles are gone.
void TransferState::Finish(const std::string& error) {
    response.transportError = error;
    done = true;
    ReleaseHandles();
}

MultiHandle::MultiHandle() : handle(curl_multi_init()) {
    if (handle == nullptr) {
        throw std::runtime_error("HttpClient: curl_multi_init failed");
    }
}

MultiHandle::~MultiHandle() {
    // Finish every transfer still under way so that the handles callers keep report it.
    auto pending = std::move(active);
    for (auto& [easy, transfer] : pending) {
        // Detaching comes first: Finish cleans up the easy handle, which curl does not allow while
        // it is still in a multi handle.
        curl_multi_remove_handle(handle, easy);
        transfer->Finish("client closed");
    }
    curl_multi_cleanup(handle);
}

// The map entry may hold the last reference to the transfer, so it is moved into keepAlive before
// the erase and lasts until Finish has returned.
void MultiHandle::Abort(TransferState& transfer, const std::string& error) {
    std::shared_ptr<TransferState> keepAlive;
    if (transfer.easy != nullptr) {
        curl_multi_remove_handle(handle, transfer.easy);
        if (auto found = active.find(transfer.easy); found != active.end()) {
            keepAlive = std::move(found->second);
            active.erase(found);
        }
    }
    transfer.Finish(error);
}

} // namespace Detail

namespace {

void EnsureCurlInitialised() {
    // If the initialisation throws, call_once leaves the flag unset, so the next client
    // constructed tries again.
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            throw std::runtime_error("HttpClient: curl_global_init failed");
        }
    });
}

// Curl calls this once for each piece of the body. The min keeps the unsigned subtraction from
// wrapping. With a limit of 10 and 8 bytes held, 2 more fit; a piece of 3 sets bodyTooLarge and
// none of it is stored.
size_t AppendBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Detail::TransferState*>(user);
    const std::size_t bytes = size * count;
    if (bytes >
        transfer->maxBodyBytes - std::min(transfer->maxBodyBytes, transfer->response.body.size())) {
        transfer->bodyTooLarge = true;
        return 0; // anything but the count given aborts the transfer
    }
    transfer->response.body.append(data, bytes);
    return bytes;
}

// A header line with CR, LF or NUL in it would end early and let the rest pass as further
// headers (or as the body), so such headers are refused.
bool IsSingleLine(const std::string& text) {
    // The explicit length 3 keeps the NUL in the search set; a plain literal would end in front of
    // it.
    return text.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

std::string SingleLineOrEmpty(const std::string& text) {
    return IsSingleLine(text) ? text : std::string();
}

// The state is done from the start and never enters the active map, so no Poll is needed to
// complete it.
std::shared_ptr<Detail::TransferState> FailedAtOnce(const std::string& error) {
    auto transfer = std::make_shared<Detail::TransferState>();
    transfer->Finish(error);
    return transfer;
}

} // namespace

HttpClient::HttpClient() : HttpClient(Options{}) {
}

HttpClient::HttpClient(Options clientOptions) : options(clientOptions) {
    EnsureCurlInitialised();
    multi = std::make_shared<Detail::MultiHandle>();
}

HttpClient::~HttpClient() = default;

HttpTransfer HttpClient::Send(const HttpRequest& request) {
    if (request.url.empty()) {
        return HttpTransfer(FailedAtOnce("empty URL"));
    }
    // Until it enters the active map, this pointer is the only owner, so an early return below
    // frees the easy handle and headers through the destructor.
    auto transfer = std::make_shared<Detail::TransferState>();
    transfer->easy = curl_easy_init();
    if (transfer->easy == nullptr) {
        return HttpTransfer(FailedAtOnce("curl_easy_init failed"));
    }
    CURL* easy = transfer->easy;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // No signals: the resolver's timeouts must not interrupt the main thread.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, options.timeoutMs);
    // Curl keeps raw pointers to the error buffer and the transfer, so the state must stay at one
    // address for as long as the easy handle exists.
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &AppendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    transfer->maxBodyBytes = options.maxBodyBytes;
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    // Plain http is meant only for the loopback host, where it never leaves the machine; a proxy
    // named by the environment must not carry such a request (and its headers) elsewhere.
    if (const auto parts = Url::Parse(request.url); parts && Url::IsLoopbackHost(parts->host)) {
        curl_easy_setopt(easy, CURLOPT_PROXY, "");
    }

    for (const auto& header : request.headers) {
        if (!IsSingleLine(header.name) || !IsSingleLine(header.value) || header.name.empty()) {
            // The value is left out of the error on purpose: headers may carry credentials.
            return HttpTransfer(FailedAtOnce("header \"" + SingleLineOrEmpty(header.name) +
                                             "\" is empty or holds a line break"));
        }
        // "Name;" is curl's form for a header with an empty value ("Name:" would remove it).
        const std::string line =
            header.value.empty() ? header.name + ";" : header.name + ": " + header.value;
        // On failure curl_slist_append returns null and leaves the old list intact, so
        // transfer->headers is replaced only after the check and the list is still freed.
        curl_slist* extended = curl_slist_append(transfer->headers, line.c_str());
        if (extended == nullptr) {
            return HttpTransfer(FailedAtOnce("out of memory for headers"));
        }
        transfer->headers = extended;
    }
    // Curl does not copy the list, so it stays with the transfer until the handle is released.
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

    if (request.method == HttpMethod::Post) {
        // Curl does not copy the body given by CURLOPT_POSTFIELDS either, hence the copy in the
        // transfer. The explicit size lets a body with NUL bytes go out whole.
        transfer->requestBody = request.body;
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(transfer->requestBody.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->requestBody.c_str());
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }

    if (curl_multi_add_handle(multi->handle, easy) != CURLM_OK) {
        transfer->Finish("could not start the request");
        return HttpTransfer(std::move(transfer));
    }
    // A weak reference: a strong one would form a cycle with the active map and keep the multi
    // handle alive after the client is gone.
    transfer->owner = multi;
    multi->active.emplace(easy, transfer);
    return HttpTransfer(std::move(transfer));
}

void HttpClient::Poll() {
    if (multi->active.empty()) {
        return;
    }
    int running = 0;
    curl_multi_perform(multi->handle, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi->handle, &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        // Both values are copied now, because the message is no longer valid once its easy handle
        // has been removed.
        CURL* easy = message->easy_handle;
        const CURLcode result = message->data.result;
        auto found = multi->active.find(easy);
        if (found == multi->active.end()) {
            curl_multi_remove_handle(multi->handle, easy);
            continue;
        }
        auto transfer = std::move(found->second);
        multi->active.erase(found);
        // The status has to be read before Finish frees the easy handle; it remains 0 when no
        // response arrived.
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        transfer->response.status = status;
        std::string error;
        // The size check comes first, since curl reports the cut-off only as a general write
        // error.
        if (transfer->bodyTooLarge) {
            error = "the response body is larger than the " +
                    std::to_string(transfer->maxBodyBytes) + " bytes allowed";
        } else if (result != CURLE_OK) {
            error = transfer->errorBuffer[0] != '\0' ? std::string(transfer->errorBuffer)
                                                     : curl_easy_strerror(result);
        }
        curl_multi_remove_handle(multi->handle, easy);
        transfer->Finish(error);
    }
}

std::size_t HttpClient::ActiveCount() const {
    return multi->active.size();
}

} // namespace Engine::Http
