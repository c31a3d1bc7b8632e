/*
 * Turns a focus session and the clock's time into the values the focus view draws, and hands them
 * over when the window refreshes and on each tick the view asks for. Both paths read the stored
 * session and the clock through ticMaintenant, then flatten the result with enValeurs, so a
 * refresh and a tick taken at the same instant agree. The buttons change nothing here: they call
 * the bound functions, and the display follows once setPomodoro stores a new session.
 */
#include "V5ConcentrationFenetre.h"

#include "Clock.h"
#include "HUD/Pieces/V5EncreCoquille.h"

#include <QPointer>
#include <QVariantList>

#include <algorithm>

namespace {

QColor blancA(double opacite)
{
    QColor c(Qt::white);
    c.setAlphaF(static_cast<float>(opacite));
    return c;
}

// Scales the alpha the colour already has instead of replacing it: 0.5 scaled by 0.55 gives 0.275.
QColor aOpacite(QColor c, double opacite)
{
    c.setAlphaF(static_cast<float>(c.alphaF() * opacite));
    return c;
}

}  // namespace

namespace V5ConcentrationAffichage {

V5ConcentrationTic lire(const std::optional<V5Pomodoro>& pomodoro, Date t)
{
    const QColor travail = V5EncreCoquille::dansLEncoche(V5EncreCoquille::travail);
    const QColor respiration = V5EncreCoquille::dansLEncoche(V5EncreCoquille::respiration);
    V5ConcentrationTic tic;
    tic.teinte = travail;
    if (!pomodoro) {
        tic.texte = QStringLiteral("0:00");
        tic.legende = QStringLiteral("travail");
        tic.etiquette = QStringLiteral("Concentration");
        return tic;
    }
    // Text, phase, rank and progress come from this single reading, so they can't straddle a phase
    // change.
    const V5PomodoroInstant instant = pomodoro->instant(t);
    // This local means a break phase. The session's own enPause field means suspended, and that
    // one feeds arrete below.
    const bool enPause = instant.phase != V5PomodoroPhase::travail;
    tic.texte = instant.texte();
    tic.arrete = pomodoro->enPause.has_value();
    // The view gets what is left, not what is done: an avancement of 0.25 gives 0.75.
    tic.part = std::clamp(1 - instant.avancement, 0.0, 1.0);
    tic.teinte = enPause ? respiration : travail;
    QString phase;
    switch (instant.phase) {
    case V5PomodoroPhase::travail: phase = QStringLiteral("Travail"); break;
    case V5PomodoroPhase::pauseCourte: phase = QStringLiteral("Pause"); break;
    case V5PomodoroPhase::pauseLongue: phase = QStringLiteral("Grande pause"); break;
    }
    // Suspension replaces the phase name, while the colour still tells work from break.
    tic.libelle = tic.arrete ? QStringLiteral("suspendu") : phase;
    tic.legende = tic.arrete ? QStringLiteral("suspendu")
                  : enPause  ? QStringLiteral("pause")
                             : QStringLiteral("travail");
    // The stored count, not the effective one: out of range it reads through the clamp.
    const int nombre = std::clamp(pomodoro->reglage.avantLaLongue, 1, 12);
    // With four dots and rank 2 at work, dot 1 is solid, dot 2 is the work colour at 55 % and dots
    // 3 and 4 are faint white. During the break that follows under the same rank, dots 1 and 2
    // both take the break colour. A rank above the dot count fills them all.
    for (int n = 1; n <= nombre; ++n) {
        if (n < instant.rang) {
            tic.points.push_back(tic.teinte);
        } else if (n == instant.rang) {
            tic.points.push_back(enPause ? respiration : aOpacite(travail, 0.55));
        } else {
            tic.points.push_back(blancA(0.14));
        }
    }
    tic.etiquette = QStringLiteral("Concentration, ") + tic.libelle + QStringLiteral(", ") + tic.texte +
                    QStringLiteral(", séance ") + QString::number(instant.rang);
    return tic;
}

// The keys are looked up by name on the QML side, so renaming one here means renaming it in the
// view too.
QVariantMap enValeurs(const V5ConcentrationTic& tic)
{
    const V5CommandesDuCoin commandes{tic.arrete, QStringLiteral("la séance")};
    QVariantList points;
    for (const QColor& c : tic.points) points << c;
    return {{QStringLiteral("texte"), tic.texte},
            {QStringLiteral("arrete"), tic.arrete},
            {QStringLiteral("part"), tic.part},
            {QStringLiteral("teinte"), tic.teinte},
            {QStringLiteral("libelle"), tic.libelle},
            {QStringLiteral("legende"), tic.legende},
            {QStringLiteral("points"), points},
            {QStringLiteral("etiquette"), tic.etiquette},
            {QStringLiteral("symbolePause"), commandes.symbolePause()},
            {QStringLiteral("motPause"), commandes.motPause()},
            {QStringLiteral("motSuite"), QStringLiteral("Passer à la phase suivante")},
            {QStringLiteral("motArret"), commandes.motArret()}};
}

}  // namespace V5ConcentrationAffichage

