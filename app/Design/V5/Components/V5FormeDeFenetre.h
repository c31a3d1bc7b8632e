#pragma once
// A window's shape from what its items draw opaque. Without a compositing manager a window's clear pixels show
// black, so the window is cut to the union of its items' shapes (WindowGround): a card inside a larger window, or
// one with rounded corners, then shows what lies beneath around it. An item gives its shape while it shows.

#include <QMetaObject>
#include <QPainterPath>
#include <QPointer>
#include <QQuickItem>
#include <QtQmlIntegration>

#include <functional>

// Gives `item`'s shape (in its own coordinates, through its transform) to its window, again whenever it moves,
// changes size, shows or hides; takes it back when it goes.
class V5ContributionDeForme {
public:
    V5ContributionDeForme(QQuickItem& item, std::function<QPainterPath()> forme);
    ~V5ContributionDeForme();
    V5ContributionDeForme(const V5ContributionDeForme&) = delete;
    V5ContributionDeForme& operator=(const V5ContributionDeForme&) = delete;

    void publier();

private:
    void suivre(QQuickWindow* fenetre);
    void retirer();

    QQuickItem& m_item;
    std::function<QPainterPath()> m_forme;
    QPointer<QQuickWindow> m_fenetre;
    QMetaObject::Connection m_image, m_fenetreChangee, m_visible;
};

// The rounded rectangle an item covers, for QML: fills what it anchors to.
class V5FormeDeFenetre : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)

public:
    explicit V5FormeDeFenetre(QQuickItem* parent = nullptr);
    ~V5FormeDeFenetre() override;

    double radius() const { return m_radius; }
    void setRadius(double radius);

signals:
    void radiusChanged();

private:
    double m_radius = 0;
    V5ContributionDeForme m_contribution;
};
