/*
 * Turns the countdown into values for the QML view and runs the celebration at its end. Each
 * rafraichir first lets verifierLaFete compare the countdown with the clock, which may start or
 * end the celebration, and then hands the view the corner, the scene and the current values.
 * Between refreshes the tic action gives fresh values on request. m_enFete and m_meme carry the
 * celebration: they decide how a drop is handled and which picture is shown, until cacher or a
 * countdown that is not at its end clears them.
 */
#include "V5MinuteurFenetre.h"

#include "Clock.h"
#include "Defaults/Defaults.h"
#include "HUD/Pieces/V5FormatDeDate.h"

#include <QFile>
#include <QPointer>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace V5MinuteurAffichage {

QString finA(const std::optional<V5Minuteur>& minuteur, const QLocale& locale, const QTimeZone& zone)
{
    if (!minuteur) return {};
    return QStringLiteral("fin ") +
           V5FormatDeDate::formateur(QStringLiteral("jmm"), locale)->texte(minuteur->echeance, zone);
}

V5MinuteurTic lire(const std::optional<V5Minuteur>& minuteur, Date t, const QLocale& locale, const QTimeZone& zone)
{
    V5MinuteurTic tic;
    if (!minuteur) {
        tic.texte = QStringLiteral("0:00");
        return tic;
    }
    tic.texte = minuteur->texte(t);
    tic.arrete = minuteur->enPause.has_value();
    const double restant = minuteur->restant(t);  // floored at 0, the pause's share while paused
    // The exact comparison works because restant floors at exactly 0; a paused countdown does not
    // count as finished.
    tic.fini = !tic.arrete && restant == 0;
    // With 75 of 300 seconds left the share is 0.25. The cap covers a remainder longer than the
    // length, and a zero length gives 0.
    tic.part = minuteur->duree > 0 ? std::min(restant / minuteur->duree, 1.0) : 0;
    // The negated test also catches NaN, such as an infinite remainder over an infinite length.
    if (!(tic.part >= 0)) tic.part = 0;
    // A paused countdown's deadline is out of date, so no end time is shown for it.
    tic.statut = tic.arrete ? QStringLiteral("EN PAUSE") : locale.toUpper(finA(minuteur, locale, zone));
    if (minuteur->duree > 0) tic.legende = locale.toUpper(V5MinuteurDurees::libelle(minuteur->duree));
    return tic;
}

QVariantMap enValeurs(const V5MinuteurTic& tic)
{
    const V5CommandesDuCoin commandes{tic.arrete, QStringLiteral("le minuteur")};
    return {{QStringLiteral("texte"), tic.texte},
            {QStringLiteral("arrete"), tic.arrete},
            {QStringLiteral("fini"), tic.fini},
            {QStringLiteral("part"), tic.part},
            {QStringLiteral("statut"), tic.statut},
            {QStringLiteral("legende"), tic.legende},
            {QStringLiteral("motPauseLibre"), tic.arrete ? QStringLiteral("Reprendre") : QStringLiteral("Pause")},
            {QStringLiteral("symbolePause"), commandes.symbolePause()},
            {QStringLiteral("motPause"), commandes.motPause()},
            {QStringLiteral("motArret"), commandes.motArret()}};
}

double departDesConfettis(const std::optional<V5Minuteur>& minuteur, Date t)
{
    return (minuteur ? minuteur->echeance : t).secondsSinceReference();
}

quint64 graineDesConfettis(const std::optional<V5Minuteur>& minuteur)
{
    if (!minuteur) return 0;
    // The absolute value comes first because converting a negative double to an unsigned integer
    // is undefined; the conversion below then cuts off the fraction, 1000.9 giving 1000.
    const double secondes = std::abs(minuteur->echeance.toUnix());
    // Out of range (or NaN) gives no seed rather than an undefined conversion.
    if (!(secondes < 18446744073709551616.0)) return 0;
    return static_cast<quint64>(secondes);
}

}  // namespace V5MinuteurAffichage

