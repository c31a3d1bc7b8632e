#include "V5FenetreDuMenu.h"

#include "HUD/Panel/Views/Pieces/V5HudLooks.h"

#include "Screens/WindowGround.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQmlProperty>
#include <QQuickItem>
#include <QScreen>

#include <algorithm>
#include <cmath>

V5FenetreDuMenu::V5FenetreDuMenu()
{
    setFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setColor(Qt::transparent);
    setTitle(QStringLiteral("Orvanel menu"));
    // Cut to the card's rounded shape without a compositor, see-through around it with one.
    new WindowGround(*this, V5HudLooks().tuileSurPanneau(), this);
    m_ajustement.setSingleShot(true);
    m_ajustement.setInterval(0);
    connect(&m_ajustement, &QTimer::timeout, this, [this] { placer(); });
}

void V5FenetreDuMenu::ouvrir(QObject& menu, QPoint pointeur, QWindow& depuis)
{
    fermer();
    QObject::disconnect(m_suiviDeLOrigine);
    QQmlProperty::write(&menu, QStringLiteral("parent"), QVariant::fromValue(contentItem()));
    // Ahead of the filters the window's popups install, which take presses for themselves: a press outside the
    // window and Escape reach the menu's closing first.
    removeEventFilter(this);
    installEventFilter(this);
    // The card fills the window, which the placement keeps on the screen.
    menu.setProperty("margins", -1);
    menu.setProperty("x", 0);
    menu.setProperty("y", 0);
    for (const QString& cote : {QStringLiteral("width"), QStringLiteral("height"), QStringLiteral("implicitHeight")})
        QQmlProperty(&menu, cote).connectNotifySignal(&m_ajustement, SLOT(start()));
    connect(&menu, SIGNAL(closed()), this, SLOT(surFermeture()));
    // A menu its owner deletes while it shows takes the window with it; an earlier one going late leaves it.
    connect(&menu, &QObject::destroyed, this, [this](QObject* parti) {
        if (m_menu && m_menu != parti) return;
        lacher();
        hide();
    });
    m_suiviDeLOrigine = connect(&depuis, &QWindow::visibleChanged, this, [this](bool visible) {
        if (!visible) fermer();
    });
    m_menu = &menu;
    m_depuis = &depuis;
    m_pointeur = pointeur;
    QMetaObject::invokeMethod(&menu, "ajuster");
    placer();
    show();
    raise();
    QMetaObject::invokeMethod(&menu, "open");
}

void V5FenetreDuMenu::fermer()
{
    if (m_menu) QMetaObject::invokeMethod(m_menu, "close");
    lacher();
}

void V5FenetreDuMenu::surFermeture()
{
    if (sender() != m_menu) return;
    lacher();
    hide();
}

void V5FenetreDuMenu::lacher() { m_saisie.release(); }

void V5FenetreDuMenu::placer()
{
    if (!m_menu) return;
    // The height the menu asks for: Qt cuts the one it has to the window it opened in, which may not fit it yet.
    const QSize taille(
        int(std::ceil(m_menu->property("width").toDouble())),
        int(std::ceil(std::max(m_menu->property("height").toDouble(), m_menu->property("implicitHeight").toDouble()))));
    if (taille.isEmpty()) return;
    const QScreen* ecran = QGuiApplication::screenAt(m_pointeur);
    if (!ecran && m_depuis) ecran = m_depuis->screen();
    const QRect place = ecran ? ecran->availableGeometry() : QRect(m_pointeur, taille);
    setGeometry(QRect(placeDuMenu(m_pointeur, taille, place), taille));
}

void V5FenetreDuMenu::releverLesMenusDe(const QWindow& depuis)
{
    for (QWindow* fenetre : QGuiApplication::topLevelWindows()) {
        auto* menu = qobject_cast<V5FenetreDuMenu*>(fenetre);
        if (menu && menu->isVisible() && menu->m_depuis == &depuis) menu->raise();
    }
}

QPoint V5FenetreDuMenu::placeDuMenu(QPoint pointeur, QSize taille, QRect ecran)
{
    // Below and right of the pointer; above it, or left of it, where the screen ends first.
    int x = pointeur.x(), y = pointeur.y();
    if (x + taille.width() > ecran.x() + ecran.width()) x = pointeur.x() - taille.width();
    if (y + taille.height() > ecran.y() + ecran.height()) y = pointeur.y() - taille.height();
    x = std::clamp(x, ecran.x(), std::max(ecran.x(), ecran.x() + ecran.width() - taille.width()));
    y = std::clamp(y, ecran.y(), std::max(ecran.y(), ecran.y() + ecran.height() - taille.height()));
    return {x, y};
}

bool V5FenetreDuMenu::eventFilter(QObject* objet, QEvent* evenement)
{
    if (objet != this) return QQuickWindow::eventFilter(objet, evenement);
    const bool dehors = evenement->type() == QEvent::MouseButtonPress &&
                        !QRectF(QPointF(0, 0), size()).contains(static_cast<QMouseEvent*>(evenement)->position());
    const bool echap =
        evenement->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evenement)->key() == Qt::Key_Escape;
    if (!dehors && !echap) return false;
    fermer();
    return true;
}

bool V5FenetreDuMenu::event(QEvent* evenement)
{
    const QEvent::Type type = evenement->type();
    if (type == QEvent::Hide) lacher();
    const bool traite = QQuickWindow::event(evenement);
    if (type == QEvent::Expose) m_saisie.take();
    return traite;
}

V5MenuALaSouris::V5MenuALaSouris() = default;

V5MenuALaSouris::~V5MenuALaSouris() = default;

bool V5MenuALaSouris::ouvrir(QObject* menu, QQuickItem* depuis)
{
    if (!menu || !depuis || !depuis->window()) return false;
    if (!m_fenetre) m_fenetre = std::make_unique<V5FenetreDuMenu>();
    const QRectF cadre = depuis->mapRectToScene(QRectF(QPointF(0, 0), depuis->size()));
    const QRect surLEcran(depuis->window()->mapToGlobal(cadre.topLeft().toPoint()), cadre.size().toSize());
    m_fenetre->ouvrir(*menu, pointDOuverture(QCursor::pos(), surLEcran), *depuis->window());
    return true;
}

QPoint V5MenuALaSouris::pointDOuverture(QPoint pointeur, QRect item)
{
    return item.contains(pointeur) ? pointeur : QPoint(item.left(), item.top() + item.height());
}

#include "moc_V5FenetreDuMenu.cpp"
