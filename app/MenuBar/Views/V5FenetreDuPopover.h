#pragma once
// The popover's window: a frameless popup on black, 300 wide, holding the popover's root over live content. It
// goes by the tray item (above it on a bottom panel, at the pointer when the host gives no place), takes the
// keyboard when shown and closes on a click outside, like any popup.

#include "MenuBarManager.h"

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

    void preparer(AgentConnection* agent, V5ConsommateursDuPopover& consommateurs,
                  std::function<void()> surFermer) override;
    bool estOuvert() const override;
    void ouvrir(const QRect& item) override;
    void fermer() override;

    QQuickWindow* fenetre() const { return m_fenetre.get(); }

protected:
    // A popup grabs the pointer: a press outside it reaches it with a position outside, and closes it.
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    QQmlEngine& m_engine;
    std::unique_ptr<V5PopoverBranche> m_branche;
    std::unique_ptr<QQuickWindow> m_fenetre;
    std::unique_ptr<QQuickItem> m_racine;
};
