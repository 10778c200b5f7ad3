// What carries web requests; the real one is built on libcurl.
#pragma once

#include <memory>

namespace Mevo {

class WebRequest;

class HttpTransport {
public:
    virtual ~HttpTransport() = default;

    virtual void Send(const std::shared_ptr<WebRequest>& request) = 0;
    /// Called once a frame; the only place where requests are completed.
    virtual void Poll() = 0;
};

/// Speaks HTTP and HTTPS only, checks certificates, and touches no socket before its first request.
std::shared_ptr<HttpTransport> MakeCurlTransport();

} // namespace Mevo
