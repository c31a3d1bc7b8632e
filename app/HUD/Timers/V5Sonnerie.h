#pragma once
// Rings the end-of-timer sounds: a ring plays an entry and repeats it 1.4 s and 2.8 s later as its catalogue says,
// a preview plays an entry once, and taire() silences everything. Loaded sounds are kept for the life of the
// player. Everything runs on the thread the player lives on (the main thread).

#include "Clock.h"
#include "V5SonDeFin.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>

class Defaults;

// One playable sound, held in memory.
class V5Son {
public:
    virtual ~V5Son() = default;
    // Plays from the current position; false when playing does not start.
    virtual bool jouer() = 0;
    // Stops and rewinds to the beginning.
    virtual void arreter() = 0;
    // The player found later that it cannot play these bytes: the sound is dropped and loaded again when asked.
    virtual bool enErreur() const { return false; }
};

// Makes playable sounds from the whole contents of an audio file.
class V5LecteurDeSons {
public:
    virtual ~V5LecteurDeSons() = default;
    // Null when the player rejects the bytes.
    virtual std::unique_ptr<V5Son> charger(const QByteArray& contenu) = 0;
};

class V5Sonnerie : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kPremierRappel{1400};
    static constexpr std::chrono::milliseconds kSecondRappel{2800};

    // ressources: the folder holding "Sounds/<name>.mp3" (":/" for the program's own); dossiersDeDonnees: where
    // the theme sounds are looked for, "sounds/freedesktop/stereo/<name>.oga" in each, first found wins.
    // defaults: where the choice is read; null reads the standard store's file afresh at each ring, so a choice
    // saved by another part of the program is followed. lecteur, defaults and clock outlive the player.
    V5Sonnerie(V5LecteurDeSons& lecteur, const Defaults* defaults, const Clock& clock, QString ressources,
               QStringList dossiersDeDonnees, QObject* parent = nullptr);
    ~V5Sonnerie() override;

    // The program's player, over the real audio output and its resources (main thread). Defined beside the real
    // audio output, in the views library.
    static V5Sonnerie& partagee();

    // The entry's sound, loaded once from ressources and kept; null for aucun or when it cannot be loaded (nothing
    // is kept then, so the next call tries again). The voices take the default locale's language.
    V5Son* son(V5SonDeFin entree, const QString& ressources);

    // Silences the current ring, then rings the entry (the stored choice when none); the number of plays
    // scheduled, 0 when nothing played.
    int sonner(std::optional<V5SonDeFin> entree = std::nullopt);
    // Cancels the pending repeats and stops every loaded sound.
    void taire();
    // Plays the entry once, stopping the previous preview when it was another entry; whether playing started.
    bool apercu(V5SonDeFin entree);

private:
    void rappel(V5SonDeFin entree, std::uint64_t sonnerie);
    std::optional<QByteArray> lire(V5SonDeFin entree, const QString& ressources) const;

    V5LecteurDeSons& m_lecteur;
    const Defaults* m_defaults;
    const Clock& m_clock;
    QString m_ressources;
    QStringList m_dossiersDeDonnees;
    std::map<V5SonDeFin, std::unique_ptr<V5Son>> m_charges;
    std::optional<V5SonDeFin> m_apercuEnCours;
    // The clock cannot cancel a timer: each ring has a number, and a repeat whose ring is no longer the current
    // one does nothing.
    std::uint64_t m_sonnerie = 0;
};
