#pragma once
// The popover's window: a frameless popup on black, 300 wide, holding the popover's root over live content. It
// goes by the tray item, on the side away from the panel (at the pointer when the host gives no place), placed again
// whenever its content changes its height. Once shown it holds the pointer and the keyboard, as a popup does: a
// press anywhere outside it (the tray item too) or Escape closes it.

#include "MenuBarManager.h"
#include "Screens/PopupGrab.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QQmlEngine;
class QQuickItem;
class QQuickWindow;

class V5FenetreDuPopover final : public QObject, public V5PopoverPort {
    Q_OBJECT
public:
    explicit V5FenetreDuPopover(QQmlEngine& engine, QObject* parent = nullptr);
    ~V5FenetreDuPopover() override;

    void preparer(AgentConnection* agent, V5VerdictPartage* verdict, V5ConsommateursDuPopover& consommateurs,
                  std::function<void()> surFermer) override;
    bool estOuvert() const override;
    void ouvrir(const QRect& item) override;
    void fermer() override;

    QQuickWindow* fenetre() const { return m_fenetre.get(); }

    // Holding the pointer and the keyboard now.
    bool tientLaSouris() const { return m_saisie && m_saisie->holdsPointer(); }
    bool tientLeClavier() const { return m_saisie && m_saisie->holdsKeyboard(); }

protected:
    // A press outside it reaches it with a position outside, and closes it; so does Escape.
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void placer();

    QQmlEngine& m_engine;
    std::unique_ptr<V5PopoverBranche> m_branche;
    std::unique_ptr<QQuickWindow> m_fenetre;
    std::unique_ptr<QQuickItem> m_racine;
    QRect m_item;                         // where the host shows the item, as last opened
    QPoint m_pointeur;                    // the pointer then
    std::unique_ptr<PopupGrab> m_saisie;  // of m_fenetre
};
