#pragma once
// Carries out a drop on one of the drop zone's destinations: hands the files to the owl or the shelf, asks for a
// folder or a format and runs the file operation, opens them in an application, ejects their volumes or moves them
// to the Trash. Only the dropped files are acted on, and only local ones. Long work runs on a thread pool and comes
// back to the main thread: what it produced is shown selected in the file manager, a failure as one alert. Keeps
// nothing between drops. Main thread.

#include "V5ActionDeDepot.h"
#include "V5Chouette.h"
#include "V5ExecutantDeFichiers.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

class ApplicationLauncher;
class FileChooser;
class QThreadPool;
class VolumeEjection;
class VolumeTable;

// What a drop reaches of the system; tests give fakes.
struct V5PortsDuDepot {
    // Pops a menu of `entrees` at the pointer over `depuis`; `choisi` gets the chosen index, or nothing when the menu
    // is dismissed.
    std::function<void(QObject* depuis, const QStringList& entrees, std::function<void(std::optional<int>)> choisi)>
        menu;
    FileChooser* dossiers = nullptr;
    // Shows the paths selected in the file manager, together; `echec` runs when nothing could show them.
    std::function<void(const QStringList& chemins, std::function<void()> echec)> reveler;
    // Whether something on this desktop can show a file in its folder; none: it is tried.
    std::function<bool()> peutReveler;
    // A warning: its title ("Le dépôt n’a pas abouti" for a drop) and its informative text.
    std::function<void(const QString& titre, const QString& texte)> alerter;
    ApplicationLauncher* applications = nullptr;
    VolumeTable* volumes = nullptr;
    VolumeEjection* ejection = nullptr;
    // Moves one item to the Trash: nothing when done, else the system's text of the failure. Runs on the pool.
    std::function<std::optional<QString>(const QString& chemin)> jeter;
    const V5ExecutantDeFichiers* operations = nullptr;
    QThreadPool* pool = nullptr;
};

class V5ExecuteurDeDepot : public QObject {
    Q_OBJECT
public:
    using VersEtagere = std::function<void(const QList<QUrl>& urls)>;
    using VersChouette = std::function<void(V5GesteDeLaChouette geste, const QUrl& url)>;

    explicit V5ExecuteurDeDepot(V5PortsDuDepot ports, QObject* parent = nullptr);

    // The system's Trash for the running user, as `jeter` wants it.
    static std::optional<QString> jeterALaCorbeille(const QString& chemin);

    static QString titreDAlerte();                                              // "Le dépôt n’a pas abouti"
    static QString ejectionEchouee(const QString& nom, const QString& raison);  // "« nom » n’a pas pu être éjecté : …"
    static QString corbeilleEchouee(const QString& raison);  // "La mise à la corbeille a échoué : …"
    // "Aucune application de ce bureau ne sait ouvrir « … »." and "« … » n’a pas pu être ouvert."
    static QString aucuneApplication(const QString& nom);
    static QString lancementEchoue(const QString& application);
    // "Le fichier n’a pas pu être montré" and "Aucune application de ce bureau n’a pu montrer « … » dans son
    // dossier."
    static QString titreDeRevelation();
    static QString revelationEchouee(const QString& nom);

    // A warning of the notch's own, through the same alert as a drop's.
    void signaler(const QString& titre, const QString& texte) const;

    // `depuis`: the item the drop came from, where menus open; without it no menu opens. An empty list does nothing.
    void executer(V5ActionDeDepot action, const QList<QUrl>& urls, QObject* depuis, const VersEtagere& versEtagere,
                  const VersChouette& versChouette);
    // A menu it opened has not answered yet: the drop is not over until then (choixTermine).
    bool attendUnChoix() const { return m_choixEnAttente > 0; }

signals:
    void choixTermine();

private:
    using Operation = std::function<V5ExecutantDeFichiers::Produits(const V5ExecutantDeFichiers&)>;
    void faire(Operation operation);
    void choisirApplication(const QStringList& chemins, QObject* depuis);
    void choisirDossier(const QString& titre, const QStringList& chemins, bool deplacer);
    void ejecter(const QStringList& chemins);
    void mettreALaCorbeille(const QStringList& chemins);
    void alerter(const QString& texte) const;

    // Opens a menu through the port and counts it until it answers.
    void demander(QObject* depuis, const QStringList& entrees, std::function<void(std::optional<int>)> choisi);

    V5PortsDuDepot m_ports;
    int m_choixEnAttente = 0;
};
