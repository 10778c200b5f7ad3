// One HTTP(S) exchange that never blocks a frame.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Mevo {

struct HttpRequest {
    enum class Method { Get, Post };
    using Fields = std::vector<std::pair<std::string, std::string>>;

    static HttpRequest Get(std::string url);
    static HttpRequest Post(std::string url, std::string body, std::string contentType);
    /// The fields, URL-encoded in their order.
    static HttpRequest PostForm(std::string url, const Fields& fields);

    /// As long as the game services wait.
    static constexpr double DefaultTimeoutSeconds = 5;
    /// An answer is read whole within one frame, so by default none may be longer.
    static constexpr std::size_t DefaultMaximumReplyBytes = std::size_t{256} << 10;

    Method method = Method::Get;
    std::string url;
    std::string body;
    std::string contentType;
    /// In real time while the game runs: a pause does not count, since nothing waits for the answer meanwhile.
    double timeoutSeconds = DefaultTimeoutSeconds;
    /// A longer answer fails the request.
    std::size_t maximumReplyBytes = DefaultMaximumReplyBytes;
};

/// Ends no sooner than the next frame, and fails with TimeoutError when its time is up. Dropping the last reference
/// aborts it.
///
///     const auto request = WebRequest::Send(HttpRequest::Get(url));
///     co_await request;
class WebRequest {
public:
    static constexpr const char* TimeoutError = "Timeout";

    explicit WebRequest(HttpRequest request) : _request(std::move(request)) {}

    static std::shared_ptr<WebRequest> Send(HttpRequest request);
    /// For the engine, once a frame after the transport has delivered: fails the requests whose time is up.
    static void FailOverdue();

    const HttpRequest& Request() const { return _request; }
    bool IsDone() const { return _isDone; }
    bool Succeeded() const { return _isDone && _error.empty(); }
    /// 0 when no answer came.
    int Status() const { return _status; }
    const std::string& Body() const { return _body; }
    /// Why there was no answer, or "HTTP <status>" for a status from 400 up.
    const std::string& Error() const { return _error; }
    bool HasTimedOut() const { return _hasTimedOut; }

    void Abort() { Fail("Request aborted"); }

    /// For the transport. Only the first outcome counts.
    void Complete(int status, std::string body);
    void Fail(std::string error);

private:
    HttpRequest _request;
    bool _isDone = false;
    int _status = 0;
    std::string _body;
    std::string _error;
    double _deadline = 0;
    bool _hasTimedOut = false;
};

} // namespace Mevo
