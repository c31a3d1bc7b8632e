/*
 * Puts the storage explorer's state, row list, selection reading and clean-up sheet behind one
 * object for the interface. Setting an engine builds a new state over it and wires the state's
 * signals to this object's own; without an engine there is no state, and the getters answer as if
 * at the root of the disk with nothing selected. Actions from the view are checked here and passed
 * to the state, whose signals then come back to refresh the selection reading, the clean-up sheet
 * and the level column. The level column is a snapshot recomputed as a whole, from which its
 * getters read. Items to be trashed leave through the trash signal and are not removed here.
 */
#include "V5StorageExplorer.h"

#include "Design/V5/Components/V5MeasureLooks.h"
#include "Design/OrvanelControls.h"
#include "Design/V5/V5Icon.h"
#include "Design/V5/V5Type.h"

#include "Design/V5/State/V5DashboardNotifications.h"
#include "Notifications/UiNotificationCenter.h"
#include "V5StorageExplorerRows.h"
#include "V5StoragePresentation.h"

#include <QVariantMap>

using namespace Qt::StringLiterals;

V5StorageExplorer::V5StorageExplorer(QObject* parent)
    : QObject(parent), m_list(new V5StorageExplorerList(this)), m_lecture(new V5StorageExplorerLecture(this))
{
    connect(m_lecture, &V5StorageExplorerLecture::changed, this, &V5StorageExplorer::inspecteurChanged);
    // The explorer is the connection's context object, so the lambda is disconnected when either
    // side is destroyed. The cancel flag passed along is that of the current selection, so moving
    // on still stops this later reading.
    connect(m_lecture, &V5StorageExplorerLecture::engineReadied, this, [this] {
        // Ready at last: the selection shown is read unless it has its reading already.
        if (m_state && m_state->selection()) m_lecture->lire(*m_state->selection(), m_annulation);
    });
}

V5StorageExplorer::~V5StorageExplorer() = default;

void V5StorageExplorer::setEngine(StorageScanEngine* engine)
{
    if (engine == m_engine) return;
    // The sheet was built over the old engine and a folder of the old state, so it goes before
    // both are replaced.
    if (m_cleanup) {
        m_cleanup->deleteLater();
        m_cleanup = nullptr;
        emit cleaningChanged();
    }
    // The old state refers to the old engine and is destroyed before the new one is built. Its
    // connections go with it.
    m_state.reset();
    m_engine = engine;
    // The reading keeps the same clock as the engine. A null engine takes that clock away too.
    m_lecture->setEngineClock(engine ? &engine->clock() : nullptr);
    if (engine) {
        V5StorageExplorerState::Inputs inputs;
        inputs.onTrash = [this](std::vector<StorageItem> items) { emit trash(items); };
        m_state = std::make_unique<V5StorageExplorerState>(*engine, std::move(inputs), engine->clock());
        // These signals only ask the view to read again. Ticks have their own signal, so ticking a
        // row does not announce a change of everything else.
        for (auto signal : {&V5StorageExplorerState::positionChanged, &V5StorageExplorerState::engineChanged,
                            &V5StorageExplorerState::survoleFilChanged, &V5StorageExplorerState::largeurListeChanged,
                            &V5StorageExplorerState::rowsChanged, &V5StorageExplorerState::selectionChanged})
            connect(m_state.get(), signal, this, &V5StorageExplorer::changed);
        connect(m_state.get(), &V5StorageExplorerState::cochesChanged, this, &V5StorageExplorer::ticksChanged);
        // Every input of the level column is listed here, including ticks, search and sort, which
        // the first group does not cover. A state change that alters the column needs its signal
        // in this list, or the snapshot goes stale.
        for (auto signal : {&V5StorageExplorerState::rowsChanged, &V5StorageExplorerState::positionChanged,
                            &V5StorageExplorerState::engineChanged, &V5StorageExplorerState::cochesChanged,
                            &V5StorageExplorerState::searchChanged, &V5StorageExplorerState::sortChanged})
            connect(m_state.get(), signal, this, &V5StorageExplorer::recalculerNiveau);
        connect(m_state.get(), &V5StorageExplorerState::cleaningChanged, this, &V5StorageExplorer::cleaningMoved);
        connect(m_state.get(), &V5StorageExplorerState::selectionChanged, this, &V5StorageExplorer::selectionMoved);
        connect(m_state.get(), &V5StorageExplorerState::hauteurSelectionChanged, this,
                &V5StorageExplorer::hauteurSelectionChanged);
        // Shown only after the connections are made, so that no signal it emits is missed.
        m_state->show();
    }
    // The list is given the new state, or null, before the level is recomputed and the view is
    // told, so whoever reacts to the signals finds list and level in step.
    m_list->setState(m_state.get());
    recalculerNiveau();
    emit engineChanged();
    emit changed();
}

