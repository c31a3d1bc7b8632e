#pragma once
// A client that speaks raw bytes to the agent's socket from the test's thread: to check the bytes on the wire and
// to send what no well-behaved client sends. Frames are written as hexadecimal, spaces ignored.

#include <QLocalSocket>
#include <QTest>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

inline std::string fromHex(std::string_view hex)
{
    std::string out;
    int high = -1;
    for (const char c : hex) {
        if (c == ' ') continue;
        const int digit = (c >= '0' && c <= '9') ? c - '0' : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : c - 'a' + 10;
        if (high < 0) {
            high = digit;
        } else {
            out.push_back(static_cast<char>(high * 16 + digit));
            high = -1;
        }
    }
    return out;
}

inline std::string toHex(std::string_view bytes)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : bytes) {
        out.push_back(kDigits[static_cast<unsigned char>(c) >> 4]);
        out.push_back(kDigits[static_cast<unsigned char>(c) & 0xF]);
    }
    return out;
}

class RawAgentClient {
public:
    explicit RawAgentClient(const std::filesystem::path& socketPath)
    {
        m_socket.connectToServer(QString::fromStdString(socketPath.string()));
    }

    bool isConnected() const { return m_socket.state() == QLocalSocket::ConnectedState; }

    void sendHex(std::string_view hex) { sendBytes(fromHex(hex)); }
    void sendBytes(const std::string& bytes)
    {
        m_socket.write(bytes.data(), static_cast<qint64>(bytes.size()));
        m_socket.flush();
    }

    // The next `count` bytes as hexadecimal, or nullopt when they do not arrive within `waitMs`.
    std::optional<std::string> readHex(std::size_t count, int waitMs = 2000)
    {
        const bool arrived =
            QTest::qWaitFor([&] { return static_cast<std::size_t>(m_socket.bytesAvailable()) >= count; }, waitMs);
        if (!arrived) return std::nullopt;
        const QByteArray bytes = m_socket.read(static_cast<qint64>(count));
        return toHex(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    }

    bool waitUntilClosedByServer()
    {
        return QTest::qWaitFor([&] { return m_socket.state() == QLocalSocket::UnconnectedState; }, 2000);
    }

private:
    QLocalSocket m_socket;
};

// The HELLO every accepted client receives first.
inline constexpr std::string_view kHelloHex = "00000024 01 00000000 4F52564E 0001 00000015"
                                              "636F6D2E6F7276616E656C2E6167656E742E787063";
