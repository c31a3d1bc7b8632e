/*
 * Runs the reading of one inspected entry as a chain of callbacks: folder inventory, image look,
 * single question to the model, then storage of the reply. Each reading carries its own shared run
 * object through the chain, while the object itself holds the kept replies and two markers that
 * say which path is being read or looked at. Steps that do not apply are skipped by calling the
 * next one directly, so a started reading passes through the same closing step once its callbacks
 * arrive. The card text is derived from those replies, markers and the engine state at the moment
 * it is asked for. The other functions build the facts, labels and offered gestures from the
 * entry.
 */
#include "V5StorageExplorerLecture.h"

#include "AI/AIEngineWords.h"

#include "Design/V5/V5Format.h"

#include "Paths/HomeRelativePath.h"
#include "PromptLine.h"
#include "V5StorageBrowse.h"
#include "Vision/V5RegardRegles.h"
#include "Vision/V5VisionLecteur.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

QString sizeText(std::int64_t bytes)
{
    const V5Format::SizeText size = V5Format::size(bytes);
    return size.value + u' ' + size.unit;
}

// After the last dot of the name, unless the name begins with its only dot.
QString extensionOf(const QString& name)
{
    // "photo.tar.gz" gives "gz". ".bashrc" has its dot at 0 and "README" yields -1, so both give
    // an empty string.
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot <= 0 ? QString() : name.mid(dot + 1);
}

// A null token means the reading cannot be cancelled.
bool cancelled(const V5StorageExplorerLecture::Annulation& annulation) { return annulation && annulation->load(); }

}  // namespace

// State of one reading, kept alive by the callbacks that capture it. Its address also serves as
// its identity: the markers' owners are compared with it, so a run must stay the same object
// through the chain. The inventory is filled only for folders that are not bundles, and the image
// count later picks the method note.
struct V5StorageExplorerLecture::Run {
    V5BrowseNode node;
    Annulation annulation;
    QStringList facts;
    std::optional<V5StorageInventaire> inventaire;
    int examinees = 0;
};

V5StorageExplorerLecture::V5StorageExplorerLecture(QObject* parent) : V5StorageExplorerLecture(Setup{}, parent) {}

V5StorageExplorerLecture::V5StorageExplorerLecture(Setup setup, QObject* parent)
    : QObject(parent), m_setup(std::move(setup))
{
    // Empty members are filled once here, so the reading can call both functions without testing
    // them.
    if (m_setup.home.isEmpty()) m_setup.home = QDir::homePath();
    if (!m_setup.regard)
        m_setup.regard = [](QString sur, std::optional<Date> empreinte, std::vector<V5ImageCandidate> candidats,
                            std::shared_ptr<const std::atomic<bool>> annulation, QObject* receiver, ImageDone done) {
            V5VisionLecteur::partage().regard(std::move(sur), empreinte, std::move(candidats), std::move(annulation),
                                              receiver, std::move(done));
        };
    if (!m_setup.inventorier)
        m_setup.inventorier = [](QString folder, QObject* receiver, std::function<void(V5StorageInventaire)> done) {
            V5StorageInventaire::releverEnFond(folder, V5StorageInventaire::kLimite, receiver, std::move(done));
        };
}

const Clock& V5StorageExplorerLecture::clock() const
{
    // Resolved on each call, so an engine clock set after construction takes effect at the next
    // date shown.
    if (m_setup.clock) return *m_setup.clock;
    return m_engineClock ? *m_engineClock : systemClock();
}

void V5StorageExplorerLecture::setEngine(AIEngine* engine)
{
    // Returning early for the same engine avoids a second connection, which would emit each signal
    // twice.
    if (engine == m_engine) return;
    if (m_engine) disconnect(m_engine, nullptr, this, nullptr);
    m_engine = engine;
    // Seeded before connecting, so an engine that is already ready on arrival does not count as
    // having just become ready. Only changed() is emitted for it.
    m_wasReady = engineReady();
    if (engine)
        connect(engine, &AIEngine::stateChanged, this, [this] {
            const bool ready = engineReady();
            // True only on the passage from not ready to ready. Later state changes of a ready
            // engine emit changed() alone.
            const bool readied = ready && !m_wasReady;
            m_wasReady = ready;
            emit changed();
            if (readied) emit engineReadied();
        });
    emit changed();
}

