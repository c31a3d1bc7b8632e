// The sound server's outputs through libpulse's threaded main loop. One connection for the process: it mirrors
// the server's default sink and its sinks (kept current by the server's subscription events), so that readings on
// the main thread answer from the mirror at once. When the server goes away the mirror empties and the client
// tries again every few seconds.

#include "AudioDevices.h"
#include "SoundServer.h"

#include <QCoreApplication>
#include <QThread>

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/proplist.h>
#include <pulse/subscribe.h>
#include <pulse/thread-mainloop.h>
#include <pulse/timeval.h>
#include <pulse/volume.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>

namespace {

constexpr auto kAttente = std::chrono::seconds(1);       // the longest a reading waits for the server
constexpr pa_usec_t kNouvelEssai = 3 * PA_USEC_PER_SEC;  // between two connection attempts

// False when there is no application object yet, so such a caller is treated as a thread that may
// wait.
bool onMainThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

// `motif` must be in lower case, since only `texte` is lowered: "HDMI Output" contains "hdmi". A
// null text contains nothing. Going through unsigned char keeps tolower defined for bytes above
// 127.
bool contientSansCasse(const char* texte, const char* motif)
{
    if (!texte) return false;
    std::string bas(texte);
    std::transform(bas.begin(), bas.end(), bas.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return bas.find(motif) != std::string::npos;
}

bool egal(const char* texte, const char* attendu) { return texte && std::strcmp(texte, attendu) == 0; }

AudioTransport transportOf(const pa_sink_info& info)
{
    // A sink the server itself flags as reached over the network: a tunnel to another server, a network speaker.
    if (info.flags & PA_SINK_NETWORK) return AudioTransport::network;
    // A sink may have no active port; both port texts are then null, and a PCI sink counts as
    // built in.
    const pa_sink_port_info* port = info.active_port;
    return pulseSinkTransport(pa_proplist_gets(info.proplist, PA_PROP_DEVICE_BUS),
                              pa_proplist_gets(info.proplist, PA_PROP_DEVICE_API), port ? port->name : nullptr,
                              port ? port->description : nullptr);
}

struct Sink {
    std::string nom;  // the server's name, which the default names
    std::string description;
    pa_cvolume volume{};
    bool muet = false;
    AudioTransport transport = AudioTransport::other;
};

// A write's answer, shared by the writer that may stop waiting and the callback that may come later.
struct Reponse {
    std::mutex mutex;
    std::condition_variable cv;
    // Set under `mutex` by surReussite, or by jeterLeContexte when the connection is dropped. The
    // latter leaves `reussi` false, so the writer reports a failure.
    bool fini = false;
    bool reussi = false;
};

// Two locks share the work. The loop's lock covers the context, the retry timer and the pending
// answers; m_mutex covers the mirror. Callbacks run with the loop's lock held and then take
// m_mutex, so a method holding m_mutex must release it before calling envoyer, which takes the
// loop's lock: the opposite order could deadlock.
class PulseAudioDevices final : public AudioDevices {
public:
    PulseAudioDevices() : m_boucle(pa_threaded_mainloop_new())
    {
        if (!m_boucle) return;
        pa_threaded_mainloop_set_name(m_boucle, "orvanel-audio");
        m_api = pa_threaded_mainloop_get_api(m_boucle);
        pa_threaded_mainloop_lock(m_boucle);
        connecter();
        pa_threaded_mainloop_unlock(m_boucle);
        // No callback will run without the loop's thread, so the state leaves `connexion` here and
        // later readings return at once instead of waiting.
        if (pa_threaded_mainloop_start(m_boucle) < 0) {
            std::lock_guard lock(m_mutex);
            m_etat = Etat::absent;
        }
    }

    ~PulseAudioDevices() override
    {
        if (!m_boucle) return;
        // Stopping comes first, without the loop's lock, because it joins the thread. After that
        // no callback can run, so the timer and the context can go unlocked. The loop is freed
        // last, since m_api belongs to it.
        pa_threaded_mainloop_stop(m_boucle);
        if (m_essai) m_api->time_free(m_essai);
        jeterLeContexte();
        pa_threaded_mainloop_free(m_boucle);
    }

    std::optional<std::uint32_t> defaultOutput() override
    {
        std::unique_lock lock(m_mutex);
        if (!attendre(lock)) return std::nullopt;
        return parDefaut();
    }

    std::optional<double> mainVolume(std::uint32_t device) override
    {
        std::unique_lock lock(m_mutex);
        if (!attendre(lock)) return std::nullopt;
        const auto sink = m_sinks.find(device);
        if (sink == m_sinks.end() || !pa_cvolume_valid(&sink->second.volume)) return std::nullopt;
        // The loudest channel stands for the sink: with a nominal volume of 65536, channels at
        // 32768 and 16384 read as 0.5, and one amplified to 98304 reads as 1.
        return std::min(1.0, double(pa_cvolume_max(&sink->second.volume)) / double(PA_VOLUME_NORM));
    }

    std::optional<bool> mute(std::uint32_t device) override
    {
        std::unique_lock lock(m_mutex);
        if (!attendre(lock)) return std::nullopt;
        const auto sink = m_sinks.find(device);
        if (sink == m_sinks.end()) return std::nullopt;
        return sink->second.muet;
    }

    bool mainVolumeSettable(std::uint32_t device) override
    {
        std::unique_lock lock(m_mutex);
        return attendre(lock) && m_sinks.contains(device);
    }

    bool setMainVolume(std::uint32_t device, float value) override
    {
        pa_cvolume volume;
        {
            std::unique_lock lock(m_mutex);
            if (!attendre(lock)) return false;
            const auto sink = m_sinks.find(device);
            if (sink == m_sinks.end() || !pa_cvolume_valid(&sink->second.volume)) return false;
            // Worked on as a copy, so that m_mutex is free again before envoyer; the mirror itself
            // changes when the server reports the new volume.
            volume = sink->second.volume;
        }
        // Adding 0.5 before the cast rounds to the nearest step: 0.3 gives 19660.8, then 19661.3,
        // stored as 19661.
        const auto cible = static_cast<pa_volume_t>(std::clamp(value, 0.0f, 1.0f) * float(PA_VOLUME_NORM) + 0.5f);
        // A sink silent on every channel has no balance to keep, so each channel gets the target.
        // Otherwise the loudest channel reaches the target and the others follow in proportion:
        // 40000 and 20000 scaled to 20000 become 20000 and 10000.
        if (pa_cvolume_max(&volume) == PA_VOLUME_MUTED)
            pa_cvolume_set(&volume, volume.channels, cible);
        else
            pa_cvolume_scale(&volume, cible);  // keeps the balance between channels

        return envoyer(
            [&] { return pa_context_set_sink_volume_by_index(m_contexte, device, &volume, &surReussite, this); });
    }

    bool setDefaultOutput(std::uint32_t device) override
    {
        std::string nom;
        {
            std::unique_lock lock(m_mutex);
            if (!attendre(lock)) return false;
            const auto sink = m_sinks.find(device);
            // The server takes its default by name, not by index, so a sink without a name is
            // refused.
            if (sink == m_sinks.end() || sink->second.nom.empty()) return false;
            nom = sink->second.nom;
        }
        return envoyer([&] {
            pa_operation* defaut = pa_context_set_default_sink(m_contexte, nom.c_str(), &surReussite, this);
            // The streams playing now follow too: a stream the user once sent elsewhere would stay there.
            m_cibleDesFlux = device;
            if (defaut)
                if (pa_operation* o = pa_context_get_sink_input_info_list(m_contexte, &surFluxADeplacer, this))
                    pa_operation_unref(o);
            // Only this operation decides the result. The list request and the moves it leads to
            // do not use surReussite, so they take no place in m_reponses and their failure goes
            // unreported.
            return defaut;
        });
    }

    std::optional<bool> setChannelVolume(std::uint32_t, int, float) override { return std::nullopt; }

    std::optional<std::vector<AudioOutputDevice>> devices() override
    {
        std::unique_lock lock(m_mutex);
        if (!attendre(lock)) return std::nullopt;
        std::vector<AudioOutputDevice> liste;
        // The map is sorted by sink index, which gives the order of the list.
        for (const auto& [index, sink] : m_sinks)
            liste.push_back({.id = index,
                             .name = sink.description.empty() ? std::nullopt : std::optional(sink.description),
                             .channels = sink.volume.channels,
                             .transport = sink.transport});
        return liste;
    }

private:
    // Readers off the main thread wait during `connexion`; in `absent` they answer none at once.
    // Each new attempt goes back to `connexion`.
    enum class Etat { connexion, pret, absent };

    // Sends the write `operation` makes (with the loop locked; its answer through surReussite) and, off the main
    // thread, waits for the answer; on the main thread, whether it went out.
    template <typename Operation> bool envoyer(Operation operation)
    {
        // The queue holds its own reference, deleted by whoever takes it out: surReussite or
        // jeterLeContexte. `attendue` is the writer's reference. Either side may thus finish
        // first: a late answer still finds its Reponse after the writer has given up, and a quick
        // one does not free it under the writer.
        auto* reponse = new std::shared_ptr<Reponse>(std::make_shared<Reponse>());
        const std::shared_ptr<Reponse> attendue = *reponse;
        pa_threaded_mainloop_lock(m_boucle);
        pa_operation* envoyee = nullptr;
        if (m_contexte && pa_context_get_state(m_contexte) == PA_CONTEXT_READY) envoyee = operation();
        if (envoyee) {
            // Queued under the same lock as the sending: the loop cannot handle the answer before
            // its entry exists, and the queue keeps the order of the requests.
            m_reponses.push_back(reponse);
            pa_operation_unref(envoyee);
        }
        pa_threaded_mainloop_unlock(m_boucle);
        if (!envoyee) {
            delete reponse;
            return false;
        }
        if (onMainThread()) return true;  // the main thread never waits for the server
        std::unique_lock lock(attendue->mutex);
        attendue->cv.wait_for(lock, kAttente, [&] { return attendue->fini; });
        // After a second without an answer this is false, although the request went out and may
        // still take effect.
        return attendue->fini && attendue->reussi;
    }

    // With m_mutex held: waits for the first answer of a connection in progress (not on the main thread);
    // whether the mirror can be read.
    bool attendre(std::unique_lock<std::mutex>& lock)
    {
        // The wait releases m_mutex, which lets the loop's thread fill the mirror; rattrape or
        // perdu ends it. On the main thread a connection still in progress simply reads as no
        // mirror.
        if (!onMainThread()) m_cv.wait_for(lock, kAttente, [this] { return m_etat != Etat::connexion; });
        return m_etat == Etat::pret;
    }

    // With m_mutex held.
    std::optional<std::uint32_t> parDefaut() const
    {
        // None also when the default's name is known but its sink is not mirrored yet. The
        // callbacks therefore compare this result before and after each change, which catches the
        // default appearing whichever of the two arrives first.
        for (const auto& [index, sink] : m_sinks)
            if (!m_nomParDefaut.empty() && sink.nom == m_nomParDefaut) return index;
        return std::nullopt;
    }

    // The loop's thread (or the constructor, before it runs) from here on.
    void connecter()
    {
        {
            std::lock_guard lock(m_mutex);
            m_etat = Etat::connexion;
        }
        // Read again at each attempt. Without an address the attempt counts as lost, and perdu
        // schedules the next one.
        const std::optional<QByteArray> adresse = SoundServer::address();
        pa_proplist* proprietes = pa_proplist_new();
        pa_proplist_sets(proprietes, PA_PROP_APPLICATION_NAME, "Orvanel");
        m_contexte = pa_context_new_with_proplist(m_api, "Orvanel", proprietes);
        pa_proplist_free(proprietes);
        if (!m_contexte || !adresse) {
            perdu();
            return;
        }
        m_aRattraper = 0;
        // Installed before connecting, so that no change of state is missed. The flag below keeps
        // libpulse from starting a server itself.
        pa_context_set_state_callback(m_contexte, &surEtat, this);
        if (pa_context_connect(m_contexte, adresse->constData(), PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) perdu();
    }

    // Call it with the loop locked or stopped. It may run when there is no context, and then just
    // releases the pending answers.
    void jeterLeContexte()
    {
        // Writes still waiting for this connection's answers will not get one.
        for (std::shared_ptr<Reponse>* reponse : m_reponses) {
            {
                std::lock_guard lock((*reponse)->mutex);
                (*reponse)->fini = true;
            }
            (*reponse)->cv.notify_all();
            delete reponse;
        }
        m_reponses.clear();
        if (!m_contexte) return;
        // Unhooked before disconnecting: the disconnection brings the context to the terminated
        // state, which surEtat would take for a lost server and answer by scheduling another
        // attempt.
        pa_context_set_state_callback(m_contexte, nullptr, nullptr);
        pa_context_set_subscribe_callback(m_contexte, nullptr, nullptr);
        pa_context_disconnect(m_contexte);
        pa_context_unref(m_contexte);
        m_contexte = nullptr;
    }

    // The server is gone or was never reached: the mirror empties, listeners re-read, and another attempt comes.
    void perdu()
    {
        // The context is kept here, since this may be running inside its own state callback;
        // surEssai drops it before the next attempt.
        bool changement = false;
        {
            std::lock_guard lock(m_mutex);
            // Failed attempts in a row stay silent: listeners hear of the loss only if the mirror
            // was readable before it.
            changement = m_etat == Etat::pret;
            m_etat = Etat::absent;
            m_sinks.clear();
            m_nomParDefaut.clear();
        }
        m_cv.notify_all();
        if (changement) notifyDefaultOutput();
        // One failure may arrive both from connecter and through surEtat; a timer already set is
        // enough.
        if (m_essai) return;
        timeval quand;
        pa_gettimeofday(&quand);
        pa_timeval_add(&quand, kNouvelEssai);
        m_essai = m_api->time_new(m_api, &quand, &surEssai, this);
    }

    static void surEssai(pa_mainloop_api* api, pa_time_event* evenement, const timeval*, void* donnees)
    {
        auto* self = static_cast<PulseAudioDevices*>(donnees);
        api->time_free(evenement);
        // Cleared before connecter, which may fail at once: perdu would otherwise believe a timer
        // is still pending and the attempts would end there.
        self->m_essai = nullptr;
        self->jeterLeContexte();
        self->connecter();
    }

    static void surEtat(pa_context* contexte, void* donnees)
    {
        auto* self = static_cast<PulseAudioDevices*>(donnees);
        switch (pa_context_get_state(contexte)) {
        case PA_CONTEXT_READY: {
            // Subscribing comes before the two requests, so a change made while they are being
            // answered still brings an event instead of being lost.
            pa_context_set_subscribe_callback(contexte, &surEvenement, self);
            if (pa_operation* o = pa_context_subscribe(
                    contexte, pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SERVER), nullptr,
                    nullptr))
                pa_operation_unref(o);
            // One for surServeur, one for the end of the sink list in surSink; they may finish in
            // either order.
            self->m_aRattraper = 2;
            if (pa_operation* o = pa_context_get_server_info(contexte, &surServeur, self)) pa_operation_unref(o);
            if (pa_operation* o = pa_context_get_sink_info_list(contexte, &surSink, self)) pa_operation_unref(o);
            break;
        }
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED: self->perdu(); break;
        default: break;
        }
    }

    // The first answers after a connection: once both are in, the mirror is whole.
    void rattrape()
    {
        // Counts 2, 1, 0: the first answer stops here and the second goes on to open the mirror.
        // At 0, ordinary updates change nothing.
        if (m_aRattraper == 0 || --m_aRattraper > 0) return;
        {
            std::lock_guard lock(m_mutex);
            m_etat = Etat::pret;
        }
        m_cv.notify_all();
        notifyDefaultOutput();
    }

    static void surServeur(pa_context*, const pa_server_info* info, void* donnees)
    {
        auto* self = static_cast<PulseAudioDevices*>(donnees);
        bool change = false;
        {
            std::lock_guard lock(self->m_mutex);
            const auto avant = self->parDefaut();
            self->m_nomParDefaut = info && info->default_sink_name ? info->default_sink_name : "";
            // Compares sink indexes, not names: a new default whose sink is unknown reads as none
            // until surSink adds it and reports the change.
            change = self->parDefaut() != avant;
        }
        if (self->m_aRattraper > 0)
            self->rattrape();
        else if (change)
            self->notifyDefaultOutput();
    }

    static void surSink(pa_context*, const pa_sink_info* info, int fin, void* donnees)
    {
        auto* self = static_cast<PulseAudioDevices*>(donnees);
        // Nonzero closes the answer, positive at its end and negative on an error. Both count as
        // received, so a failed or empty list does not hold up the readers.
        if (fin != 0) {
            if (self->m_aRattraper > 0) self->rattrape();
            return;
        }
        if (!info) return;
        bool volume = false, muet = false, defaut = false;
        {
            std::lock_guard lock(self->m_mutex);
            // Taken before the entry is added or renamed, as either can change which sink the
            // default name finds.
            const auto avantDefaut = self->parDefaut();
            const auto existant = self->m_sinks.find(info->index);
            // Settled before operator[] inserts the entry. A new sink counts as changed in both
            // volume and mute.
            const bool nouveau = existant == self->m_sinks.end();
            Sink& sink = self->m_sinks[info->index];
            volume = nouveau || !pa_cvolume_equal(&sink.volume, &info->volume);
            muet = nouveau || sink.muet != (info->mute != 0);
            sink.nom = info->name ? info->name : "";
            sink.description = info->description ? info->description : "";
            sink.volume = info->volume;
            sink.muet = info->mute != 0;
            sink.transport = transportOf(*info);
            defaut = self->parDefaut() != avantDefaut;
        }
        if (self->m_aRattraper > 0) return;  // the whole mirror is announced once it is complete
        if (defaut) self->notifyDefaultOutput();
        if (volume) self->notifyDevice(info->index, AudioDeviceProperty::volume);
        if (muet) self->notifyDevice(info->index, AudioDeviceProperty::mute);
    }

    static void surEvenement(pa_context* contexte, pa_subscription_event_type_t type, std::uint32_t index,
                             void* donnees)
    {
        auto* self = static_cast<PulseAudioDevices*>(donnees);
        const auto facilite = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
        const auto genre = type & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
        if (facilite == PA_SUBSCRIPTION_EVENT_SERVER) {
            if (pa_operation* o = pa_context_get_server_info(contexte, &surServeur, self)) pa_operation_unref(o);
        } else if (facilite == PA_SUBSCRIPTION_EVENT_SINK) {
            // An event carries an index and no values. A new or changed sink is asked for again
            // and goes through surSink; a removed one can no longer be asked for, so it is erased
            // here.
            if (genre == PA_SUBSCRIPTION_EVENT_REMOVE) {
                bool defaut = false;
                {
                    std::lock_guard lock(self->m_mutex);
                    const auto avant = self->parDefaut();
                    self->m_sinks.erase(index);
                    defaut = self->parDefaut() != avant;
                }
                if (defaut) self->notifyDefaultOutput();
            } else if (pa_operation* o = pa_context_get_sink_info_by_index(contexte, index, &surSink, self)) {
                pa_operation_unref(o);
            }
        }
    }

    static void surFluxADeplacer(pa_context* contexte, const pa_sink_input_info* info, int fin, void* donnees)
    {
        auto* self = static_cast<PulseAudioDevices*>(donnees);
        // Runs once per playing stream, then once more with `fin` set and no stream. Streams
        // already on the chosen output are left alone.
        if (fin != 0 || !info || info->sink == self->m_cibleDesFlux) return;
        if (pa_operation* o =
                pa_context_move_sink_input_by_index(contexte, info->index, self->m_cibleDesFlux, nullptr, nullptr))
            pa_operation_unref(o);
    }

    static void surReussite(pa_context*, int succes, void* donnees)
    {
        auto* self = static_cast<PulseAudioDevices*>(donnees);
        // Answers come in the order the requests went out.
        if (self->m_reponses.empty()) return;
        // The callback receives the object, not the write it answers, so the place in the queue is
        // what pairs them: the front is the oldest write. Any new request using surReussite must
        // therefore be queued by envoyer too.
        std::shared_ptr<Reponse>* reponse = self->m_reponses.front();
        self->m_reponses.erase(self->m_reponses.begin());
        {
            std::lock_guard lock((*reponse)->mutex);
            (*reponse)->fini = true;
            (*reponse)->reussi = succes != 0;
        }
        (*reponse)->cv.notify_all();
        delete reponse;
    }

    pa_threaded_mainloop* m_boucle = nullptr;
    pa_mainloop_api* m_api = nullptr;
    // The loop's thread only (or with the loop locked).
    pa_context* m_contexte = nullptr;
    pa_time_event* m_essai = nullptr;
    // First answers still awaited since the connection became ready; while above 0, surSink
    // updates the mirror without reporting.
    int m_aRattraper = 0;
    std::uint32_t m_cibleDesFlux = PA_INVALID_INDEX;    // the output the last choice sends the streams to
    std::vector<std::shared_ptr<Reponse>*> m_reponses;  // in the order the writes went out

    // The mirror, read from any thread.
    std::mutex m_mutex;
    std::condition_variable m_cv;
    Etat m_etat = Etat::connexion;
    std::map<std::uint32_t, Sink> m_sinks;
    // Kept as a name because the server gives it so; parDefaut looks up the index each time, and
    // an empty name means no default.
    std::string m_nomParDefaut;
};

}  // namespace

// The first match wins, with Bluetooth ahead of the bus tests. Bus "pci" with port "hdmi-output-0"
// gives `display`, with "analog-output-speaker" `builtIn`; a null bus with api "alsa" gives
// `other`.
AudioTransport pulseSinkTransport(const char* bus, const char* api, const char* portName, const char* portDescription)
{
    if (egal(bus, "bluetooth") || egal(api, "bluez")) return AudioTransport::bluetooth;
    if (egal(bus, "usb")) return AudioTransport::usb;
    if (egal(bus, "pci")) {
        const bool ecran = contientSansCasse(portName, "hdmi") || contientSansCasse(portName, "displayport") ||
                           contientSansCasse(portDescription, "hdmi") ||
                           contientSansCasse(portDescription, "displayport");
        return ecran ? AudioTransport::display : AudioTransport::builtIn;
    }
    return AudioTransport::other;
}

std::unique_ptr<AudioDevices> makePulseAudioDevices() { return std::make_unique<PulseAudioDevices>(); }
