#include "V5IconeAjustee.h"

#include <QPainter>

void V5FournisseurDIcones::setRecherche(Recherche recherche)
{
    m_recherche = std::move(recherche);
    emit changed();
}

std::optional<QImage> V5FournisseurDIcones::icone(const QString& identifiant) const
{
    if (!m_recherche || identifiant.isEmpty()) return std::nullopt;
    return m_recherche(identifiant);
}

V5IconeAjustee::V5IconeAjustee(QQuickItem* parent) : PaintedImageItem(parent) { setAntialiasing(true); }

void V5IconeAjustee::setFournisseur(V5FournisseurDIcones* fournisseur)
{
    if (fournisseur == m_fournisseur) return;
    if (m_fournisseur) disconnect(m_fournisseur, nullptr, this, nullptr);
    m_fournisseur = fournisseur;
    if (m_fournisseur) connect(m_fournisseur, &V5FournisseurDIcones::changed, this, &V5IconeAjustee::relire);
    relire();
}

void V5IconeAjustee::setIdentifiant(const QString& identifiant)
{
    if (identifiant == m_identifiant) return;
    m_identifiant = identifiant;
    relire();
}

void V5IconeAjustee::relire()
{
    const std::optional<QImage> icone = m_fournisseur ? m_fournisseur->icone(m_identifiant) : std::nullopt;
    m_image = icone ? *icone : QImage();
    emit imageChanged();
    update();
}

void V5IconeAjustee::paint(QPainter* painter)
{
    if (m_image.isNull() || width() <= 0 || height() <= 0) return;
    const QSizeF taille = QSizeF(m_image.size()).scaled(QSizeF(width(), height()), Qt::KeepAspectRatio);
    const QRectF cadre((width() - taille.width()) / 2, (height() - taille.height()) / 2, taille.width(),
                       taille.height());
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(cadre, m_image);
}
