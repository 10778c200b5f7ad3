/*
 * Serves HTTP from a thread of its own, records each request under its path and answers with
 * whatever that path's route holds. The handlers, the test's thread and the transport share one
 * state, whose mutex guards the routes and the stop flag. A handler on a held route sleeps on the
 * condition variable until an answer or a stop wakes it. The transport wraps the curl one and
 * makes a poll last until no exchange is left that should still move.
 */
#include "services/support/loopback_server.h"

#include "core/text/strings.h"
#include "core/text/url.h"
#include "engine/net/http_transport.h"
#include "engine/net/web_request.h"

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace Mevo {

using namespace std::chrono_literals;

struct LoopbackServer::State {
    struct Route {
        std::string body;
        std::string location;
        int status = 404;
        bool hangs = false;
        std::vector<Request> requests;
    };

    void Serve(const httplib::Request& request, std::string body, httplib::Response& response) {
        Request record{std::move(body), request.get_header_value("Content-Type"), {}};
        for (const std::string_view field : Strings::Split(record.body, '&')) {
            // Only a field with exactly two halves is stored: "a=1" is, while "a" and "a=1=2"
            // remain visible in the body alone. A repeated name keeps its last value.
            if (const auto halves = Strings::Split(field, '='); halves.size() == 2)
                record.fields[Url::Unescape(halves[0])] = Url::Unescape(halves[1]);
        }

        std::unique_lock lock(mutex);
        // The reference outlives the wait below, which releases the mutex, because inserting other
        // paths into a map does not move its elements.
        Route& route = routes[request.path];
        // Recorded before the wait, so a held request already counts as arrived.
        route.requests.push_back(std::move(record));
        changed.wait(lock, [&] { return !route.hangs || isStopped; });
        response.status = route.status;
        if (!route.location.empty()) response.set_header("Location", route.location);
        response.set_content(route.body, "text/plain");
    }

    httplib::Server server;
    std::string url;
    std::thread listener;
    std::mutex mutex;
    std::condition_variable changed;
    std::map<std::string, Route> routes;
    bool isStopped = false;
};

class LoopbackServer::PatientTransport final : public HttpTransport {
public:
    explicit PatientTransport(std::shared_ptr<State> state) : _state(std::move(state)) {}

    void Send(const std::shared_ptr<WebRequest>& request) override {
        const std::string& url = request->Request().url;
        const std::string path = url.starts_with(_state->url) ? url.substr(_state->url.size()) : "";
        const std::scoped_lock lock(_state->mutex);
        // The count is taken before sending, so a later, larger count shows that something has
        // arrived at the path.
        _underWay.push_back({request, path, _state->routes[path].requests.size()});
        _real->Send(request);
    }

    void Poll() override {
        // Measured in real time, so a stuck exchange ends in an exception and not in an endless
        // frame.
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        for (_real->Poll(); IsWaiting(); _real->Poll()) {
            if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("The loopback server is stuck.");
            std::this_thread::sleep_for(200us);
        }
    }

private:
    struct Exchange {
        std::weak_ptr<WebRequest> request;
        std::string path;
        std::size_t earlierRequests = 0;
    };

    bool IsWaiting() {
        // Requests that are done, or that nobody owns any more, are not waited for.
        std::erase_if(_underWay, [](const Exchange& exchange) {
            return exchange.request.expired() || exchange.request.lock()->IsDone();
        });
        const std::scoped_lock lock(_state->mutex);
        return std::ranges::any_of(_underWay, [this](const Exchange& exchange) {
            const State::Route& route = _state->routes[exchange.path];
            // An open route is waited for until its answer is in, a held one only until the
            // request arrives. With 2 earlier requests, a held path blocks the frame while the
            // size is 2 and lets it go at 3.
            return !route.hangs || route.requests.size() == exchange.earlierRequests;
        });
    }

    std::shared_ptr<State> _state;
    std::shared_ptr<HttpTransport> _real = MakeCurlTransport();
    std::vector<Exchange> _underWay;
};

LoopbackServer::LoopbackServer() : _state(std::make_shared<State>()) {
    State& state = *_state;
    // A held request blocks its worker, so the pool needs spare threads to keep serving other
    // paths.
    state.server.new_task_queue = [] { return new httplib::ThreadPool(16); };
    // One request per connection, so that no worker stays tied to an idle one.
    state.server.set_keep_alive_max_count(1);
    state.server.set_tcp_nodelay(true);
    state.server.Get(".*", [&state](const auto& request, auto& response) { state.Serve(request, "", response); });
    // Read as a stream, since the library refuses to take a long form apart.
    state.server.Post(".*", [&state](const auto& request, auto& response, const httplib::ContentReader& read) {
        std::string body;
        read([&](const char* bytes, std::size_t size) {
            body.append(bytes, size);
            return true;
        });
        state.Serve(request, std::move(body), response);
    });
    // Binding comes before the thread starts, because the system picks the port and the address
    // must be known by the time the constructor returns.
    state.url = "http://127.0.0.1:" + std::to_string(state.server.bind_to_any_port("127.0.0.1"));
    state.listener = std::thread([&state] { state.server.listen_after_bind(); });
    while (!state.server.is_running()) std::this_thread::yield();
}

LoopbackServer::~LoopbackServer() {
    Stop();
}

std::string LoopbackServer::Url() const {
    return _state->url;
}

std::shared_ptr<HttpTransport> LoopbackServer::Transport() const {
    return std::make_shared<PatientTransport>(_state);
}

void LoopbackServer::Answer(const std::string& path, std::string body, int status) {
    const std::scoped_lock lock(_state->mutex);
    State::Route& route = _state->routes[path];
    route.body = std::move(body);
    // Forgets an earlier redirect. The recorded requests are kept, so their count runs on across
    // answers.
    route.location.clear();
    route.status = status;
    route.hangs = false;
    _state->changed.notify_all();
}

void LoopbackServer::Redirect(const std::string& path, std::string location, int status) {
    Answer(path, "", status);
    // Set after the call above, which clears the location, and under a lock of its own, since that
    // call takes the same mutex and it is not recursive.
    const std::scoped_lock lock(_state->mutex);
    _state->routes[path].location = std::move(location);
}

void LoopbackServer::Hang(const std::string& path) {
    const std::scoped_lock lock(_state->mutex);
    _state->routes[path].hangs = true;
}

void LoopbackServer::Stop() {
    {
        const std::scoped_lock lock(_state->mutex);
        // Lets the destructor follow an explicit stop without joining the thread twice.
        if (std::exchange(_state->isStopped, true)) return;
    }
    // Held handlers must wake before the join, which would otherwise wait for them. The lock is
    // released by then because they need the mutex to finish.
    _state->changed.notify_all();
    _state->server.stop();
    _state->listener.join();
}

std::vector<LoopbackServer::Request> LoopbackServer::Requests(const std::string& path) const {
    const std::scoped_lock lock(_state->mutex);
    return _state->routes[path].requests;
}

} // namespace Mevo
