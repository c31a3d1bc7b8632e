/*
 * Flattens the rules' results into value objects that QML can read, and serves the fonts, line
 * height and surface numbers of both cards. Each optional text becomes a flag plus a string that
 * is empty when the flag is false. The episode look is built in one pass: the form is chosen
 * first, then the empty state, then the details that need an episode. The assistant card takes its
 * slice as a QVariant and unpacks it before applying the rules.
 */
#include "V5OverviewStoryLooks.h"

#include "Design/V5/Components/V5ChromaticSurface.h"
#include "Overview/Views/V5OverviewAssistant.h"
#include "Design/V5/V5Type.h"

#include <QFontMetricsF>

namespace {
constexpr double kSentenceLineSpacing = 5.85;
}  // namespace

V5OverviewMilestoneLook V5OverviewMilestoneLook::of(const V5OverviewStory::MilestoneRow& row)
{
    V5OverviewMilestoneLook look;
    look.id = row.id;
    look.hasDayLabel = row.dayLabel.has_value();
    // Read together with hasDayLabel, since an empty string alone would not tell a missing label
    // from a blank one.
    look.dayLabel = row.dayLabel.value_or(QString());
    look.time = row.time;
    look.title = row.title;
    look.evidence = row.evidence;
    look.isLast = row.isLast;
    look.accessibleName = row.accessibleName;
    return look;
}

V5OverviewEpisodeLook V5OverviewEpisodeLook::of(const std::optional<V5Episode>& episode, bool didLoadEpisode,
                                                bool episodeIsReadable, Date now, const V5Episode::Calendar& calendar)
{
    using namespace V5OverviewStory;
    // The flags below all derive from this one form, so exactly one of isLoading, hasEpisode and
    // isEmpty ends up true.
    const Form shown = form(episode, didLoadEpisode, episodeIsReadable);
    V5OverviewEpisodeLook look;
    look.isLoading = shown == Form::loading;
    look.hasEpisode = shown == Form::episode;
    look.heading = V5OverviewStory::heading();
    look.loadingText = V5OverviewStory::loadingText();
    if (const std::optional<EmptyState> empty = emptyState(shown)) {
        look.isEmpty = true;
        // QML receives the icon as a plain int; when isEmpty is false, the default 0 carries no
        // meaning.
        look.emptyIcon = int(empty->icon);
        look.emptyTitle = empty->title;
        look.emptyMessage = empty->message;
    }
    // Past this point the episode is dereferenced freely. Without one, the window label,
    // causality, milestones and top processes keep their empty defaults.
    if (!episode) return look;
    look.windowLabel = episode->windowLabel(now, calendar);
    look.hasCausality = episode->causality.has_value();
    look.causality = episode->causality.value_or(QString());
    for (const MilestoneRow& row : milestoneRows(*episode, calendar))
        look.milestones << V5OverviewMilestoneLook::of(row);
    // The note is filled only along with a line of names, as it explains that line.
    if (const std::optional<QString> line = topProcessLine(episode->topProcesses)) {
        look.hasTopProcesses = true;
        look.topProcesses = *line;
        look.topProcessNote = V5OverviewStory::topProcessNote();
    }
    return look;
}

V5OverviewAssistantLook V5OverviewAssistantLook::of(const TrancheAssistant& tranche, bool hasEpisode)
{
    namespace rules = V5OverviewAssistant;
    // The order follows the member declarations: title, badge, line, question.
    return {rules::title(), rules::badge(), rules::assistantLine(tranche.p, hasEpisode),
            rules::question(tranche.p.state())};
}

QFont V5OverviewStoryLooks::matterLabelFont() const
{
    QFont f = V5Type::label();
    // Capitals are applied when drawing; the text itself keeps its case.
    f.setCapitalization(QFont::AllUppercase);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.1);
    return f;
}
QFont V5OverviewStoryLooks::labelFont() const { return V5Type::label(); }
QFont V5OverviewStoryLooks::calloutFont() const { return V5Type::callout(); }
QFont V5OverviewStoryLooks::headlineFont() const { return V5Type::headline(); }
QFont V5OverviewStoryLooks::bodyFont() const { return V5Type::body(); }
QFont V5OverviewStoryLooks::bodyStrongFont() const { return V5Type::bodyStrong(); }
double V5OverviewStoryLooks::sentenceLineHeight() const
{
    // lineSpacing() already includes the font's own leading, so the constant comes on top of it.
    return QFontMetricsF(V5Type::body()).lineSpacing() + kSentenceLineSpacing;
}
int V5OverviewStoryLooks::episodeSurface() const { return int(V5Surface::episodePressure); }
int V5OverviewStoryLooks::assistantSurface() const { return int(V5Surface::briefingEditorial); }

V5OverviewAssistantLook V5OverviewStoryLooks::assistantCard(const QVariant& tranche, bool hasEpisode) const
{
    // An invalid or foreign variant ends here with four empty texts.
    if (!tranche.canConvert<TrancheAssistant>()) return {};
    return V5OverviewAssistantLook::of(tranche.value<TrancheAssistant>(), hasEpisode);
}

#include "moc_V5OverviewStoryLooks.cpp"
