#pragma once
// What the selection inspector says of one entry: the note of the folder knowledge, the measured details, the
// gestures it offers, and the local model's reading. A reading takes the folder's inventory off the main thread,
// has the image reader look at its pictures, then asks the model once with the measured facts; the reply is kept per
// path for as long as this object lives, never written anywhere. Names and places reach the model on one bounded
// line each. Main thread only.

#include "AI/AIEngine.h"
#include "Clock.h"
#include "V5BrowseNode.h"
#include "V5StorageInventaire.h"
#include "Vision/V5RegardImages.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class V5StorageExplorerLecture : public QObject {
    Q_OBJECT
public:
    // Set when the inspected entry changes: the image reading stops, and a reading not yet at the model ends.
    using Annulation = std::shared_ptr<std::atomic<bool>>;
    using ImageDone = std::function<void(V5RegardImages)>;
    // The image reader: looks at `candidats` for `sur`, `done` on the main thread unless `receiver` is gone.
    using Regard =
        std::function<void(QString sur, std::optional<Date> empreinte, std::vector<V5ImageCandidate> candidats,
                           std::shared_ptr<const std::atomic<bool>> annulation, QObject* receiver, ImageDone done)>;
    // The inventory of a folder, taken off the main thread; `done` on the main thread unless `receiver` is gone.
    using Inventorier =
        std::function<void(QString folder, QObject* receiver, std::function<void(V5StorageInventaire)> done)>;

    struct Setup {
        const Clock* clock = nullptr;  // null: the storage engine's clock, the system's until there is one
        QString home;                  // the user's home folder; this process's when empty
        Regard regard;                 // the process's one image reader when empty
        Inventorier inventorier;       // the low-priority pool when empty
    };

    explicit V5StorageExplorerLecture(QObject* parent = nullptr);
    explicit V5StorageExplorerLecture(Setup setup, QObject* parent = nullptr);

    void setEngine(AIEngine* engine);
    // The clock of the storage engine the explorer shows, read when the setup names none; null: the system's.
    void setEngineClock(const Clock* clock) { m_engineClock = clock; }
    const Clock& clock() const;
    AIEngine* engine() const { return m_engine; }
    bool engineReady() const;

    // --- The reading ---------------------------------------------------------------------------------------------
    const std::map<QString, QString>& lecture() const { return m_lecture; }
    const std::map<QString, QString>& methode() const { return m_methode; }
    const std::optional<QString>& lectureEnCours() const { return m_lectureEnCours; }
    const std::optional<QString>& regardEnCours() const { return m_regardEnCours; }
    // Reads `node` unless a reply is kept for it or the engine is not ready.
    void lire(const V5BrowseNode& node, Annulation annulation = {});

    // What the card shows for a node.
    struct Carte {
        QString corps;
        bool enCours = false;  // a reading of this node is under way
        bool reponse = false;  // the body is the model's reply
        QString methode;       // under the reply only
        friend bool operator==(const Carte&, const Carte&) = default;
    };
    Carte carte(const V5BrowseNode& node) const;

    // --- Texts -----------------------------------------------------------------------------------------------
    static std::optional<QString> ceQueOrvanelEnSait(const V5BrowseNode& node);
    // (label, value): nature, weight when measured, age when dated, place.
    std::vector<std::pair<QString, QString>> faitsDe(const V5BrowseNode& node) const;
    // The folder holding the node, "~" for the home folder at a path boundary.
    QString parentText(const QString& path) const;
    // The facts the model is given before any inventory or picture.
    QStringList faitsDeBase(const V5BrowseNode& node) const;
    static QString prompt(const QStringList& facts);
    static QString closingText();
    static QString methodeNoms();
    static QString methodeImages();

    // The gestures offered: "Ouvrir" for an openable folder, the clean-up for any folder but this product's own and
    // the machine's (everything below them is kept too); the reveal and the question always.
    struct Gestes {
        bool ouvrir = false;
        bool menage = false;
        friend bool operator==(const Gestes&, const Gestes&) = default;
    };
    static Gestes gestesDe(const V5BrowseNode& node);

signals:
    // Any of the reading's values or the engine's state moved.
    void changed();
    // The engine has just become ready.
    void engineReadied();

private:
    struct Run;
    void afterInventory(std::shared_ptr<Run> run);
    void afterImages(std::shared_ptr<Run> run, const V5RegardImages& images);
    void finish(const std::shared_ptr<Run>& run);

    Setup m_setup;
    const Clock* m_engineClock = nullptr;
    QPointer<AIEngine> m_engine;
    bool m_wasReady = false;
    std::map<QString, QString> m_lecture;
    std::map<QString, QString> m_methode;
    std::optional<QString> m_lectureEnCours;
    std::optional<QString> m_regardEnCours;
    // The readings that set the two markers: a later reading of the same path owns them from then on.
    const Run* m_lecteur = nullptr;
    const Run* m_regardeur = nullptr;
};