// A new sheet for every folder set to be cleaned: nothing of one clean-up survives into the next.
void V5StorageExplorer::cleaningMoved()
{
    if (m_cleanup) {
        // The sheet may be the caller (its move or close button): it goes once that call has returned.
        m_cleanup->deleteLater();
        m_cleanup = nullptr;
    }
    // Setting a folder to clean on the state leads here through cleaningChanged, and so does
    // clearing it. In the second case the old sheet is dropped and no new one is made.
    if (m_state && m_engine && m_state->cleaning()) {
        // The callbacks are held by the sheet, so they reach the explorer through a guarded
        // pointer that becomes null once it is destroyed.
        QPointer<V5StorageExplorer> self(this);
        auto onTrash = [self](std::vector<StorageItem> items) {
            if (!self || !self->m_state) return;
            // The sheet is dismissed first; the page then confirms the items like any other.
            self->m_state->setCleaning(std::nullopt);
            emit self->trash(items);
        };
        auto onClose = [self] {
            if (self && self->m_state) self->m_state->setCleaning(std::nullopt);
        };
        m_cleanup =
            new V5StorageCleanupSheet(*m_engine, *m_state->cleaning(), m_state->inputs().tone, std::move(onTrash),
                                      std::move(onClose), m_state->clock(), QString(), this);
        m_cleanup->show();
    }
    // Emitted whether or not a sheet was made, so the view also lets go of a sheet that has
    // closed.
    emit cleaningChanged();
}

QObject* V5StorageExplorer::cleanupSheetObject() const { return m_cleanup; }

void V5StorageExplorer::setLectureSetup(V5StorageExplorerLecture::Setup setup)
{
    // The assistant engine is known only to the reading being replaced, so it is taken before the
    // delete and handed to the new one.
    AIEngine* engine = m_lecture->engine();
    delete m_lecture;
    m_lecture = new V5StorageExplorerLecture(std::move(setup), this);
    m_lecture->setEngine(engine);
    m_lecture->setEngineClock(m_engine ? &m_engine->clock() : nullptr);
    // The connections made in the constructor ended with the old reading and are made again for
    // this one. Keep the two sets alike.
    connect(m_lecture, &V5StorageExplorerLecture::changed, this, &V5StorageExplorer::inspecteurChanged);
    connect(m_lecture, &V5StorageExplorerLecture::engineReadied, this, [this] {
        if (m_state && m_state->selection()) m_lecture->lire(*m_state->selection(), m_annulation);
    });
    emit inspecteurChanged();
}

void V5StorageExplorer::setIa(AIEngine* engine)
{
    if (engine == m_lecture->engine()) return;
    m_lecture->setEngine(engine);
    // Announced before the reading starts, so the view already sees the new engine when reading
    // changes arrive.
    emit iaChanged();
    // A selection shown before the engine came is read now.
    if (m_state && m_state->selection()) m_lecture->lire(*m_state->selection(), m_annulation);
}

void V5StorageExplorer::setIaObject(QObject* engine) { setIa(qobject_cast<AIEngine*>(engine)); }

