/*
 * Stateless functions that turn an engine state, a role or a destination into the panel's French
 * texts, icons and colours. engineStatus() is the centre: it picks one status per engine state,
 * builds its detail with percent() and frenchBytes(), and leaves the title empty when there is
 * nothing to show. The greens all start from assistantGreen(), so changing it also moves the role
 * label and the send glyph's colour.
 */
#include "V5AssistantPanelRules.h"

#include "AI/AIEngineWords.h"
#include "Design/V5/V5Tokens.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace V5AssistantPanelRules {
QString contextLine(V5Destination destination)
{
    // With no default branch, a compiler can warn when a new destination has no line here; the
    // empty return below serves only values outside the list.
    switch (destination) {
    case V5Destination::overview: return u"Aperçu · état actuel de l’ordinateur"_s;
    case V5Destination::processes: return u"Processus · activité actuelle"_s;
    case V5Destination::statistics: return u"Statistiques · période sélectionnée"_s;
    case V5Destination::applications: return u"Applications · inventaire local"_s;
    case V5Destination::startup: return u"Au démarrage · configuration locale"_s;
    case V5Destination::security: return u"Sécurité · dernier contrôle local"_s;
    case V5Destination::storage: return u"Stockage · disque interne"_s;
    case V5Destination::settings: return u"Réglages · préférences locales"_s;
    case V5Destination::account: return u"Compte"_s;
    }
    return {};
}

// Adds the destination's position to navOverview: position 3 gives the third icon after it.
// Inserting or moving an entry in one enum alone would shift the icons without any compile error.
V5Icon contextIcon(V5Destination destination)
{
    // The first nine icons follow the destinations' order.
    return static_cast<V5Icon>(static_cast<int>(V5Icon::navOverview) + static_cast<int>(destination));
}

QString roleLabel(AIRole role) { return role == AIRole::user ? u"Vous"_s : u"Orvanel"_s; }

V5DynColor bubbleGround(AIRole role) { return role == AIRole::user ? V5Tokens::raised : V5Tokens::surface; }

V5DynColor roleLabelColour(AIRole role) { return role == AIRole::user ? V5Tokens::inkShellLabel : readableGreen(); }

AIRole roleFromText(const QString& role)
{
    // The match is exact and case-sensitive, so "User" ends up as the assistant.
    if (role == u"user"_s) return AIRole::user;
    if (role == u"system"_s) return AIRole::system;
    return AIRole::assistant;
}

V5Tone assistantGreen() { return {0x006744, 0x51D79C}; }

V5DynColor sendGlyphColour() { return assistantGreen().onColor(); }

V5DynColor readableGreen()
{
    const V5Tone green = assistantGreen();
    // Each shade is adjusted against the surface of its own appearance. assistantGreen() itself
    // stays as it is for fills.
    return V5Color::dyn(V5Color::readableAsText(green.light, V5Color::kSurfaceLight, V5Color::kTextContrast),
                        V5Color::readableAsText(green.dark, V5Color::kSurfaceDark, V5Color::kTextContrast));
}

V5DynColor localBadgeAmber() { return V5Color::dyn(0xDD8A13, 0xF3A627); }

bool canSend(const QString& question, bool isStreaming)
{
    if (isStreaming) return false;
    // Only the space separators and the tab count as blank here: a line break alone still enables the button.
    const auto isBlank = [](QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; };
    // An empty question gives false, since any_of finds nothing in an empty range. A no-break
    // space is a space separator too, so it does not enable the button.
    return std::any_of(question.begin(), question.end(), [&](QChar c) { return !isBlank(c); });
}

QString frenchBytes(std::int64_t bytes)
{
    // A negative count is shown as "0 o".
    const double count = static_cast<double>(std::max<std::int64_t>(bytes, 0));
    const auto unit = [&](double size, const char* name) {
        const double value = count / size;
        // One decimal below 10, none above, as the eye reads a size.
        QString number = QString::number(value, 'f', value < 10 ? 1 : 0);
        // Must come before the comma replaces the point, or ".0" would never match. 2 340 000 000
        // gives "2.3", then "2,3 Go"; 2 000 000 000 gives "2.0", then "2 Go"; 9 960 000 000 rounds
        // to "10.0", then "10 Go".
        if (number.endsWith(u".0"_s)) number.chop(2);
        return number.replace(u'.', u',') + u' ' + QString::fromLatin1(name);
    };
    // Tested from the largest unit down, so the first match wins: 1 500 skips the first two and
    // gives "1,5 ko". Below 1 000 the count is written whole.
    if (count >= 1e9) return unit(1e9, "Go");
    if (count >= 1e6) return unit(1e6, "Mo");
    if (count >= 1e3) return unit(1e3, "ko");
    return QString::number(static_cast<std::int64_t>(count)) + u" o"_s;
}

