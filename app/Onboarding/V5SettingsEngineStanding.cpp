/*
 * Reduces the assistant engine's state to a standing for display; lack of space and an error both
 * become missing, told apart only by their reason.
 */
#include "V5SettingsEngineStanding.h"

#include "Design/V5/V5Format.h"
#include "SystemWords.h"

using namespace Qt::Literals::StringLiterals;

V5SettingsEngineStanding V5SettingsEngineStanding::of(const AIEngineState& state)
{
    using StateKind = AIEngineState::Kind;
    switch (state.kind) {
    case StateKind::insufficientSpace: {
        const V5Format::SizeText free = V5Format::size(state.availableBytes);
        return {Kind::missing, 0,
                u"Il manque de la place : "_s + free.value + u' ' + free.unit + u" disponibles sur "_s +
                    SystemWords::thisComputer() + u'.'};
    }
    // Progress is passed on as received, without clamping.
    case StateKind::downloading: return {Kind::downloading, state.progress, {}};
    case StateKind::paused: return {Kind::paused, 0, {}};
    case StateKind::error: return {Kind::missing, 0, state.text};
    case StateKind::checkingSetup: return {Kind::checking, 0, {}};
    case StateKind::ready: return {Kind::ready, 0, {}};
    }
    // Reached only by a value outside the enum; checking claims neither success nor failure.
    return {Kind::checking, 0, {}};
}