// A new selection path ends the reading of the previous one before its model step, and reads the new one.
void V5StorageExplorer::selectionMoved()
{
    // Because one branch is nullopt, the conditional yields a temporary optional that the
    // reference keeps alive. The selection is thus a copy, unaffected by changes to the state
    // further down.
    const std::optional<V5BrowseNode>& selection = m_state ? m_state->selection() : std::nullopt;
    const QString path = selection ? selection->path : QString();
    // Only a different path restarts the reading. The same entry with new figures keeps its
    // reading and its flag, and no selection counts as the empty path.
    if (path != m_luChemin) {
        // The running reading shares this flag, so it is raised before being released. The next
        // reading gets a fresh flag: reusing the old one would either cancel the new reading or
        // revive the previous one.
        if (m_annulation) m_annulation->store(true);
        m_annulation.reset();
        m_luChemin = path;
        if (selection) {
            m_annulation = std::make_shared<std::atomic<bool>>(false);
            m_lecture->lire(*selection, m_annulation);
        }
    }
    // Emitted even for an unchanged path, since the node's other details may have moved.
    emit inspecteurChanged();
}

V5StorageExplorerLecture::Carte V5StorageExplorer::carte() const
{
    if (!hasSelection()) return {};
    return m_lecture->carte(*m_state->selection());
}

QString V5StorageExplorer::selectionNom() const { return hasSelection() ? m_state->selection()->name : QString(); }

QString V5StorageExplorer::selectionChemin() const { return hasSelection() ? m_state->selection()->path : QString(); }

QString V5StorageExplorer::selectionSurete() const
{
    return hasSelection() ? toString(m_state->selection()->safety) : QString();
}

bool V5StorageExplorer::selectionVerrouillee() const { return hasSelection() && m_state->selection()->locked; }

QString V5StorageExplorer::selectionVerrou() const
{
    // The lock's reason is separate from the locked flag, so an entry without a stated reason
    // gives an empty text.
    if (!hasSelection() || !m_state->selection()->lock) return QString();
    return toString(*m_state->selection()->lock);
}

QString V5StorageExplorer::noteDeSavoir() const
{
    if (!hasSelection()) return {};
    return V5StorageExplorerLecture::ceQueOrvanelEnSait(*m_state->selection()).value_or(QString());
}

bool V5StorageExplorer::gesteOuvrir() const
{
    return hasSelection() && V5StorageExplorerLecture::gestesDe(*m_state->selection()).ouvrir;
}

bool V5StorageExplorer::gesteMenage() const
{
    return hasSelection() && V5StorageExplorerLecture::gestesDe(*m_state->selection()).menage;
}

QVariantList V5StorageExplorer::details() const
{
    QVariantList rows;
    if (!hasSelection()) return rows;
    // The facts keep the order in which the reading gives them. The view finds each part by the
    // keys "label" and "value".
    for (const auto& [label, value] : m_lecture->faitsDe(*m_state->selection()))
        rows << QVariantMap{{u"label"_s, label}, {u"value"_s, value}};
    return rows;
}

// QColor built from a QRgb ignores the alpha byte, so a plain 0xRRGGBB value comes out opaque.
// This tone and the dark one below repeat the pair in V5StorageContentRules::kPageTone and do not
// follow it if it changes.
QColor V5StorageExplorer::moteurLocalClair() { return QColor(QRgb(V5Color::readableAsText(0x6F6A21, 0xF8F7F3, 4.5))); }

QColor V5StorageExplorer::moteurLocalSombre() { return QColor(QRgb(V5Color::readableAsText(0xB5AD4C, 0x15181F, 4.5))); }

QFont V5StorageExplorer::selectionNomFont() { return OrvanelControlLooks::face(21, QFont::Bold, false, -0.5); }

// The text face already has tabular digits.
QFont V5StorageExplorer::methodeFont() { return OrvanelControlLooks::face(12, QFont::DemiBold); }

V5BrowseNodeValue V5StorageExplorer::selectionNode() const
{
    // Without a selection the view receives a default node rather than an undefined value, so its
    // bindings still resolve.
    return hasSelection() ? V5BrowseNodeValue{*m_state->selection()} : V5BrowseNodeValue{};
}

V5ExplorerInspecteur::Niveau V5StorageExplorer::niveau() const
{
    // No state is treated as the disk level with an empty trail and nothing recoverable.
    if (!m_state) return V5ExplorerInspecteur::niveau(true, false, {});
    return V5ExplorerInspecteur::niveau(m_state->atDisk(), !m_state->trail().empty(),
                                        V5ExplorerInspecteur::recuperables(m_state->rows()));
}

