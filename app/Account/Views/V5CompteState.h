#pragma once
// The state of one showing of the second-generation account page: the figures measured each time it comes into
// view (days of use, the weight of the history and of the model, the number of conversations), the retention
// choice as the settings hold it, the profile card's texts and the drafts of the profile sheet. Main thread only;
// the walks and the count run off it, and their figures are dropped once the page has left the screen or is gone.

#include "Account/Views/V5CompteCartes.h"
#include "Account/Views/V5CompteRules.h"
#include "System/ConversationCounter.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <QVariant>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

class AgentConnection;
class Clock;
class Defaults;
class V5SortiesDeclarees;
class QThreadPool;
class V5Profile;

class V5CompteState : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant historyBytes READ historyBytesValue NOTIFY historyBytesChanged)  // null when absent
    Q_PROPERTY(QVariant modelBytes READ modelBytesValue NOTIFY modelBytesChanged)
    Q_PROPERTY(QVariant conversations READ conversationsValue NOTIFY conversationsChanged)
    Q_PROPERTY(int historyRange READ historyRange NOTIFY historyRangeChanged)
    Q_PROPERTY(QString usageDaysText READ usageDaysText NOTIFY usageDaysChanged)
    Q_PROPERTY(QString regionText READ regionText CONSTANT)
    Q_PROPERTY(QString memberSinceText READ memberSinceText CONSTANT)
    Q_PROPERTY(QString displayName READ displayName NOTIFY profileChanged)
    Q_PROPERTY(QString initial READ initial NOTIFY profileChanged)
    Q_PROPERTY(QString addressLine READ addressLine NOTIFY profileChanged)
    Q_PROPERTY(QImage avatar READ avatar NOTIFY profileChanged)
    Q_PROPERTY(bool hasAvatar READ hasAvatar NOTIFY profileChanged)
    Q_PROPERTY(bool editingProfile READ editingProfile NOTIFY editingProfileChanged)
    Q_PROPERTY(QString brouillonPrenom READ brouillonPrenom WRITE setBrouillonPrenom NOTIFY draftsChanged)
    Q_PROPERTY(QString brouillonNom READ brouillonNom WRITE setBrouillonNom NOTIFY draftsChanged)
    Q_PROPERTY(QString brouillonEmail READ brouillonEmail WRITE setBrouillonEmail NOTIFY draftsChanged)
    Q_PROPERTY(QString hostName READ hostName NOTIFY machineChanged)
    Q_PROPERTY(QVariantList machineFacts READ machineFactsValue NOTIFY machineChanged)  // [[label, value], ...]
    Q_PROPERTY(QVariantList dataFacts READ dataFactsValue NOTIFY dataChanged)
    Q_PROPERTY(bool isSizeMeasured READ isSizeMeasured NOTIFY historyBytesChanged)
    Q_PROPERTY(QString sizeFigure READ sizeFigure NOTIFY historyBytesChanged)
    Q_PROPERTY(QString sizeCaption READ sizeCaption NOTIFY historyBytesChanged)
    Q_PROPERTY(bool canErase READ canErase NOTIFY dataChanged)
    Q_PROPERTY(bool confirmingErase READ confirmingErase NOTIFY confirmingEraseChanged)
    Q_PROPERTY(QString eraseSubject READ eraseSubject NOTIFY dataChanged)
    Q_PROPERTY(QString eraseFailureText READ eraseFailureText NOTIFY eraseFailuresChanged)
    Q_PROPERTY(QString ledgerSentence READ ledgerSentence NOTIFY ledgerChanged)
    Q_PROPERTY(QVariantList applicationFacts READ applicationFactsValue NOTIFY modelBytesChanged)
    Q_PROPERTY(QString applicationTitle READ applicationTitle CONSTANT)

