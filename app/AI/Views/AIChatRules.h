#pragma once
// What the first-generation chat page decides, as plain values: the view and its padding for the engine's state,
// the status pill, the download view's texts and tones, the remaining-time estimate, the free space of the home
// folder's volume and the blank-input rule of the send operation. Colours are named by their workbench palette
// role ("scoreCalm"), which the views resolve for their appearance. Pure, except availableSpaceGB, which reads the
// file system.

#include "AI/AIAction.h"
#include "AI/AIEngine.h"
#include "Date.h"
#include "Design/V5/State/OrvanelModule.h"

#include <QString>

#include <cstdint>
#include <filesystem>
#include <optional>

class Defaults;

namespace AIChatRules {

enum class StateView { checking, insufficientSpace, downloading, paused, chat, error };
StateView viewFor(const AIEngineState& state);
// The view's name for the page's loader: "checkingView", "insufficientSpaceView", ... "chatView".
QString viewName(StateView view);

struct Padding {
    double horizontal = 0;
    double vertical = 0;
    friend bool operator==(const Padding&, const Padding&) = default;
};
Padding paddingFor(StateView view);

struct Pill {
    QString tone;  // a workbench palette role
    QString label;
    friend bool operator==(const Pill&, const Pill&) = default;
};
Pill pill(const AIEngineState& state);

// The remaining download time from the average speed since `start`; "calcul en cours…" until it can be told.
QString etaString(std::int64_t downloaded, std::int64_t total, std::optional<Date> start, Date now);

// The space card: the size the download needs, and the free-space indicator (none when the space is unknown).
QString requiredSize(std::int64_t total);
struct FreeSpace {
    QString text;  // "12 Go — suffisant"
    QString tone;
    friend bool operator==(const FreeSpace&, const FreeSpace&) = default;
};
std::optional<FreeSpace> freeSpace(std::optional<double> gigabytes);

// The progress block: the percentage (not clamped), the bar's filled share (clamped), the byte counts.
QString percentText(double progress);
double barFraction(double progress);
QString bytesText(std::int64_t downloaded, std::int64_t total);
// The insufficient-space view's count, and the paused view's share reached (0 without a total).
QString availableText(std::int64_t available);
QString pausedText(std::int64_t downloaded, std::int64_t total);

// What the user may still write on the volume holding `folder`, in units of 2^30 bytes; none when unreadable.
std::optional<double> availableSpaceGB(const std::filesystem::path& folder);
double gibibytes(std::uint64_t bytes);

// The input without the Unicode space separators and tabs at either end; line breaks stay.
QString trimHorizontal(const QString& text);

// A local command's page key: the six pages it may name, any other key (the overview's included) the overview.
OrvanelModule moduleFor(const QString& key);
// The page's name in the command's note ("le Réseau"); the overview's for any other key.
QString moduleLabel(const QString& key);
// The note of a local navigation: "→ J'ouvre le Stockage.".
QString navigationNote(const QString& key);

// A reveal asks first only when "orvanel.confirmLevel" holds a whole number other than 1; cleaning and closing
// always ask.
inline constexpr const char* kConfirmLevelKey = "orvanel.confirmLevel";
bool revealNeedsConsent(const Defaults& defaults);
// The consent dialog's title for an action; empty for a navigation, which never asks.
QString confirmationTitle(const AIAction& action);
// The note of a consented clean that failed, with the failure as the user reads it.
QString cleanFailedNote(const QString& failure);

}  // namespace AIChatRules
