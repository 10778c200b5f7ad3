// Every online service at once, without a socket, so that a seed gives the same answers at the same frames.
#pragma once

#include "engine/net/http_transport.h"

#include <random>
#include <string>
#include <vector>

namespace Mevo {

class MoodyServer final : public HttpTransport {
public:
    static constexpr const char* Url = "https://moody.example.org";

    explicit MoodyServer(unsigned seed) : _random(seed) {}

    void Send(const std::shared_ptr<WebRequest>& request) override;
    void Poll() override;

    /// Answers late, never, with a failure, or with text that is cut short, garbled or meant for another request.
    bool misbehaves = false;

private:
    struct Exchange {
        std::weak_ptr<WebRequest> request;
        std::size_t framesLeft;
    };

    std::size_t Below(std::size_t limit) { return _random() % limit; }
    std::string HealthyAnswer(const WebRequest& request);
    void Misbehave(WebRequest& request);

    std::mt19937 _random;
    std::vector<Exchange> _underWay;
    std::string _lastAnswer;
    int _gifts = 0;
};

} // namespace Mevo
