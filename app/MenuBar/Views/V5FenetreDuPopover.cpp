#include "V5FenetreDuPopover.h"

#include <QCursor>
#include <QGuiApplication>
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
    surFermeture = nullptr;
    m_racine.reset();
    m_fenetre.reset();
}

void V5FenetreDuPopover::preparer(AgentConnection* agent, V5ConsommateursDuPopover& consommateurs,
                                  std::function<void()> surFermer)
{
    m_racine.reset();
    m_branche = std::make_unique<V5PopoverBranche>(agent, consommateurs, std::move(surFermer));
    if (!m_fenetre) {
        m_fenetre = std::make_unique<QQuickWindow>();
        m_fenetre->setFlags(Qt::Popup | Qt::FramelessWindowHint);
        m_fenetre->setColor(Qt::black);
        m_fenetre->setTitle(QStringLiteral("Orvanel"));
        connect(m_fenetre.get(), &QWindow::visibleChanged, this, [this](bool visible) {
            if (!visible && surFermeture) surFermeture();
        });
        m_fenetre->installEventFilter(this);
    }
    QQmlComponent composant(&m_engine);
    composant.setData("import Orvanel\nV5PopoverBranche {}", QUrl(QStringLiteral("popover.qml")));
    auto* racine = qobject_cast<QQuickItem*>(composant.createWithInitialProperties(
        {{QStringLiteral("branche"), QVariant::fromValue<QObject*>(m_branche.get())}}));
    if (!racine) {
        qWarning("popover: %s", qPrintable(composant.errorString()));
        return;
    }
    m_racine.reset(racine);
    racine->setParentItem(m_fenetre->contentItem());
    const auto ajuster = [this] {
        if (m_racine) m_fenetre->resize(int(m_racine->width()), int(std::ceil(m_racine->height())));
    };
    connect(racine, &QQuickItem::heightChanged, this, ajuster);
    ajuster();
}

bool V5FenetreDuPopover::estOuvert() const { return m_fenetre && m_fenetre->isVisible(); }

void V5FenetreDuPopover::ouvrir(const QRect& item)
{
    if (!m_fenetre || !m_racine) return;
    const QPoint pointeur = QCursor::pos();
    QScreen* ecran = QGuiApplication::screenAt(item.isEmpty() ? pointeur : item.center());
    if (!ecran) ecran = QGuiApplication::primaryScreen();
    const QRect disponible = ecran ? ecran->availableGeometry() : QRect(0, 0, 1920, 1080);
    m_fenetre->setPosition(placerLePopover(item, pointeur, disponible, m_fenetre->size()));
    m_fenetre->show();
    m_fenetre->requestActivate();
}

bool V5FenetreDuPopover::eventFilter(QObject* objet, QEvent* evenement)
{
    if (objet == m_fenetre.get() && evenement->type() == QEvent::MouseButtonPress) {
        const auto* souris = static_cast<QMouseEvent*>(evenement);
        if (!QRectF(QPointF(0, 0), m_fenetre->size()).contains(souris->position())) {
            fermer();
            return true;
        }
    }
    return QObject::eventFilter(objet, evenement);
}

void V5FenetreDuPopover::fermer()
{
    if (m_fenetre && m_fenetre->isVisible()) m_fenetre->hide();
}
