#pragma once
// The first-generation account page for QML: the maker of each showing's state, and the page's widths and
// symbols.

#include "Account/Views/AccountContentState.h"

#include <QObject>
#include <QtQml/qqml.h>
#include <QtQmlIntegration>

#include <functional>

struct AccountContentStateForeign {
    Q_GADGET
    QML_FOREIGN(AccountContentState)
    QML_NAMED_ELEMENT(AccountContentState)
    QML_UNCREATABLE("made by AccountContentModels for each showing of the page")
};

class AccountContentModels : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application entry")
public:
    // Sources of one showing; called once per showing, so each showing has its own probe.
    explicit AccountContentModels(std::function<AccountContentState::Sources()> sources, QObject* parent = nullptr);

    // A page state at its initial values, deleted with `owner` (the view that shows it).
    Q_INVOKABLE AccountContentState* makePage(QObject* owner) const;

private:
    std::function<AccountContentState::Sources()> m_sources;
};

class AccountContentLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double breakpoint READ breakpoint CONSTANT)
public:
    static double breakpoint();
    Q_INVOKABLE static bool isWide(double offered);
    Q_INVOKABLE static double columnWidth(double offered);
    Q_INVOKABLE static double columnX(double offered);
    // The glyph standing for a system symbol name.
    Q_INVOKABLE static QString symbol(const QString& name);
};
