#pragma once
// The notch controller's sources on this system: the screens through Qt, the frontmost application, the current
// workspace and the window list through the X display. What is not built here yet answers null, and the controller goes
// on without it. Needs a QGuiApplication; main thread.

#include "HUD/Panel/V5FabriqueDeLEncoche.h"

#include <QPointer>

#include <functional>
#include <memory>

class MprisClient;
class QtDesktopScreens;
class X11ClientWindowList;
class V5MediaRemote;
class X11CurrentDesktopWatch;
class X11FullScreenWatch;

class V5FenetreDeTexte;

// The owl's text window and its workshop's answer, as the notch controller reads and stops them.
class V5ChouetteDeLaFenetre final : public V5FabriqueDeLEncoche::Chouette {
public:
    explicit V5ChouetteDeLaFenetre(V5FenetreDeTexte& fenetre);
    bool pour(const V5FenetreDeTexte* fenetre) const;
    V5EtatDeLaChouette etat() const override;
    void changerLEtat(const V5EtatDeLaChouette& etat) override;
    void surArreter(std::function<void()> arreter) override;

private:
    QPointer<V5FenetreDeTexte> m_fenetre;
};

class V5FabriqueDeLEncocheDuSysteme final : public V5FabriqueDeLEncoche {
public:
    // `fabriquerFenetre` makes the panel's window (the window lives with the views, outside this library).
    explicit V5FabriqueDeLEncocheDuSysteme(std::function<std::unique_ptr<Fenetre>()> fabriquerFenetre);
    ~V5FabriqueDeLEncocheDuSysteme() override;

    DesktopScreens* ecrans() override;
    ActiveApplicationWatch* premierPlan() override;  // null without an X display
    Espaces* espaces() override;                     // null without an X display
    Media* media() override;                         // the players on the session bus, made on first use
    // The now-playing source behind `media()`, the one the panel also watches.
    V5MediaRemote* sourceMedia();
    // The players on the session bus that source reads, for their own controls.
    MprisClient* lecteurs();
    Etagere* etagere() override { return nullptr; }
    // Over the shared text window once the start-up registered one; null before.
    Chouette* chouette() override;
    ClientWindowList* fenetresDuBureau() override;  // null without an X display
    // Through the window manager's stacking list on the X display; false without one.
    bool surveillerLEmpilement(QObject* contexte, std::function<void()> change) override;
    // Through XInput2 raw presses on the X display; false without one.
    bool surveillerLesPressions(QObject* contexte, std::function<void()> presse) override;
    std::unique_ptr<Fenetre> fabriquerFenetre() override { return m_fabriquerFenetre ? m_fabriquerFenetre() : nullptr; }

private:
    std::function<std::unique_ptr<Fenetre>()> m_fabriquerFenetre;
    std::unique_ptr<QtDesktopScreens> m_ecrans;
    std::unique_ptr<ActiveApplicationWatch> m_premierPlan;
    std::unique_ptr<X11CurrentDesktopWatch> m_bureaux;
    std::unique_ptr<X11FullScreenWatch> m_pleinEcran;
    std::unique_ptr<Espaces> m_espaces;
    std::unique_ptr<X11ClientWindowList> m_fenetres;
    std::unique_ptr<MprisClient> m_lecteurs;
    std::unique_ptr<V5MediaRemote> m_sourceMedia;
    std::unique_ptr<Media> m_media;
    std::unique_ptr<V5ChouetteDeLaFenetre> m_chouette;
};