public:
    using Weigh = std::function<std::optional<std::int64_t>()>;

    struct Sources {
        Defaults* defaults = nullptr;  // the standard settings; required
        const Clock* clock = nullptr;  // required
        V5Profile* profile = nullptr;  // required
        Weigh historyBytes;            // walk the caller's thread: run off the main one; absent: nothing
        Weigh modelBytes;
        std::shared_ptr<const ConversationCounter> counter;  // absent: the conversation store at its default path
        std::function<std::optional<QString>()> accountFullName;
        std::optional<QString> region;
        QThreadPool* pool = nullptr;  // absent: the global pool
        // Read off the main thread once per showing (the host name may wait for a D-Bus answer).
        std::function<V5CompteCartes::Machine()> machine;
        std::function<QString()> hostName;
        AgentConnection* connection = nullptr;             // absent: the agent's erase answers false
        std::function<std::filesystem::path()> storePath;  // absent: AIStore::defaultPath()
        // How long the agent's erase answer is awaited before it counts as false.
        std::chrono::milliseconds eraseAnswerBound{60'000};
        V5SortiesDeclarees* sorties = nullptr;  // absent: the shared ledger
        QString appVersion;
    };

    // This machine's sources over the given settings, clock and profile.
    static Sources ofThisMachine(Defaults& defaults, const Clock& clock, V5Profile& profile);

    explicit V5CompteState(Sources sources, QObject* parent = nullptr);
    ~V5CompteState() override;

    std::optional<std::int64_t> historyBytes() const { return m_historyBytes; }
    std::optional<std::int64_t> modelBytes() const { return m_modelBytes; }
    std::optional<std::int64_t> conversations() const { return m_conversations; }
    QVariant historyBytesValue() const { return valueOf(m_historyBytes); }
    QVariant modelBytesValue() const { return valueOf(m_modelBytes); }
    QVariant conversationsValue() const { return valueOf(m_conversations); }
    int historyRange() const;
    int usageDays() const;
    QString usageDaysText() const { return V5CompteRules::usageDaysText(usageDays()); }
    QString regionText() const { return V5CompteRules::regionText(m_sources.region); }
    QString memberSinceText() const;
    QString displayName() const;
    QString initial() const { return V5CompteRules::initial(displayName()); }
    QString addressLine() const;
    QImage avatar() const;
    bool hasAvatar() const { return !avatar().isNull(); }

    bool editingProfile() const { return m_editingProfile; }
    const QString& brouillonPrenom() const { return m_drafts.firstName; }
    const QString& brouillonNom() const { return m_drafts.lastName; }
    const QString& brouillonEmail() const { return m_drafts.email; }
    void setBrouillonPrenom(const QString& value);
    void setBrouillonNom(const QString& value);
    void setBrouillonEmail(const QString& value);

    QString hostName() const { return m_hostName; }
    const std::vector<V5CompteCartes::Fait>& machineFacts() const { return m_machineFacts; }
    QVariantList machineFactsValue() const { return listOf(m_machineFacts); }
    QVariantList dataFactsValue() const
    {
        return listOf(V5CompteCartes::faitsDonnees(historyRange(), m_conversations));
    }
    bool isSizeMeasured() const { return V5CompteCartes::taille(m_historyBytes).isMeasured; }
    QString sizeFigure() const { return V5CompteCartes::taille(m_historyBytes).figure; }
    QString sizeCaption() const { return V5CompteCartes::tailleLegende(V5CompteCartes::taille(m_historyBytes)); }
    bool canErase() const { return V5CompteCartes::peutEffacer(m_historyBytes, m_conversations); }
    bool confirmingErase() const { return m_confirmingErase; }
    QString eraseSubject() const { return V5CompteCartes::sujetEffacement(m_historyBytes, m_conversations); }
    const std::vector<QString>& eraseFailures() const { return m_eraseFailures; }
    QString eraseFailureText() const { return V5CompteCartes::texteEchec(m_eraseFailures); }
    // The ledger's sentence at the clock's now.
    QString ledgerSentence() const;
    QVariantList applicationFactsValue() const { return listOf(V5CompteCartes::faitsApplication(m_modelBytes)); }
    QString applicationTitle() const { return QStringLiteral("Orvanel ") + m_sources.appVersion; }

    // The erase confirmation: asked by "Effacer", answered by its two buttons; confirming erases.
    Q_INVOKABLE void demanderEffacement();
    Q_INVOKABLE void annulerEffacement();
    Q_INVOKABLE void confirmerEffacement();
    // The agent's erase (awaited at most the bound), then the conversations, then the failures, then a measure.
    Q_INVOKABLE void effacer();

    // The page came into view: measures. It left: figures still on their way are dropped.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void disappear();
    // The day of use, then the history's weight, the model's weight and the conversations, each written in turn.
    Q_INVOKABLE void mesurer();

    // The profile sheet: opened with fresh drafts; cancelled or dismissed, it saves nothing; saved, the three
    // texts are stored exactly as typed.
    Q_INVOKABLE void ouvrirFicheProfil();
    Q_INVOKABLE void annulerFicheProfil();
    Q_INVOKABLE void enregistrerFicheProfil();
    Q_INVOKABLE void chooseAvatar();
    Q_INVOKABLE void removeAvatar();

signals:
    void historyBytesChanged();
    void modelBytesChanged();
    void conversationsChanged();
    void historyRangeChanged();
    void usageDaysChanged();
    void profileChanged();
    void editingProfileChanged();
    void draftsChanged();
    void machineChanged();
    void dataChanged();
    void confirmingEraseChanged();
    void eraseFailuresChanged();
    void ledgerChanged();
    // An erase has put its failures in place; its measure follows.
    void erased();

private:
    static QVariant valueOf(const std::optional<std::int64_t>& value)
    {
        return value ? QVariant::fromValue<qint64>(*value) : QVariant();
    }
    // Runs `weigh` off the main thread and hands its figure to `then` on it, while this showing lasts.
    void weighOff(const Weigh& weigh, std::function<void(std::optional<std::int64_t>)> then);
    void countConversations();
    void readMachine();
    void eraseConversations(std::shared_ptr<std::vector<QString>> failures);
    void finishErase(const std::vector<QString>& failures);
    static QVariantList listOf(const std::vector<V5CompteCartes::Fait>& facts);

    Sources m_sources;
    std::optional<std::int64_t> m_historyBytes;
    std::optional<std::int64_t> m_modelBytes;
    std::optional<std::int64_t> m_conversations;
    V5CompteRules::Drafts m_drafts;
    bool m_editingProfile = false;
    bool m_confirmingErase = false;
    std::vector<QString> m_eraseFailures;
    QString m_hostName;
    std::vector<V5CompteCartes::Fait> m_machineFacts;
    std::uint64_t m_showing = 0;  // moves on at each appearance and disappearance
};