QVariantList V5StorageExplorer::niveauListe() const
{
    QVariantList rows;
    if (!m_state) return rows;
    for (const V5BrowseNode& node :
         V5ExplorerInspecteur::plusLourds(V5ExplorerInspecteur::recuperables(m_state->rows())))
        rows << QVariantMap{{u"name"_s, node.name}, {u"size"_s, V5ExplorerRows::sizeText(node.bytes)}};
    return rows;
}

QString V5StorageExplorer::niveauEtAutres() const
{
    if (!m_state || !niveauAFaire()) return {};
    // Counts all the recoverable rows, not just the heaviest ones listed by niveauListe(), so that
    // the text can speak of those left out. It is empty when there are none.
    return V5ExplorerInspecteur::etAutres(V5ExplorerInspecteur::recuperables(m_state->rows()).elements.size())
        .value_or(QString());
}

int V5StorageExplorer::niveauIcone() const { return int(niveauAFaire() ? V5Icon::statusOK : V5Icon::statusInfo); }

QColor V5StorageExplorer::niveauTeinteClair() const
{
    // The accent is used only when the level has something to do; nullopt leaves the choice to
    // teinte(). The dark variant below must keep the same condition, or the two appearances would
    // disagree.
    return V5ExplorerInspecteur::teinte(niveauAFaire() ? std::optional(V5ExplorerInspecteur::kAFaireTone)
                                                       : std::nullopt)
        .resolved(false);
}

QColor V5StorageExplorer::niveauTeinteSombre() const
{
    return V5ExplorerInspecteur::teinte(niveauAFaire() ? std::optional(V5ExplorerInspecteur::kAFaireTone)
                                                       : std::nullopt)
        .resolved(true);
}

int V5StorageExplorer::protectionIcon() { return int(V5Icon::contentProtection); }

double V5StorageExplorer::placeLibre(double card, double content)
{
    return V5ExplorerInspecteur::placeLibre(card, content);
}

void V5StorageExplorer::reportSelectionHeight(double height)
{
    if (m_state) m_state->reportSelectionHeight(height);
}

void V5StorageExplorer::boutonDuNiveau()
{
    // The condition is tested again because the view can call this directly. The same level
    // summary then decides between cleaning the folder and ticking its recoverable rows.
    if (!m_state || !niveauAFaire()) return;
    if (niveau().menage)
        m_state->faireLeMenage();
    else
        m_state->cocherRecuperables();
}

// The file manager shows the folder; nothing of the explorer changes.
void V5StorageExplorer::revelerDossier()
{
    // The disk level is not a folder to reveal. m_reveal is tested because calling an empty
    // std::function throws.
    if (m_state && !m_state->atDisk() && m_reveal) m_reveal(m_state->cheminAOuvrir());
}

void V5StorageExplorer::ouvrirSelection()
{
    if (hasSelection() && gesteOuvrir()) m_state->ouvrir(*m_state->selection());
}

void V5StorageExplorer::nettoyerSelection()
{
    // Only sets the folder on the state. The sheet itself is built by cleaningMoved() when the
    // state announces the change.
    if (hasSelection() && gesteMenage()) m_state->setCleaning(*m_state->selection());
}

// The desktop's file manager shows the entry selected; nothing is opened here.
void V5StorageExplorer::revelerSelection()
{
    if (hasSelection() && m_reveal) m_reveal(m_state->selection()->path);
}

void V5StorageExplorer::parlerALAssistant(const V5BrowseNode& node)
{
    if (!m_state) return;
    // A centre given to the explorer takes precedence over the application's shared one.
    UiNotificationCenter& center = m_notifications ? *m_notifications : UiNotificationCenter::shared();
    // The field shows the user's question; the assistant reads the dossier.
    center.post(V5DashboardNotifications::aiQuery,
                V5DashboardNotifications::questionObject(V5StorageExplorerState::questionVue(node),
                                                         m_state->questionPour(node)));
}

void V5StorageExplorer::parlerDeLaSelection()
{
    if (m_state && m_state->selection()) parlerALAssistant(*m_state->selection());
}

