#pragma once
// The now-playing service over the session's media players: the player that plays now (a Playing one before a
// Paused one, then the latest change, then the name) read on a worker of its own, its commands sent without
// waiting, its change signals observed. An artwork is read only from a local file: an address on the network
// would be an outgoing connection the panel does not declare, so it is never fetched.

#include "Clock.h"
#include "V5MediaRemote.h"

#include <QMetaObject>
#include <QPointer>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

class MprisClient;
class SerialQueue;

class V5ServiceMpris : public V5ServiceDeLecture {
public:
    static constexpr qint64 kPochetteMaximale = 16 * 1024 * 1024;

    explicit V5ServiceMpris(MprisClient& client, const Clock& horloge = systemClock());
    ~V5ServiceMpris() override;

    void info(QObject* contexte, std::function<void(V5InfoDeLecture)> recevoir) override;
    bool commande(Commande commande) override;
    void paquet(QObject* contexte, std::function<void(std::optional<QString>)> recevoir) override;
    void observer(QObject* contexte, std::function<void()> changement) override;
    void cesser(QObject* contexte) override;

    // A "file://" address naming a regular file of at most 16 MB that decodes; nothing else is opened.
    static std::optional<QImage> pochetteDeLAdresse(const QString& adresse);

private:
    V5InfoDeLecture lire();  // on the reading worker

    MprisClient& m_client;
    const Clock& m_horloge;
    std::unique_ptr<SerialQueue> m_lectures;
    // Answers waiting for the reading queued and not started yet: a burst of signals costs one reading.
    std::mutex m_attentesVerrou;
    std::vector<std::pair<QPointer<QObject>, std::function<void(V5InfoDeLecture)>>> m_attentes;
    // The last artwork address and its image, on the reading worker only: each address is read once.
    std::optional<std::pair<QString, std::optional<QImage>>> m_derniereAdresse;
    std::map<QObject*, std::vector<QMetaObject::Connection>> m_observations;
};
