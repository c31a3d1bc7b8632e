#pragma once
// A desktop session of the test's own making, for lighten flows over processes the test scripts: the windows and
// selections of a display (:90) held by the pids given, each through a connection of its own, the media players
// known to the session, and a display that can be made unreadable. The product's session marks are not compared,
// so real children of the test are judged as they are. Thread-safe: the flows read it on worker threads.

#include "Processes/Views/LightenSources.h"

#include <memory>
#include <mutex>
#include <set>

class FakeSession {
public:
    void addWindow(std::int32_t pid)
    {
        change([&](State& s) { s.windows.insert(pid); });
    }
    void addSelectionOwner(std::int32_t pid)
    {
        change([&](State& s) { s.selections.insert(pid); });
    }
    void addPlayer(std::int32_t pid)
    {
        change([&](State& s) { s.players.insert(pid); });
    }
    void setDisplayReadable(bool readable)
    {
        change([&](State& s) { s.displayReadable = readable; });
    }
    void setPlayersReadable(bool readable)
    {
        change([&](State& s) { s.playersReadable = readable; });
    }

    SessionReaders readers() const
    {
        const std::shared_ptr<State> state = m_state;
        const auto inode = [](std::int32_t pid, bool server) { return std::uint64_t(pid) * 2 + (server ? 1 : 0); };
        return SessionReaders{
            .descriptors =
                [state, inode] {
                    std::scoped_lock lock(state->mutex);
                    ProcDescriptors::Table table;
                    table.listed = true;
                    for (const std::int32_t pid : state->holders()) {
                        table.held[pid].sockets = {inode(pid, false)};
                        table.holders[inode(pid, false)] = {pid};
                    }
                    return table;
                },
            .localSockets =
                [state, inode] {
                    std::scoped_lock lock(state->mutex);
                    std::vector<LocalSocket> sockets{{1, "/tmp/.X11-unix/X90", 0}};
                    for (const std::int32_t pid : state->holders()) {
                        sockets.push_back({inode(pid, true), "@/tmp/.X11-unix/X90", inode(pid, false)});
                        sockets.push_back({inode(pid, false), "", inode(pid, true)});
                    }
                    return std::optional(sockets);
                },
            .displayClients = [state](const std::string& display) -> std::optional<std::vector<X11Client>> {
                std::scoped_lock lock(state->mutex);
                if (display != ":90" || !state->displayReadable) return std::nullopt;
                std::vector<X11Client> clients;
                for (const std::int32_t pid : state->holders())
                    clients.push_back({.openedBy = pid,
                                       .ownsWindow = state->windows.contains(pid),
                                       .ownsSelection = state->selections.contains(pid)});
                return clients;
            },
            .playerOwners = [state]() -> std::optional<PidSet> {
                std::scoped_lock lock(state->mutex);
                if (!state->playersReadable) return std::nullopt;
                return PidSet(state->players.begin(), state->players.end());
            },
            .streamClients = [] { return std::optional(PidSet{}); },
        };
    }

private:
    struct State {
        std::mutex mutex;
        std::set<std::int32_t> windows, selections, players;
        bool displayReadable = true;
        bool playersReadable = true;
        std::set<std::int32_t> holders() const
        {
            std::set<std::int32_t> all = windows;
            all.insert(selections.begin(), selections.end());
            return all;
        }
    };
    template <class Change> void change(Change change)
    {
        std::scoped_lock lock(m_state->mutex);
        change(*m_state);
    }
    std::shared_ptr<State> m_state = std::make_shared<State>();
};
