#pragma once
// The banner state the shell keeps for the page it shows: which page domain, and whether that page's introduction
// has been seen and dismissed. Choosing a page reads its seen-flag afresh; closing the banner writes the flag
// first, then hides the banner. Lives on the main thread, beside the settings store it reads.

#include "Design/V5/V5QmlValues.h"
#include "Design/V5/V5Tokens.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration>

#include <optional>

class Defaults;

class V5AmorceModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the shell")
    Q_PROPERTY(QString domaine READ domaine WRITE setDomaine NOTIFY domaineChanged)
    Q_PROPERTY(bool dejaVue READ dejaVue NOTIFY dejaVueChanged)
    Q_PROPERTY(bool showsBanner READ showsBanner NOTIFY showsBannerChanged)
    Q_PROPERTY(QString texte READ texte NOTIFY domaineChanged)
    Q_PROPERTY(V5ToneValue tone READ tone NOTIFY domaineChanged)
    // True from a close gesture until the next page is chosen: only that disappearance fades.
    Q_PROPERTY(bool justDismissed READ justDismissed NOTIFY justDismissedChanged)

public:
    explicit V5AmorceModel(Defaults& defaults, QObject* parent = nullptr);

    // The raw value of the shown page's domain; anything else shows no banner.
    QString domaine() const;
    void setDomaine(const QString& raw);
    bool dejaVue() const { return m_dejaVue; }
    bool showsBanner() const;
    QString texte() const;
    V5ToneValue tone() const;
    bool justDismissed() const { return m_justDismissed; }

    // Records the seen-flag of the shown page, then hides its banner. Nothing happens without a known page.
    Q_INVOKABLE void fermer();

signals:
    void domaineChanged();
    void dejaVueChanged();
    void showsBannerChanged();
    void justDismissedChanged();

private:
    void update(std::optional<V5Accent::Domain> domaine, bool dejaVue, bool justDismissed);

    Defaults& m_defaults;
    std::optional<V5Accent::Domain> m_domaine;
    bool m_dejaVue = false;
    bool m_justDismissed = false;
};