namespace {
QString percent(double fraction)
{
    // 0.426 gives 43 and 1.2 is held at 100. The fraction must not be NaN, which clamp() lets
    // through and lround() cannot convert; both callers see to that. The no-break space keeps the
    // sign on the number's line.
    return QString::number(std::lround(std::clamp(fraction, 0.0, 1.0) * 100)) + u"\u00A0%"_s;
}
}  // namespace

EngineStatus engineStatus(const AIEngineState& state, bool hasSession, const QTimeZone& zone)
{
    using Kind = AIEngineState::Kind;
    switch (state.kind) {
    case Kind::checkingSetup:
        return {.title = u"Vérification…"_s,
                .detail = u"Orvanel vérifie son moteur de réponses local."_s,
                .isWorking = true};
    case Kind::downloading: {
        // A NaN or infinite progress counts as 0, not as complete. The same fraction feeds the
        // text and the progress value, so the two cannot disagree; the byte counts are shown
        // separately.
        const double fraction = std::isfinite(state.progress) ? std::clamp(state.progress, 0.0, 1.0) : 0.0;
        return {.title = u"Modèle en cours de téléchargement"_s,
                .detail = percent(fraction) + u" · "_s + frenchBytes(state.downloadedBytes) + u" sur "_s +
                          frenchBytes(state.totalBytes) +
                          u". Il est téléchargé une seule fois, puis utilisé hors ligne."_s,
                .progress = fraction,
                .isWorking = true};
    }
    case Kind::paused: {
        // Here the share comes from the byte counts: 1.2 of 4 billion gives 0.3, shown as 30 %. A
        // total below 1 gives 0 and avoids a division by zero. The progress field stays unset, so
        // hasProgress() is false while suspended.
        const double fraction =
            state.totalBytes < 1 ? 0.0
                                 : static_cast<double>(state.downloadedBytes) / static_cast<double>(state.totalBytes);
        return {.title = u"Téléchargement suspendu"_s,
                .detail = percent(fraction) + u" atteint avant la suspension. Le modèle sera téléchargé depuis le "
                                              u"début lors de la reprise."_s,
                .action = EngineStatus::Action::resume,
                .actionLabel = u"Reprendre le téléchargement"_s};
    }
    case Kind::insufficientSpace:
        // The 4,5 Go needed is fixed text; only the available amount follows the state.
        return {.title = u"Espace insuffisant"_s,
                .detail = u"L’assistant nécessite 4,5 Go. Libérez de l’espace et relancez Orvanel. "_s +
                          frenchBytes(state.availableBytes) + u" disponibles."_s,
                .action = EngineStatus::Action::retry,
                .actionLabel = AIEngineWords::retryLabel()};
    case Kind::error:
        // The one case that uses the zone, for the line about the attempt. The detail is the
        // engine's own text, unchanged.
        return {.title = u"L’assistant est temporairement indisponible"_s,
                .detail = state.text,
                .attempt = AIEngineWords::attemptLine(state, zone),
                .action = EngineStatus::Action::retry,
                .actionLabel = AIEngineWords::retryLabel()};
    case Kind::ready:
        // An empty status has no title, so isShown() is false and the card goes away. Ready
        // without a session still counts as working.
        if (hasSession) return {};
        return {.title = u"Chargement de la conversation…"_s, .isWorking = true};
    }
    return {};
}

QString refusal(const AIEngineState& state, bool hasSession, bool isStreaming)
{
    return AIEngineWords::refusal(state, hasSession, isStreaming);
}

double hairline(std::optional<double> mainScreenRatio)
{
    // A missing, zero, negative or NaN ratio falls back to 2, giving 0.5. A ratio of 1.25 gives
    // 0.8.
    const double ratio = mainScreenRatio && *mainScreenRatio > 0 ? *mainScreenRatio : 2.0;
    return 1.0 / ratio;
}

QStringList suggestions() { return {u"Pourquoi ce résultat ?"_s, u"Que puis-je faire sans risque ?"_s}; }
QString contextCaption() { return u"Contexte"_s; }
QString localBadgeText() { return u"Local"_s; }
QString localBadgeAccessibilityLabel() { return u"Traitement local"_s; }
QString emptyTitle() { return u"Que souhaitez-vous comprendre ?"_s; }
QString emptySubtitle() { return u"Je réponds à partir des mesures visibles sur cette page."_s; }
QString thinkingText() { return u"Orvanel réfléchit"_s; }
QString sendAccessibilityLabel() { return u"Envoyer"_s; }
}  // namespace V5AssistantPanelRules
