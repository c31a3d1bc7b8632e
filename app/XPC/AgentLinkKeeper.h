#pragma once
// Keeps the application's one link to the agent open, telling an invalidated link (the agent cannot serve:
// absent, refusing us, or not ours) from an interrupted one (the agent went away after serving):
// - invalidation: the link is dropped and a new one is opened `reconnectDelay` later (5 s in the product);
// - interruption: the link is dropped and a new one is opened at once.
// The link's handlers run on its I/O thread; they only log and post the reaction to this object's thread.
// Lives on the main thread; its owner reacts to opened(), invalidated() and interrupted() (stale display, poll).

#include "AgentLink.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <memory>

class AgentLinkKeeper : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kReconnectDelay{5000};

    AgentLinkKeeper(std::filesystem::path socketPath, QThread* ioThread,
                    std::chrono::milliseconds reconnectDelay = kReconnectDelay, QObject* parent = nullptr);
    ~AgentLinkKeeper() override;

    // Opens a link and emits opened(); does nothing while a link exists.
    void connect();
    // The current link, or null while waiting to reconnect.
    std::shared_ptr<AgentLink> link() const { return m_link; }

signals:
    void opened();
    void invalidated();  // the link is gone; the next one opens after the reconnection delay
    void interrupted();  // the link is gone; opened() follows at once

private:
    void handleDisconnect(const std::weak_ptr<AgentLink>& which);
    void reprendreApresInterruption(const std::weak_ptr<AgentLink>& which);

    std::filesystem::path m_socketPath;
    QThread* m_ioThread;
    std::shared_ptr<AgentLink> m_link;
    QTimer m_reconnectTimer;
};
