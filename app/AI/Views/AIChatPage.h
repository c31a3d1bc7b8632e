#pragma once
// The first-generation chat page behind AIContentView. Each time it is shown it points the engine at its window
// (the surface registry, the handler of the assistant's actions, the running applications summed per group) and
// takes a question waiting in the engine, once; a question arriving later while shown is taken at once. The view
// it shows and every text and tone of the set-up views follow the engine's state. Sending trims the field's
// horizontal white space and hands the text to whoever takes it by AIQuestionRoute's rule: the field empties only
// then, so a question nobody can take now (no model yet, a reply being written) stays where the user sees it, with
// the reason over the field. The field is there in every state of the engine. A running dictation is mirrored into
// the field and stops when the user types over it or sends. A short command is answered here at once, model or
// not (its answer shows over the field while the conversation is not on screen), and a question about a past
// period once the model is ready with a conversation. One action at a time waits for the user's
// consent in the confirmation dialog: a clean or a close always, a reveal when "orvanel.confirmLevel" asks; a
// consented close signals only the processes its consent counted, each re-identified first. Main thread only.

#include "AI/AIAction.h"
#include "AI/AIEngine.h"
#include "AI/AILocalCommands.h"
#include "AIChatTranscript.h"
#include "Clock.h"
#include "Design/V5/State/OrvanelModule.h"
#include "Dictation/V5DicteeLocale.h"
#include "Signals/ProcessSignals.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQmlIntegration>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

class AgentConnection;
class AISurfaceRegistry;
class Defaults;

class AIChatPage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* engine READ engineObject WRITE setEngineObject NOTIFY engineChanged)
    Q_PROPERTY(bool shown READ isShown WRITE setShown NOTIFY shownChanged)
    Q_PROPERTY(QString inputText READ inputText WRITE setInputText NOTIFY inputTextChanged)
    // The state's view and the set-up views' texts; palette roles for the tones.
    Q_PROPERTY(QString stateView READ stateView NOTIFY viewChanged)
    Q_PROPERTY(double horizontalPadding READ horizontalPadding NOTIFY viewChanged)
    Q_PROPERTY(double verticalPadding READ verticalPadding NOTIFY viewChanged)
    Q_PROPERTY(QString pillLabel READ pillLabel NOTIFY viewChanged)
    Q_PROPERTY(QString pillTone READ pillTone NOTIFY viewChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY viewChanged)
    Q_PROPERTY(QString attemptLine READ attemptLine NOTIFY viewChanged)
    // Over the field while the conversation is not shown: why a question waits, or what a local command answered.
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)
    Q_PROPERTY(QString availableText READ availableText NOTIFY viewChanged)
    Q_PROPERTY(QString requiredSize READ requiredSize NOTIFY viewChanged)
    Q_PROPERTY(bool hasFreeSpace READ hasFreeSpace NOTIFY viewChanged)
    Q_PROPERTY(QString freeSpaceText READ freeSpaceText NOTIFY viewChanged)
    Q_PROPERTY(QString freeSpaceTone READ freeSpaceTone NOTIFY viewChanged)
    Q_PROPERTY(QString percentText READ percentText NOTIFY viewChanged)
    Q_PROPERTY(double barFraction READ barFraction NOTIFY viewChanged)
    Q_PROPERTY(QString bytesText READ bytesText NOTIFY viewChanged)
    Q_PROPERTY(QString eta READ eta NOTIFY viewChanged)
    Q_PROPERTY(QString pausedText READ pausedText NOTIFY viewChanged)
    // The conversation: the visible messages, the empty state, the input bar's looks.
    Q_PROPERTY(QObject* transcript READ transcript NOTIFY engineChanged)
    Q_PROPERTY(bool showsEmptyState READ showsEmptyState NOTIFY transcriptChanged)
    Q_PROPERTY(QStringList suggestions READ suggestions CONSTANT)
    Q_PROPERTY(bool isRecording READ isRecording NOTIFY barChanged)
    Q_PROPERTY(QString dictationSymbol READ dictationSymbol NOTIFY barChanged)
    Q_PROPERTY(QString dictationGlyph READ dictationGlyph NOTIFY barChanged)
    Q_PROPERTY(QString dictationTone READ dictationTone NOTIFY barChanged)
    Q_PROPERTY(double dictationOpacity READ dictationOpacity NOTIFY barChanged)
    Q_PROPERTY(bool dictationEnabled READ dictationEnabled NOTIFY barChanged)
    Q_PROPERTY(QString dictationTooltip READ dictationTooltip NOTIFY barChanged)
    Q_PROPERTY(QString dictationName READ dictationName NOTIFY barChanged)
    Q_PROPERTY(QString fieldTone READ fieldTone NOTIFY barChanged)
    Q_PROPERTY(QString placeholder READ placeholder NOTIFY barChanged)
    Q_PROPERTY(QString sendGlyphTone READ sendGlyphTone NOTIFY barChanged)
    Q_PROPERTY(QString sendFillTone READ sendFillTone NOTIFY barChanged)
    Q_PROPERTY(bool sendEnabled READ sendEnabled NOTIFY barChanged)
    Q_PROPERTY(bool confirmationShown READ confirmationShown NOTIFY confirmationChanged)
    Q_PROPERTY(QString confirmationTitle READ confirmationTitle NOTIFY confirmationChanged)
    Q_PROPERTY(QString confirmationMessage READ confirmationMessage NOTIFY confirmationChanged)
