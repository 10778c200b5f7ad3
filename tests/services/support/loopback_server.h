// A real HTTP server on loopback that records what it is sent and answers as it is told.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Mevo {

class HttpTransport;

/// A path that was given no answer gets status 404.
class LoopbackServer {
public:
    static constexpr const char* SyncPath = "/v2/plov/userprops.php";
    static constexpr const char* ApiPath = "/v2/plov/api.php";
    static constexpr const char* CrashPath = "/v2/plov/error.php";
    static constexpr const char* RemoteConfigPath = "/config";
    static constexpr const char* EventsPath = "/events";

    struct Request {
        std::string body;
        std::string contentType;
        /// The decoded fields of a form.
        std::map<std::string, std::string> fields;
    };

    LoopbackServer();
    ~LoopbackServer();

    std::string Url() const;
    /// The real transport, except that a frame waits for every answer that is not held. Give it to the engine, or a
    /// stepped clock outruns the network.
    std::shared_ptr<HttpTransport> Transport() const;

    /// Also lets go of the requests that are held at the path.
    void Answer(const std::string& path, std::string body, int status = 200);
    /// Answers with the status and a "Location" header.
    void Redirect(const std::string& path, std::string location, int status = 302);
    /// Takes requests and keeps them waiting, until the path is given an answer.
    void Hang(const std::string& path);
    /// Refuses every connection from now on.
    void Stop();

    std::vector<Request> Requests(const std::string& path) const;

private:
    struct State;
    class PatientTransport;

    std::shared_ptr<State> _state;
};

} // namespace Mevo
