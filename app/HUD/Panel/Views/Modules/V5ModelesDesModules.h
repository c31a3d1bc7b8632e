#pragma once
// The window-snapping, devices, running-session and eye-rest modules' inputs as their QML views read them, and
// their values computed from them. Colours come resolved for the appearance the view asks for; dates travel as
// seconds since 2001-01-01.

#include "V5AccrochageVue.h"
#include "V5AppareilsVue.h"
#include "V5SeanceEtReposVue.h"

#include "Desktop/SettingsPanes.h"

#include <QObject>
#include <QVariant>
#include <QtQmlIntegration>

#include <optional>
#include <vector>

class V5ModeleDAccrochage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int revision READ revision NOTIFY changed)

public:
    using QObject::QObject;
    void setEtat(V5EtatDAccrochage etat, std::vector<V5ApplicationRangeable> applications);
    int revision() const { return m_revision; }

    // {amorce, active, legende, motDeLAmorce, precisionDeLAmorce, gestes, lignes, rangees, glypheDeLAmorce,
    // glypheDeLaColonne}; `visee` is a pid or undefined.
    Q_INVOKABLE QVariantMap presentation(const QVariant& visee) const;
    // {quoi: 0 nothing, 1 the frontmost window, 2 an application; zone; pid} for a tap on `zone`.
    Q_INVOKABLE QVariantMap toucher(int zone, const QVariant& visee) const;

signals:
    void changed();

private:
    V5EtatDAccrochage m_etat;
    std::vector<V5ApplicationRangeable> m_applications;
    int m_revision = 0;
};

class V5ModeleDAppareils : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int revision READ revision NOTIFY changed)

public:
    using QObject::QObject;
    void setAppareils(std::vector<V5Appareil> appareils);
    // The opener of the desktop's settings; the running system's by default.
    void setReglages(SettingsPanes reglages) { m_reglages = std::move(reglages); }
    int revision() const { return m_revision; }

    // The desktop's Bluetooth panel; nothing where this desktop has none.
    Q_INVOKABLE bool ouvrirLesReglagesBluetooth() const;

    // {vide, essentiel: {...}, lignes: [...], glyphe, reglagesBluetooth (a Bluetooth panel is installed: its
    // button shows)}.
    Q_INVOKABLE QVariantMap presentation(bool sombre) const;

signals:
    void changed();

private:
    std::vector<V5Appareil> m_appareils;
    SettingsPanes m_reglages;
    int m_revision = 0;
};

class V5ModeleDeSeance : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    Q_PROPERTY(bool aUneSeance READ aUneSeance NOTIFY changed)
    Q_PROPERTY(bool aUnRythme READ aUnRythme NOTIFY changed)

public:
    using QObject::QObject;
    void setPomodoro(std::optional<V5Pomodoro> pomodoro);
    void setBienEtre(std::optional<V5BienEtre> bienEtre);
    int revision() const { return m_revision; }
    bool aUneSeance() const { return m_pomodoro.has_value(); }
    bool aUnRythme() const { return m_bienEtre.has_value(); }

    // The running session at `a`; empty without one.
    Q_INVOKABLE QVariantMap pomodoro(double a, bool sombre) const;
    // The eye-rest module at `a`: {etat: "repos" | "travail" | "pause", ...}.
    Q_INVOKABLE QVariantMap bienEtre(double a, bool sombre) const;

signals:
    void changed();

private:
    std::optional<V5Pomodoro> m_pomodoro;
    std::optional<V5BienEtre> m_bienEtre;
    int m_revision = 0;
};
