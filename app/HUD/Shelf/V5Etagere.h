#pragma once
// The file shelf: up to ten files or folders kept at hand in the notch panel, newest first, stored in the user's
// settings after every change; the size of each entry and the picture drawn for it (the desktop's file icon at
// once, then a thumbnail made off the main thread when the file has one).

#include "Date.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <optional>

class Clock;
class Defaults;

// What the user does to one shelf entry.
enum class V5FichierGeste { ouvrir, reveler, partager, retirer };

struct V5FichierPose {
    QString chemin;
    Date poseLe;

    // Paths compare under Unicode canonical equivalence: a precomposed and a decomposed "é" are one path.
    static bool memeChemin(const QString& a, const QString& b);
    friend bool operator==(const V5FichierPose& a, const V5FichierPose& b)
    {
        return a.poseLe == b.poseLe && memeChemin(a.chemin, b.chemin);
    }
};

struct V5EtagereContenu {
    static constexpr qsizetype kMaximum = 10;
    QList<V5FichierPose> fichiers;  // newest first

    V5EtagereContenu() = default;
    // Keeps the first ten.
    explicit V5EtagereContenu(QList<V5FichierPose> liste);

    // Puts the paths at the top in their own order, all dated `le`; a path already there moves up with the new
    // date, a path given twice lands once at its first place, and the oldest fall off past ten.
    void poser(const QStringList& chemins, Date le);
    friend bool operator==(const V5EtagereContenu&, const V5EtagereContenu&) = default;
};

class V5Etagere final : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kClef = "orvanel.hud.etagere";
    // The mark a drag out of the shelf's own entries carries, which tells it from the same file dragged from
    // another program.
    static constexpr const char* kFormatDuGlisser = "application/x-orvanel-etagere";

    // What the store asks of this machine; tests replace it.
    struct Environnement {
        // The thumbnail of a file at a size in pixels, or nothing; called off the main thread.
        std::function<std::optional<QImage>(const QString& chemin, int pixels)> vignette;
        // Runs work off the main thread.
        std::function<void(std::function<void()>)> lancer;
        // The desktop's icon of a file at a size in pixels; a null image when there is none.
        std::function<QImage(const QString& chemin, int pixels)> iconeDuBureau;
    };
    static Environnement environnementDuSysteme();

    // Reads the stored shelf at once.
    V5Etagere(Defaults& defaults, const Clock& horloge, Environnement environnement = environnementDuSysteme(),
              QObject* parent = nullptr);

    const V5EtagereContenu& contenu() const { return m_contenu; }
    const QHash<QString, QImage>& vignettes() const { return m_vignettes; }

    // Puts the local files among `urls` that exist; nothing is written when none does.
    void poser(const QList<QUrl>& urls);
    void vider();
    // Takes the entry off the shelf; the file itself is never touched.
    void retirer(const V5FichierPose& fichier);

    // Bytes as the entry itself reports them (a link or a folder is not followed); 0 when unreadable.
    std::int64_t poids(const V5FichierPose& fichier);
    std::int64_t poidsTotal(const QList<V5FichierPose>& fichiers);
    // The thumbnail when it has arrived, else the desktop icon; asks for the thumbnail once per path and side.
    QImage icone(const V5FichierPose& fichier, double cote);

    // The path, a NUL, then the side truncated to a whole number.
    static QString cle(const QString& chemin, double cote);

signals:
    void contenuChanged();
    void vignettesChanged();

private:
    void relire();
    void ecrire();
    void publier(V5EtagereContenu contenu);
    void oublierLesImages(const QString& chemin);
    void demanderLaVignette(const QString& chemin, double cote);

    Defaults& m_defaults;
    const Clock& m_horloge;
    Environnement m_environnement;
    V5EtagereContenu m_contenu;
    QHash<QString, std::int64_t> m_poidsConnus;
    QHash<QString, QImage> m_iconesDeRepli;
    QHash<QString, QImage> m_vignettes;
    QSet<QString> m_vignettesDemandees;
};
