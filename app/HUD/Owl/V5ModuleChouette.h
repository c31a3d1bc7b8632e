#pragma once
// The owl module of the notch: a drop zone that also opens the file chooser, the paste of the clipboard's text,
// and the way into the text window. Its gestures only set the shared workshop's source and show the window; its
// texts follow the workshop's source. Main thread only.

#include "V5Chouette.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <filesystem>
#include <functional>
#include <optional>

class FileChooser;
class V5AtelierDeTexte;
struct OpenFileRequest;

// Which files the document chooser offers: folders stay open to browse (this system has no package folders), files
// by their extension among the readable ones, in any case.
namespace V5FiltreDeDocument {
bool lisible(const std::filesystem::path& fichier);
bool accepte(const std::filesystem::path& chemin, bool estUnDossier);
// The chooser's name patterns, one per extension, matching any case ("*.[pP][dD][fF]").
QStringList motifs();
// The dialog asked for: title, confirm button, message and the filter.
OpenFileRequest demande();
}  // namespace V5FiltreDeDocument

namespace V5ModuleChouetteTextes {
// ".csv · .json · .log · .md · .pdf · .rtf · .txt"
QString formatsLisibles();
struct Entree {
    QString titre, detail, mot;
    friend bool operator==(const Entree&, const Entree&) = default;
};
Entree coller();
Entree fenetre(const V5MatiereDeLaChouette& matiere);
// The first dropped item when it is a local file; none for nothing or for any other first item.
std::optional<QUrl> premierFichier(const QList<QUrl>& urls);
QVariantMap enValeurs(const V5MatiereDeLaChouette& matiere);
}  // namespace V5ModuleChouetteTextes

class V5ModuleChouette : public QObject {
    Q_OBJECT
public:
    // `montrer` shows the text window; `lirePressePapiers` reads the clipboard's text (none when blank).
    V5ModuleChouette(V5AtelierDeTexte& atelier, FileChooser& choix, std::function<void()> montrer,
                     std::function<std::optional<QString>()> lirePressePapiers, QObject* parent = nullptr);

    // The clipboard's text becomes the draft when there is one; the window opens in every case.
    Q_INVOKABLE void coller();
    Q_INVOKABLE void ouvrir();
    // The chooser; a confirmed regular file becomes the source and the window opens, anything else changes nothing.
    Q_INVOKABLE void choisirUnDocument();
    // A drop: its first item, when a local file, becomes the source and the window opens.
    Q_INVOKABLE bool recevoir(const QList<QUrl>& urls);

private:
    V5AtelierDeTexte& m_atelier;
    FileChooser& m_choix;
    std::function<void()> m_montrer;
    std::function<std::optional<QString>()> m_lirePressePapiers;
};
