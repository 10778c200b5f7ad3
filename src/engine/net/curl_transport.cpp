/*
 * Carries web requests over libcurl's multi interface without blocking. Send wraps a request in a
 * Transfer, which registers its own easy handle; Poll then advances the transfers, passes finished
 * ones to Finish and drops those that are over. A redirect puts the same handle back to work, so
 * one Transfer can span several exchanges.
 */
#include "engine/net/http_transport.h"
#include "engine/net/web_request.h"

#include <curl/curl.h>

#include <fmt/format.h>

#include <list>

namespace Mevo {

namespace {

constexpr int MaximumRedirects = 8;

/// Scheme, host and port, or empty for what does not parse.
std::string OriginOf(const char* url) {
    CURLU* parsed = curl_url();
    std::string origin;
    if (curl_url_set(parsed, CURLUPART_URL, url, 0) == CURLUE_OK) {
        for (const CURLUPart part : {CURLUPART_SCHEME, CURLUPART_HOST, CURLUPART_PORT}) {
            char* text = nullptr;
            // The default port is filled in, so an address that leaves out 443 and one that spells
            // it out both give "https|host|443|" and count as the same origin.
            if (curl_url_get(parsed, part, &text, CURLU_DEFAULT_PORT) != CURLUE_OK) {
                origin.clear();
                break;
            }
            origin += text;
            origin += '|';
            curl_free(text);
        }
    }
    curl_url_cleanup(parsed);
    return origin;
}

class Transfer {
public:
    Transfer(CURLM* multi, const std::shared_ptr<WebRequest>& owner) : _multi(multi), _owner(owner) {
        const HttpRequest& request = owner->Request();
        _maximumBodySize = request.maximumReplyBytes;
        curl_easy_setopt(_easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(_easy, CURLOPT_PRIVATE, this);
        curl_easy_setopt(_easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects are followed here, so that none leads away from the host and scheme that were asked.
        curl_easy_setopt(_easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(_easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(_easy, CURLOPT_QUICK_EXIT, 1L); // an abort must not wait for a name lookup
        curl_easy_setopt(_easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        // The request's time-out is kept by the engine, which leaves out the game's pauses.
        curl_easy_setopt(_easy, CURLOPT_WRITEFUNCTION, &Transfer::Receive);
        curl_easy_setopt(_easy, CURLOPT_WRITEDATA, this);
        if (request.method == HttpRequest::Method::Post) {
            _headers = curl_slist_append(_headers, ("Content-Type: " + request.contentType).c_str());
            // An empty Expect header keeps libcurl from announcing the body first and waiting for
            // the server's go-ahead.
            _headers = curl_slist_append(_headers, "Expect:");
            curl_easy_setopt(_easy, CURLOPT_HTTPHEADER, _headers);
            // The size has to be set before the body: libcurl then copies that many bytes instead
            // of stopping at the first zero byte.
            curl_easy_setopt(_easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            curl_easy_setopt(_easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
        }
        curl_multi_add_handle(_multi, _easy);
    }
    // libcurl holds `this` as private and write data, so a Transfer must stay at its address.
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // The handle leaves the multi handle before it is freed, and the header list goes last because
    // libcurl uses it without copying it.
    ~Transfer() {
        curl_multi_remove_handle(_multi, _easy);
        curl_easy_cleanup(_easy);
        curl_slist_free_all(_headers);
    }

    // An expired owner means that nobody wants the answer any more. After a redirect neither
    // condition holds, so the transfer stays in the list.
    bool IsOver() const {
        const auto owner = _owner.lock();
        return !owner || owner->IsDone();
    }

    void Finish(CURLcode result) {
        const auto owner = _owner.lock();
        if (!owner) return;
        // Tested before `result`, since the refusal in Receive reaches this point as a general
        // write error that would hide the real reason.
        if (_isTooLong) return owner->Fail(fmt::format("The answer is longer than {} bytes", _maximumBodySize));
        if (result != CURLE_OK) return owner->Fail(curl_easy_strerror(result));
        long status = 0;
        curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &status);
        char* location = nullptr;
        // A 3xx answer that names no target is not followed and completes the request with its own
        // status.
        if (status >= 300 && status < 400 && curl_easy_getinfo(_easy, CURLINFO_REDIRECT_URL, &location) == CURLE_OK &&
            location) {
            return Redirect(*owner, static_cast<int>(status), location);
        }
        owner->Complete(static_cast<int>(status), std::move(_body));
    }

private:
    /// As a browser does: 303, and 301 or 302 after a POST, go on as a GET; 307 and 308 send the form again.
    void Redirect(WebRequest& owner, int status, const char* location) {
        // Compared with the address first asked for, not with the previous hop, so a chain of
        // redirects cannot drift away step by step.
        const std::string origin = OriginOf(owner.Request().url.c_str());
        if (origin.empty() || OriginOf(location) != origin) return owner.Fail("Refused a redirect to another host");
        // Eight redirects are followed; the ninth fails the request.
        if (++_redirects > MaximumRedirects) return owner.Fail("Too many redirects");
        // A finished handle starts again only after it has been removed and added anew.
        curl_multi_remove_handle(_multi, _easy);
        curl_easy_setopt(_easy, CURLOPT_URL, location);
        if (status == 303 ||
            ((status == 301 || status == 302) && owner.Request().method == HttpRequest::Method::Post)) {
            // The headers described the form, which a GET no longer sends. For 307 and 308 the
            // handle keeps its method, headers and copied body.
            curl_easy_setopt(_easy, CURLOPT_HTTPHEADER, nullptr);
            curl_easy_setopt(_easy, CURLOPT_HTTPGET, 1L);
        }
        // Otherwise the redirect's own text would precede the real answer and count towards its
        // size limit.
        _body.clear();
        curl_multi_add_handle(_multi, _easy);
    }

    static std::size_t Receive(char* data, std::size_t, std::size_t size, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        // A body of exactly the maximum still passes. Returning less than `size` makes libcurl end
        // the transfer.
        if (transfer._body.size() + size > transfer._maximumBodySize) {
            transfer._isTooLong = true;
            return 0;
        }
        transfer._body.append(data, size);
        return size;
    }

    CURLM* _multi;
    CURL* _easy = curl_easy_init();
    curl_slist* _headers = nullptr;
    // Weak, so that the transport does not keep a request alive after its callers have dropped it.
    std::weak_ptr<WebRequest> _owner;
    std::string _body;
    std::size_t _maximumBodySize = 0;
    bool _isTooLong = false;
    int _redirects = 0;
};

class CurlTransport final : public HttpTransport {
public:
    void Send(const std::shared_ptr<WebRequest>& request) override {
        if (!_multi) _multi.reset(curl_multi_init());
        _transfers.emplace_back(_multi.get(), request);
    }

    void Poll() override {
        // Also guards the multi handle, which is null until the first Send.
        if (_transfers.empty()) return;
        int count = 0;
        curl_multi_perform(_multi.get(), &count);
        while (const CURLMsg* message = curl_multi_info_read(_multi.get(), &count)) {
            void* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            // The result is read before Finish runs, because a redirect removes the handle and the
            // message does not outlive that.
            if (message->msg == CURLMSG_DONE) static_cast<Transfer*>(transfer)->Finish(message->data.result);
        }
        // Done after the loop, since destroying a Transfer removes its handle. This also drops
        // requests that were aborted or timed out.
        _transfers.remove_if([](const Transfer& transfer) { return transfer.IsOver(); });
    }

private:
    // Declared before the transfers and so destroyed after them; their destructors still need it.
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> _multi{nullptr, &curl_multi_cleanup};
    std::list<Transfer> _transfers;
};

} // namespace

std::shared_ptr<HttpTransport> MakeCurlTransport() {
    return std::make_shared<CurlTransport>();
}

} // namespace Mevo