namespace V5FeteDeFin {

V5SceneDeFete scene(const std::optional<V5Meme>& meme, const std::function<bool(const QString&)>& ressourceExiste)
{
    V5SceneDeFete s;
    s.humeur = QStringLiteral("wide");
    s.legende = QStringLiteral("Terminé");
    if (!meme) return s;
    // Done before the branches so that guests and symbols both keep their caption; the user's
    // images have none and stay with "Terminé".
    if (!meme->chute.empty()) {
        s.legende = QString::fromStdString(meme->chute);
        s.termine = false;
    }
    if (meme->invitee) {
        s.genre = V5SceneDeFete::Genre::invitee;
        const QString nom = QString::fromStdString(*meme->invitee);
        // A name is one file of the folder, never a path out of it.
        const bool simple = !nom.isEmpty() && !nom.contains(QLatin1Char('/')) && nom != QLatin1String("..");
        const QString chemin = QStringLiteral(":/Memes/%1.png").arg(nom);
        // An existing ":/Memes/x.png" becomes the URL "qrc:/Memes/x.png". Otherwise the genre
        // stays invitee with an empty url, and an unset ressourceExiste counts as not found.
        if (simple && ressourceExiste && ressourceExiste(chemin)) s.url = QUrl(QStringLiteral("qrc") + chemin);
        return s;
    }
    if (meme->image) {
        s.genre = V5SceneDeFete::Genre::image;
        s.url = QUrl::fromLocalFile(QString::fromStdString(meme->image->string()));
        return s;
    }
    // Guests and images have already returned, so what is left is a symbol picture, whose mood
    // replaces the wide eyes used without a picture.
    switch (meme->humeur) {
    case V5HumeurChouette::normale: s.humeur = QStringLiteral("normal"); break;
    case V5HumeurChouette::calme: s.humeur = QStringLiteral("calm"); break;
    case V5HumeurChouette::ecarquillee: s.humeur = QStringLiteral("wide"); break;
    }
    s.badge = QString::fromStdString(meme->glyphe);
    return s;
}

QVariantMap enValeurs(const V5SceneDeFete& scene)
{
    QString genre;
    switch (scene.genre) {
    case V5SceneDeFete::Genre::invitee: genre = QStringLiteral("invitee"); break;
    case V5SceneDeFete::Genre::image: genre = QStringLiteral("image"); break;
    case V5SceneDeFete::Genre::chouette: genre = QStringLiteral("chouette"); break;
    }
    return {{QStringLiteral("genre"), genre},           {QStringLiteral("url"), scene.url},
            {QStringLiteral("humeur"), scene.humeur},   {QStringLiteral("badge"), scene.badge},
            {QStringLiteral("legende"), scene.legende}, {QStringLiteral("termine"), scene.termine}};
}

QRectF cadre(const std::optional<DesktopScreen>& ecran)
{
    QRectF zone;
    if (ecran) {
        const QRectF& f = ecran->frame;
        const QRectF& v = ecran->visibleFrame;
        // The height runs from the frame's y to the far edge of the visible area. A 1440 x 900
        // frame at the origin, whose visible area starts at y 80 and is 795 high, gives a zone 875
        // high centred on (720, 437.5), and so a celebration frame starting at (588, 296.5).
        zone = QRectF(f.x(), f.y(), f.width(), std::max(0.0, v.y() + v.height() - f.y()));
    }
    const QPointF centre(zone.x() + zone.width() / 2, zone.y() + zone.height() / 2);
    return {centre.x() - kLargeur / 2, centre.y() - kHauteur / 2, kLargeur, kHauteur};
}

}  // namespace V5FeteDeFin

V5MinuteurFenetre::V5MinuteurFenetre(Defaults& defaults, DesktopScreens& ecrans, FloatingPanels& panneaux,
                                     const Clock& horloge, QObject* parent)
    : V5FenetreVolante(kCleCadre, kCleCoin, defaults, ecrans, panneaux, parent), m_defaults(defaults), m_ecrans(ecrans),
      m_horloge(horloge)
{
    tirage = [] { return QRandomGenerator::global()->generateDouble(); };
}

QUrl V5MinuteurFenetre::contenu() const
{
    return QUrl(QStringLiteral("qrc:/Orvanel/HUD/Timers/Views/V5MinuteurWidgetView.qml"));
}

void V5MinuteurFenetre::cacher()
{
    if (FloatingPanel* panneau = this->panneau()) panneau->hide();
    // With the state cleared, a refresh that finds a panel and a countdown still at its end
    // celebrates anew, with another draw.
    m_meme.reset();
    m_enFete = false;
}

V5MinuteurTic V5MinuteurFenetre::ticMaintenant() const
{
    return V5MinuteurAffichage::lire(minuteur, m_horloge.wallNow(), QLocale(), QTimeZone::systemTimeZone());
}

