/*
 * Takes a snapshot of the window manager's client list, with each window's frame, visibility,
 * desktop and owner. The connection is kept from one reading to the next and replaced once it has
 * failed. A reading sends the requests for all windows before it waits for their replies, which
 * spares a round trip for each property. Windows without a usable pid of their own are noted by
 * index, and the X server is asked about them in a last pass.
 */
#include "X11ClientWindowList.h"

#include "Desktop/ActiveApplicationWatch.h"
#include "Desktop/X11Connect.h"

#include <xcb/xcb.h>
#include <xcb/res.h>
#include <xcb/xcb_ewmh.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

// Owns the connection and the EWMH tables. It can be destroyed at whatever stage connect() gives
// up: wiping zeroed tables frees nothing, and xcb_disconnect also accepts a connection that failed
// to open.
struct X11ClientWindowList::Connexion {
    xcb_connection_t* connection = nullptr;
    xcb_ewmh_connection_t ewmh{};
    int screen = 0;
    bool resources = false;  // X-Resource 1.2: the server tells a local client's pid
    ~Connexion()
    {
        xcb_ewmh_connection_wipe(&ewmh);
        xcb_disconnect(connection);
    }
};

namespace {

// xcb allocates replies with malloc, so they are released with free, not delete; a null reply is
// left alone.
template <class T> using Reponse = std::unique_ptr<T, decltype(&std::free)>;
template <class T> Reponse<T> garder(T* reponse) { return Reponse<T>(reponse, &std::free); }

// The class of WM_CLASS ("instance\0class\0"); none when the property is missing or holds no class.
std::optional<QString> classeDe(xcb_get_property_reply_t* reponse)
{
    // For a property the window lacks, the server still sends a reply, with type XCB_NONE; a null
    // reply means the request itself failed.
    if (!reponse || reponse->type == XCB_NONE) return std::nullopt;
    const auto* octets = static_cast<const char*>(xcb_get_property_value(reponse));
    const int longueur = xcb_get_property_value_length(reponse);
    // The searches stop at the property's length, since its bytes need not end in NUL.
    // "xterm\0XTerm\0" gives "XTerm"; "xterm" alone and "xterm\0\0" give nothing.
    const auto finDeLInstance = std::find(octets, octets + longueur, '\0');
    if (finDeLInstance == octets + longueur) return std::nullopt;
    const char* debut = finDeLInstance + 1;
    const char* fin = std::find(debut, octets + longueur, '\0');
    if (fin == debut) return std::nullopt;
    return QString::fromUtf8(debut, fin - debut);
}

// WM_CLIENT_MACHINE's text, up to its first NUL; empty when the property is missing.
QString texteDe(xcb_get_property_reply_t* reponse)
{
    // The property is requested with any type, so the format is checked: only 8-bit items can be
    // read as text.
    if (!reponse || reponse->type == XCB_NONE || reponse->format != 8) return {};
    const auto* octets = static_cast<const char*>(xcb_get_property_value(reponse));
    const int longueur = xcb_get_property_value_length(reponse);
    return QString::fromUtf8(octets, std::find(octets, octets + longueur, '\0') - octets);
}

// Programs that do not set _NET_WM_PID (plain Xlib ones) still have their pid known to the X server when they
// connect from this machine: asked for every such window at once. A remote client has none.
void lirePidsDuServeur(xcb_connection_t* c, const std::vector<std::pair<std::size_t, xcb_window_t>>& sansPid,
                       std::vector<ClientWindow>& fenetres)
{
    std::vector<xcb_res_query_client_ids_cookie_t> demandes;
    demandes.reserve(sansPid.size());
    // A window id is enough to designate the client that created it. The replies are taken below
    // in the same order, so demandes[i] answers for sansPid[i].
    for (const auto& [place, fenetre] : sansPid) {
        const xcb_res_client_id_spec_t quoi{fenetre, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
        demandes.push_back(xcb_res_query_client_ids(c, 1, &quoi));
    }
    for (std::size_t i = 0; i < sansPid.size(); ++i) {
        xcb_generic_error_t* erreur = nullptr;
        auto reponse = garder(xcb_res_query_client_ids_reply(c, demandes[i], &erreur));
        std::free(erreur);
        // A window closed since the list was read yields an error here; its entry stays, without a
        // pid from the server.
        if (!reponse) continue;
        for (auto it = xcb_res_query_client_ids_ids_iterator(reponse.get()); it.rem;
             xcb_res_client_id_value_next(&it)) {
            // The value must hold at least one 32-bit word before it is read as a pid.
            if (!(it.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) ||
                xcb_res_client_id_value_value_length(it.data) < 1)
                continue;
            const std::uint32_t pid = *xcb_res_client_id_value_value(it.data);
            // The index was taken when the window was appended, so fenetres must not be reordered
            // or shortened before this pass.
            if (pid > 0 && pid <= INT32_MAX) fenetres[sansPid[i].first].ownerPid = static_cast<std::int32_t>(pid);
        }
    }
}

}  // namespace

X11ClientWindowList::X11ClientWindowList(std::optional<std::string> display) : m_display(std::move(display)) {}

X11ClientWindowList::~X11ClientWindowList() { delete m_connexion; }

bool X11ClientWindowList::connect()
{
    // An xcb connection that has failed never recovers, so it is dropped and a new one opened;
    // after a server restart, a later reading can succeed again.
    if (m_connexion && !xcb_connection_has_error(m_connexion->connection)) return true;
    delete m_connexion;
    m_connexion = nullptr;
    if (!X11ActiveApplicationWatch::isAvailable(m_display)) return false;
    auto connexion = std::make_unique<Connexion>();
    connexion->connection = x11Connect(m_display ? m_display->c_str() : nullptr, &connexion->screen);
    if (xcb_connection_has_error(connexion->connection)) return false;
    xcb_intern_atom_cookie_t* cookies = xcb_ewmh_init_atoms(connexion->connection, &connexion->ewmh);
    if (!cookies || !xcb_ewmh_init_atoms_replies(&connexion->ewmh, cookies, nullptr)) return false;
    // The extension data belongs to the connection and must not be freed, unlike the version reply
    // below.
    if (const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connexion->connection, &xcb_res_id);
        extension && extension->present) {
        auto version = garder(xcb_res_query_version_reply(connexion->connection,
                                                          xcb_res_query_version(connexion->connection, 1, 2), nullptr));
        // Client ids can be queried from 1.2 on: 1.1 is refused, 1.2 and 2.0 are accepted.
        connexion->resources =
            version && (version->server_major > 1 || (version->server_major == 1 && version->server_minor >= 2));
    }
    // Handed over only once the atoms are known, so a non-null m_connexion is fully set up; every
    // earlier return destroys the partial one.
    m_connexion = connexion.release();
    return true;
}

