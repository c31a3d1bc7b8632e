/*
 * Holds the window's navigation state and turns operations into a stored change followed by its
 * signal, so a slot reads the new value. Text from QML is parsed first, then passed to the typed
 * operation. The expert mode is not held here: it is read from and written to the settings, whose
 * changed signal comes back as expertModeChanged.
 */
#include "V5ShellState.h"

#include "Defaults/Defaults.h"

V5ShellState::V5ShellState(V5Destination destination, Defaults& defaults, QObject* parent)
    : QObject(parent), m_defaults(defaults), m_destination(destination)
{
    // Another writer of the setting (a page, the settings window) is seen at once, like the title bar's picker.
    connect(&m_defaults, &Defaults::changed, this, [this](const QString& key) {
        // This signal also serves detailLevelName, which is derived from the same key. Other keys
        // are ignored.
        if (key == QLatin1String(kExpertModeKey)) emit expertModeChanged();
    });
}

bool V5ShellState::expertMode() const { return m_defaults.boolValue(kExpertModeKey).value_or(false); }

void V5ShellState::setExpertMode(bool expertMode)
{
    // Defaults emits changed only for a new value, and the connection above turns it into expertModeChanged.
    m_defaults.setBool(kExpertModeKey, expertMode);
}

V5DetailLevel V5ShellState::detailLevel() const
{
    return expertMode() ? V5DetailLevel::complete : V5DetailLevel::essential;
}

void V5ShellState::setDetailLevel(V5DetailLevel level) { setExpertMode(level == V5DetailLevel::complete); }

void V5ShellState::setPageSheetOpen(bool isOpen)
{
    if (isOpen == m_isPageSheetOpen) return;
    m_isPageSheetOpen = isOpen;
    emit pageSheetOpenChanged();
}

void V5ShellState::setFocusRequest(std::optional<QString> request)
{
    // An absent request differs from a present but empty one, so moving between the two emits.
    if (request == m_focusRequest) return;
    m_focusRequest = std::move(request);
    emit focusRequestChanged();
}

void V5ShellState::goTo(V5Destination destination)
{
    if (destination == m_destination) return;
    m_destination = destination;
    emit destinationChanged();
}

void V5ShellState::goTo(OrvanelModule module)
{
    if (const auto destination = V5Destinations::fromModule(module)) goTo(*destination);
}

void V5ShellState::openAssistant()
{
    if (!m_isAssistantOpen) {
        m_isAssistantOpen = true;
        emit assistantOpenChanged();
    }
    // Raised again even when it already was: the panel must serve a second request.
    m_assistantWantsFocus = true;
    emit assistantWantsFocusChanged();
}

void V5ShellState::closeAssistant()
{
    if (!m_isAssistantOpen) return;
    m_isAssistantOpen = false;
    emit assistantOpenChanged();
    // Without this, a request the panel had not served would stay raised while it is closed.
    setAssistantWantsFocus(false);
}

void V5ShellState::setAssistant(bool isOpen)
{
    if (isOpen)
        openAssistant();
    else
        closeAssistant();
}

void V5ShellState::goToNamed(const QString& rawValue)
{
    if (const auto destination = V5Destinations::fromString(rawValue)) goTo(*destination);
}

void V5ShellState::chooseDetailLevel(const QString& rawValue)
{
    if (const auto level = detailLevelFromString(rawValue)) setDetailLevel(*level);
}

void V5ShellState::lowerAssistantFocusRequest() { setAssistantWantsFocus(false); }

void V5ShellState::setAssistantDraft(const QString& draft, const QString& prompt)
{
    // A prompt equal to the draft is kept as empty, so ("Why", "Why") and ("Why") are the same
    // state and the second call emits nothing.
    const QString kept = prompt == draft ? QString() : prompt;
    if (draft == m_assistantDraft && kept == m_assistantDraftPrompt) return;
    m_assistantDraft = draft;
    m_assistantDraftPrompt = kept;
    emit assistantDraftChanged();
}

QString V5ShellState::takeAssistantDraft()
{
    // Copied before the clearing below, which empties the prompt too: a caller that needs
    // assistantDraftPrompt() must read it before this call.
    const QString draft = m_assistantDraft;
    setAssistantDraft(QString());
    return draft;
}

void V5ShellState::setAssistantWantsFocus(bool wantsFocus)
{
    if (wantsFocus == m_assistantWantsFocus) return;
    m_assistantWantsFocus = wantsFocus;
    emit assistantWantsFocusChanged();
}
