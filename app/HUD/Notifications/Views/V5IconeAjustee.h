#pragma once
// An application's icon scaled to fit its frame, aspect kept and centred; draws nothing when its provider has no
// icon for the identifier. The icon is looked up in C++, so no picture travels through QML values.

#include "PaintedImageItem.h"

#include <QImage>
#include <QPointer>
#include <QtQmlIntegration>

#include <functional>
#include <optional>

// The lookup of an application's icon by identifier; none by default.
class V5FournisseurDIcones : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("given by a module's model")

public:
    using Recherche = std::function<std::optional<QImage>(const QString&)>;
    using QObject::QObject;
    void setRecherche(Recherche recherche);
    std::optional<QImage> icone(const QString& identifiant) const;

signals:
    void changed();

private:
    Recherche m_recherche;
};

class V5IconeAjustee : public PaintedImageItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(V5FournisseurDIcones* fournisseur READ fournisseur WRITE setFournisseur NOTIFY imageChanged)
    Q_PROPERTY(QString identifiant READ identifiant WRITE setIdentifiant NOTIFY imageChanged)
    Q_PROPERTY(bool aUneImage READ aUneImage NOTIFY imageChanged)

public:
    explicit V5IconeAjustee(QQuickItem* parent = nullptr);
    V5FournisseurDIcones* fournisseur() const { return m_fournisseur; }
    void setFournisseur(V5FournisseurDIcones* fournisseur);
    QString identifiant() const { return m_identifiant; }
    void setIdentifiant(const QString& identifiant);
    bool aUneImage() const { return !m_image.isNull(); }
    void paint(QPainter* painter) override;

signals:
    void imageChanged();

private:
    void relire();

    QPointer<V5FournisseurDIcones> m_fournisseur;
    QString m_identifiant;
    QImage m_image;
};
