/*
 * Holds the widget catalogue and the operations on the eight desk slots. A composition is edited
 * by value: each operation copies the slots, changes the copy and rebuilds through the
 * constructor, which enforces one slot per kind. Storage is a comma-separated text in which
 * position is the slot number. A drag carries its source slot as a prefixed text; parsing it
 * checks only the form, and the editing operations check the range.
 */
#include "V5CompositionDuBureau.h"

#include "Defaults/Defaults.h"

#include <QStringList>

#include <limits>

using namespace Qt::StringLiterals;

namespace {
// One catalogue row. The views point at string literals, which live as long as the program, so
// nothing is owned here.
struct Fiche {
    V5WidgetDeBureau widget;
    QStringView brut;
    QStringView titre;
    QStringView titreCourt;
    V5Icon glyphe;
    std::optional<V5ModuleDeLEncoche> mene;
};

using W = V5WidgetDeBureau;
using M = V5ModuleDeLEncoche;
// Rows must follow the enum's declaration order, because fiche() indexes by enum value. `brut` is
// also the stored word: changing one makes desks saved with the old word read that slot as empty,
// unless lire() maps the old word as it does for "bascules".
constexpr std::array<Fiche, 14> kCatalogue{{
    {W::lectureEnCours, u"lectureEnCours", u"Lecture en cours", u"Lecture", V5Icon::contentLecture, M::medias},
    {W::moniteur, u"moniteur", u"Moniteur", u"Moniteur", V5Icon::measureCPU, M::moniteur},
    {W::minuteur, u"minuteur", u"Minuteur", u"Minuteur", V5Icon::contentHistory, M::concentration},
    {W::etagere, u"etagere", u"Étagère", u"Étagère", V5Icon::contentFolder, M::etagere},
    {W::son, u"son", u"Son", u"Son", V5Icon::osdVolume, M::medias},
    {W::tempsDEcran, u"tempsDEcran", u"Temps d’écran", u"Temps d’écran", V5Icon::actionTempsDEcran, M::tempsDEcran},
    {W::concentration, u"concentration", u"Concentration", u"Concentration", V5Icon::actionPomodoro, M::concentration},
    {W::pauses, u"pauses", u"Pauses", u"Pauses", V5Icon::actionBienEtre, M::bienEtre},
    {W::calendrier, u"calendrier", u"Calendrier", u"Calendrier", V5Icon::contentCalendar, M::calendrier},
    {W::taches, u"taches", u"Tâches", u"Tâches", V5Icon::contentList, M::taches},
    {W::chouette, u"chouette", u"Texte — résumer ou traduire", u"Texte", V5Icon::contentLocalEngine, M::chouette},
    {W::meteo, u"meteo", u"Météo", u"Météo", V5Icon::contentMeteo, M::meteo},
    {W::batterie, u"batterie", u"Batterie", u"Batterie", V5Icon::measureBattery, std::nullopt},
    {W::date, u"date", u"Date et heure", u"Aujourd’hui", V5Icon::contentClock, std::nullopt},
}};

const Fiche& fiche(V5WidgetDeBureau widget) { return kCatalogue[static_cast<std::size_t>(widget)]; }

// Spaces (any width, no-break ones included) and tabs; never line breaks.
QStringView sansBlancs(QStringView texte)
{
    // A tab is a control character, not a space separator, hence its own test. A line break stays
    // in the word, which then matches no kind.
    const auto blanc = [](QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; };
    while (!texte.isEmpty() && blanc(texte.front())) texte = texte.mid(1);
    while (!texte.isEmpty() && blanc(texte.back())) texte.chop(1);
    return texte;
}

// Takes 64 bits so that a large number from a drag payload is compared before any narrowing to an
// index.
bool dansLesEmplacements(std::int64_t n) { return n >= 0 && n < V5CompositionDuBureau::kEmplacements; }
}  // namespace

const std::array<V5WidgetDeBureau, 14>& V5WidgetsDeBureau::tous()
{
    static const std::array<V5WidgetDeBureau, 14> liste = [] {
        std::array<V5WidgetDeBureau, 14> l{};
        for (std::size_t i = 0; i < kCatalogue.size(); ++i) l[i] = kCatalogue[i].widget;
        return l;
    }();
    return liste;
}

QString V5WidgetsDeBureau::brut(V5WidgetDeBureau widget) { return fiche(widget).brut.toString(); }

std::optional<V5WidgetDeBureau> V5WidgetsDeBureau::depuisBrut(QStringView brut)
{
    // The match is exact and case-sensitive. "-" is no kind's name, which is how an empty slot
    // written by texte() reads back as empty.
    for (const auto& f : kCatalogue)
        if (f.brut == brut) return f.widget;
    return std::nullopt;
}

QString V5WidgetsDeBureau::titre(V5WidgetDeBureau widget) { return fiche(widget).titre.toString(); }
QString V5WidgetsDeBureau::titreCourt(V5WidgetDeBureau widget) { return fiche(widget).titreCourt.toString(); }
V5Icon V5WidgetsDeBureau::glyphe(V5WidgetDeBureau widget) { return fiche(widget).glyphe; }

std::optional<V5ModuleDeLEncoche> V5WidgetsDeBureau::mene(V5WidgetDeBureau widget) { return fiche(widget).mene; }

V5CompositionDuBureau V5CompositionDuBureau::parDefaut()
{
    // Slots 6 and 7 start free. ecrire() stores nothing for this composition, so changing it also
    // changes the desk of anyone who kept the default.
    return {W::lectureEnCours, W::moniteur, W::minuteur,  W::calendrier,
            W::tempsDEcran,    W::taches,   std::nullopt, std::nullopt};
}

