/*
 * Passes each call from a hosted view to the matching callback, and hosts that view in a panel
 * with its bridge stored as the root's "pont" property. That property also marks a finished
 * installation: while the root has it, later calls only refresh the view's values.
 */
#include "V5PontDuWidget.h"

#include "Screens/FloatingPanel.h"

namespace {
void appeler(const std::function<void()>& f)
{
    // Calling an empty std::function throws std::bad_function_call, so an action left unset does
    // nothing.
    if (f) f();
}
}  // namespace

V5PontDuWidget::V5PontDuWidget(Actions actions, QObject* parent) : QObject(parent), m_actions(std::move(actions)) {}

void V5PontDuWidget::arreter() { appeler(m_actions.arret); }
void V5PontDuWidget::basculerLaPause() { appeler(m_actions.pause); }
void V5PontDuWidget::passer() { appeler(m_actions.suite); }
void V5PontDuWidget::deplacer() { appeler(m_actions.deplacement); }
void V5PontDuWidget::lacher() { appeler(m_actions.lache); }

QVariantMap V5PontDuWidget::tic() const { return m_actions.tic ? m_actions.tic() : QVariantMap{}; }

QObject* V5PontDuWidget::installer(FloatingPanel& panneau, const QUrl& composant, const Actions& actions,
                                   const QVariantMap& proprietes)
{
    QObject* racine = panneau.hostedRoot();
    if (!racine || !racine->property("pont").value<QObject*>()) {
        panneau.host(composant);
        racine = panneau.hostedRoot();
        if (!racine) return nullptr;
        racine->setProperty("pont", QVariant::fromValue<QObject*>(new V5PontDuWidget(actions, racine)));
    }
    // Written on both paths, so a newly hosted view gets its first values here too.
    for (auto it = proprietes.cbegin(); it != proprietes.cend(); ++it) racine->setProperty(it.key().toUtf8(), *it);
    return racine;
}
