/*
 * Holds the current page, its seen-flag and the dismissal mark, and derives the banner, text and
 * tone from them. Choosing a page and closing the banner both end in `update`, the one place that
 * changes this state and emits its signals.
 */
#include "V5AmorceModel.h"

#include "Design/V5/Components/V5Amorce.h"

V5AmorceModel::V5AmorceModel(Defaults& defaults, QObject* parent) : QObject(parent), m_defaults(defaults) {}

QString V5AmorceModel::domaine() const { return m_domaine ? V5Accent::toString(*m_domaine) : QString(); }

void V5AmorceModel::setDomaine(const QString& raw)
{
    const std::optional<V5Accent::Domain> domaine = V5Accent::domainFromString(raw);
    // An unknown string gives no domain and skips the settings lookup. Choosing any page, even the
    // same one, clears the dismissal mark.
    update(domaine, domaine && V5Amorce::dejaVue(m_defaults, *domaine), false);
}

bool V5AmorceModel::showsBanner() const { return m_domaine && !m_dejaVue && V5Amorce::texte(*m_domaine).has_value(); }

QString V5AmorceModel::texte() const { return m_domaine ? V5Amorce::texte(*m_domaine).value_or(QString()) : QString(); }

V5ToneValue V5AmorceModel::tone() const { return V5ToneValue{m_domaine ? V5Accent::tone(*m_domaine) : V5Tone{}}; }

void V5AmorceModel::fermer()
{
    if (!m_domaine) return;
    V5Amorce::marquerVue(m_defaults, *m_domaine);
    update(m_domaine, true, true);
}

void V5AmorceModel::update(std::optional<V5Accent::Domain> domaine, bool dejaVue, bool justDismissed)
{
    // Banner visibility is computed, not stored, so it is taken before the fields change and
    // compared afterwards. Closing a visible banner emits `justDismissedChanged`,
    // `dejaVueChanged`, then `showsBannerChanged`.
    const bool wasShowing = showsBanner();
    const bool domaineChanges = domaine != m_domaine;
    const bool dejaVueChanges = dejaVue != m_dejaVue;
    const bool justDismissedChanges = justDismissed != m_justDismissed;
    m_domaine = domaine;
    m_dejaVue = dejaVue;
    m_justDismissed = justDismissed;
    // The fade's switch changes before the banner does, so a view sees it when the banner goes.
    if (justDismissedChanges) emit justDismissedChanged();
    if (domaineChanges) emit domaineChanged();
    if (dejaVueChanges) emit dejaVueChanged();
    if (showsBanner() != wasShowing) emit showsBannerChanged();
}

#include "moc_V5AmorceModel.cpp"
