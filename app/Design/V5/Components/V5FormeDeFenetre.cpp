/*
 * Keeps a window's shape in step with the items that contribute to it. A contribution follows its
 * item from window to window, publishes the item's path before each frame and on visibility
 * changes, and withdraws it when the item is hidden, faded out, without area or gone. The item's
 * address goes with both the path and its withdrawal.
 */
#include "V5FormeDeFenetre.h"

#include "Design/V5/Components/V5ShapePath.h"
#include "Screens/WindowGround.h"

#include <QQuickWindow>
#include <QTransform>

namespace {

// Drawn at all: visible, and not faded out along its ancestors.
bool montre(const QQuickItem& item)
{
    if (!item.isVisible()) return false;
    // Opacity multiplies along the ancestors: an item at 0.5 under a parent at 0.01 counts as
    // 0.005 and is left out.
    double opacite = 1;
    for (const QQuickItem* i = &item; i; i = i->parentItem()) opacite *= i->opacity();
    return opacite > 0.01;
}

}  // namespace

V5ContributionDeForme::V5ContributionDeForme(QQuickItem& item, std::function<QPainterPath()> forme)
    : m_item(item), m_forme(std::move(forme))
{
    m_fenetreChangee =
        QObject::connect(&item, &QQuickItem::windowChanged, &item, [this](QQuickWindow* fenetre) { suivre(fenetre); });
    m_visible = QObject::connect(&item, &QQuickItem::visibleChanged, &item, [this] { publier(); });
    suivre(item.window());
}

V5ContributionDeForme::~V5ContributionDeForme()
{
    // The connections have the item as context, not this object, so they would outlive it and call
    // into freed memory.
    QObject::disconnect(m_fenetreChangee);
    QObject::disconnect(m_visible);
    QObject::disconnect(m_image);
    retirer();
}

void V5ContributionDeForme::suivre(QQuickWindow* fenetre)
{
    if (fenetre == m_fenetre) return;
    // Must run before m_fenetre changes, since retirer() addresses the window stored there.
    retirer();
    QObject::disconnect(m_image);
    m_fenetre = fenetre;
    if (!fenetre) return;
    // Each frame, before it is drawn: an ancestor's move or fade reaches this item through no signal of its own.
    m_image = QObject::connect(fenetre, &QQuickWindow::afterAnimating, &m_item, [this] { publier(); });
    publier();
}

void V5ContributionDeForme::publier()
{
    if (!m_fenetre) return;
    if (!montre(m_item) || m_item.width() <= 0 || m_item.height() <= 0) {
        retirer();
        return;
    }
    bool inversible = false;
    const QTransform versLaFenetre = m_item.itemTransform(nullptr, &inversible);
    WindowShape::contribute(*m_fenetre, &m_item, versLaFenetre.map(m_forme()));
}

void V5ContributionDeForme::retirer()
{
    if (m_fenetre) WindowShape::contribute(*m_fenetre, &m_item, std::nullopt);
}

// The path is built anew at each publication, so it follows the current size and radius. m_radius
// is declared before m_contribution and is therefore set when the latter is built.
V5FormeDeFenetre::V5FormeDeFenetre(QQuickItem* parent)
    : QQuickItem(parent),
      m_contribution(*this, [this] { return V5ShapePath::continuousRect(QRectF(0, 0, width(), height()), m_radius); })
{}

V5FormeDeFenetre::~V5FormeDeFenetre() = default;

void V5FormeDeFenetre::setRadius(double radius)
{
    if (radius == m_radius) return;
    m_radius = radius;
    emit radiusChanged();
    m_contribution.publier();
}
