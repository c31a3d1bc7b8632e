/*
 * Reads and sets the default output's volume, lists the sound outputs, and keeps two QObjects in
 * step with them. The static functions query AudioDevices afresh at each call and store nothing.
 * V5ChoixDeSortie caches the output list and V5VeilleDuVolume the level and mute state; each
 * rereads when a listener fires and signals only a real difference. Both remove their listeners on
 * destruction, since the callbacks capture the object.
 */
#include "V5VolumeSysteme.h"

#include <cmath>

std::string_view V5SortesDeSortie::rawValue(V5SorteDeSortie sorte)
{
    switch (sorte) {
    case V5SorteDeSortie::integre: return "integre";
    case V5SorteDeSortie::casque: return "casque";
    case V5SorteDeSortie::bluetooth: return "bluetooth";
    case V5SorteDeSortie::usb: return "usb";
    case V5SorteDeSortie::ecran: return "ecran";
    case V5SorteDeSortie::airplay: return "airplay";
    case V5SorteDeSortie::autre: return "autre";
    }
    return {};
}

// Network outputs are all classed as airplay. No transport leads to casque, so this conversion
// never returns it.
V5SorteDeSortie V5SortesDeSortie::depuis(AudioTransport transport)
{
    switch (transport) {
    case AudioTransport::builtIn: return V5SorteDeSortie::integre;
    case AudioTransport::bluetooth: return V5SorteDeSortie::bluetooth;
    case AudioTransport::usb: return V5SorteDeSortie::usb;
    case AudioTransport::display: return V5SorteDeSortie::ecran;
    case AudioTransport::network: return V5SorteDeSortie::airplay;
    case AudioTransport::other: return V5SorteDeSortie::autre;
    }
    return V5SorteDeSortie::autre;
}

std::optional<V5VolumeSysteme::Lecture> V5VolumeSysteme::volume(AudioDevices& appareils)
{
    const auto appareil = appareils.defaultOutput();
    if (!appareil) return std::nullopt;
    const auto valeur = appareils.mainVolume(*appareil);
    if (!valeur) return std::nullopt;
    // A mute state that cannot be read counts as not muted, whereas an unreadable volume makes the
    // whole reading fail.
    return Lecture{.valeur = *valeur, .muet = appareils.mute(*appareil).value_or(false)};
}

bool V5VolumeSysteme::reglerVolume(double valeur, AudioDevices& appareils)
{
    const auto appareil = appareils.defaultOutput();
    if (!appareil) return false;
    const float borne = valeur > 1 ? 1.0f : valeur >= 0 ? static_cast<float>(valeur) : 0.0f;  // NaN fails both
    // The main volume is tried first. When the device does not offer it, or refuses the change,
    // channels 1 and 2 are set separately instead.
    if (appareils.mainVolumeSettable(*appareil) && appareils.setMainVolume(*appareil, borne)) return true;
    // Both calls are made before their results are combined: placed directly around the ||, a
    // success on channel 1 would skip channel 2 and leave the sides uneven.
    const auto premier = appareils.setChannelVolume(*appareil, 1, borne);
    const auto second = appareils.setChannelVolume(*appareil, 2, borne);
    return premier.value_or(false) || second.value_or(false);
}

std::vector<V5SortieAudio> V5SortiesAudio::disponibles(AudioDevices& appareils)
{
    std::vector<V5SortieAudio> sorties;
    const auto liste = appareils.devices();
    if (!liste) return sorties;
    const auto parDefaut = appareils.defaultOutput();
    for (const AudioOutputDevice& appareil : *liste) {
        // Devices without output channels cannot play, and those without a name could not be shown
        // or found again by choisir().
        if (appareil.channels <= 0 || !appareil.name) continue;
        sorties.push_back({.id = appareil.id,
                           .nom = *appareil.name,
                           .choisie = parDefaut && *parDefaut == appareil.id,
                           .sorte = V5SortesDeSortie::depuis(appareil.transport)});
    }
    return sorties;
}

std::vector<V5AppareilAirPlay> V5SortiesAudio::pourLeChoix(const std::vector<V5SortieAudio>& sorties)
{
    std::vector<V5AppareilAirPlay> appareils;
    for (const V5SortieAudio& sortie : sorties) {
        // Two kinds get the chooser's own words, "speaker" and "computer"; the others keep their
        // raw name, such as "usb".
        const QString sorte = sortie.sorte == V5SorteDeSortie::airplay ? QStringLiteral("speaker")
                              : sortie.sorte == V5SorteDeSortie::integre
                                  ? QStringLiteral("computer")
                                  : QString::fromUtf8(V5SortesDeSortie::rawValue(sortie.sorte));
        appareils.push_back(
            {.nom = QString::fromStdString(sortie.nom), .sorte = sorte, .choisi = sortie.choisie, .disponible = true});
    }
    return appareils;
}

