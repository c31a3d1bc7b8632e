/*
 * Test doubles for what the notch controller gets through its factory: public fields serve as
 * inputs the test writes and as counters or ordered logs it reads back. The factory answers most
 * requests with raw pointers to its own members, so those stay valid only as long as it lives,
 * while each window it makes belongs to the caller. Callbacks handed over by the controller are
 * stored and run synchronously, on the calling thread, when the test triggers them. Nothing here
 * takes a lock.
 */
#pragma once
// The notch controller's sources and windows as the test sets them, counting what the controller asks of them.

#include "Desktop/ActiveApplicationWatch.h"
#include "Desktop/ClientWindowList.h"
#include "FakeFloatingPanels.h"
#include "HUD/Panel/V5FabriqueDeLEncoche.h"
#include "HUD/Panel/Views/Notch/V5HudView.h"

#include <QPointer>

#include <vector>

class FakeMediaDeLEncoche final : public V5FabriqueDeLEncoche::Media {
public:
    std::optional<V5Media> enCours;
    int demarrages = 0;
    int arrets = 0;
    void demarrer() override { ++demarrages; }
    void arreter() override { ++arrets; }
    std::optional<V5Media> courant() const override { return enCours; }
};

// Watches, each with its context: `appeler` calls those whose context is still alive and answers how many were.
class FakeVeilles {
public:
    void ajouter(QObject* contexte, std::function<void()> rappel)
    {
        // The QPointer turns null by itself when the context is destroyed, which is how appeler
        // recognises a dead watch; a context that is null from the start counts as dead too.
        m_veilles.emplace_back(contexte, std::move(rappel));
    }
    // Runs the callbacks in registration order. Dead watches stay in the list and are skipped:
    // three watches with one context deleted give 2. A callback must not add a watch to the same
    // list, since growing the vector would invalidate this loop.
    int appeler()
    {
        int vivantes = 0;
        for (auto& [contexte, rappel] : m_veilles) {
            if (!contexte) continue;
            ++vivantes;
            rappel();
        }
        return vivantes;
    }

private:
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> m_veilles;
};

class FakeEspacesDuBureau final : public V5FabriqueDeLEncoche::Espaces {
public:
    FakeVeilles veilles;
    void surveiller(QObject* context, std::function<void()> changed) override
    {
        veilles.ajouter(context, std::move(changed));
    }
    int changer() { return veilles.appeler(); }
};

class FakePremierPlan final : public ActiveApplicationWatch {
public:
    int veilles = 0;
    // Holds the latest callback only, while veilles counts every registration. The context is not
    // kept, so nothing stops a call after its destruction; it is empty until watch() has run.
    std::function<void(ActiveApplication)> rappel;
    void watch(QObject*, std::function<void(ActiveApplication)> onActivated) override
    {
        ++veilles;
        rappel = std::move(onActivated);
    }
};

class FakeChouetteDeLEncoche final : public V5FabriqueDeLEncoche::Chouette {
public:
    V5EtatDeLaChouette etatDeLaFenetre = V5EtatDeLaChouette::pasPret();
    std::optional<V5EtatDeLaChouette> reponse;  // the workshop's current answer, when it holds one
    std::function<void()> arreter;
    V5EtatDeLaChouette etat() const override { return etatDeLaFenetre; }
    void changerLEtat(const V5EtatDeLaChouette& etat) override
    {
        // Replaces an answer already held and drops the change when there is none. etatDeLaFenetre
        // is untouched either way, so etat() keeps returning what the test set.
        if (reponse) reponse = etat;
    }
    void surArreter(std::function<void()> rappel) override { arreter = std::move(rappel); }
};

class FakeEtagereDeLEncoche final : public V5FabriqueDeLEncoche::Etagere {
public:
    std::int64_t fichiers = 0;
    std::int64_t nombreDeFichiers() const override { return fichiers; }
};

