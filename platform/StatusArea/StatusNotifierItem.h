#pragma once
// A status item of our own on the session bus, for StatusNotifierItem hosts: a connection of its own, so that its
// object sits at /StatusNotifierItem under a name of its own, registered with the watcher and again whenever a
// watcher takes the bus. Its pictures go at every side a host may pick, its clicks come with the place the host
// gives. Only the watcher's or a host's clicks count. Main thread only.

#include "StatusArea.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <memory>

class QDBusArgument;
class QMenu;

struct SniPixmap {
    int largeur = 0;
    int hauteur = 0;
    QByteArray octets;  // ARGB32, each pixel in network order
};
using SniPixmaps = QList<SniPixmap>;

struct SniToolTip {
    QString icone;
    SniPixmaps images;
    QString titre;
    QString texte;
};

Q_DECLARE_METATYPE(SniPixmap)
Q_DECLARE_METATYPE(SniToolTip)

QDBusArgument& operator<<(QDBusArgument& argument, const SniPixmap& image);
const QDBusArgument& operator>>(const QDBusArgument& argument, SniPixmap& image);
QDBusArgument& operator<<(QDBusArgument& argument, const SniToolTip& bulle);
const QDBusArgument& operator>>(const QDBusArgument& argument, SniToolTip& bulle);

// A picture as the bus carries it.
SniPixmap versLeBus(const QImage& image);

class StatusNotifierItem final : public QObject, public StatusItem {
    Q_OBJECT
public:
    static inline const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");

    // On the bus at `adresse`, the session bus when empty.
    explicit StatusNotifierItem(const QString& adresse = {});
    ~StatusNotifierItem() override;

    // Whether a watcher stands on `bus` and says a host shows its items.
    static bool hoteSurLeBus(const QDBusConnection& bus);

    // Whether the item took its name and its object on the bus.
    bool exporte() const { return m_exporte; }
    const QString& service() const { return m_service; }

    void setDrawing(Dessin dessin) override;
    void setToolTip(const QString& text) override;
    QRect geometry() const override { return {}; }
    // A host gives no colours: the item's drawing must read on any panel.
    std::optional<bool> panelIsDark() const override { return std::nullopt; }

    // What the bus reads.
    QString id() const { return m_id; }
    const SniPixmaps& images() const { return m_images; }
    SniToolTip bulle() const;

    // A click the bus brought, from `expediteur` (a unique name); (0, 0) is how hosts say they know no place.
    void activer(int x, int y, const QString& expediteur);
    // A host's request for the item's menu, from `expediteur`, at the place it gives: the menu opens there (at the
    // pointer for (0, 0)) when the item has one.
    void ouvrirLeMenu(int x, int y, const QString& expediteur);

signals:
    void nouvelleImage();
    void nouvelleBulle();

private:
    bool vientDeLHote(const QString& expediteur) const;
    void enregistrer();

    QString m_nomDeConnexion;
    QDBusConnection m_bus;
    QString m_service;
    QString m_id;
    bool m_exporte = false;
    Dessin m_dessin;
    SniPixmaps m_images;
    QString m_infobulle;
    std::unique_ptr<QMenu> m_menu;
};
