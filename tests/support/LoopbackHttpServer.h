#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for the network tests: one connection at a time, one request per
// connection, answers from a handler. It can cut a body midway, or hold a connection without answering. It stops
// when destroyed, and on its own after a bounded lifetime so that a failing test never leaves it running.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct LoopbackRequest {
    std::string method;
    std::string target;
    std::map<std::string, std::string> headers;  // names in lowercase
};

struct LoopbackResponse {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::optional<std::size_t> cutAfter;  // close after this many body bytes, Content-Length still announcing all
    bool hold = false;                    // answer nothing and keep the connection open until the server stops
};

class LoopbackHttpServer {
public:
    using Handler = std::function<LoopbackResponse(const LoopbackRequest&)>;

    explicit LoopbackHttpServer(Handler handler, std::chrono::seconds lifetime = std::chrono::seconds(60));
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    std::vector<LoopbackRequest> requests() const;

    // A file answer honouring "Range: bytes=N-" when asked to.
    static LoopbackResponse serveFile(const LoopbackRequest& request, const std::string& content, bool honourRange);

private:
    void run();
    void answer(int client);

    Handler m_handler;
    int m_listener = -1;
    std::uint16_t m_port = 0;
    std::chrono::steady_clock::time_point m_deadline;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::vector<LoopbackRequest> m_requests;
    std::thread m_thread;
};
