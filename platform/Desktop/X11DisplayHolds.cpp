#include "X11DisplayHolds.h"

#include "X11EwmhConnection.h"

#include <xcb/res.h>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <unordered_map>

namespace X11DisplayClients {

namespace {

template <class Reply> struct Freed {
    Reply* reply;
    ~Freed() { std::free(reply); }
};

xcb_atom_t atomNamed(xcb_connection_t* c, const char* name)
{
    const Freed<xcb_intern_atom_reply_t> reply{
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr)};
    return reply.reply ? reply.reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

struct KnownClient {
    std::uint32_t base = 0;
    std::uint32_t mask = 0;
    X11Client facts;
};

// The client whose resources `id` belongs to; nullptr for the server's own (the root window) or an unknown one.
KnownClient* ownerOf(std::vector<KnownClient>& clients, xcb_window_t id)
{
    for (KnownClient& client : clients)
        if (client.mask != 0 && (id & ~client.mask) == client.base) return &client;
    return nullptr;
}

}  // namespace

std::optional<std::vector<X11Client>> read(const std::string& display)
{
    X11EwmhConnection connection(display);
    if (!connection.ready()) return std::nullopt;
    xcb_connection_t* c = connection.raw();
    // A request of a missing extension would close the connection.
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c, &xcb_res_id);
    if (!extension || !extension->present) return std::nullopt;

    std::vector<KnownClient> clients;
    {
        const Freed<xcb_res_query_clients_reply_t> reply{
            xcb_res_query_clients_reply(c, xcb_res_query_clients(c), nullptr)};
        if (!reply.reply) return std::nullopt;
        for (auto it = xcb_res_query_clients_clients_iterator(reply.reply); it.rem; xcb_res_client_next(&it))
            clients.push_back({it.data->resource_base, it.data->resource_mask, {}});
    }
    {
        // Every client's pid at once: a client-id filter naming no client asks for all of them.
        const xcb_res_client_id_spec_t asked{0, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
        const Freed<xcb_res_query_client_ids_reply_t> reply{
            xcb_res_query_client_ids_reply(c, xcb_res_query_client_ids(c, 1, &asked), nullptr)};
        if (!reply.reply) return std::nullopt;
        for (auto it = xcb_res_query_client_ids_ids_iterator(reply.reply); it.rem; xcb_res_client_id_value_next(&it)) {
            if (!(it.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) ||
                xcb_res_client_id_value_value_length(it.data) < 1)
                continue;
            const std::uint32_t pid = *xcb_res_client_id_value_value(it.data);
            if (pid == 0 || pid > INT32_MAX) continue;
            if (KnownClient* client = ownerOf(clients, it.data->spec.client))
                client->facts.openedBy = static_cast<std::int32_t>(pid);
        }
    }

    // The windows that hold their client: every managed one, and every one mapped on the root window (a program
    // without a window manager, a pop-up, a dock).
    std::vector<xcb_window_t> windows;
    xcb_ewmh_connection_t* ewmh = connection.ewmh();
    xcb_ewmh_get_windows_reply_t managed{};
    if (xcb_ewmh_get_client_list_reply(ewmh, xcb_ewmh_get_client_list(ewmh, connection.screen()), &managed, nullptr)) {
        windows.assign(managed.windows, managed.windows + managed.windows_len);
        xcb_ewmh_get_windows_reply_wipe(&managed);
    }
    {
        const Freed<xcb_query_tree_reply_t> tree{
            xcb_query_tree_reply(c, xcb_query_tree(c, connection.root()), nullptr)};
        if (!tree.reply) return std::nullopt;
        const xcb_window_t* children = xcb_query_tree_children(tree.reply);
        const int count = xcb_query_tree_children_length(tree.reply);
        std::vector<xcb_get_window_attributes_cookie_t> cookies;
        cookies.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) cookies.push_back(xcb_get_window_attributes(c, children[i]));
        for (int i = 0; i < count; ++i) {
            const Freed<xcb_get_window_attributes_reply_t> attributes{
                xcb_get_window_attributes_reply(c, cookies[static_cast<std::size_t>(i)], nullptr)};
            if (attributes.reply && attributes.reply->map_state == XCB_MAP_STATE_VIEWABLE)
                windows.push_back(children[i]);
        }
    }
    for (const xcb_window_t window : windows) {
        KnownClient* client = ownerOf(clients, window);
        if (!client) continue;
        client->facts.ownsWindow = true;
        if (const std::optional<std::int32_t> pid = connection.pidOf(window); pid && *pid > 0) {
            std::vector<std::int32_t>& claimed = client->facts.claimedPids;
            if (std::find(claimed.begin(), claimed.end(), *pid) == claimed.end()) claimed.push_back(*pid);
        }
    }

