/*
 * Holds each request for a number of polls, then answers it by the ending of its address or the
 * words in its body. When it misbehaves, three answers in four are spoilt on average. The choices
 * all come from one seeded generator, so the order of the draws is part of the result: an added
 * draw changes what follows.
 */
#include "app/support/moody_server.h"

#include "engine/engine.h"
#include "engine/files/file_system.h"
#include "engine/files/resources.h"
#include "engine/net/web_request.h"
#include "monetisation/sales/iap_sales.h"

#include <fmt/format.h>

namespace Mevo {

namespace {

constexpr const char* PromoRules = R"({"status": "OK", "version": "1", "rules": {"version": "0.2", "uuid": "a",
    "games": [{"id": 1, "name": "One", "app_id": "one", "download_url": "https://example.org/one"}],
    "ads": {"interstitial": [{"id": 1, "game": 1, "weight": 1, "asset": "https://moody.example.org/large.png"}],
            "banner": [{"id": 2, "game": 1, "weight": 1, "asset": "https://moody.example.org/wide.png"}],
            "icon": [{"id": 3, "game": 1, "weight": 1, "asset": "https://moody.example.org/small.png"}]}}})";

} // namespace

void MoodyServer::Send(const std::shared_ptr<WebRequest>& request) {
    // Healthy requests wait 0 to 4 polls. In a bad mood about one in four draws its wait from 0 to
    // 999 instead; the && keeps that extra draw from happening otherwise.
    _underWay.push_back({request, Below(misbehaves && Below(4) == 0 ? 1000 : 5)});
}

void MoodyServer::Poll() {
    std::erase_if(_underWay, [this](Exchange& exchange) {
        // The server does not keep requests alive: one that its sender has dropped is forgotten
        // unanswered.
        const auto request = exchange.request.lock();
        if (!request) return true;
        // A wait of 2 is passed over by two polls and answered at the third.
        if (exchange.framesLeft-- > 0) return false;
        if (misbehaves && Below(4) != 0)
            Misbehave(*request);
        else
            request->Complete(200, HealthyAnswer(*request));
        return true;
    });
}

std::string MoodyServer::HealthyAnswer(const WebRequest& request) {
    const std::string& url = request.Request().url;
    const auto asks = [&](std::string_view word) { return request.Request().body.find(word) != std::string::npos; };

    if (url.ends_with("userprops.php")) {
        constexpr const char* Sales[] = {"coins", "gems", "starterdealgems", "starterdealsgemsandcoins"};
        std::string answer = "userId=7\nuserKey=FJORD42\n";
        if (Below(6) == 0) answer += fmt::format("gift.{}=C500,D5,XP20\n", ++_gifts);
        if (Below(3) == 0) {
            answer += fmt::format("{}={}\n", IAPSales::IAPSaleTypeKey, Sales[Below(std::size(Sales))]);
            answer += fmt::format("{}={}\n", IAPSales::IAPSaleDurationKey, 1 + Below(600));
        }
        return answer;
    }
    if (url.ends_with(".png")) return Engine::Current().Files().Read(Engine::Current().ContentFolder() / "icon.png");
    if (url.ends_with("/config") || url.ends_with("/get_properties")) return "{}";
    if (asks("action=getpricepoints")) return Resources::Text("defaultpricepoints-android").value();
    if (asks("action=redeemcode")) return Below(2) == 0 ? "C100,D1" : "UNKNOWN_CODE";
    if (asks("command=")) return PromoRules;
    return "SUCCESS";
}

void MoodyServer::Misbehave(WebRequest& request) {
    std::string answer = HealthyAnswer(request);
    // The healthy text is kept before any damage, for a later request to receive; the first time,
    // the earlier one is empty.
    const std::string earlierAnswer = std::exchange(_lastAnswer, answer);
    switch (Below(6)) {
    case 0: return request.Fail("Connection refused");
    case 1: return request.Complete(500, "<html>Internal error</html>");
    case 2: return request.Complete(200, earlierAnswer);
    case 3: return request.Complete(200, answer.substr(0, Below(answer.size())));
    default:
        // Draws 4 and 5 both end here, so about a third of the spoilt answers have one to four
        // bytes overwritten.
        for (std::size_t flips = 1 + Below(4); flips > 0; --flips) answer[Below(answer.size())] = char(Below(256));
        request.Complete(200, answer);
    }
}

} // namespace Mevo
