#pragma once
// The second-generation window's one navigation state: the current destination, whether the assistant panel is
// open, the request that the panel focus its question field, and the expert mode (the "orvanel.expertMode"
// setting itself, seen by the title bar as a detail level). Views change it only through the operations below;
// each setter compares before it emits, so a change signal always means a new value. Main thread only.

#include "Design/V5/State/V5DetailLevel.h"
#include "Design/V5/State/V5Destination.h"
#include "Design/V5/State/OrvanelModule.h"

#include <QObject>
#include <QString>

#include <optional>

class Defaults;

class V5ShellState : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString destinationName READ destinationName NOTIFY destinationChanged)
    Q_PROPERTY(bool isAssistantOpen READ isAssistantOpen NOTIFY assistantOpenChanged)
    Q_PROPERTY(bool assistantWantsFocus READ assistantWantsFocus NOTIFY assistantWantsFocusChanged)
    // A question handed to the assistant from elsewhere that nobody could take yet: the panel puts it in its field.
    Q_PROPERTY(QString assistantDraft READ assistantDraft NOTIFY assistantDraftChanged)
    Q_PROPERTY(bool expertMode READ expertMode WRITE setExpertMode NOTIFY expertModeChanged)
    Q_PROPERTY(QString detailLevelName READ detailLevelName NOTIFY expertModeChanged)
    // A page's own sheet is open: Escape is the sheet's, and the shell leaves the assistant alone.
    Q_PROPERTY(bool isPageSheetOpen READ isPageSheetOpen WRITE setPageSheetOpen NOTIFY pageSheetOpenChanged)

public:
    static constexpr const char* kExpertModeKey = "orvanel.expertMode";

    // `defaults`: the standard settings, which outlive the state.
    V5ShellState(V5Destination destination, Defaults& defaults, QObject* parent = nullptr);

    V5Destination destination() const { return m_destination; }
    QString destinationName() const { return V5Destinations::toString(m_destination); }
    bool isAssistantOpen() const { return m_isAssistantOpen; }
    bool assistantWantsFocus() const { return m_assistantWantsFocus; }
    // Absent or not a Boolean reads as false.
    bool expertMode() const;
    void setExpertMode(bool expertMode);
    V5DetailLevel detailLevel() const;
    QString detailLevelName() const { return toString(detailLevel()); }
    // Choosing complete turns the expert mode on, essential turns it off.
    void setDetailLevel(V5DetailLevel level);
    // Set by no operation of the state; kept for the window content.
    const std::optional<QString>& focusRequest() const { return m_focusRequest; }
    void setFocusRequest(std::optional<QString> request);

    bool isPageSheetOpen() const { return m_isPageSheetOpen; }
    void setPageSheetOpen(bool isOpen);

    // Changes nothing when the destination is already current.
    void goTo(V5Destination destination);
    // network and devCockpit have no destination: nothing happens.
    void goTo(OrvanelModule module);
    // Opens when closed, then raises the focus request in every case.
    Q_INVOKABLE void openAssistant();
    // When open: closes, then lowers the focus request. When closed: nothing.
    Q_INVOKABLE void closeAssistant();
    Q_INVOKABLE void setAssistant(bool isOpen);
    // The opposite of the open state (the ask button and Ctrl+K).
    Q_INVOKABLE void toggleAssistant() { setAssistant(!m_isAssistantOpen); }
    // A raw value from QML; anything that names no destination changes nothing.
    Q_INVOKABLE void goToNamed(const QString& rawValue);
    // "essential" or "complete"; anything else changes nothing.
    Q_INVOKABLE void chooseDetailLevel(const QString& rawValue);
    // The assistant panel has put the focus in its field.
    Q_INVOKABLE void lowerAssistantFocusRequest();
    QString assistantDraft() const { return m_assistantDraft; }
    // `prompt`: what the assistant is asked when the draft is sent as it stands; empty when it is the draft itself.
    void setAssistantDraft(const QString& draft, const QString& prompt = {});
    QString assistantDraftPrompt() const { return m_assistantDraftPrompt; }
    // The draft, which is then empty again, as is its prompt.
    Q_INVOKABLE QString takeAssistantDraft();

    // The two-way binding over the page enumeration that first-generation pages hosted in this window use.
    // Reading gives the current destination's module; writing goes there, so network and devCockpit change nothing.
    class ModuleBinding {
    public:
        explicit ModuleBinding(V5ShellState& state) : m_state(state) {}
        OrvanelModule get() const { return V5Destinations::module(m_state.destination()); }
        void set(OrvanelModule module) { m_state.goTo(module); }

    private:
        V5ShellState& m_state;
    };
    ModuleBinding moduleBinding() { return ModuleBinding(*this); }

signals:
    void pageSheetOpenChanged();
    void destinationChanged();
    void assistantOpenChanged();
    void assistantWantsFocusChanged();
    void assistantDraftChanged();
    void expertModeChanged();
    void focusRequestChanged();

private:
    void setAssistantWantsFocus(bool wantsFocus);

    Defaults& m_defaults;
    V5Destination m_destination;
    bool m_isAssistantOpen = false;
    bool m_isPageSheetOpen = false;
    bool m_assistantWantsFocus = false;
    QString m_assistantDraft;
    QString m_assistantDraftPrompt;
    std::optional<QString> m_focusRequest;
};
