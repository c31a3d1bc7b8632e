#pragma once
// The confirmation sheet's one answer per showing: Return (or the keypad's Enter) and the confirm button consent,
// Escape and "Annuler" decline, and whichever comes first is the only one delivered until the sheet is shown
// again, so a held key or a double click cannot start a destructive gesture twice. Main thread only.

#include <QObject>
#include <QtQmlIntegration>

class V5ConfirmationConsent : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    using QObject::QObject;

    // The sheet comes on screen: it may answer again.
    Q_INVOKABLE void open() { m_isAnswered = false; }
    Q_INVOKABLE void confirm();
    Q_INVOKABLE void cancel();
    // True when the key is one of the sheet's (Return, Enter, Escape), which the sheet then keeps from the rest of
    // the window; an auto-repeated press answers nothing.
    Q_INVOKABLE bool key(int qtKey, bool isAutoRepeat);

signals:
    void confirmed();
    void cancelled();

private:
    bool m_isAnswered = false;
};
