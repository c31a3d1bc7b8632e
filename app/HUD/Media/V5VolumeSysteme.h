#pragma once
// The system volume for the notch panel: reading and setting the default output's volume, a watcher that keeps it
// and its mute state current, the list of audio outputs with the one in use, and the output chooser's source,
// which sends the sound to another output.
//
// Threads: volume(), reglerVolume() and disponibles() may run on any thread; off the main thread they wait up to a
// second for the sound server, on the main thread they never wait (reglerVolume then answers whether the request
// went out, which callers ignore). The watcher lives on the main thread and publishes from the server's events.

#include "Audio/AudioDevices.h"
#include "V5AppareilAirPlay.h"

#include <QObject>
#include <QVariant>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class V5SorteDeSortie { integre, casque, bluetooth, usb, ecran, airplay, autre };

namespace V5SortesDeSortie {
std::string_view rawValue(V5SorteDeSortie sorte);
// The kind of an output's connection; never casque here; a network output is the airplay kind.
V5SorteDeSortie depuis(AudioTransport transport);
}  // namespace V5SortesDeSortie

struct V5SortieAudio {
    std::uint32_t id = 0;
    std::string nom;
    bool choisie = false;  // the system's current default output
    V5SorteDeSortie sorte = V5SorteDeSortie::autre;
    friend bool operator==(const V5SortieAudio&, const V5SortieAudio&) = default;
};

namespace V5VolumeSysteme {
struct Lecture {
    double valeur = 0;  // 0 to 1
    bool muet = false;
    friend bool operator==(const Lecture&, const Lecture&) = default;
};
// The default output's volume and mute; none without a default output or a main volume control.
std::optional<Lecture> volume(AudioDevices& appareils = AudioDevices::shared());
// Sets the default output's volume, clamped to 0...1 (NaN is 0): the main control when it can be set, else
// channels 1 and 2; whether a write succeeded.
bool reglerVolume(double valeur, AudioDevices& appareils = AudioDevices::shared());
}  // namespace V5VolumeSysteme

namespace V5SortiesAudio {
// The outputs that have a name and output channels, in the server's order.
std::vector<V5SortieAudio> disponibles(AudioDevices& appareils = AudioDevices::shared());
// The outputs as the chooser lists them, in the same order: every one reachable, the one in service chosen; a
// network output's kind reads as a speaker, the built-in one's as the computer, others as their kind's raw value.
std::vector<V5AppareilAirPlay> pourLeChoix(const std::vector<V5SortieAudio>& sorties);
}  // namespace V5SortiesAudio

// The output chooser's source: the sound server's outputs, read again when the default output changes and when
// asked (the menu opening); choosing one makes it the default output and moves the playing streams to it. Lives
// on the main thread.
class V5ChoixDeSortie : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantList appareils READ appareils NOTIFY changed)          // {nom, sorte, choisi, disponible} each
    Q_PROPERTY(QVariant sortieEnService READ sortieEnService NOTIFY changed)  // its name, or undefined
public:
    explicit V5ChoixDeSortie(AudioDevices& appareils = AudioDevices::shared(), QObject* parent = nullptr);
    ~V5ChoixDeSortie() override;

    QVariantList appareils() const;
    QVariant sortieEnService() const;
    const std::vector<V5SortieAudio>& sorties() const { return m_sorties; }

    Q_INVOKABLE void relire();
    // The chooser's toggle, with the device as drawn: an output not chosen yet takes the sound; the one in service
    // stays (there is always one). Whether a request went out.
    Q_INVOKABLE bool choisir(const QVariantMap& appareil);

signals:
    void changed();

private:
    AudioDevices& m_appareils;
    std::vector<V5SortieAudio> m_sorties;
    AudioDevices::ListenerId m_ecoute = 0;
};

// Keeps the default output's volume and mute current: it listens to the default output's changes and to its
// volume and mute, moves those two listeners when the default changes, and tells observers only of real changes.
// Destroyed, it removes exactly the listeners it installed.
class V5VeilleDuVolume : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant valeur READ valeurVariant NOTIFY valeurChanged)  // a number, or undefined
    Q_PROPERTY(bool muet READ muet NOTIFY muetChanged)
public:
    explicit V5VeilleDuVolume(AudioDevices& appareils = AudioDevices::shared(), QObject* parent = nullptr);
    ~V5VeilleDuVolume() override;

    std::optional<double> valeur() const { return m_valeur; }
    bool muet() const { return m_muet; }
    // The output whose volume and mute are listened to.
    std::optional<std::uint32_t> ecoute() const { return m_ecoute; }

signals:
    void valeurChanged();
    void muetChanged();

private:
    QVariant valeurVariant() const { return m_valeur ? QVariant(*m_valeur) : QVariant(); }
    void ecouterLAppareilEnService();
    void oublierLAppareil();
    void relire();

    AudioDevices& m_appareils;
    std::optional<double> m_valeur;
    bool m_muet = false;
    std::optional<std::uint32_t> m_ecoute;
    AudioDevices::ListenerId m_appareil = 0;
    AudioDevices::ListenerId m_volume = 0;
    AudioDevices::ListenerId m_sourdine = 0;
};
