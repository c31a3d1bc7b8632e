#pragma once
// What the drop executor shows: its menus, in the panel's look at the pointer in a window of their own, and its
// alerts, small windows raised in front and shown one after the other without blocking anything. Also puts together
// the executor's connections to this system. Main thread.

#include "V5ExecuteurDeDepot.h"

#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class FileReveal;
class QQmlEngine;
class QWindow;
class V5FenetreDuMenu;

class V5DialoguesDeDepot : public QObject {
    Q_OBJECT
public:
    explicit V5DialoguesDeDepot(QQmlEngine& engine, QObject* parent = nullptr);
    ~V5DialoguesDeDepot() override;

    // `depuis` must be an item in a window, the tile the drop came to; otherwise nothing opens. The menu closes
    // with that window. `choisi` runs once: the chosen index, or nothing when the menu closes without a choice or
    // cannot open.
    void menu(QObject* depuis, const QStringList& entrees, std::function<void(std::optional<int>)> choisi);
    // Queued behind the alert on screen, if any. Each stands above the window it serves (see setFenetreServie).
    void alerter(const QString& titre, const QString& texte);
    // The window the alerts serve when one shows: the notch's, or the text window over it; none: free.
    void setFenetreServie(std::function<QWindow*()> servie) { m_servie = std::move(servie); }

    // The menu and the alert on screen, or null.
    QObject* menuOuvert() const { return m_menu; }
    QObject* alerteOuverte() const { return m_alerte; }

    // The executor's ports on this system: these dialogs, the folder chooser and reveal given, and the system's
    // applications, volumes (the ejection living as long as the dialogues), Trash, file operations and thread pool.
    static V5PortsDuDepot portsDuSysteme(V5DialoguesDeDepot& dialogues, FileChooser& dossiers, FileReveal& revelation);
    // Shows a file in its folder and, when nothing on this desktop could, says so in these alerts as a drop's
    // reveal does: the one way every window that offers to show a file in its folder does it.
    static std::function<void(const QString& chemin)> revelerEnDisantLEchec(V5DialoguesDeDepot& dialogues,
                                                                            FileReveal& revelation);

private slots:
    void surChoix(int index);
    void surFermetureDuMenu();
    void surFermetureDeLAlerte();

private:
    void montrerLaSuivante();

    QQmlEngine& m_engine;
    std::unique_ptr<V5FenetreDuMenu> m_fenetre;  // made for the first menu, outlives the menus
    QPointer<QObject> m_menu;
    std::function<void(std::optional<int>)> m_choisi;  // the open menu's, until it has answered
    QPointer<QObject> m_alerte;
    QQueue<std::pair<QString, QString>> m_enAttente;  // title, text
    std::function<QWindow*()> m_servie;
};