class FakeFenetreDeLEncoche final : public V5FabriqueDeLEncoche::Fenetre {
public:
    // A test may write this directly to place the window; only frames passed to setCadre reach
    // cadresPoses, repeats included.
    QRectF cadreActuel;
    std::vector<QRectF> cadresPoses;  // every frame set, in order
    bool visible = false;
    bool clavier = false;
    int masquages = 0;
    QRectF cadre() const override { return cadreActuel; }
    void setCadre(const QRectF& cadre) override
    {
        cadreActuel = cadre;
        cadresPoses.push_back(cadre);
    }
    bool estVisible() const override { return visible; }
    void montrer() override { visible = true; }
    void masquer() override
    {
        visible = false;
        // Counts calls, even on a window already hidden.
        ++masquages;
    }
    bool accepteLeClavier() const override { return clavier; }
    void setAccepteLeClavier(bool accepte) override { clavier = accepte; }
    void setSurTouche(std::function<void(V5ToucheDeLEncoche)>) override {}
    V5NotchShape forme;
    void setForme(const V5NotchShape& f) override { forme = f; }
    std::vector<V5HudSurfaceView> surfaces;  // each input handed over, in order
    void setSurface(const V5HudSurfaceView& entree) override { surfaces.push_back(entree); }
    int relevements = 0;
    void relever() override { ++relevements; }
    std::vector<std::uint32_t> parents;  // each window it was told to stand above, in order (0: none)
    void setAuDessusDe(std::uint32_t f) override
    {
        // Folds consecutive repeats: 5, 5, 0, 5 is kept as 5, 0, 5. The empty check comes first
        // because back() needs an element.
        if (parents.empty() || parents.back() != f) parents.push_back(f);
    }
    bool sansMenu = false;
    QStringList menu;  // the entries of the last menu popped
    QPointer<QObject> cibleDuMenu;
    bool ouvrirUnMenu(const QStringList& entrees, QObject* cible) override
    {
        // A refusal leaves the entries and target of the previous menu in place.
        if (sansMenu) return false;
        menu = entrees;
        cibleDuMenu = cible;
        return true;
    }
};

class FakeFenetresDuBureau final : public ClientWindowList {
public:
    // Starts as an engaged, empty list: a desktop without windows. Setting nullopt makes read()
    // return no list at all.
    std::optional<std::vector<ClientWindow>> fenetres = std::vector<ClientWindow>{};
    int lectures = 0;
    std::optional<std::vector<ClientWindow>> read() override
    {
        ++lectures;
        return fenetres;
    }
};

// Every member present; a test sets one to null to take the path without it.
class FakeFabriqueDeLEncoche final : public V5FabriqueDeLEncoche {
public:
    FakeDesktopScreens ecransFaux;
    FakePremierPlan premierPlanFaux;
    FakeEspacesDuBureau espacesFaux;
    FakeMediaDeLEncoche mediaFaux;
    FakeEtagereDeLEncoche etagereFausse;
    FakeChouetteDeLEncoche chouetteFausse;
    FakeFenetresDuBureau fenetresFausses;
    bool sansMedia = false;
    bool sansChouette = false;
    bool sansFenetre = false;
    int fenetresFaites = 0;
    // Not owned: it dangles once the holder of the unique_ptr destroys the window.
    FakeFenetreDeLEncoche* fenetre = nullptr;  // the last one made

    DesktopScreens* ecrans() override { return &ecransFaux; }
    ActiveApplicationWatch* premierPlan() override { return &premierPlanFaux; }
    Espaces* espaces() override { return &espacesFaux; }
    Media* media() override { return sansMedia ? nullptr : &mediaFaux; }
    Etagere* etagere() override { return &etagereFausse; }
    Chouette* autreChouette = nullptr;  // answered instead of the fake when set
    Chouette* chouette() override
    {
        // Tested first, so the substitute is returned even when sansChouette is true.
        if (autreChouette) return autreChouette;
        return sansChouette ? nullptr : &chouetteFausse;
    }
    ClientWindowList* fenetresDuBureau() override { return &fenetresFausses; }
    // The restack watches; `empiler` calls those still alive.
    FakeVeilles empilements;
    bool surveillerLEmpilement(QObject* contexte, std::function<void()> change) override
    {
        empilements.ajouter(contexte, std::move(change));
        return true;
    }
    int empiler() { return empilements.appeler(); }
    std::unique_ptr<Fenetre> fabriquerFenetre() override
    {
        // A refused request changes neither the count nor the last window, so fenetresFaites
        // counts windows made, not requests.
        if (sansFenetre) return nullptr;
        ++fenetresFaites;
        auto faite = std::make_unique<FakeFenetreDeLEncoche>();
        fenetre = faite.get();
        return faite;
    }
};