bool V5StorageExplorerLecture::engineReady() const
{
    return m_engine && m_engine->state().kind == AIEngineState::Kind::ready;
}

// --- The reading --------------------------------------------------------------------------------------------------

void V5StorageExplorerLecture::lire(const V5BrowseNode& node, Annulation annulation)
{
    // Only a stored reply stops a new reading. One still under way for the same path does not: the
    // new run takes over the marker.
    if (m_lecture.contains(node.path)) return;
    if (!engineReady()) return;
    auto run = std::make_shared<Run>();
    run->node = node;
    run->annulation = std::move(annulation);
    // The marker and its owner are set together and before any work starts, because a callback may
    // compare them as soon as it runs.
    m_lectureEnCours = node.path;
    m_lecteur = run.get();
    emit changed();

    // A bundle is handled like a single file and gets no inventory. The inventory call does not
    // receive the cancel token, which is next looked at once the inventory is back.
    if (node.isDirectory && !node.bundle) {
        // The lambda holds the run strongly but this object weakly: the run's address stays valid
        // for comparison, and a reply arriving after destruction is dropped.
        const QPointer<V5StorageExplorerLecture> self(this);
        m_setup.inventorier(node.path, this, [self, run](V5StorageInventaire inventaire) {
            if (!self) return;
            run->inventaire = std::move(inventaire);
            self->afterInventory(run);
        });
        return;
    }
    afterInventory(run);
}

void V5StorageExplorerLecture::afterInventory(std::shared_ptr<Run> run)
{
    const V5BrowseNode& node = run->node;
    run->facts = faitsDeBase(node);

    std::vector<V5ImageCandidate> candidats;
    if (run->inventaire) {
        // For a folder the inventory has already chosen the pictures. A lone entry must have a
        // known image extension, in any letter case, and a path the image rules allow.
        candidats = run->inventaire->images;
    } else if (V5RegardRegles::extensionsImage().contains(extensionOf(node.name).toLower()) &&
               V5RegardRegles::autorise(node.path)) {
        candidats.push_back(V5ImageCandidate{.path = node.path, .bytes = node.bytes, .modified = node.modified});
    }
    // With nothing to look at, the chain goes on with an empty result instead of stopping, because
    // the closing step is what clears the reading marker.
    if (candidats.empty() || cancelled(run->annulation)) {
        afterImages(run, V5RegardImages{});
        return;
    }
    m_regardEnCours = node.path;
    m_regardeur = run.get();
    emit changed();
    const QPointer<V5StorageExplorerLecture> self(this);
    m_setup.regard(node.path, node.modified, std::move(candidats), run->annulation, this,
                   [self, run](V5RegardImages images) {
                       if (!self) return;
                       // A later reading may have taken the marker while the images were being
                       // looked at, and clearing it then would hide that reading's progress. This
                       // run goes on with its own result either way.
                       if (self->m_regardeur == run.get()) {
                           self->m_regardEnCours.reset();
                           self->m_regardeur = nullptr;
                           emit self->changed();
                       }
                       self->afterImages(run, images);
                   });
}

void V5StorageExplorerLecture::afterImages(std::shared_ptr<Run> run, const V5RegardImages& images)
{
    const V5BrowseNode& node = run->node;
    // Copied into the run because the image result is only borrowed here, while the model's
    // callback needs the count later.
    run->examinees = images.examinees;
    run->facts << images.enPhrases();
    if (run->inventaire) {
        run->facts << run->inventaire->enPhrases(sizeText);
    } else if (!node.isDirectory) {
        // The extension comes from a file name, so it is reduced to one line before entering the
        // prompt. "Photo.JPG" ends its fact with "(.jpg).".
        const QString extension = PromptLine::oneLine(extensionOf(node.name));
        if (!extension.isEmpty())
            run->facts << u"Type : "_s + V5StorageInventaire::famille(extension) + u" (."_s + extension.toLower() +
                              u")."_s;
    }
    if (const std::optional<QString> reason = V5StorageBrowse::reason(node.name, node.isDirectory))
        run->facts << u"Ce qu’Orvanel sait déjà de ce nom : "_s + *reason + u"."_s;

    // A reading the inspector left before the model was asked ends here: asked again on the next visit.
    if (cancelled(run->annulation) || !m_engine) {
        finish(run);
        return;
    }
    const QPointer<V5StorageExplorerLecture> self(this);
    // From here the cancel token is no longer consulted: a reply is kept even if the selection has
    // moved on. An absent reply stores nothing, so the same path can be asked again.
    m_engine->queryOnce(prompt(run->facts), {}, [self, run](std::optional<QString> reply) {
        if (!self) return;
        if (reply) {
            self->m_lecture[run->node.path] = *reply;
            self->m_methode[run->node.path] = run->examinees < 1 ? methodeNoms() : methodeImages();
        }
        self->finish(run);
    });
}