    for (const xcb_atom_t selection : {xcb_atom_t(XCB_ATOM_PRIMARY), xcb_atom_t(XCB_ATOM_SECONDARY),
                                       atomNamed(c, "CLIPBOARD"), atomNamed(c, "CLIPBOARD_MANAGER")}) {
        if (selection == XCB_ATOM_NONE) continue;
        const Freed<xcb_get_selection_owner_reply_t> reply{
            xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr)};
        if (!reply.reply || reply.reply->owner == XCB_WINDOW_NONE) continue;
        if (KnownClient* client = ownerOf(clients, reply.reply->owner)) client->facts.ownsSelection = true;
    }

    std::vector<X11Client> facts;
    facts.reserve(clients.size());
    for (KnownClient& client : clients) facts.push_back(std::move(client.facts));
    return facts;
}

X11DisplayHolds followToHolders(const std::vector<X11Client>& clients, const std::vector<std::uint64_t>& clientEnds,
                                const ProcDescriptors::Table& descriptors)
{
    // Who holds which of the display's connections, and how many connections the server gives each opener.
    std::map<std::int32_t, std::vector<std::uint64_t>> endsOf;
    for (const std::uint64_t end : clientEnds)
        for (const std::int32_t pid : descriptors.holdersOf(end)) endsOf[pid].push_back(end);
    std::unordered_map<std::int32_t, std::size_t> opened;
    for (const X11Client& client : clients)
        if (client.openedBy) ++opened[*client.openedBy];
    // An opener that holds no more of them than it opened holds its own; one that holds more also holds
    // connections another client opened, and which are whose cannot be told.
    const auto ownEnds = [&](std::int32_t opener) -> const std::vector<std::uint64_t>* {
        const auto held = endsOf.find(opener);
        if (held == endsOf.end() || held->second.size() > opened[opener]) return nullptr;
        return &held->second;
    };
    std::unordered_set<std::uint64_t> accounted;
    for (const auto& [opener, count] : opened)
        if (const std::vector<std::uint64_t>* ends = ownEnds(opener)) accounted.insert(ends->begin(), ends->end());
    std::vector<std::uint64_t> unaccounted;
    for (const std::uint64_t end : clientEnds)
        if (!accounted.contains(end)) unaccounted.push_back(end);

    X11DisplayHolds holds;
    for (const X11Client& client : clients) {
        if (!client.ownsWindow && !client.ownsSelection) continue;
        std::unordered_set<std::int32_t> holders(client.claimedPids.begin(), client.claimedPids.end());
        const std::vector<std::uint64_t>* ends = client.openedBy ? ownEnds(*client.openedBy) : nullptr;
        if (ends) {
            for (const std::uint64_t end : *ends)
                for (const std::int32_t pid : descriptors.holdersOf(end)) holders.insert(pid);
        } else {
            if (unaccounted.empty()) holds.unknownHolder = true;
            for (const std::uint64_t end : unaccounted) {
                const std::vector<std::int32_t>& found = descriptors.holdersOf(end);
                if (found.empty()) holds.unknownHolder = true;
                holders.insert(found.begin(), found.end());
            }
        }
        if (client.ownsWindow) holds.windowHolders.insert(holders.begin(), holders.end());
        if (client.ownsSelection) holds.selectionHolders.insert(holders.begin(), holders.end());
    }
    return holds;
}

}  // namespace X11DisplayClients
