/*
 * Builds the drop's menus and alerts from QML components and brings their signals back to C++. One
 * menu is tracked at a time, its callback held in m_choisi and emptied before it is called, so
 * that a choice followed by the closing answers once. Alerts wait in a queue, and closing one
 * shows the next. The static functions at the end tie these dialogs to the system's services for
 * the executor.
 */
#include "V5DialoguesDeDepot.h"

#include "HUD/Panel/Views/Popovers/V5FenetreDuMenu.h"

#include "Desktop/ApplicationLauncher.h"
#include "Desktop/FileReveal.h"
#include "OrvanelLog.h"
#include "Screens/DialogAbove.h"
#include "Volumes/VolumeEjection.h"
#include "Volumes/VolumeTable.h"

#include <QCursor>
#include <QDBusConnection>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QThreadPool>

using namespace Qt::StringLiterals;

V5DialoguesDeDepot::V5DialoguesDeDepot(QQmlEngine& engine, QObject* parent) : QObject(parent), m_engine(engine) {}

V5DialoguesDeDepot::~V5DialoguesDeDepot()
{
    // Objects made by a QQmlComponent belong to the caller, and these have no parent. If one is
    // already gone, its QPointer is null and the delete does nothing.
    delete m_menu;
    delete m_alerte;
}

void V5DialoguesDeDepot::menu(QObject* depuis, const QStringList& entrees,
                              std::function<void(std::optional<int>)> choisi)
{
    auto* item = qobject_cast<QQuickItem*>(depuis);
    // A menu that cannot open answers at once, as one closed without a choice.
    if (!item || !item->window() || entrees.isEmpty()) {
        if (choisi) choisi(std::nullopt);
        return;
    }
    if (m_menu) QMetaObject::invokeMethod(m_menu, "close");
    // Answers the previous menu's callback with nothing and clears m_menu, whether or not "close"
    // has already led here. Without it, the assignment to m_choisi below could drop a callback
    // that never got its answer.
    surFermetureDuMenu();
    QQmlComponent component(&m_engine, QUrl(u"qrc:/Orvanel/HUD/Drop/Views/V5MenuDeDepot.qml"_s));
    QObject* const menu = component.createWithInitialProperties({{u"entrees"_s, entrees}});
    if (!menu) {
        OrvanelLog::app("hud").error("menu du dépôt impossible à créer : " + component.errorString().toStdString());
        if (choisi) choisi(std::nullopt);
        return;
    }
    m_menu = menu;
    m_choisi = std::move(choisi);
    // These signals are declared in QML and have no C++ member to point to, hence the connection
    // by name.
    connect(menu, SIGNAL(choisi(int)), this, SLOT(surChoix(int)));
    connect(menu, SIGNAL(closed()), this, SLOT(surFermetureDuMenu()));
    // At the pointer, in a window of its own: the panel's window would cut it.
    if (!m_fenetre) m_fenetre = std::make_unique<V5FenetreDuMenu>();
    m_fenetre->ouvrir(*menu, QCursor::pos(), *item->window());
}

void V5DialoguesDeDepot::surChoix(int index)
{
    // Emptied before the call for two reasons: the callback may open another menu, whose own
    // callback must not be wiped afterwards, and the closing that follows a choice must find
    // nothing left. Choosing entry 2 thus gives choisi(2) and no later "nothing".
    if (const auto choisi = std::exchange(m_choisi, {})) choisi(index);
}

void V5DialoguesDeDepot::surFermetureDuMenu()
{
    if (const auto choisi = std::exchange(m_choisi, {})) choisi(std::nullopt);
    if (m_menu) m_menu->deleteLater();  // later: the menu may be the sender of this very call
    m_menu = nullptr;
}

void V5DialoguesDeDepot::alerter(const QString& titre, const QString& texte)
{
    // Always queued first, then shown at once if no alert is up, so texts appear in the order they
    // came.
    m_enAttente.enqueue({titre, texte});
    if (!m_alerte) montrerLaSuivante();
}