QVariant V5StorageExplorer::familiesProgress() const
{
    // The test comes first because the line below dereferences both the engine and its optional
    // progress. Without progress the view gets a default value of the same type.
    if (!hasFamiliesProgress()) return QVariant::fromValue(V5LoadProgressValue{});
    return QVariant::fromValue(V5LoadProgressValue{*m_engine->familiesProgress()});
}

QString V5StorageExplorer::loadingTitle() const
{
    return m_state ? m_state->loadingTitle() : u"Relevé des dossiers de cet ordinateur"_s;
}

QString V5StorageExplorer::levelName() const { return m_state ? m_state->levelName() : u"Ce disque"_s; }

QString V5StorageExplorer::retourAide() const { return m_state ? m_state->retourAide() : u"Vous êtes à la racine"_s; }

QString V5StorageExplorer::retourLibelle() const { return m_state ? m_state->retourLibelle() : u"Racine"_s; }

QString V5StorageExplorer::chevronRetour() { return V5Symbols::text(u"chevron.left"); }

QString V5StorageExplorer::chevronDeFil() { return V5Symbols::text(u"chevron.right"); }

QVariantList V5StorageExplorer::liens() const
{
    QVariantList list;
    if (!m_state) {
        // Without a state the trail is still one crumb, marked as the last, so the view has no
        // empty trail to handle.
        list << QVariantMap{{u"texte"_s, u"Ce disque"_s}, {u"dernier"_s, true}};
        return list;
    }
    for (const V5LienDeFil& lien : m_state->liens())
        list << QVariantMap{{u"texte"_s, lien.texte}, {u"dernier"_s, lien.dernier}};
    return list;
}

QString V5StorageExplorer::survoleFil() const
{
    return m_state && m_state->survoleFil() ? *m_state->survoleFil() : QString();
}

double V5StorageExplorer::hairline(double devicePixelRatio)
{
    // A ratio of zero or less is passed on as unknown rather than used as a scale.
    return V5StorageExplorerState::hairline(devicePixelRatio > 0 ? std::optional(devicePixelRatio) : std::nullopt);
}

void V5StorageExplorer::remonter()
{
    if (m_state && m_state->retourActif()) m_state->remonter();
}

void V5StorageExplorer::suivre(int index)
{
    if (!m_state) return;
    // Works on its own copy of the trail, since following a crumb moves the explorer and may
    // change the trail.
    const std::vector<V5LienDeFil> liens = m_state->liens();
    // The index comes from the view, so it is checked at both ends, with the negative test before
    // the unsigned cast. The last crumb is where the user already is and leads nowhere: in a trail
    // of three, only 0 and 1 are followed.
    if (index < 0 || std::size_t(index) >= liens.size() || liens[std::size_t(index)].dernier) return;
    m_state->suivre(liens[std::size_t(index)]);
}

void V5StorageExplorer::entrerLien(const QString& texte)
{
    if (m_state) m_state->entrerLien(texte);
}

void V5StorageExplorer::quitterLien(const QString& texte)
{
    if (m_state) m_state->quitterLien(texte);
}

void V5StorageExplorer::reportListWidth(double width)
{
    if (m_state) m_state->reportListWidth(width);
}

void V5StorageExplorer::touche(const QString& key)
{
    // Key names are matched exactly, and any other name is ignored.
    if (!m_state) return;
    if (key == u"up")
        m_state->toucheHaut();
    else if (key == u"down")
        m_state->toucheBas();
    else if (key == u"left")
        m_state->toucheGauche();
    else if (key == u"right")
        m_state->toucheDroite();
    else if (key == u"return")
        m_state->toucheRetour();
    else if (key == u"delete")
        m_state->toucheEffacer();
}

QFont V5StorageExplorer::titreFont() { return OrvanelControlLooks::face(24, QFont::Bold, false, -0.74); }

QFont V5StorageExplorer::lienFont() { return V5Type::body(); }

QFont V5StorageExplorer::lienSurvoleFont()
{
    // The same face as the resting link with an underline added, so hovering does not change the
    // width of the text.
    QFont font = V5Type::body();
    font.setUnderline(true);
    return font;
}