QVariantMap V5MinuteurFenetre::valeursMaintenant() const
{
    // The clock is read once so that the tick and the confetti's start refer to the same instant.
    const Date t = m_horloge.wallNow();
    QVariantMap valeurs =
        V5MinuteurAffichage::enValeurs(V5MinuteurAffichage::lire(minuteur, t, QLocale(), QTimeZone::systemTimeZone()));
    valeurs.insert(QStringLiteral("depart"), V5MinuteurAffichage::departDesConfettis(minuteur, t));
    valeurs.insert(QStringLiteral("graine"), V5MinuteurAffichage::graineDesConfettis(minuteur));
    return valeurs;
}

V5PontDuWidget::Actions V5MinuteurFenetre::actions()
{
    // Should these functions outlive the window, the pointer turns null and they do nothing, tic
    // returning an empty map.
    const QPointer<V5MinuteurFenetre> moi(this);
    V5PontDuWidget::Actions a;
    a.arret = [moi] {
        if (moi && moi->surArret) moi->surArret();
    };
    a.pause = [moi] {
        if (moi && moi->surPause) moi->surPause();
    };
    a.deplacement = [moi] {
        if (moi) moi->deplacer();
    };
    a.lache = [moi] {
        if (!moi) return;
        // Tested at the moment of the drop, since the same actions serve before, during and after
        // a celebration.
        if (moi->m_enFete) {
            moi->lacherEnFete();
        } else {
            moi->lacher();
        }
    };
    a.tic = [moi] { return moi ? moi->valeursMaintenant() : QVariantMap{}; };
    return a;
}

void V5MinuteurFenetre::verifierLaFete()
{
    FloatingPanel* panneau = this->panneau();
    // Without a countdown the state is left alone, so removing the countdown does not by itself
    // end a celebration.
    if (!panneau || !minuteur) return;
    const bool fini = !minuteur->enPause && minuteur->restant(m_horloge.wallNow()) == 0;
    if (!fini) {
        // A new countdown armed during a celebration ends it: it will snap, save and celebrate its own end.
        if (m_enFete) {
            m_enFete = false;
            m_meme.reset();
        }
        return;
    }
    // Later refreshes at the same end stop here; otherwise each would draw another picture and
    // move the panel back to the middle.
    if (m_enFete) return;
    // Set before the move so that suitLesEcrans already answers false while poser runs.
    m_enFete = true;
    tirerLaVignette();
    const std::optional<DesktopScreen> ecran = panneau->screen() ? panneau->screen() : m_ecrans.mainScreen();
    poser(V5FeteDeFin::cadre(ecran), true, V5FeteDeFin::kDuree);
}

void V5MinuteurFenetre::tirerLaVignette()
{
    std::vector<V5Meme> candidats = V5MemeDeFin::troupe();
    const std::vector<V5Meme>& invitees = V5MemeDeFin::invitees();
    candidats.insert(candidats.end(), invitees.begin(), invitees.end());
    const std::vector<V5Meme> siennes = V5MemeDeFin::siennes(dossier);
    candidats.insert(candidats.end(), siennes.begin(), siennes.end());
    // Without a tirage function, 0 picks the first candidate.
    const double nombre = tirage ? tirage() : 0;
    // Read before the new id is stored below, as choisir needs the previous one.
    const std::optional<std::string> derniere = m_defaults.stringValue(V5MemeDeFin::kCleDerniere);
    m_meme = V5MemeDeFin::choisir(candidats, nombre, derniere);
    if (m_meme) m_defaults.setString(V5MemeDeFin::kCleDerniere, m_meme->id);
}

void V5MinuteurFenetre::lacherEnFete()
{
    FloatingPanel* panneau = this->panneau();
    if (!panneau) return;
    oublierLeGeste();
    // The frame is set on the panel directly, bounded to the zone under the mouse, without going
    // through lacher.
    panneau->setFrame(V5PlacementWidget::cadreBorne(panneau->frame(), zoneSousLaSouris()));
}

void V5MinuteurFenetre::rafraichir()
{
    // Has to come first: it may draw or clear m_meme, from which the scene below is built.
    verifierLaFete();
    FloatingPanel* panneau = this->panneau();
    if (!panneau) return;
    const std::optional<V5Coin> coin = this->coin();
    const V5SceneDeFete scene = V5FeteDeFin::scene(m_meme, [](const QString& chemin) { return QFile::exists(chemin); });
    // The corner travels as a number, -1 when there is none.
    V5PontDuWidget::installer(*panneau, contenu(), actions(),
                              {{QStringLiteral("coin"), coin ? static_cast<int>(*coin) : -1},
                               {QStringLiteral("scene"), V5FeteDeFin::enValeurs(scene)},
                               {QStringLiteral("valeurs"), valeursMaintenant()}});
}
