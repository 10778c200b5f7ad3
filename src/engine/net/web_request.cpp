/*
 * Builds HTTP requests and tracks each one from sending to its single outcome. Send sets the
 * deadline, lists the request as under way and hands it to the transport, which later calls
 * Complete or Fail. FailOverdue drops ended requests from the list, fails the late ones and asks
 * for another frame while some remain.
 */
#include "engine/net/web_request.h"

#include "engine/engine_setup.h"
#include "engine/handed.h"
#include "engine/net/http_transport.h"
#include "engine/states.h"
#include "engine/time/frame_clock.h"
#include "engine/time/frame_demand.h"

#include <fmt/core.h>

namespace Mevo {

namespace {

// Works byte by byte: a space becomes %20 and a two-byte UTF-8 character two escapes, such as
// %C3%A9. The cast keeps bytes from 0x80 up from being formatted as negative numbers.
void AppendEncoded(std::string& form, std::string_view text) {
    constexpr std::string_view Unreserved = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
    for (const char character : text) {
        if (Unreserved.find(character) != std::string_view::npos)
            form += character;
        else
            form += fmt::format("%{:02X}", static_cast<unsigned char>(character));
    }
}

/// Requests that have been sent and have not yet ended.
struct RequestsUnderWay {
    // Weak, so that being listed here does not keep an abandoned request from being aborted.
    std::vector<std::weak_ptr<WebRequest>> requests;
};

} // namespace

HttpRequest HttpRequest::Get(std::string url) {
    return {Method::Get, std::move(url), {}, {}};
}

HttpRequest HttpRequest::Post(std::string url, std::string body, std::string contentType) {
    return {Method::Post, std::move(url), std::move(body), std::move(contentType)};
}

HttpRequest HttpRequest::PostForm(std::string url, const Fields& fields) {
    std::string form;
    for (const auto& [name, value] : fields) {
        // Even a field with an empty name adds its '=', so the form is empty only before the first
        // field.
        if (!form.empty()) form += '&';
        AppendEncoded(form, name);
        form += '=';
        AppendEncoded(form, value);
    }
    return Post(std::move(url), std::move(form), "application/x-www-form-urlencoded");
}

std::shared_ptr<WebRequest> WebRequest::Send(HttpRequest request) {
    // Written as a negation so that a not-a-number gets the default too, as zero and negative
    // values do.
    if (!(request.timeoutSeconds > 0)) request.timeoutSeconds = HttpRequest::DefaultTimeoutSeconds;
    auto sent = std::make_shared<WebRequest>(std::move(request));
    sent->_deadline = FrameClock::AwakeSeconds() + sent->_request.timeoutSeconds;
    Handed<States>::Get().State<RequestsUnderWay>().requests.push_back(sent);
    Handed<const EngineSetup>::Get().http->Send(sent);
    return sent;
}

void WebRequest::FailOverdue() {
    auto& underWay = Handed<States>::Get().State<RequestsUnderWay>().requests;
    if (underWay.empty()) return;
    const double now = FrameClock::AwakeSeconds();
    std::erase_if(underWay, [now](const std::weak_ptr<WebRequest>& entry) {
        const auto request = entry.lock();
        if (!request || request->IsDone()) return true;
        if (now < request->_deadline) return false;
        request->_hasTimedOut = true;
        // Takes effect for certain, since IsDone was false just above; the flag and the error
        // therefore agree.
        request->Fail(TimeoutError);
        return true;
    });
    // The transport is polled once a frame, so replies come only with frames.
    if (!underWay.empty()) FrameDemand::RequestNextFrame();
}

void WebRequest::Complete(int status, std::string body) {
    // An answer that arrives after an abort or a time-out is dropped here.
    if (std::exchange(_isDone, true)) return;
    _status = status;
    _body = std::move(body);
    // Status and body are kept beside the error, so callers can still read what the server said.
    if (status >= 400) _error = fmt::format("HTTP {}", status);
}

void WebRequest::Fail(std::string error) {
    if (!std::exchange(_isDone, true)) _error = std::move(error);
}

} // namespace Mevo