public:
    // What the window gives its chat page.
    struct Context {
        AISurfaceRegistry* registry = nullptr;
        std::function<void(OrvanelModule)> select;  // opens a page of the window
        AgentConnection* connection = nullptr;      // handed to the engine's set-up
        std::function<std::vector<RunningApp>()> runningApps;
        const Clock* clock = &systemClock();
        std::filesystem::path home;  // the space card measures this folder's volume; empty: not measured
        // Every service set: the page dictates in French; otherwise it has no dictation.
        V5DicteeLocale::Services dictation;
        // The local readings of a question; absent: no local commands, no past periods.
        const CommandParser* commands = nullptr;
        const ForensicWindowParser* forensic = nullptr;
        const AICommandAnswers* answers = nullptr;
        std::function<std::vector<ProcessGroup>()> displayedGroups;
        const Defaults* defaults = nullptr;  // read at each consent request; absent: a reveal never asks
        // What consented actions do: show a path in the file manager, ask processes to end (re-identified and
        // signalled through a pin), clean a storage category (`done` gets the failure as the user reads it).
        std::function<void(const QString& path)> reveal;
        std::function<void(std::vector<ProcessIdentity>)> terminate;
        std::function<void(StorageCategoryKind, std::function<void(std::optional<QString> failure)> done)> clean;
    };

    using QObject::QObject;
    ~AIChatPage() override;

    // Called once, before the page is first shown.
    void attach(Context context);

    QObject* engineObject() const { return m_engine; }
    void setEngineObject(QObject* engine);
    bool isShown() const { return m_shown; }
    void setShown(bool shown);
    QString inputText() const { return m_inputText; }
    void setInputText(const QString& text);
    V5DicteeLocale* voice() const { return m_voice.get(); }

    QString stateView() const;
    double horizontalPadding() const;
    double verticalPadding() const;
    QString pillLabel() const;
    QString pillTone() const;
    QString errorMessage() const;
    QString attemptLine() const;
    QString notice() const { return m_notice; }
    QString availableText() const;
    QString requiredSize() const;
    bool hasFreeSpace() const;
    QString freeSpaceText() const;
    QString freeSpaceTone() const;
    QString percentText() const;
    double barFraction() const;
    QString bytesText() const;
    QString eta() const;
    QString pausedText() const;
    std::optional<double> availableSpaceGB() const;

    bool confirmationShown() const { return m_confirmationShown; }
    QString confirmationTitle() const { return m_confirmationTitle; }
    QString confirmationMessage() const { return m_confirmationMessage; }

    QObject* transcript() const { return m_transcript.get(); }
    bool showsEmptyState() const;
    static QStringList suggestions();
    bool isRecording() const { return m_voice && m_voice->isRecording(); }
    // An on-device French recogniser exists, so a start can succeed.
    bool dictationAvailable() const;
    QString dictationSymbol() const;
    QString dictationGlyph() const;
    QString dictationTone() const;
    double dictationOpacity() const;
    bool dictationEnabled() const;
    QString dictationTooltip() const;
    QString dictationName() const;
    QString fieldTone() const;
    QString placeholder() const;
    QString sendGlyphTone() const;
    QString sendFillTone() const;
    bool sendEnabled() const;

    // The dictation button: stops a recording (its transcript, unless blank, replaces the field) or starts one.
    Q_INVOKABLE void toggleDictation();
    // A suggestion replaces the field's text; nothing is sent.
    Q_INVOKABLE void chooseSuggestion(const QString& text);

    // The field's text to whoever takes it; blank, or taken by nobody now, it stays in the field.
    Q_INVOKABLE void sendMessage();
    // An action of the assistant's reply, resolved on the window's surfaces.
    void handleResolved(const AIAction& action);
    // A command (model or not) or a past-period question (once ready with a conversation) answered without the
    // model; false when neither, with nothing recorded.
    bool handleCommand(const QString& text);
    // A consent request for a resolved action, or a reveal at once when the setting lets it; replaces the one shown.
    void presentConfirm(const AIAction& action, const QString& label, std::vector<ProcessIdentity> processes = {});

    // The set-up views' buttons.
    Q_INVOKABLE void suspendDownload();
    Q_INVOKABLE void resumeDownload();
    Q_INVOKABLE void continueInBackground();
    Q_INVOKABLE void retry();

    // Shows the dialog for one consent; the closures run at most once, by the dialog's buttons.
    void presentConfirmation(const QString& title, const QString& message, std::function<void()> confirm,
                             std::function<void()> deny);
    Q_INVOKABLE void confirm();
    Q_INVOKABLE void cancel();

signals:
    void engineChanged();
    void shownChanged();
    void inputTextChanged();
    void viewChanged();
    void confirmationChanged();
    void transcriptChanged();
    void barChanged();
    void noticeChanged();
    // The transcript scrolls to its last message, animated or at once.
    void followRequested(bool animated);

private:
    void connectAppearance();
    void takePending();
    void mirrorTranscript();
    void clearConfirmation();
    void setNotice(const QString& notice);
    // The engine's last line, when the conversation is not on screen to show it.
    void noticeLastLine();

    QPointer<AIEngine> m_engine;
    Context m_context;
    std::unique_ptr<V5DicteeLocale> m_voice;
    std::unique_ptr<AIChatTranscript> m_transcript;
    std::vector<QMetaObject::Connection> m_engineConnections;
    bool m_shown = false;
    QString m_inputText;
    QString m_notice;
    bool m_confirmationShown = false;
    QString m_confirmationTitle;
    QString m_confirmationMessage;
    std::function<void()> m_pendingConfirm;
    std::function<void()> m_pendingDeny;
};