V5ChoixDeSortie::V5ChoixDeSortie(AudioDevices& appareils, QObject* parent) : QObject(parent), m_appareils(appareils)
{
    // Listening starts before the first read, so a change of default output between the two is not
    // lost. The signal from that first read reaches nobody, as nothing can be connected yet.
    m_ecoute = m_appareils.listenDefaultOutput(this, [this] { relire(); });
    relire();
}

V5ChoixDeSortie::~V5ChoixDeSortie() { m_appareils.removeListener(m_ecoute); }

QVariantList V5ChoixDeSortie::appareils() const
{
    QVariantList liste;
    for (const V5AppareilAirPlay& a : V5SortiesAudio::pourLeChoix(m_sorties))
        liste << QVariantMap{{QStringLiteral("nom"), a.nom},
                             {QStringLiteral("sorte"), a.sorte},
                             {QStringLiteral("choisi"), a.choisi},
                             {QStringLiteral("disponible"), a.disponible}};
    return liste;
}

QVariant V5ChoixDeSortie::sortieEnService() const
{
    for (const V5SortieAudio& sortie : m_sorties)
        if (sortie.choisie) return QString::fromStdString(sortie.nom);
    // An invalid QVariant, not an empty string, when no listed output is the default.
    return {};
}

void V5ChoixDeSortie::relire()
{
    std::vector<V5SortieAudio> sorties = V5SortiesAudio::disponibles(m_appareils);
    if (sorties == m_sorties) return;
    // The new list is stored before the signal, so a slot that calls appareils() or
    // sortieEnService() gets the current values.
    m_sorties = std::move(sorties);
    emit changed();
}

bool V5ChoixDeSortie::choisir(const QVariantMap& appareil)
{
    // The name is the device's identity in the chooser's lists.
    const std::string nom = appareil.value(QStringLiteral("nom")).toString().toStdString();
    // The answer is true only when a switch was requested and accepted: an output already in
    // service, an unknown name and a refusal all give false. The cached list is left alone here;
    // the default output listener refreshes it once the change takes effect.
    for (const V5SortieAudio& sortie : m_sorties)
        if (sortie.nom == nom) return !sortie.choisie && m_appareils.setDefaultOutput(sortie.id);
    return false;
}

V5VeilleDuVolume::V5VeilleDuVolume(AudioDevices& appareils, QObject* parent) : QObject(parent), m_appareils(appareils)
{
    relire();
    // This listener lasts as long as the object, while the volume and mute ones belong to one
    // device and are replaced here. The new device is listened to before it is read, so a change
    // made in between still triggers a reread.
    m_appareil = m_appareils.listenDefaultOutput(this, [this] {
        ecouterLAppareilEnService();
        relire();
    });
    ecouterLAppareilEnService();
}

V5VeilleDuVolume::~V5VeilleDuVolume()
{
    m_appareils.removeListener(m_appareil);
    oublierLAppareil();
}

void V5VeilleDuVolume::oublierLAppareil()
{
    // An engaged `m_ecoute` means that `m_volume` and `m_sourdine` are live listeners. Resetting
    // it afterwards makes a second call harmless, as when the destructor runs with no device
    // attached.
    if (!m_ecoute) return;
    m_appareils.removeListener(m_volume);
    m_appareils.removeListener(m_sourdine);
    m_ecoute.reset();
}

void V5VeilleDuVolume::ecouterLAppareilEnService()
{
    // The old device is dropped first, even if no new one follows; otherwise its changes would
    // keep triggering rereads, and its listener handles would be overwritten below and could not
    // be removed.
    oublierLAppareil();
    const auto appareil = m_appareils.defaultOutput();
    if (!appareil) return;  // nothing is listened to until the default output changes
    m_ecoute = appareil;
    m_volume = m_appareils.listen(*appareil, AudioDeviceProperty::volume, this, [this] { relire(); });
    m_sourdine = m_appareils.listen(*appareil, AudioDeviceProperty::mute, this, [this] { relire(); });
}

void V5VeilleDuVolume::relire()
{
    const auto lecture = V5VolumeSysteme::volume(m_appareils);
    const std::optional<double> valeur = lecture ? std::optional(lecture->valeur) : std::nullopt;
    // Without a reading the state becomes "no value, not muted", so losing the device while muted
    // also emits muetChanged.
    const bool muet = lecture && lecture->muet;
    // Level and mute are compared separately, so muting alone does not announce a new level.
    // Comparing optionals also catches the passage between no value and 0.
    if (valeur != m_valeur) {
        m_valeur = valeur;
        emit valeurChanged();
    }
    if (muet != m_muet) {
        m_muet = muet;
        emit muetChanged();
    }
}
