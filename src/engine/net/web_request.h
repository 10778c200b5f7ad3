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

    Method method = Method::Get;
    std::string url;
    std::string body;
    std::string contentType;
    /// In real time; 0 waits for ever.
    double timeoutSeconds = 0;
};

/// Ends no sooner than the next frame. Dropping the last reference aborts it.
///
///     const auto request = WebRequest::Send(HttpRequest::Get(url));
///     co_await request;
class WebRequest {
public:
    explicit WebRequest(HttpRequest request) : _request(std::move(request)) {}

    static std::shared_ptr<WebRequest> Send(HttpRequest request);

    const HttpRequest& Request() const { return _request; }
    bool IsDone() const { return _isDone; }
    bool Succeeded() const { return _isDone && _error.empty(); }
    /// 0 when no answer came.
    int Status() const { return _status; }
    const std::string& Body() const { return _body; }
    /// Why there was no answer, or "HTTP <status>" for a status from 400 up.
    const std::string& Error() const { return _error; }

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
};

} // namespace Mevo
