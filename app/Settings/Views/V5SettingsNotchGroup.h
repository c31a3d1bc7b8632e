#pragma once
// The notch group of the settings page as one object: the line of the panel turned off, the module tiles, the
// timer block (presets, end sound and its list, the pictures row), the full-screen, captures and screen rows. It
// reads the notch's keys and the panel's switches at each read and says `changed` whenever one of them is written,
// by anyone; it writes the keys and calls nothing else but the
// sound preview and the folder opener. Main thread only.

#include "HUD/Timers/V5SonDeFin.h"
#include "Settings/Views/V5SettingsNotch.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <vector>

class Clock;
class Defaults;

class V5SettingsNotchGroup : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantList modules READ modules NOTIFY changed)
    Q_PROPERTY(bool avecLeMinuteur READ avecLeMinuteur NOTIFY changed)
    Q_PROPERTY(QVariantList durees READ durees NOTIFY changed)
    Q_PROPERTY(QStringList pleinEcranOptions READ pleinEcranOptions CONSTANT)
    Q_PROPERTY(int pleinEcranIndex READ pleinEcranIndex NOTIFY changed)
    Q_PROPERTY(bool capturesDisponibles READ capturesDisponibles CONSTANT)
    Q_PROPERTY(bool masquerDesCaptures READ masquerDesCaptures NOTIFY changed)
    Q_PROPERTY(QString capturesDetail READ capturesDetail CONSTANT)
    Q_PROPERTY(QStringList ecranOptions READ ecranOptions NOTIFY changed)
    Q_PROPERTY(int ecranIndex READ ecranIndex NOTIFY changed)
    Q_PROPERTY(QString sonTitre READ sonTitre NOTIFY changed)
    Q_PROPERTY(QString sonRegistre READ sonRegistre NOTIFY changed)
    Q_PROPERTY(QVariantList sons READ sons NOTIFY changed)
    Q_PROPERTY(bool listeDesSonsOuverte READ listeDesSonsOuverte WRITE setListeDesSonsOuverte NOTIFY listeChanged)
    Q_PROPERTY(QVariant sonSurvole READ sonSurvole NOTIFY listeChanged)
    Q_PROPERTY(QString memesDetail READ memesDetail NOTIFY changed)
    Q_PROPERTY(QString panneauEteint READ panneauEteint NOTIFY changed)
    Q_PROPERTY(bool reglable READ reglable NOTIFY changed)

public:
    struct Setup {
        Defaults* defaults = nullptr;
        const Clock* clock = nullptr;                                         // none: the system's
        std::function<std::vector<V5SettingsNotch::SortieDEcran>()> screens;  // none: this system's outputs
        std::optional<bool> captureExclusion;                                 // none: what this desktop allows
        std::function<void(V5SonDeFin)> preview;                              // none: nothing plays
        std::function<void(const QString&)> openFolder;                       // none: the file manager
    };

    explicit V5SettingsNotchGroup(Setup setup, QObject* parent = nullptr);

    // {raw, titre, explication, icon, removable, isOn}, the fifteen modules in order.
    QVariantList modules() const;
    bool avecLeMinuteur() const;
    Q_INVOKABLE void basculerModule(const QString& raw);
    // {index, title, detail, minutes, canGoUp, canGoDown} for the three presets.
    QVariantList durees() const;
    Q_INVOKABLE void monter(int index);
    Q_INVOKABLE void descendre(int index);

    static QStringList pleinEcranOptions();
    int pleinEcranIndex() const;  // -1: a stored text of none
    Q_INVOKABLE void setPleinEcran(int index);

    bool capturesDisponibles() const;
    bool masquerDesCaptures() const;
    static QString capturesDetail();
    Q_INVOKABLE void basculerCaptures();

    // "Automatique", then the screens offered; their identifiers ("" first).
    QStringList ecranOptions() const;
    QStringList ecranIdentifiants() const;
    int ecranIndex() const;  // -1: a stored screen not connected
    Q_INVOKABLE void setEcran(int index);

    QString sonTitre() const;
    QString sonRegistre() const;
    // {kind: "heading" | "sound", text, raw, titre, registre, checked, accessibleName}.
    QVariantList sons() const;
    bool listeDesSonsOuverte() const { return m_listeOuverte; }
    void setListeDesSonsOuverte(bool open);
    // The raw value of the row last entered; null before any.
    QVariant sonSurvole() const { return m_survole ? QVariant(*m_survole) : QVariant(); }
    // The pointer entered a row: highlighted at once, previewed 0.15 s later unless another row was entered.
    Q_INVOKABLE void survoler(const QString& raw);
    // Stored, previewed once, the list closed.
    Q_INVOKABLE void choisirSon(const QString& raw);

    QString memesDetail() const;
    // The folder created (0700) when missing, then opened.
    Q_INVOKABLE void ouvrirLesMemes();

    // How the panel is turned on while it is off; empty while it shows.
    QString panneauEteint() const;
    // The panel shows, so its settings change something: only then do the group's gestures write them (a switch that
    // moves while nothing follows would say otherwise).
    bool reglable() const;

    // {inner, row, tile, field, half, rowsSideBySide, tilesInARow, fieldsSideBySide, halvesSideBySide}.
    Q_INVOKABLE QVariantMap widths(double groupWidth) const;

    // Drawn again: the screens and the pictures are read afresh.
    Q_INVOKABLE void redraw() { emit changed(); }

signals:
    void changed();
    void listeChanged();

private:
    QString stored(const char* key) const;
    void preview(const QString& raw);

    Setup m_setup;
    bool m_listeOuverte = false;
    std::optional<QString> m_survole;
};