void V5DialoguesDeDepot::montrerLaSuivante()
{
    if (m_enAttente.isEmpty()) return;
    QQmlComponent component(&m_engine, QUrl(u"qrc:/Orvanel/HUD/Drop/Views/V5AlerteDeDepot.qml"_s));
    const auto [titre, texte] = m_enAttente.dequeue();
    QObject* const alerte = component.createWithInitialProperties({
        {u"titre"_s, titre},
        {u"texte"_s, texte},
        {u"bouton"_s, u"OK"_s},
    });
    if (!alerte) {
        OrvanelLog::app("hud").error("alerte du dépôt impossible à créer : " + component.errorString().toStdString());
        return;
    }
    m_alerte = alerte;
    connect(alerte, SIGNAL(fermee()), this, SLOT(surFermetureDeLAlerte()));
    // A new window maps on top of its layer, above the window it serves; activating it brings the application
    // forward with it.
    if (auto* fenetre = qobject_cast<QWindow*>(alerte)) {
        // The served window is asked for now, not when the alert was queued, so a waiting alert
        // stands above the window in service when it appears.
        DialogAbove::standAbove(*fenetre, m_servie ? m_servie() : nullptr);
        fenetre->show();
        fenetre->requestActivate();
    }
}

void V5DialoguesDeDepot::surFermetureDeLAlerte()
{
    // A repeated closing signal finds null here and does not advance the queue twice.
    if (!m_alerte) return;
    // Hidden at once, because deleteLater only acts once control is back in the event loop; the
    // alert may be the sender of this call, so it is not deleted directly.
    m_alerte->setProperty("visible", false);
    m_alerte->deleteLater();
    // Cleared by hand, since the QPointer stays set until the real deletion, and before the next
    // alert is shown, which stores itself here.
    m_alerte = nullptr;
    montrerLaSuivante();
}

// The ports hold references and bare pointers to the three arguments, which must therefore outlive
// the executor using them. Each call makes a new VolumeEjection owned by `dialogues`.
V5PortsDuDepot V5DialoguesDeDepot::portsDuSysteme(V5DialoguesDeDepot& dialogues, FileChooser& dossiers,
                                                  FileReveal& revelation)
{
    V5PortsDuDepot ports;
    ports.menu = [&dialogues](QObject* depuis, const QStringList& entrees,
                              std::function<void(std::optional<int>)> choisi) {
        dialogues.menu(depuis, entrees, std::move(choisi));
    };
    ports.dossiers = &dossiers;
    ports.reveler = [&revelation](const QStringList& chemins, std::function<void()> echec) {
        revelation.reveal(chemins, std::move(echec));
    };
    ports.peutReveler = [] { return FileReveal::availableHere(); };
    ports.alerter = [&dialogues](const QString& titre, const QString& texte) { dialogues.alerter(titre, texte); };
    ports.applications = &GioApplicationLauncher::system();
    ports.volumes = &VolumeTable::system();
    // Dies with the dialogues, before the bus connections are torn down at exit.
    ports.ejection = new VolumeEjection(QDBusConnection::systemBus(), &dialogues);
    // A static function, so the pool can call it without any executor.
    ports.jeter = V5ExecuteurDeDepot::jeterALaCorbeille;
    ports.operations = &V5ExecutantDeFichiers::systeme();
    ports.pool = QThreadPool::globalInstance();
    return ports;
}

std::function<void(const QString&)> V5DialoguesDeDepot::revelerEnDisantLEchec(V5DialoguesDeDepot& dialogues,
                                                                              FileReveal& revelation)
{
    // The dialogues are watched by a QPointer and may go first, which only loses the alert;
    // `revelation` is a plain reference and must outlive the returned function.
    return [dialogues = QPointer<V5DialoguesDeDepot>(&dialogues), &revelation](const QString& chemin) {
        revelation.reveal(chemin, [dialogues, nom = QFileInfo(chemin).fileName()] {
            if (dialogues)
                dialogues->alerter(V5ExecuteurDeDepot::titreDeRevelation(), V5ExecuteurDeDepot::revelationEchouee(nom));
        });
    };
}

#include "moc_V5DialoguesDeDepot.cpp"