V5CompositionDuBureau V5CompositionDuBureau::lire(const Defaults& defaults)
{
    const auto stocke = defaults.stringValue(kClef);
    if (!stocke) return parDefaut();
    const QString texte = QString::fromStdString(*stocke);
    std::vector<std::optional<V5WidgetDeBureau>> liste;
    // Each piece fills one position even when unknown, so later widgets keep their slots.
    // "moniteur, son,moniteur,xyz" gives moniteur in slot 0 and son in slot 1; slot 2 is empty as
    // a repeat, slot 3 as an unknown word, and slots 4 to 7 for lack of pieces.
    for (const QStringView morceau : QStringView(texte).split(u',')) {
        const auto nom = sansBlancs(morceau);
        // The sound widget's earlier name.
        liste.push_back(nom == u"bascules" ? std::optional(W::son) : V5WidgetsDeBureau::depuisBrut(nom));
    }
    return V5CompositionDuBureau(liste);
}

QString V5CompositionDuBureau::texte() const
{
    QStringList morceaux;
    for (const auto& e : emplacements) morceaux << (e ? V5WidgetsDeBureau::brut(*e) : u"-"_s);
    return morceaux.join(u',');
}

void V5CompositionDuBureau::ecrire(Defaults& defaults) const
{
    if (*this == parDefaut())
        defaults.remove(kClef);
    else
        defaults.setString(kClef, texte().toStdString());
}

bool V5CompositionDuBureau::contient(V5WidgetDeBureau widget) const
{
    for (const auto& e : emplacements)
        if (e == widget) return true;
    return false;
}

V5CompositionDuBureau V5CompositionDuBureau::posant(V5WidgetDeBureau widget, std::int64_t en) const
{
    // Checked before anything is cleared, so a bad slot number cannot make the widget vanish from
    // its present slot.
    if (!dansLesEmplacements(en)) return *this;
    auto copie = emplacements;
    // The old slot is emptied first because the constructor keeps the earliest occurrence: moving
    // moniteur from slot 1 to slot 5 would otherwise leave it in 1 and empty 5. Clearing before
    // writing also keeps the widget when its old and new slots are the same. Whatever occupied the
    // target is replaced, not moved.
    for (auto& e : copie)
        if (e == widget) {
            e.reset();
            break;
        }
    copie[static_cast<std::size_t>(en)] = widget;
    return V5CompositionDuBureau(copie);
}

V5CompositionDuBureau V5CompositionDuBureau::retirant(std::int64_t en) const
{
    if (!dansLesEmplacements(en)) return *this;
    auto copie = emplacements;
    copie[static_cast<std::size_t>(en)].reset();
    return V5CompositionDuBureau(copie);
}

V5CompositionDuBureau V5CompositionDuBureau::deplacant(std::int64_t de, std::int64_t vers) const
{
    if (!dansLesEmplacements(de) || !dansLesEmplacements(vers) || de == vers) return *this;
    auto copie = emplacements;
    // Swapping with an empty slot amounts to a move: the source becomes empty.
    std::swap(copie[static_cast<std::size_t>(de)], copie[static_cast<std::size_t>(vers)]);
    return V5CompositionDuBureau(copie);
}

std::vector<int> V5CompositionDuBureau::libres() const
{
    std::vector<int> liste;
    for (int i = 0; i < kEmplacements; ++i)
        if (!emplacements[i]) liste.push_back(i);
    return liste;
}

std::vector<V5WidgetDeBureau> V5CompositionDuBureau::disponibles() const
{
    std::vector<V5WidgetDeBureau> liste;
    // With fourteen kinds and eight slots, at least six are returned, in catalogue order.
    for (const auto widget : V5WidgetsDeBureau::tous())
        if (!contient(widget)) liste.push_back(widget);
    return liste;
}

QString V5CompositionDuBureau::charge(int emplacement)
{
    return kPrefixeDeCharge.toString() + QString::number(emplacement);
}

std::optional<std::int64_t> V5CompositionDuBureau::emplacementDeLaCharge(QStringView charge)
{
    if (!charge.startsWith(kPrefixeDeCharge)) return std::nullopt;
    QStringView reste = charge.mid(kPrefixeDeCharge.size());
    bool negatif = false;
    // A negative number is a valid payload here: "-3" parses as -3, and deplacant() then leaves
    // the desk unchanged.
    if (!reste.isEmpty() && (reste.front() == u'+' || reste.front() == u'-')) {
        negatif = reste.front() == u'-';
        reste = reste.mid(1);
    }
    // Refuses the prefix alone, or the prefix followed by only a sign.
    if (reste.isEmpty()) return std::nullopt;
    // Accumulated on the negative side, whose range is one wider, so the lowest 64-bit value still parses.
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    std::int64_t valeur = 0;
    for (const QChar c : reste) {
        const char16_t u = c.unicode();
        if (u < u'0' || u > u'9') return std::nullopt;  // ASCII digits only: no fullwidth or other scripts
        const int chiffre = u - u'0';
        // Checks before multiplying, since signed overflow is undefined. Division rounds toward
        // zero, which gives the exact limit: at -922337203685477580 a next digit of 8 is accepted
        // and reaches kMin, while 9 moves the limit to -922337203685477579 and is refused.
        if (valeur < (kMin + chiffre) / 10) return std::nullopt;
        valeur = valeur * 10 - chiffre;
    }
    if (negatif) return valeur;
    // Without a minus sign 9223372036854775808 is one above the 64-bit maximum, and negating kMin
    // would overflow.
    if (valeur == kMin) return std::nullopt;
    return -valeur;
}
