/*
 * Gives QML the desk grid: it keeps the composition, the edit mode, the designated slot and the
 * slot under a drag, and leaves the decisions to the shared grid rules. User actions do not alter
 * the composition here; they leave as signals, and the result comes back through setEmplacements.
 * The single changed signal covers all the readable state, including the data of the attached desk
 * model, so each path that alters something compares first and emits only on a real difference.
 */
#include "V5ModuleBureauVue.h"

#include "Design/V5/V5Icon.h"
#include "Design/V5/V5QmlValues.h"
#include "Design/V5/V5Type.h"
#include "HUD/Pieces/V5EncreCoquille.h"
#include "V5ModeleDuBureau.h"

#include <algorithm>
#include <limits>
#include <vector>

using namespace Qt::StringLiterals;
namespace B = V5ModuleBureau;

namespace {
int sature(std::int64_t n)
{
    // A dragged number is not range-checked earlier. A plain cast could wrap 4,294,967,298 round
    // to 2, a real slot; clamping gives 2,147,483,647, which stays out of range.
    return int(std::clamp<std::int64_t>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The notch's symbols are drawn in the icon font, whose glyphs fill about five sixths of their em.
QFont symbole(double points, QFont::Weight poids)
{
    return v5FontAtPixels(QString::fromLatin1(V5Symbols::kFamily), points * 1.2, poids);
}
}  // namespace

V5ModuleBureauVue::V5ModuleBureauVue(QObject* parent) : QObject(parent) {}

QVariantList V5ModuleBureauVue::versQml(const V5CompositionDuBureau& composition) { return B::versQml(composition); }

V5CompositionDuBureau V5ModuleBureauVue::depuisQml(const QVariantList& emplacements)
{
    std::vector<std::optional<V5WidgetDeBureau>> liste;
    for (const QVariant& v : emplacements) {
        bool nombre = false;
        const int n = v.toInt(&nombre);
        // An entry that is not a number or names no kind becomes an empty slot instead of being
        // skipped, so the entries after it keep their positions.
        liste.push_back(nombre ? B::widgetDe(n) : std::nullopt);
    }
    return V5CompositionDuBureau(liste);
}

void V5ModuleBureauVue::setEmplacements(const QVariantList& emplacements)
{
    V5CompositionDuBureau composition = depuisQml(emplacements);
    if (composition == m_composition) return;
    m_composition = composition;
    emit changed();
}

void V5ModuleBureauVue::setEnComposition(bool enComposition)
{
    if (enComposition == m_enComposition) return;
    m_enComposition = enComposition;
    emit changed();
}

void V5ModuleBureauVue::setBureau(V5ModeleDuBureau* bureau)
{
    if (bureau == m_bureau) return;
    // The former model is cut off first; otherwise its updates would still refresh this view after
    // the switch.
    if (m_bureau) disconnect(m_bureau, nullptr, this, nullptr);
    m_bureau = bureau;
    // Forwards one signal to the other, since the gallery's chips and the position of the bodies
    // depend on the model's data too.
    if (m_bureau) connect(m_bureau, &V5ModeleDuBureau::changed, this, &V5ModuleBureauVue::changed);
    emit changed();
}

QVariant V5ModuleBureauVue::cible() const
{
    const std::optional<int> c = B::cible(m_composition, m_caseDesignee);
    return c ? QVariant(*c) : QVariant();
}

QVariantList V5ModuleBureauVue::puces() const
{
    QVariantList liste;
    // The same three inputs feed the sentence in phrase(), so chips and sentence agree with each
    // other.
    for (const V5WidgetDeBureau w : B::galerie(m_composition, m_caseDesignee, aUneBatterie()).puces)
        liste << QVariantMap{{u"brut"_s, V5WidgetsDeBureau::brut(w)},
                             {u"widget"_s, int(w)},
                             {u"titre"_s, V5WidgetsDeBureau::titre(w)},
                             {u"glyphe"_s, int(V5WidgetsDeBureau::glyphe(w))}};
    return liste;
}

QString V5ModuleBureauVue::phrase() const { return B::galerie(m_composition, m_caseDesignee, aUneBatterie()).phrase; }

bool V5ModuleBureauVue::aUneBatterie() const
{
    // Before the desk's data arrive nothing says the machine lacks one.
    if (!m_bureau) return true;
    const V5DonneesDuBureau& donnees = m_bureau->donnees();
    // Either reading is proof enough: a battery whose state is known but not its percentage still
    // has its chip.
    return donnees.batteriePourcent.has_value() || donnees.batterieEtat.has_value();
}
QString V5ModuleBureauVue::symboleDeRetrait() const { return V5Symbols::text(u"minus"); }
QString V5ModuleBureauVue::symboleDePlace() const { return V5Symbols::text(u"plus"); }
QFont V5ModuleBureauVue::policeDeRetrait() const { return symbole(10, QFont::Bold); }
QFont V5ModuleBureauVue::policeDePlace() const { return symbole(13, QFont::Medium); }
QFont V5ModuleBureauVue::policeDuTitre() const { return V5Type::label(); }
QFont V5ModuleBureauVue::policeDePuce() const { return V5Type::hud(V5Type::Hud::pt11, QFont::Medium); }
QFont V5ModuleBureauVue::policeDeLaPhrase() const { return V5Type::hud(V5Type::Hud::pt11, QFont::Normal); }
QColor V5ModuleBureauVue::teinteDuSigne() const { return V5EncreCoquille::faible.resolved(true); }

int V5ModuleBureauVue::widget(int emplacement) const
{
    // Gives -1 both for an empty slot and for one outside the grid, which lets the callers below
    // use a single test for "nothing there".
    if (emplacement < 0 || emplacement >= V5CompositionDuBureau::kEmplacements) return -1;
    const std::optional<V5WidgetDeBureau> w = m_composition.emplacements[std::size_t(emplacement)];
    return w ? int(*w) : -1;
}

QString V5ModuleBureauVue::titre(int widget) const
{
    const std::optional<V5WidgetDeBureau> w = B::widgetDe(widget);
    return w ? V5WidgetsDeBureau::titre(*w) : QString();
}

QString V5ModuleBureauVue::titreCourt(int widget) const
{
    const std::optional<V5WidgetDeBureau> w = B::widgetDe(widget);
    return w ? V5WidgetsDeBureau::titreCourt(*w) : QString();
}

int V5ModuleBureauVue::glyphe(int widget) const
{
    const std::optional<V5WidgetDeBureau> w = B::widgetDe(widget);
    return w ? int(V5WidgetsDeBureau::glyphe(*w)) : 0;
}

// Comparing an optional with a value is false when it is empty, so an unknown number needs no
// separate test.
bool V5ModuleBureauVue::filigrane(int widget) const { return B::widgetDe(widget) == V5WidgetDeBureau::chouette; }

bool V5ModuleBureauVue::enBas(int emplacement) const
{
    const std::optional<V5WidgetDeBureau> w = B::widgetDe(widget(emplacement));
    if (!w) return true;
    // Without a model, default data stand in: the kinds that have a key reading are then treated
    // as lacking it, and the others still sit at the bottom.
    return B::lectureClePresente(*w, m_bureau ? m_bureau->donnees() : V5DonneesDuBureau{});
}

QString V5ModuleBureauVue::charge(int emplacement) const
{
    // Outside edit mode the payload is empty even for a filled slot, so a tile gives a drag
    // nothing to carry.
    if (!m_enComposition) return {};
    return V5TuileSaisissable{emplacement, widget(emplacement) >= 0}.charge().value_or(QString());
}

QString V5ModuleBureauVue::libelleDeLaPlace(int emplacement) const { return B::libelleDeLaPlace(emplacement); }
QString V5ModuleBureauVue::libelleDuRetrait(int emplacement) const { return B::libelleDuRetrait(emplacement); }

void V5ModuleBureauVue::toucher(int emplacement)
{
    const B::Toucher t = B::toucher(m_composition, emplacement, m_enComposition);
    // The designation is stored and announced before edit mode is requested below, so that when
    // the gallery opens its target is already the slot that was tapped. Tapping the same slot
    // again announces nothing.
    if (t.designer && t.designer != m_caseDesignee) {
        m_caseDesignee = t.designer;
        emit changed();
    }
    if (t.ouvrir) emit surOuvrir(int(*t.ouvrir));
    if (t.composer) emit surComposer();
}

void V5ModuleBureauVue::survoler(int emplacement)
{
    // Drag moves can name the same slot many times over; only the first one notifies.
    if (!m_enComposition || m_survole == emplacement) return;
    B::survoler(m_survole, emplacement);
    emit changed();
}

void V5ModuleBureauVue::quitter(int emplacement)
{
    // Not tied to edit mode, unlike entering: a slot still marked when edit mode ends in the
    // middle of a drag can be cleared.
    const std::optional<int> avant = m_survole;
    B::quitter(m_survole, emplacement);
    if (m_survole != avant) emit changed();
}

bool V5ModuleBureauVue::deposer(const QStringList& textes, int cible)
{
    if (!m_enComposition) return false;
    const std::optional<int> avant = m_survole;
    // The callback runs during this call, after the hovered slot has been cleared, so a receiver
    // of surDeplacer already reads no hovered slot. The refresh for that clearing follows below,
    // for a refused drop as well.
    const bool accepte = B::deposer(textes, cible, m_survole, [this](std::int64_t de, std::int64_t vers) {
        emit surDeplacer(sature(de), sature(vers));
    });
    if (m_survole != avant) emit changed();
    return accepte;
}

void V5ModuleBureauVue::poser(int widget)
{
    const std::optional<V5WidgetDeBureau> w = B::widgetDe(widget);
    // The target is computed afresh at each placement. The designation is not reset: once its slot
    // is filled, the next widget goes to the first free slot.
    const std::optional<int> c = B::cible(m_composition, m_caseDesignee);
    if (!m_enComposition || !w || !c) return;
    emit surPoser(int(*w), *c);
}

void V5ModuleBureauVue::retirer(int emplacement)
{
    // An empty or out-of-range slot reads as -1 and is ignored, so surRemoval requests name a
    // filled slot only.
    if (!m_enComposition || widget(emplacement) < 0) return;
    emit surRetirer(emplacement);
}