QFont V5StorageExplorer::retourFont()
{
    QFont font = OrvanelControlLooks::symbol(12);
    font.setWeight(QFont::DemiBold);
    return font;
}

QFont V5StorageExplorer::filFont()
{
    QFont font = OrvanelControlLooks::symbol(10);
    font.setWeight(QFont::DemiBold);
    return font;
}

QFont V5StorageExplorer::chevronFont()
{
    QFont font = OrvanelControlLooks::symbol(11);
    font.setWeight(QFont::DemiBold);
    return font;
}

QVariantMap V5StorageExplorer::colonne() const
{
    // The state decides the column widths from the list width reported to it. Before there is a
    // state, the defaults of V5Colonne apply.
    const V5Colonne c = m_state ? m_state->colonne() : V5Colonne{};
    return {{u"pastille"_s, c.pastille}, {u"jauge"_s, c.jauge},           {u"taille"_s, c.taille},
            {u"vignette"_s, c.vignette}, {u"espacement"_s, c.espacement}, {u"chevron"_s, c.chevron}};
}

QString V5StorageExplorer::selectionCount() const
{
    return m_state ? V5ExplorerRows::selectionCount(m_state->coches().size(), m_state->poidsCoche()) : QString();
}

QString V5StorageExplorer::selectionDetail() { return V5ExplorerRows::selectionDetail(); }
QString V5StorageExplorer::untickAll() { return V5ExplorerRows::untickAll(); }
QString V5StorageExplorer::lockHelp() { return V5ExplorerRows::lockHelp(); }

QString V5StorageExplorer::trashButton() const
{
    return V5ExplorerRows::trashButton(m_state ? m_state->poidsCoche() : 0);
}

void V5StorageExplorer::selectionner(int index)
{
    if (!m_state) return;
    // An index without an entry gives a null node, and the selection stays as it was.
    if (const V5BrowseNode* node = m_list->node(index)) m_state->setSelection(*node);
}

void V5StorageExplorer::ouvrirLigne(int index)
{
    if (!m_state) return;
    if (const V5FamilyEntry* family = m_list->family(index)) {
        // The key is copied because entering the family resets the list that owns the entry.
        const std::string key = family->key;
        m_state->entrerFamille(key);
    } else if (const V5BrowseNode* node = m_list->node(index); node && node->isDirectory && !node->bundle) {
        const V5BrowseNode folder = *node;  // the list is reset by the move
        m_state->ouvrir(folder);
    }
}

void V5StorageExplorer::cocher(int index, bool ticked)
{
    if (!m_state) return;
    // A locked entry is refused here as well, whatever the view lets through, so it cannot join
    // the ticked items by this path.
    if (const V5BrowseNode* node = m_list->node(index); node && !node->locked) m_state->setCoche(*node, ticked);
}

void V5StorageExplorer::activerLigne(int index)
{
    if (!m_state) return;
    if (m_list->family(index)) {
        // A family has no node to select, so activating it simply enters it.
        ouvrirLigne(index);
    } else if (const V5BrowseNode* node = m_list->node(index)) {
        const V5BrowseNode entry = *node;  // the list may be reset by the moves
        // Selected before it is opened. Files and bundles stop here, with the selection as the
        // whole effect.
        m_state->setSelection(entry);
        if (entry.isDirectory && !entry.bundle) m_state->ouvrir(entry);
    }
}

QString V5StorageExplorer::ouvrirAide(const QString& name) { return V5ExplorerRows::openLabel(name); }

void V5StorageExplorer::entrerLigne(const QString& key)
{
    if (m_state) m_state->entrerLigne(key);
}

void V5StorageExplorer::quitterLigne(const QString& key)
{
    if (m_state) m_state->quitterLigne(key);
}

void V5StorageExplorer::toutDecocher()
{
    if (m_state) m_state->toutDecocher();
}

void V5StorageExplorer::mettreALaCorbeille()
{
    if (m_state) m_state->mettreALaCorbeille();
}

// --- The level column ------------------------------------------------------------------------------------------

namespace L = V5ExplorerLevel;

