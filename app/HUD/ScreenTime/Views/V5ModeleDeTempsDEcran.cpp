/*
 * Holds the day and yesterday's total, and converts them on request into maps and lists that QML
 * can read. A setter that receives a different value stores it, raises the revision and emits
 * changed. Texts, tints and widths come from V5ModuleTempsDEcran; nothing computed is cached here.
 */
#include "V5ModeleDeTempsDEcran.h"

#include "Design/V5/V5Icon.h"
#include "Design/V5/V5Type.h"

using namespace Qt::StringLiterals;
namespace T = V5ModuleTempsDEcran;

V5ModeleDeTempsDEcran::V5ModeleDeTempsDEcran(QObject* parent)
    : QObject(parent), m_icones(new V5FournisseurDIcones(this))
{}

void V5ModeleDeTempsDEcran::setJournee(V5JourneeDEcran journee)
{
    // An equal day stops here, so the view is not asked to rebuild its rows for nothing.
    if (journee == m_journee) return;
    m_journee = std::move(journee);
    // QML does not track what an invokable method reads; a binding that also reads revision is
    // evaluated again when it changes. It must be raised before the signal.
    ++m_revision;
    emit changed();
}

void V5ModeleDeTempsDEcran::setTotalDHier(std::optional<double> total)
{
    if (total == m_hier) return;
    m_hier = total;
    ++m_revision;
    emit changed();
}

// Goes straight to the icon provider, without touching the revision or emitting changed.
void V5ModeleDeTempsDEcran::setIconeDeLApplication(std::function<std::optional<QImage>(const QString&)> icone)
{
    m_icones->setRecherche(std::move(icone));
}

// An empty day returns just the first four keys, so a caller must test "vide" before reading the
// total or the rows.
QVariantMap V5ModeleDeTempsDEcran::presentation() const
{
    QVariantMap p{{u"vide"_s, T::estVide(m_journee)},
                  {u"mot"_s, T::motDuVide()},
                  {u"precision"_s, T::precisionDuVide()},
                  {u"glyphe"_s, int(V5Icon::actionTempsDEcran)}};
    if (T::estVide(m_journee)) return p;
    p.insert(u"total"_s, V5TempsDEcran::duree(m_journee.total));
    // No comparison with yesterday becomes an empty string, so the key is present whenever the day
    // has time.
    p.insert(u"ecart"_s, T::ecartAvecHier(m_journee.total, m_hier).value_or(QString()));
    p.insert(u"changements"_s, QString::number(m_journee.changements));
    p.insert(u"voix"_s, T::voixDuTotal(m_journee));
    QVariantList lignes;
    for (const T::Ligne& l : T::lignes(m_journee)) {
        lignes << QVariantMap{{u"identifiant"_s, l.identifiant},
                              {u"nom"_s, l.nom},
                              {u"duree"_s, l.duree},
                              {u"part"_s, l.part},
                              {u"teinte"_s, l.teinte},
                              {u"voix"_s, l.voix},
                              // The rest row has no application behind it: its mark is always the dot.
                              {u"avecIcone"_s, l.identifiant != QLatin1String(T::kIdentifiantDesAutres)}};
    }
    p.insert(u"lignes"_s, lignes);
    return p;
}

// Depends on the width given, so it is kept apart from presentation and has to be called again
// when the bar is resized.
QVariantList V5ModeleDeTempsDEcran::repartition(double largeur) const
{
    QVariantList s;
    for (const T::Segment& seg : T::repartition(m_journee, largeur))
        s << QVariantMap{{u"largeur"_s, seg.largeur}, {u"teinte"_s, seg.teinte}};
    return s;
}

double V5ModeleDeTempsDEcran::barreDeLigne(double part, double largeur) const { return T::barreDeLigne(part, largeur); }

QFont V5ModeleDeTempsDEcran::total() const { return V5Type::metric(V5Type::Metric::page, QFont::DemiBold); }

// The face's figures are all one width already.
QFont V5ModeleDeTempsDEcran::duree() const { return V5Type::hud(V5Type::Hud::pt13, QFont::DemiBold); }