void V5StorageExplorerLecture::finish(const std::shared_ptr<Run>& run)
{
    // Only the reading that owns the marker clears it.
    if (m_lecteur == run.get()) {
        m_lectureEnCours.reset();
        m_lecteur = nullptr;
    }
    emit changed();
}

V5StorageExplorerLecture::Carte V5StorageExplorerLecture::carte(const V5BrowseNode& node) const
{
    // The order of the tests is the priority: a kept reply is shown even when the engine is no
    // longer ready or the path is being read again.
    if (const auto found = m_lecture.find(node.path); found != m_lecture.end()) {
        const auto methode = m_methode.find(node.path);
        return {found->second, false, true, methode == m_methode.end() ? QString() : methode->second};
    }
    if (m_lectureEnCours == node.path) {
        // Looking at images is a stage of a reading, so its message appears only while both
        // markers name this path.
        if (m_regardEnCours == node.path) return {u"Orvanel regarde les images…"_s, true, false, {}};
        return {u"Orvanel lit "_s + (node.isDirectory ? u"ce dossier"_s : u"ce fichier"_s) + u"…"_s, true, false, {}};
    }
    // Reached with no reply and no marker: a reading that failed, was cancelled or never began
    // gives the same text.
    if (engineReady()) return {u"Orvanel n’a rien pu en dire."_s, false, false, {}};
    // A failure, a lack of room or a suspended download do not pass by waiting: the way on is the assistant's.
    if (m_engine &&
        (AIEngineWords::offersRetry(m_engine->state()) || m_engine->state().kind == AIEngineState::Kind::paused))
        return {u"Pas de lecture : "_s + AIEngineWords::waitingReason(m_engine->state(), false, false) +
                    u". L’assistant dit comment repartir."_s,
                false,
                false,
                {}};
    return {u"Le moteur de réponses n’est pas encore prêt. La lecture arrivera quand il le sera."_s, false, false, {}};
}

// --- Texts --------------------------------------------------------------------------------------------------------

std::optional<QString> V5StorageExplorerLecture::ceQueOrvanelEnSait(const V5BrowseNode& node)
{
    // A lock outranks what is known of the name. A locked entry without a stated cause gets the
    // note for a folder that cannot be written.
    if (node.locked) return StorageMoveRule::note(node.lock.value_or(StorageLock::folderNotWritable));
    if (const std::optional<QString> reason = V5StorageBrowse::reason(node.name, node.isDirectory))
        return *reason + u"."_s;
    return std::nullopt;
}

QString V5StorageExplorerLecture::parentText(const QString& path) const
{
    // QFileInfo::path() works on the text of the path alone, so the entry need not exist any more.
    return homeRelativePath(QFileInfo(path).path(), m_setup.home);
}

std::vector<std::pair<QString, QString>> V5StorageExplorerLecture::faitsDe(const V5BrowseNode& node) const
{
    std::vector<std::pair<QString, QString>> facts;
    // The bundle test comes first, as a bundle that is also a directory would otherwise be
    // labelled a plain folder.
    facts.emplace_back(u"Nature"_s, node.bundle        ? u"dossier d’application"_s
                                    : node.isDirectory ? u"dossier"_s
                                                       : u"fichier"_s);
    if (node.measured) facts.emplace_back(u"Poids"_s, sizeText(node.bytes));
    if (node.modified) facts.emplace_back(u"Modifié"_s, V5Format::elapsed(*node.modified, clock().wallNow()));
    facts.emplace_back(u"Emplacement"_s, parentText(node.path));
    return facts;
}

