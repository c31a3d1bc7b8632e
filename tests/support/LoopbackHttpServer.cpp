/*
 * Serves HTTP on a background thread: the constructor binds a port and starts run(), which accepts
 * a client, has answer() read one request head, record it and send what the handler returns, then
 * closes the connection. Clients are served strictly one after another, and the handler runs on
 * the server's thread, not the test's. Both threads reach the request list under the mutex.
 * Waiting for a client and holding one poll in steps of 50 ms, so that the stop flag and the
 * deadline are noticed.
 */
#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace {

std::string lower(std::string text)
{
    // The lambda takes an unsigned char because std::tolower is undefined for the negative values
    // a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool sendAll(int socket, const char* data, std::size_t size)
{
    // send may take only part of the data, so the loop goes on from there. MSG_NOSIGNAL makes a
    // departed client an error return instead of a SIGPIPE that would end the test program.
    while (size > 0) {
        const ssize_t sent = ::send(socket, data, size, MSG_NOSIGNAL);
        if (sent <= 0) return false;
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

const char* reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 206: return "Partial Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 416: return "Range Not Satisfiable";
    case 500: return "Internal Server Error";
    default: return "Error";
    }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(Handler handler, std::chrono::seconds lifetime)
    : m_handler(std::move(handler)), m_deadline(std::chrono::steady_clock::now() + lifetime)
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname reads it back for url().
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 8) != 0 || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("loopback listener unavailable");
    m_port = ntohs(address.sin_port);
    // Started last, because run() uses the listener at once.
    m_thread = std::thread([this] { run(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // The listener is closed only after the join, since run() may still be polling it.
    m_stop = true;
    m_thread.join();
    ::close(m_listener);
}

std::vector<LoopbackRequest> LoopbackHttpServer::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void LoopbackHttpServer::run()
{
    while (!m_stop && std::chrono::steady_clock::now() < m_deadline) {
        pollfd entry{m_listener, POLLIN, 0};
        if (::poll(&entry, 1, 50) <= 0) continue;
        const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        answer(client);
        ::close(client);
    }
}

void LoopbackHttpServer::answer(int client)
{
    // A client silent for two seconds makes recv fail; it then gets no answer and its request is
    // not recorded.
    timeval timeout{2, 0};
    ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
        const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) return;
        head.append(buffer, static_cast<std::size_t>(got));
    }

    LoopbackRequest request;
    std::size_t lineEnd = head.find("\r\n");
    const std::string first = head.substr(0, lineEnd);
    const std::size_t space1 = first.find(' ');
    const std::size_t space2 = first.find(' ', space1 + 1);
    request.method = first.substr(0, space1);
    request.target = first.substr(space1 + 1, space2 - space1 - 1);
    // Ends at the blank line, where the next CRLF lies at `start` itself. "Range: bytes=4-" is
    // stored under "range" as "bytes=4-"; a repeated name keeps the last value.
    for (std::size_t start = lineEnd + 2; (lineEnd = head.find("\r\n", start)) != start; start = lineEnd + 2) {
        const std::string line = head.substr(start, lineEnd - start);
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::size_t value = line.find_first_not_of(' ', colon + 1);
        request.headers[lower(line.substr(0, colon))] = value == std::string::npos ? "" : line.substr(value);
    }
    {
        // Recorded before the handler runs, and unlocked again by then, so a handler may call
        // requests() and finds its own request there.
        std::lock_guard lock(m_mutex);
        m_requests.push_back(request);
    }

    const LoopbackResponse response = m_handler(request);
    if (response.hold) {
        // Waits for the stop or the end of the lifetime; the client sees a silent server.
        while (!m_stop && std::chrono::steady_clock::now() < m_deadline) {
            pollfd entry{client, POLLIN, 0};
            // Whatever the client sends meanwhile is dropped; its closing the connection ends the
            // hold early.
            if (::poll(&entry, 1, 50) > 0 && ::recv(client, buffer, sizeof buffer, 0) <= 0) return;
        }
        return;
    }
    std::string out = "HTTP/1.1 " + std::to_string(response.status) + " " + reason(response.status) + "\r\n";
    for (const auto& [name, value] : response.headers) out += name + ": " + value + "\r\n";
    out += "Content-Length: " + std::to_string(response.body.size()) + "\r\nConnection: close\r\n\r\n";
    if (!sendAll(client, out.data(), out.size())) return;
    // The head has announced the whole body, so a cut looks like a broken transfer: of 10 bytes
    // announced, cutAfter 4 sends 4. A cutAfter beyond the body sends it all.
    const std::size_t bodySize = std::min(response.body.size(), response.cutAfter.value_or(response.body.size()));
    sendAll(client, response.body.data(), bodySize);
    ::shutdown(client, SHUT_WR);
}

LoopbackResponse LoopbackHttpServer::serveFile(const LoopbackRequest& request, const std::string& content,
                                               bool honourRange)
{
    const auto range = request.headers.find("range");
    if (!honourRange || range == request.headers.end() || !range->second.starts_with("bytes="))
        return {200, {}, content, std::nullopt};
    // stoull stops at the dash: for 10 bytes of content, "bytes=4-" gives 4, a Content-Range of
    // "bytes 4-9/10" and the last 6 bytes.
    const std::size_t from = std::stoull(range->second.substr(6));
    // An offset equal to the size is already past the last byte, so empty content answers 416 to
    // offset 0 too.
    if (from >= content.size()) return {416, {{"Content-Range", "bytes */" + std::to_string(content.size())}}, {}, {}};
    const std::string span = "bytes " + std::to_string(from) + "-" + std::to_string(content.size() - 1) + "/" +
                             std::to_string(content.size());
    return {206, {{"Content-Range", span}}, content.substr(from), std::nullopt};
}