// The clock is kept by reference and must outlive the window.
V5ConcentrationFenetre::V5ConcentrationFenetre(Defaults& defaults, DesktopScreens& ecrans, FloatingPanels& panneaux,
                                               const Clock& horloge, QObject* parent)
    : V5FenetreVolante(kCleCadre, kCleCoin, defaults, ecrans, panneaux, parent), m_horloge(horloge)
{}

void V5ConcentrationFenetre::setPomodoro(const std::optional<V5Pomodoro>& pomodoro)
{
    // Stored even while there is no panel, so the first afficher draws the current session.
    m_pomodoro = pomodoro;
    rafraichir();
}

QUrl V5ConcentrationFenetre::contenu() const
{
    return QUrl(QStringLiteral("qrc:/Orvanel/HUD/Timers/Views/V5ConcentrationWidgetView.qml"));
}

QPointF V5ConcentrationFenetre::origineParDefaut(const QRectF& dans, const QSizeF& taille) const
{
    // The shift is the window's own width plus the gap: 168 wide in a 1440 wide area starting at
    // 0, the centred x of 636 becomes 820. cadreInitial clamps the result afterwards.
    const QPointF centre = V5FenetreVolante::origineParDefaut(dans, taille);
    return {centre.x() + taille.width() + kDecalage, centre.y()};
}

V5ConcentrationTic V5ConcentrationFenetre::ticMaintenant() const
{
    return V5ConcentrationAffichage::lire(m_pomodoro, m_horloge.wallNow());
}

V5PontDuWidget::Actions V5ConcentrationFenetre::actions()
{
    // The callbacks may be called after the window is gone; the guarded pointer then reads null
    // and they do nothing.
    const QPointer<V5ConcentrationFenetre> moi(this);
    V5PontDuWidget::Actions a;
    a.arret = [moi] {
        // Calling an empty std::function throws, so an unbound action is tested first.
        if (moi && moi->surArret) moi->surArret();
    };
    a.pause = [moi] {
        if (moi && moi->surPause) moi->surPause();
    };
    a.suite = [moi] {
        if (moi && moi->surSuite) moi->surSuite();
    };
    a.deplacement = [moi] {
        if (moi) moi->deplacer();
    };
    a.lache = [moi] {
        if (moi) moi->lacher();
    };
    a.tic = [moi] { return moi ? V5ConcentrationAffichage::enValeurs(moi->ticMaintenant()) : QVariantMap{}; };
    return a;
}

void V5ConcentrationFenetre::rafraichir()
{
    // There is no panel until the first afficher, which refreshes by itself once it has created
    // one.
    FloatingPanel* panneau = this->panneau();
    if (!panneau) return;
    // The view receives the corner as its enum number, with -1 for a free window.
    const std::optional<V5Coin> coin = this->coin();
    V5PontDuWidget::installer(*panneau, contenu(), actions(),
                              {{QStringLiteral("coin"), coin ? static_cast<int>(*coin) : -1},
                               {QStringLiteral("valeurs"), V5ConcentrationAffichage::enValeurs(ticMaintenant())}});
}