std::optional<std::vector<ClientWindow>> X11ClientWindowList::read()
{
    if (!connect()) return std::nullopt;
    xcb_connection_t* c = m_connexion->connection;
    xcb_ewmh_connection_t* ewmh = &m_connexion->ewmh;
    const int ecran = m_connexion->screen;
    const xcb_window_t racine = ewmh->screens[ecran]->root;

    const auto listeCookie = xcb_ewmh_get_client_list_stacking(ewmh, ecran);
    const auto bureauCookie = xcb_ewmh_get_current_desktop(ewmh, ecran);
    xcb_ewmh_get_windows_reply_t liste{};
    if (!xcb_ewmh_get_client_list_stacking_reply(ewmh, listeCookie, &liste, nullptr)) {
        std::uint32_t ignore = 0;
        // The second reply is taken even though it is no longer wanted: on a connection that is
        // kept, it would otherwise stay queued.
        xcb_ewmh_get_current_desktop_reply(ewmh, bureauCookie, &ignore, nullptr);
        return std::nullopt;
    }
    // Copied because the wipe frees the memory the list points into.
    const std::vector<xcb_window_t> clients(liste.windows, liste.windows + liste.windows_len);
    xcb_ewmh_get_windows_reply_wipe(&liste);
    std::uint32_t bureauCourant = 0;
    const bool bureauConnu = xcb_ewmh_get_current_desktop_reply(ewmh, bureauCookie, &bureauCourant, nullptr);

    // The pending requests for one window, to be matched with their replies in the next loop.
    struct Demandes {
        xcb_window_t fenetre;
        xcb_get_geometry_cookie_t geometrie;
        xcb_translate_coordinates_cookie_t position;
        xcb_get_window_attributes_cookie_t attributs;
        xcb_get_property_cookie_t bords, type, etat, bureau;
        xcb_get_property_cookie_t classe, pid, machine;
    };
    std::vector<Demandes> demandes;
    demandes.reserve(clients.size());
    for (const xcb_window_t w : clients) {
        // Geometry alone would give a position relative to the parent, often the manager's frame,
        // so the window's (0, 0) is translated to root coordinates. Property lengths count 32-bit
        // units: 256 allows 1024 bytes of class, 64 allows 256 bytes of machine name.
        demandes.push_back(
            {w, xcb_get_geometry(c, w), xcb_translate_coordinates(c, w, racine, 0, 0), xcb_get_window_attributes(c, w),
             xcb_ewmh_get_frame_extents(ewmh, w), xcb_ewmh_get_wm_window_type(ewmh, w), xcb_ewmh_get_wm_state(ewmh, w),
             xcb_ewmh_get_wm_desktop(ewmh, w), xcb_get_property(c, 0, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256),
             xcb_ewmh_get_wm_pid(ewmh, w),
             xcb_get_property(c, 0, w, XCB_ATOM_WM_CLIENT_MACHINE, XCB_GET_PROPERTY_TYPE_ANY, 0, 64)});
    }

    std::vector<ClientWindow> fenetres;
    std::vector<std::pair<std::size_t, xcb_window_t>> sansPid;  // windows that name no pid, by their place
    for (const Demandes& d : demandes) {
        // Every reply is taken, so none is left behind for a client that is skipped.
        xcb_generic_error_t* erreur = nullptr;
        auto geometrie = garder(xcb_get_geometry_reply(c, d.geometrie, &erreur));
        std::free(erreur);
        auto position = garder(xcb_translate_coordinates_reply(c, d.position, nullptr));
        auto attributs = garder(xcb_get_window_attributes_reply(c, d.attributs, nullptr));
        xcb_ewmh_get_extents_reply_t bords{};
        const bool aDesBords = xcb_ewmh_get_frame_extents_reply(ewmh, d.bords, &bords, nullptr);
        xcb_ewmh_get_atoms_reply_t types{};
        const bool aUnType = xcb_ewmh_get_wm_window_type_reply(ewmh, d.type, &types, nullptr);
        xcb_ewmh_get_atoms_reply_t etats{};
        const bool aDesEtats = xcb_ewmh_get_wm_state_reply(ewmh, d.etat, &etats, nullptr);
        std::uint32_t bureau = 0;
        const bool aUnBureau = xcb_ewmh_get_wm_desktop_reply(ewmh, d.bureau, &bureau, nullptr);
        auto classe = garder(xcb_get_property_reply(c, d.classe, nullptr));
        std::uint32_t pid = 0;
        // Zero or a value beyond INT32_MAX counts as no pid, which sends the window to the
        // server's pass.
        const bool aUnPid = xcb_ewmh_get_wm_pid_reply(ewmh, d.pid, &pid, nullptr) && pid > 0 && pid <= INT32_MAX;
        auto machine = garder(xcb_get_property_reply(c, d.machine, nullptr));

        ClientWindow f;
        bool collante = false;
        if (aUnType) {
            // Only the first type counts, as the list is in order of preference: a dialog that
            // also lists normal is not normal. An empty list is taken as normal; without the
            // property the field keeps its default.
            f.normal = types.atoms_len == 0 || types.atoms[0] == ewmh->_NET_WM_WINDOW_TYPE_NORMAL;
            xcb_ewmh_get_atoms_reply_wipe(&types);
        }
        if (aDesEtats) {
            const auto contient = [&etats](xcb_atom_t a) {
                return std::find(etats.atoms, etats.atoms + etats.atoms_len, a) != etats.atoms + etats.atoms_len;
            };
            f.hidden = contient(ewmh->_NET_WM_STATE_HIDDEN);
            f.fullscreen = contient(ewmh->_NET_WM_STATE_FULLSCREEN);
            collante = contient(ewmh->_NET_WM_STATE_STICKY);
            xcb_ewmh_get_atoms_reply_wipe(&etats);
        }
        const std::optional<QString> nomDeClasse = classeDe(classe.get());
        // Skipping comes after the atom lists are wiped, so nothing leaks. A window destroyed
        // meanwhile ends here, as does one without a class.
        if (!geometrie || !position || !nomDeClasse) continue;
        const double gauche = aDesBords ? bords.left : 0, droite = aDesBords ? bords.right : 0;
        const double haut = aDesBords ? bords.top : 0, bas = aDesBords ? bords.bottom : 0;
        // The extents widen the client area to the decorated frame: a client of 800x600 at (100,
        // 130) with borders of 4 and a title of 30 gives 808x634 at (96, 100).
        f.frame = QRectF(position->dst_x - gauche, position->dst_y - haut, geometrie->width + gauche + droite,
                         geometrie->height + haut + bas);
        // Viewable requires every ancestor to be mapped too, so a window inside an unmapped frame
        // does not count.
        f.mapped = attributs && attributs->map_state == XCB_MAP_STATE_VIEWABLE;
        // Sticky windows, those on desktop 0xFFFFFFFF and those that name no desktop count as
        // current. A window on desktop 2 counts only when the current desktop is known to be 2.
        f.onCurrentDesktop = collante ||
                             (aUnBureau && (bureau == 0xFFFFFFFF || (bureauConnu && bureau == bureauCourant))) ||
                             (!aUnBureau);
        f.ownerClass = *nomDeClasse;
        if (aUnPid) f.ownerPid = static_cast<std::int32_t>(pid);
        f.ownerMachine = texteDe(machine.get());
        f.id = d.fenetre;
        // The size before the append is the place this window will get. It can differ from its
        // place in the client list: if the first client is skipped, the second gets 0.
        if (!aUnPid) sansPid.emplace_back(fenetres.size(), d.fenetre);
        fenetres.push_back(std::move(f));
    }
    if (m_connexion->resources) lirePidsDuServeur(c, sansPid, fenetres);
    // The list's stacking order, bottom to top, is kept, less the skipped windows.
    return fenetres;
}