void V5StorageExplorer::recalculerNiveau()
{
    // Built aside and moved into place at the end, so the getters never read a half-filled level.
    // Without a state it stays at its defaults, which clears the column.
    Niveau n;
    if (m_state) {
        const V5StorageExplorerState& s = *m_state;
        const bool disk = s.atDisk();
        // The size says what the level's rows hold; at the disk the used space they do not hold is named apart.
        const std::int64_t held = s.levelBytes();
        std::int64_t unnamed = 0;
        // Inside a folder the size is given even when it is zero. At the disk it is left unset
        // until the families hold something, so an unmeasured disk does not read as empty.
        if (!disk)
            n.taille = V5Format::size(held);
        else if (held > 0)
            n.taille = V5Format::size(held);
        // Only the disk level has an unnamed part: with 100 used and 60 held by the families it is
        // 40. It stays 0 when the rows hold as much as the used space or more, so it cannot go
        // negative.
        if (disk && m_octetsUtilises > double(held)) unnamed = std::int64_t(m_octetsUtilises) - held;
        const std::vector<V5FamilyEntry> families = disk ? s.families() : std::vector<V5FamilyEntry>{};
        L::CountInputs count{.atDisk = disk,
                             .families = families.size(),
                             .isReading = s.isReading(),
                             .rows = s.rows().size(),
                             .unnamedBytes = unnamed};
        // The families' progress and date come from the engine and not from the state, and matter
        // only at the disk level.
        if (disk && m_engine) {
            count.familiesProgress = m_engine->familiesProgress();
            count.familiesDate = m_engine->familiesDate();
        }
        n.compte = L::compteDuNiveau(count, s.now());
        n.progression = s.browseProgress();
        n.rangeesTranches = L::tranches(disk, families, s.rows());
        n.repartitionValue = L::repartitionValue(n.rangeesTranches);
        // Ticks belong to the rows of a folder, so the disk level has no tick menu.
        n.menu = disk ? std::nullopt : L::menuDeCoches(s.rows(), s.coches());
        n.triActif = L::triActif(s.rows());
        // The view picks what to show by comparing these names, so renaming one means changing the
        // view with it.
        switch (L::etatDeListe(disk, s.readFailure(), s.isReading(), s.rows().size())) {
        case L::EtatDeListe::disque: n.etat = u"disque"_s; break;
        case L::EtatDeListe::echec: n.etat = u"echec"_s; break;
        case L::EtatDeListe::lecture: n.etat = u"lecture"_s; break;
        case L::EtatDeListe::rangees: n.etat = u"rangees"_s; break;
        case L::EtatDeListe::vide: n.etat = u"vide"_s; break;
        }
    }
    m_niveau = std::move(n);
    // Must follow the move above, since it reads the slices from m_niveau, and precede the signal,
    // so that the view finds the slices already placed.
    placerTranches();
    emit niveauChanged();
}

void V5StorageExplorer::placerTranches()
{
    const V5Tone tone = m_state ? m_state->inputs().tone : V5StorageExplorerState::kTone;
    // One width is expected for each slice, in the same order, because the loop indexes both lists
    // together.
    const std::vector<double> widths = L::largeurs(m_niveau.rangeesTranches, m_largeurBarre);
    QVariantList list;
    double x = 0;
    for (std::size_t i = 0; i < m_niveau.rangeesTranches.size(); ++i) {
        const L::Tranche& t = m_niveau.rangeesTranches[i];
        const V5DynColor colour = L::couleur(t, tone);
        list << QVariantMap{{u"id"_s, t.id},
                            {u"nom"_s, t.nom},
                            {u"x"_s, x},
                            {u"largeur"_s, widths[i]},
                            {u"clair"_s, colour.resolved(false)},
                            {u"sombre"_s, colour.resolved(true)},
                            {u"aide"_s, L::aide(t)}};
        // Each slice starts 2 after the end of the previous one: widths of 50 and 30 put the first
        // at 0, the second at 52 and a third at 84.
        x += widths[i] + 2;
    }
    m_niveau.tranches = list;
}

