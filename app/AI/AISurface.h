#pragma once
// How a page serves the assistant: the facts it measures now, and its answer to an action the assistant proposes.
// Surfaces are compared by identity; everything here runs on the main thread.

#include "AIAction.h"
#include "AIAddress.h"
#include "CitedMetric.h"
#include "Design/V5/State/OrvanelModule.h"
#include "Signals/ProcessSignals.h"

#include <QString>

#include <optional>
#include <variant>
#include <vector>

// What the window does with a resolved action: open a page at once, ask the user's consent with a label before
// carrying the action out, or add a note to the transcript. A close's consent names the processes its label counted:
// consent given to that label covers those processes and no other.
struct ResolvedAction {
    struct Navigate {
        OrvanelModule module = OrvanelModule::overview;
        friend bool operator==(const Navigate&, const Navigate&) = default;
    };
    struct Confirm {
        AIAction action;
        QString label;
        std::vector<ProcessIdentity> processes;  // kill: the processes the label counts, in list order; else empty
        friend bool operator==(const Confirm&, const Confirm&) = default;
    };
    struct Note {
        QString text;      // addressing the user as "vous"
        QString familiar;  // the same as "tu" where it differs; empty when the text addresses nobody
        friend bool operator==(const Note&, const Note&) = default;
    };

    std::variant<Navigate, Confirm, Note> value;

    static ResolvedAction navigate(OrvanelModule module) { return {Navigate{module}}; }
    static ResolvedAction confirm(AIAction action, QString label, std::vector<ProcessIdentity> processes = {})
    {
        return {Confirm{std::move(action), std::move(label), std::move(processes)}};
    }
    static ResolvedAction note(QString text, QString familiar = {})
    {
        return {Note{std::move(text), std::move(familiar)}};
    }
    // The note in the asking window's form.
    static QString noteText(const Note& note, AIAddress address)
    {
        return address == AIAddress::familiar && !note.familiar.isEmpty() ? note.familiar : note.text;
    }

    friend bool operator==(const ResolvedAction&, const ResolvedAction&) = default;
};

class AISurface {
public:
    virtual ~AISurface() = default;

    // The page's measured facts, in the page's order.
    virtual std::vector<CitedMetric> aiContextSummary() const = 0;
    // The page's answer; nothing leaves the action to another surface. The default opens the pages that exist,
    // answers a note for the others and for unknown keys, and leaves clean, close and reveal to the overview.
    virtual std::optional<ResolvedAction> resolve(const AIAction& action) const;

    // The default answer to a navigation key.
    static ResolvedAction resolveNavigation(const QString& key);
};
