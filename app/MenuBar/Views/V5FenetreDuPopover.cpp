/*
 * Hosts the popover's QML root in one popup window that is kept between preparations, while each
 * preparer rebuilds the branch and the root. ouvrir does nothing until a preparation has produced
 * a root; it then records where to go, places the window, shows it and takes the grab. Hiding the
 * window, by fermer or otherwise, reaches surFermeture through visibleChanged.
 */
#include "V5FenetreDuPopover.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>

#include <cmath>

V5FenetreDuPopover::V5FenetreDuPopover(QQmlEngine& engine, QObject* parent) : QObject(parent), m_engine(engine) {}

V5FenetreDuPopover::~V5FenetreDuPopover()
{
    // Cleared first, so that the window going away during destruction calls nobody back. The root
    // and the grab go before the window they were attached to.
    surFermeture = nullptr;
    m_racine.reset();
    m_saisie.reset();
    m_fenetre.reset();
}

void V5FenetreDuPopover::preparer(AgentConnection* agent, V5VerdictPartage* verdict,
                                  V5ConsommateursDuPopover& consommateurs, std::function<void()> surFermer)
{
    // The old root was given a pointer to the old branch, so it goes before the branch is
    // replaced.
    m_racine.reset();
    m_branche = std::make_unique<V5PopoverBranche>(agent, verdict, consommateurs, std::move(surFermer));
    if (!m_fenetre) {
        m_fenetre = std::make_unique<QQuickWindow>();
        m_fenetre->setFlags(Qt::Popup | Qt::FramelessWindowHint);
        m_fenetre->setColor(Qt::black);
        m_fenetre->setTitle(QStringLiteral("Orvanel"));
        connect(m_fenetre.get(), &QWindow::visibleChanged, this, [this](bool visible) {
            if (!visible && surFermeture) surFermeture();
        });
        m_saisie = std::make_unique<PopupGrab>(*m_fenetre);
        m_fenetre->installEventFilter(this);
    }
    QQmlComponent composant(&m_engine);
    composant.setData("import Orvanel\nV5PopoverBranche {}", QUrl(QStringLiteral("popover.qml")));
    auto* racine = qobject_cast<QQuickItem*>(composant.createWithInitialProperties(
        {{QStringLiteral("branche"), QVariant::fromValue<QObject*>(m_branche.get())}}));
    // After a QML error there is no root, and ouvrir returns at once until a later preparation
    // succeeds.
    if (!racine) {
        qWarning("popover: %s", qPrintable(composant.errorString()));
        return;
    }
    m_racine.reset(racine);
    racine->setParentItem(m_fenetre->contentItem());
    const auto ajuster = [this] {
        // unique_ptr's reset empties the pointer before deleting, so a height change during the
        // root's destruction would stop here.
        if (!m_racine) return;
        m_fenetre->resize(int(m_racine->width()), int(std::ceil(m_racine->height())));
        // A taller content on a bottom panel grows upwards, not off the screen.
        if (m_fenetre->isVisible()) placer();
    };
    connect(racine, &QQuickItem::heightChanged, this, ajuster);
    ajuster();
}

bool V5FenetreDuPopover::estOuvert() const { return m_fenetre && m_fenetre->isVisible(); }

void V5FenetreDuPopover::ouvrir(const QRect& item)
{
    if (!m_fenetre || !m_racine) return;
    m_item = item;
    // Kept because placer runs again on a height change: the popover stays by the spot it was
    // opened at, wherever the pointer has gone since.
    m_pointeur = QCursor::pos();
    placer();
    m_fenetre->show();
    m_fenetre->requestActivate();
    m_saisie->take();
}

void V5FenetreDuPopover::placer()
{
    const bool parLItem = m_item.isValid() && !m_item.isEmpty();
    QScreen* ecran = QGuiApplication::screenAt(parLItem ? m_item.center() : m_pointeur);
    // screenAt gives null for a point on no screen.
    if (!ecran) ecran = QGuiApplication::primaryScreen();
    const QRect entier = ecran ? ecran->geometry() : QRect(0, 0, 1920, 1080);
    const QRect disponible = ecran ? ecran->availableGeometry() : entier;
    m_fenetre->setPosition(placerLePopover(m_item, m_pointeur, entier, disponible, m_fenetre->size()));
}

bool V5FenetreDuPopover::eventFilter(QObject* objet, QEvent* evenement)
{
    if (objet != m_fenetre.get()) return QObject::eventFilter(objet, evenement);
    switch (evenement->type()) {
    // show does not wait for the window to be on screen, so the grab asked for in ouvrir is asked
    // for again on each expose.
    case QEvent::Expose: m_saisie->take(); break;
    case QEvent::MouseButtonPress: {
        const auto* souris = static_cast<QMouseEvent*>(evenement);
        // Positions are relative to the window: a press at x -5 is outside and is consumed after
        // closing.
        if (!QRectF(QPointF(0, 0), m_fenetre->size()).contains(souris->position())) {
            fermer();
            return true;
        }
        break;
    }
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(evenement)->key() == Qt::Key_Escape) {
            fermer();
            return true;
        }
        break;
    default: break;
    }
    return QObject::eventFilter(objet, evenement);
}

void V5FenetreDuPopover::fermer()
{
    if (!m_fenetre) return;
    // Released even when the window is already hidden, so the grab does not outlast the popup.
    m_saisie->release();
    if (m_fenetre->isVisible()) m_fenetre->hide();
}
