#pragma once
// What a floating window's hosted view calls: its buttons, its drag, and the reading of one tick. The window
// builds the actions over a guarded pointer to itself, so a view that outlives its window calls nothing. The
// object belongs to the hosted view once installed. Main thread only.

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>

#include <functional>

class FloatingPanel;

class V5PontDuWidget : public QObject {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> arret;
        std::function<void()> pause;
        std::function<void()> suite;
        std::function<void()> deplacement;
        std::function<void()> lache;
        std::function<QVariantMap()> tic;  // the values the view draws, read now
    };

    explicit V5PontDuWidget(Actions actions, QObject* parent = nullptr);

    Q_INVOKABLE void arreter();
    Q_INVOKABLE void basculerLaPause();
    Q_INVOKABLE void passer();
    Q_INVOKABLE void deplacer();
    Q_INVOKABLE void lacher();
    Q_INVOKABLE QVariantMap tic() const;

    // Hosts `composant` in the panel the first time (with a new bridge over `actions` given to its root), then only
    // sets `proprietes` on the hosted root, so the view keeps its own state (hover, entrance) between refreshes.
    // Returns the hosted root, null when the panel hosts nothing that can be reached.
    static QObject* installer(FloatingPanel& panneau, const QUrl& composant, const Actions& actions,
                              const QVariantMap& proprietes);

private:
    Actions m_actions;
};
