#include "engine/net/http_transport.h"
#include "engine/net/web_request.h"

#include <curl/curl.h>

#include <list>

namespace Mevo {

namespace {

constexpr std::size_t MaximumBodySize = std::size_t{16} << 20;

class Transfer {
public:
    Transfer(CURLM* multi, const std::shared_ptr<WebRequest>& owner) : _multi(multi), _owner(owner) {
        const HttpRequest& request = owner->Request();
        curl_easy_setopt(_easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(_easy, CURLOPT_PRIVATE, this);
        curl_easy_setopt(_easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(_easy, CURLOPT_REDIR_PROTOCOLS_STR,
                         request.url.starts_with("https:") ? "https" : "http,https");
        curl_easy_setopt(_easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(_easy, CURLOPT_MAXREDIRS, 8L);
        curl_easy_setopt(_easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(_easy, CURLOPT_QUICK_EXIT, 1L); // an abort must not wait for a name lookup
        curl_easy_setopt(_easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        curl_easy_setopt(_easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
        curl_easy_setopt(_easy, CURLOPT_WRITEFUNCTION, &Transfer::Receive);
        curl_easy_setopt(_easy, CURLOPT_WRITEDATA, this);
        if (request.method == HttpRequest::Method::Post) {
            _headers = curl_slist_append(_headers, ("Content-Type: " + request.contentType).c_str());
            _headers = curl_slist_append(_headers, "Expect:");
            curl_easy_setopt(_easy, CURLOPT_HTTPHEADER, _headers);
            curl_easy_setopt(_easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            curl_easy_setopt(_easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
        }
        curl_multi_add_handle(_multi, _easy);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    ~Transfer() {
        curl_multi_remove_handle(_multi, _easy);
        curl_easy_cleanup(_easy);
        curl_slist_free_all(_headers);
    }

    bool IsOver() const {
        const auto owner = _owner.lock();
        return !owner || owner->IsDone();
    }

    void Finish(CURLcode result) {
        const auto owner = _owner.lock();
        if (!owner) return;
        if (result != CURLE_OK) return owner->Fail(curl_easy_strerror(result));
        long status = 0;
        curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &status);
        owner->Complete(static_cast<int>(status), std::move(_body));
    }

private:
    static std::size_t Receive(char* data, std::size_t, std::size_t size, void* transfer) {
        std::string& body = static_cast<Transfer*>(transfer)->_body;
        if (body.size() + size > MaximumBodySize) return 0;
        body.append(data, size);
        return size;
    }

    CURLM* _multi;
    CURL* _easy = curl_easy_init();
    curl_slist* _headers = nullptr;
    std::weak_ptr<WebRequest> _owner;
    std::string _body;
};

class CurlTransport final : public HttpTransport {
public:
    void Send(const std::shared_ptr<WebRequest>& request) override {
        if (!_multi) _multi.reset(curl_multi_init());
        _transfers.emplace_back(_multi.get(), request);
    }

    void Poll() override {
        if (_transfers.empty()) return;
        int count = 0;
        curl_multi_perform(_multi.get(), &count);
        while (const CURLMsg* message = curl_multi_info_read(_multi.get(), &count)) {
            void* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            if (message->msg == CURLMSG_DONE) static_cast<Transfer*>(transfer)->Finish(message->data.result);
        }
        _transfers.remove_if([](const Transfer& transfer) { return transfer.IsOver(); });
    }

private:
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> _multi{nullptr, &curl_multi_cleanup};
    std::list<Transfer> _transfers;
};

} // namespace

std::shared_ptr<HttpTransport> MakeCurlTransport() {
    return std::make_shared<CurlTransport>();
}

} // namespace Mevo