QStringList V5StorageExplorerLecture::faitsDeBase(const V5BrowseNode& node) const
{
    const QString kind = node.bundle        ? u"un dossier d’application"_s
                         : node.isDirectory ? u"un dossier"_s
                                            : u"un fichier"_s;
    QStringList facts;
    // A file name may contain line breaks. Flattening it keeps one fact on one line of the list
    // that prompt() builds.
    facts << u"Élément : « "_s + PromptLine::oneLine(node.name) + u" », "_s + kind + u"."_s;
    facts << u"Emplacement : "_s + PromptLine::oneLine(parentText(node.path)) + u"."_s;
    if (node.measured) facts << u"Poids : "_s + sizeText(node.bytes) + u"."_s;
    if (node.modified)
        facts << u"Dernière modification : "_s + V5Format::elapsed(*node.modified, clock().wallNow()) + u"."_s;
    return facts;
}

QString V5StorageExplorerLecture::prompt(const QStringList& facts)
{
    QStringList lines;
    // Two facts A and B become "- A" and "- B" on separate lines. The closing text brings its own
    // blank line, so none is added here.
    for (const QString& fact : facts) lines << u"- "_s + fact;
    return u"Voici ce qu’Orvanel a mesuré sur l’ordinateur de l’utilisateur, et rien d’autre :\n"_s +
           lines.join(u'\n') + closingText();
}

QString V5StorageExplorerLecture::closingText()
{
    // These instructions shape text that reaches the user unedited, since carte() returns the
    // reply as it was stored. The limits on length, form of address and file names are therefore
    // requests to the model, not checks made in code.
    return u"\n\n"
           u"⚠ Comment lire les deux sources qui viennent des images :\n"
           u"- les CATÉGORIES viennent d'un classificateur générique. Ce sont des   indices sur la FORME (une capture "
           u"d'écran, un document, une photo), pas   des faits sur le sujet. Ne bâtis jamais une histoire sur une "
           u"seule   catégorie ;\n"
           u"- les MOTS LUS sont des mots isolés, arrachés à leur contexte par une   reconnaissance de texte. Ils "
           u"disent quel VOCABULAIRE traverse ces   images, rien de plus. N'en déduis ni un métier, ni un secteur, ni "
           u"un   projet précis. Décris ce que ces fichiers SONT avant de supposer de quoi   ils parlent, et si tu "
           u"supposes, dis que tu supposes.\n"
           u"\n"
           u"TROIS PHRASES AU MAXIMUM, pas une de plus, et JAMAIS un nom de fichier cité : dis ce que c'est "
           u"probablement, puis ce qu'il faut en faire. PARLE DIRECTEMENT À L'UTILISATEUR en le vouvoyant — jamais "
           u"« l'utilisateur peut », toujours « vous pouvez ». Ne t'appuie que sur ces faits. Si tu ne peux pas "
           u"conclure, dis précisément quoi aller vérifier. N'invente aucun nom et aucun chiffre. Pas de liste, pas de "
           u"titre, pas de formule d'introduction."_s;
}

QString V5StorageExplorerLecture::methodeNoms()
{
    // Used when no image was examined, including when a folder held pictures but the look at them
    // was skipped.
    return u"D’après les noms, les types et les dates — sur cet ordinateur, sans réseau."_s;
}

QString V5StorageExplorerLecture::methodeImages()
{
    return u"D’après les images elles-mêmes, lues sur cet ordinateur, sans réseau."_s;
}

V5StorageExplorerLecture::Gestes V5StorageExplorerLecture::gestesDe(const V5BrowseNode& node)
{
    // Below this product's own folder or a folder of the machine, every entry is kept as it is: no clean-up there.
    const bool keptWhole = node.lock == StorageLock::productOwn || node.lock == StorageLock::machineWide;
    // Other locks do not remove the clean-up: a folder locked as not writable still offers it,
    // while one locked as `productOwn` can only be opened. A bundle that is a directory gets the
    // clean-up but not the opening.
    return {.ouvrir = node.isDirectory && !node.bundle, .menage = node.isDirectory && !keptWhole};
}