void V5StorageExplorer::reportBarWidth(double width)
{
    // Changes of half a unit or less are ignored, so layout rounding does not redraw the bar: from
    // 400, 400.4 is dropped and 401 is taken. The accepted width is the new point of comparison.
    if (std::abs(width - m_largeurBarre) <= 0.5) return;
    m_largeurBarre = width;
    // A width changes only where the slices sit, so the level's counts and sizes are not
    // recomputed.
    placerTranches();
    emit niveauChanged();
}

void V5StorageExplorer::setOctetsUtilises(double bytes)
{
    if (bytes == m_octetsUtilises) return;
    m_octetsUtilises = bytes;
    // The used space feeds the unnamed part and the count text, so the whole level is recomputed,
    // not just the bar.
    recalculerNiveau();
}

int V5StorageExplorer::iconeDuNiveau() const { return int(atDisk() ? V5Icon::contentFileScan : V5Icon::contentFolder); }

QString V5StorageExplorer::lectureTitre() const
{
    // Two optionals are crossed here: there may be no progress at all, or progress without a
    // current item. Both give the title its general form.
    return L::lectureTitre(m_niveau.progression ? m_niveau.progression->current : std::nullopt);
}

QString V5StorageExplorer::lectureDetail() { return L::lectureDetail(); }

QVariant V5StorageExplorer::lectureProgression() const
{
    return QVariant::fromValue(m_niveau.progression ? V5LoadProgressValue{*m_niveau.progression}
                                                    : V5LoadProgressValue{});
}

QString V5StorageExplorer::repartitionLabel() const { return L::repartitionLabel(levelName()); }

void V5StorageExplorer::setRecherche(const QString& search)
{
    if (m_state) m_state->setSearch(search);
}

QString V5StorageExplorer::rechercheLabel() const { return u"Chercher dans "_s + levelName(); }

QStringList V5StorageExplorer::triLibelles() { return L::triLibelles(); }

int V5StorageExplorer::triIndex() const
{
    const V5BrowseSort sort = m_state ? m_state->sort() : V5BrowseSort::size;
    // The index is the position in kAllV5BrowseSorts, the same array that setTriIndex() reads, so
    // the two stay inverse to each other. The labels from triLibelles() must follow that order
    // too.
    for (std::size_t i = 0; i < kAllV5BrowseSorts.size(); ++i)
        if (kAllV5BrowseSorts[i] == sort) return int(i);
    return 0;
}

void V5StorageExplorer::setTriIndex(int index)
{
    // A choice is refused while sorting is inactive for the level, as well as when the index is
    // out of range. An accepted one returns through sortChanged and recomputes the level.
    if (!m_state || index < 0 || std::size_t(index) >= kAllV5BrowseSorts.size() || !m_niveau.triActif) return;
    m_state->setSort(kAllV5BrowseSorts[std::size_t(index)]);
}

QString V5StorageExplorer::triAide() const { return L::triAide(m_niveau.triActif); }

QString V5StorageExplorer::videTitre() const { return L::videTitre(recherche()); }

QString V5StorageExplorer::videMessage() const { return L::videMessage(recherche(), levelName()); }

QString V5StorageExplorer::echecTitre() { return L::echecTitre(); }

QString V5StorageExplorer::echecMessage() const
{
    // Empty when the last read did not fail, so the text has meaning only while the list state is
    // "echec".
    return m_state ? m_state->readFailure().value_or(QString()) : QString();
}

QString V5StorageExplorer::lectureDeListe() const { return L::lectureDeListe(levelName()); }

int V5StorageExplorer::iconeVide() { return int(V5Icon::contentFolder); }
int V5StorageExplorer::iconeEchec() { return int(V5Icon::statusLocked); }
int V5StorageExplorer::iconeCocher() { return int(V5Icon::actionCheckAll); }

QFont V5StorageExplorer::tailleFont() { return OrvanelControlLooks::face(24, QFont::DemiBold); }

QFont V5StorageExplorer::uniteFont() { return V5Type::unit(); }

void V5StorageExplorer::basculerTout()
{
    // The ticks change in the state, whose cochesChanged then recomputes the level and with it the
    // tick menu.
    if (m_state) m_state->basculerTout();
}

void V5StorageExplorer::cocherGroupeSur()
{
    if (m_state) m_state->cocherGroupeSur();
}
