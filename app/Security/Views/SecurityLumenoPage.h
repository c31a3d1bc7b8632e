#pragma once
// The first-generation Security page. The host carries what the window provides (the store's audit and startup
// models, the settings, the clock, the assistant's registry and the settings opener); the page object is the
// page's own state, made anew at each showing: its width and tier, the targets its dialogs confirm, the loaders,
// the header's verdict tag, the footer's scan text and the five card headers. The detail level lives in the
// settings under "orvanel.expertMode", shared with the other pages. Main thread only.

#include "AI/AISurfaceRegistry.h"
#include "Clock.h"
#include "Defaults/Defaults.h"
#include "Security/PortConnection.h"
#include "Security/PrivacyTCCLedger.h"
#include "Security/SecurityLumenoViewModel.h"
#include "Security/Views/SecurityLumenoIntegrity.h"
#include "Security/Views/SecurityLumenoSpine.h"
#include "Security/Views/V5SecurityContent.h"
#include "Startup/StartupViewModel.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <functional>
#include <array>
#include <optional>

class UiNotificationCenter;
class SecurityLumenoCheckLook;
class SecurityLumenoVectorLook;
class SecurityLumenoGrantLook;
class SecurityLumenoBadgeLook;

class SecurityLumenoHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the window content")
public:
    struct Setup {
        SecurityLumenoViewModel* model = nullptr;  // required: the store's audit model
        StartupViewModel* startup = nullptr;       // required: the store's startup model
        Defaults* defaults = nullptr;              // required
        const Clock* clock = &systemClock();
        AISurfaceRegistry* surfaces = nullptr;          // absent: the page registers no surface
        UiNotificationCenter* notifications = nullptr;  // absent: questions go nowhere
        // Opens a settings address on this desktop; true when something opened. Absent: nothing opens.
        std::function<bool(const QString& address)> openAddress;
        // Whether that address opens a pane on this desktop; absent: none does.
        std::function<bool(const QString& address)> canOpenAddress;
        // The confirmed gestures; absent: the model's own resetAccess and cutProcesses.
        std::function<void(const QString& client, std::optional<TCCService> service)> resetAccess;
        std::function<void(const std::vector<std::int32_t>& pids, const QString& name)> cutProcesses;
        // The move of a marked download to the Trash; absent: the model's own trashDownload.
        std::function<void(const QuarantinedFile& file)> trashDownload;
        // Whether a port's owner may be stopped; absent: the port-owner guard on this machine.
        std::function<bool(std::int32_t pid, const QString& name)> killable;
        // The file manager's reveal, the picker of an application to inspect and where it opens (the first
        // applications folder that exists, else the home).
        V5SecurityOpeners openers;
    };
    explicit SecurityLumenoHost(Setup setup, QObject* parent = nullptr) : QObject(parent), m_setup(std::move(setup)) {}
    const Setup& setup() const { return m_setup; }

private:
    Setup m_setup;
};

// One card header: title, optional count and trailing text.
class SecurityLumenoHeaderLook {
    Q_GADGET
    QML_VALUE_TYPE(securityLumenoHeader)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(bool hasCount MEMBER hasCount CONSTANT)
    Q_PROPERTY(int count MEMBER count CONSTANT)
    Q_PROPERTY(QString trailing MEMBER trailing CONSTANT)
public:
    QString title;
    bool hasCount = false;
    int count = 0;
    QString trailing;
    friend bool operator==(const SecurityLumenoHeaderLook&, const SecurityLumenoHeaderLook&) = default;
};

// What the privacy card hands the reset confirmation; no service means every access the client holds.
struct SecurityLumenoResetTarget {
    QString id;
    QString client;
    std::optional<TCCService> service;
    QString name;
    friend bool operator==(const SecurityLumenoResetTarget&, const SecurityLumenoResetTarget&) = default;
};

namespace SecurityLumenoRules {
enum class Tier { wide, medium, compact };
// Both bounds belong to the wider tier.
Tier tier(double pageWidth);
// The five cards by name, row by row.
QList<QStringList> bentoRows(Tier tier);
// The wide tier's two rows in the height left to them (their spacing taken out): each row gets at least what its
// cards need whole, and what is left over is shared equally. When the needs exceed it, the rows keep their needs
// and the page scrolls, so no row of a card that counts them in its badge is ever out of sight.
std::array<double, 2> wideRowHeights(double available, double firstNeed, double secondNeed);
// "" while no scan finished ("contrôle en cours…" / "non contrôlé"), then relative to `now`.
QString scanText(const std::optional<Date>& lastScan, bool isLoading, Date now);
QString resetTitle(const SecurityLumenoResetTarget& target);
QString resetMessage(const SecurityLumenoResetTarget& target);
QString cutTitle(const PortConnection& connection);
QString cutMessage(const PortConnection& connection);
// The headers of the posture, privacy, integrity, ports and threats cards, in that order.
struct HeaderInputs {
    int checks = 0;
    const PrivacyTCCLedger::Ledger* ledger = nullptr;  // required
    int ports = 0;
    int threats = 0;
    bool expertMode = false;
};
std::vector<SecurityLumenoHeaderLook> headers(const HeaderInputs& inputs);
// Which loader shows, with the popup's texts.
struct Loaders {
    bool full = false;
    bool popup = false;
    QString popupTitle;
    QString popupPhase;
    friend bool operator==(const Loaders&, const Loaders&) = default;
};
Loaders loaders(bool checksKnown, bool isLoading, bool working);
// The grants touching a camera, microphone, screen or disk access, in ledger order.
std::vector<TCCGrant> coreGrants(const PrivacyTCCLedger::Ledger& ledger);
// The verdict tag: the word and the palette colour's name.
struct VerdictTag {
    QString word;
    QString color;
    friend bool operator==(const VerdictTag&, const VerdictTag&) = default;
};
VerdictTag verdictTag(SecurityState state);
}  // namespace SecurityLumenoRules

class SecurityLumenoContent : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SecurityLumenoHost* host READ host WRITE setHost NOTIFY hostChanged)
    Q_PROPERTY(double pageW READ pageW WRITE setPageW NOTIFY layoutChanged)
    Q_PROPERTY(int tier READ tierValue NOTIFY layoutChanged)  // 0 wide, 1 medium, 2 compact
    Q_PROPERTY(QVariantList bentoRows READ bentoRowsValue NOTIFY layoutChanged)
    Q_PROPERTY(bool expertMode READ expertMode WRITE setExpertMode NOTIFY expertModeChanged)
    Q_PROPERTY(bool showsFullLoader READ showsFullLoader NOTIFY modelChanged)
    Q_PROPERTY(bool showsPopupLoader READ showsPopupLoader NOTIFY modelChanged)
    Q_PROPERTY(QString popupTitle READ popupTitle NOTIFY modelChanged)
    Q_PROPERTY(QString popupPhase READ popupPhase NOTIFY modelChanged)
    Q_PROPERTY(QString verdictWord READ verdictWord NOTIFY modelChanged)
    Q_PROPERTY(QString verdictColor READ verdictColor NOTIFY modelChanged)
    Q_PROPERTY(QString scanText READ scanText NOTIFY modelChanged)
    Q_PROPERTY(QList<SecurityLumenoHeaderLook> headers READ headersValue NOTIFY modelChanged)
    Q_PROPERTY(bool hasResetTarget READ hasResetTarget NOTIFY resetTargetChanged)
    Q_PROPERTY(QString resetTitle READ resetTitle NOTIFY resetTargetChanged)
    Q_PROPERTY(QString resetMessage READ resetMessage NOTIFY resetTargetChanged)
    Q_PROPERTY(bool hasCutTarget READ hasCutTarget NOTIFY cutTargetChanged)
    Q_PROPERTY(QString cutTitle READ cutTitle NOTIFY cutTargetChanged)
    Q_PROPERTY(QString cutMessage READ cutMessage NOTIFY cutTargetChanged)
    Q_PROPERTY(bool confirmFixAll READ confirmFixAll WRITE setConfirmFixAll NOTIFY confirmFixAllChanged)
    Q_PROPERTY(bool hasInspectReport READ hasInspectReport NOTIFY inspectReportChanged)
    Q_PROPERTY(bool hasResetError READ hasResetError NOTIFY modelChanged)
    Q_PROPERTY(QString resetErrorText READ resetErrorText NOTIFY modelChanged)
    Q_PROPERTY(QVariantList checks READ checksValue NOTIFY modelChanged)
    Q_PROPERTY(QVariantList vectors READ vectorsValue NOTIFY modelChanged)
    Q_PROPERTY(bool privacyReadable READ privacyReadable NOTIFY modelChanged)
    Q_PROPERTY(QVariantList grants READ grantsValue NOTIFY modelChanged)
    Q_PROPERTY(QVariantList gateTiles READ gateTilesValue CONSTANT)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY modelChanged)
    Q_PROPERTY(QString heroTitle READ heroTitleMarkup NOTIFY modelChanged)  // styled text, every run escaped
    Q_PROPERTY(QString heroVoice READ heroVoice NOTIFY modelChanged)
    Q_PROPERTY(QVariantMap heroTint READ heroTintValue NOTIFY modelChanged)  // fill, fillOpacity, outline, ...
    Q_PROPERTY(int fixableCount READ fixableCount NOTIFY modelChanged)
    Q_PROPERTY(QString fixAllLabel READ fixAllLabel NOTIFY modelChanged)
    Q_PROPERTY(QString fixAllTitle READ fixAllTitle NOTIFY modelChanged)
    Q_PROPERTY(QString fixAllMessage READ fixAllMessage NOTIFY modelChanged)
    Q_PROPERTY(int changeCount READ changeCount NOTIFY modelChanged)
    Q_PROPERTY(QVariantList changeRows READ changeRowsValue NOTIFY modelChanged)
    Q_PROPERTY(QVariantMap changesEmpty READ changesEmptyValue NOTIFY modelChanged)  // symbol, ink, sentence
    Q_PROPERTY(QVariantList threatRows READ threatRowsValue NOTIFY modelChanged)
    Q_PROPERTY(QString threatsEmptyDetail READ threatsEmptyDetail NOTIFY modelChanged)
    Q_PROPERTY(QString deepLinkText READ deepLinkText NOTIFY modelChanged)
    Q_PROPERTY(QString protectionSentence READ protectionSentence NOTIFY modelChanged)  // empty: no row
    Q_PROPERTY(int downloadCount READ downloadCount NOTIFY modelChanged)
    Q_PROPERTY(QVariantList downloadRows READ downloadRowsValue NOTIFY modelChanged)
    Q_PROPERTY(QString downloadsMore READ downloadsMore NOTIFY modelChanged)
    Q_PROPERTY(QString downloadsEmpty READ downloadsEmpty NOTIFY modelChanged)
    Q_PROPERTY(bool hasExtensionsRow READ hasExtensionsRow NOTIFY modelChanged)
    Q_PROPERTY(QString extensionsDetail READ extensionsDetail NOTIFY modelChanged)
    Q_PROPERTY(QVariantList portRows READ portRowsValue NOTIFY modelChanged)
    Q_PROPERTY(QString portsEmptyDetail READ portsEmptyDetail NOTIFY modelChanged)
    Q_PROPERTY(QString inspectName READ inspectName NOTIFY inspectReportChanged)
    Q_PROPERTY(QString inspectPath READ inspectPath NOTIFY inspectReportChanged)
    Q_PROPERTY(QVariantList trustRows READ trustRowsValue NOTIFY inspectReportChanged)
public:
    static constexpr const char* kExpertModeKey = "orvanel.expertMode";
    static constexpr const char* kFullLoaderTitle = "J'inspecte la sécurité de ton ordinateur…";
    static constexpr const char* kFullLoaderPhase = "réglages, accès, intégrité, démarrage";

    explicit SecurityLumenoContent(QObject* parent = nullptr);

    SecurityLumenoHost* host() const { return m_host; }
    void setHost(SecurityLumenoHost* host);

    // The page came on screen: the startup load, its figures, the first scan and the assistant's surface.
    Q_INVOKABLE void appear();
    // The header's choice: index 1 is "Complet".
    Q_INVOKABLE void chooseDetail(int index) { setExpertMode(index == 1); }
    // A settings link; anything that is not a link, or that this desktop has no pane for, opens nothing.
    Q_INVOKABLE void openSettings(const QString& address);
    // The one-character text drawing a system symbol in the symbol font.
    Q_INVOKABLE static QString glyph(const QString& symbol);
    // wideRowHeights for the view: the two heights as a list.
    Q_INVOKABLE static QVariantList wideRowHeights(double available, double firstNeed, double secondNeed);

    double pageW() const { return m_pageW; }
    void setPageW(double width);
    SecurityLumenoRules::Tier tier() const { return SecurityLumenoRules::tier(m_pageW); }
    int tierValue() const { return int(tier()); }
    QVariantList bentoRowsValue() const;
    bool expertMode() const;
    void setExpertMode(bool on);

    SecurityLumenoRules::Loaders loaders() const;
    bool showsFullLoader() const { return loaders().full; }
    bool showsPopupLoader() const { return loaders().popup; }
    QString popupTitle() const { return loaders().popupTitle; }
    QString popupPhase() const { return loaders().popupPhase; }
    QString verdictWord() const;
    QString verdictColor() const;
    QString scanText() const;
    std::vector<SecurityLumenoHeaderLook> headers() const;
    QList<SecurityLumenoHeaderLook> headersValue() const;

    const std::optional<SecurityLumenoResetTarget>& resetTarget() const { return m_resetTarget; }
    void setResetTarget(std::optional<SecurityLumenoResetTarget> target);
    bool hasResetTarget() const { return m_resetTarget.has_value(); }
    QString resetTitle() const;
    QString resetMessage() const;
    // "Réinitialiser": the model resets the target's accesses; the target goes either way.
    Q_INVOKABLE void confirmReset();
    Q_INVOKABLE void clearResetTarget() { setResetTarget(std::nullopt); }

    const std::optional<PortConnection>& cutTarget() const { return m_cutTarget; }
    void setCutTarget(std::optional<PortConnection> connection);
    bool hasCutTarget() const { return m_cutTarget.has_value(); }
    QString cutTitle() const;
    QString cutMessage() const;
    Q_INVOKABLE void confirmCut();
    Q_INVOKABLE void clearCutTarget() { setCutTarget(std::nullopt); }

    bool confirmFixAll() const { return m_confirmFixAll; }
    void setConfirmFixAll(bool on);

    const std::optional<SecurityLumenoViewModel::AppTrustReport>& inspectReport() const { return m_inspectReport; }
    void setInspectReport(std::optional<SecurityLumenoViewModel::AppTrustReport> report);
    bool hasInspectReport() const { return m_inspectReport.has_value(); }
    Q_INVOKABLE void clearInspectReport() { setInspectReport(std::nullopt); }

    bool hasResetError() const;
    QString resetErrorText() const;
    // "Compris", or the alert closed any other way.
    Q_INVOKABLE void dismissResetError();

    // The posture and privacy cards.
    std::vector<SecurityLumenoCheckLook> checkLooks() const;
    QVariantList checksValue() const;
    std::vector<SecurityLumenoVectorLook> vectorLooks() const;
    QVariantList vectorsValue() const;
    bool privacyReadable() const { return model() && model()->privacy().isReadable; }
    std::vector<SecurityLumenoGrantLook> grantLooks() const;
    QVariantList grantsValue() const;
    QVariantList gateTilesValue() const;
    // "Comment ?": the question goes to the assistant.
    Q_INVOKABLE void ask(const QString& question);
    // A row's "Réinitialiser": names the client's every access for the confirmation.
    Q_INVOKABLE void chooseReset(const QString& client);
    // The gate's button.

    // The hero.
    bool isLoading() const { return model() && model()->isLoading(); }
    QList<LumenoVoice::Run> heroTitle() const;
    QString heroTitleMarkup() const;
    QString heroVoice() const;
    SecurityLumenoSpine::Tint heroTint() const;
    QVariantMap heroTintValue() const;
    Q_INVOKABLE void askHero() { ask(SecurityLumenoSpine::kHeroQuestion.toString()); }
    // "Lancer le contrôle"; nothing while a scan runs.
    Q_INVOKABLE void startScan();
    // "Tout corriger (N)": only the confirmation opens.
    Q_INVOKABLE void requestFixAll() { setConfirmFixAll(true); }
    Q_INVOKABLE void clearFixAll() { setConfirmFixAll(false); }

    // The batch fix: the fixable orphans, read afresh.
    std::vector<StartupEntry> fixableOrphans() const;
    int fixableCount() const { return int(fixableOrphans().size()); }
    QString fixAllLabel() const { return SecurityLumenoSpine::fixAllLabel(fixableCount()); }
    QString fixAllTitle() const { return SecurityLumenoSpine::fixAllTitle(fixableCount()); }
    QString fixAllMessage() const { return SecurityLumenoSpine::fixAllMessage(fixableOrphans()); }
    // Each kept orphan gets its own change, as its row's button would start it, in list order without waiting.
    Q_INVOKABLE void fixAll();

    // The changes card.
    int changeCount() const { return model() ? int(model()->changes().size()) : 0; }
    std::vector<SecurityLumenoChangeLook> changeRows() const;
    QVariantList changeRowsValue() const;
    SecurityLumenoSpine::EmptyChanges changesEmpty() const;
    QVariantMap changesEmptyValue() const;
    Q_INVOKABLE void askChanges() { ask(SecurityLumenoSpine::kChangesQuestion.toString()); }

    // The threats card.
    std::vector<SecurityLumenoThreatLook> threatRows() const;
    QVariantList threatRowsValue() const;
    QString threatsEmptyDetail() const;
    QString deepLinkText() const;
    // A row's button: its entry's change, without confirmation; nothing when the entry left the list.
    Q_INVOKABLE void toggleThreat(const QString& id);
    // The deep link: the window shows the startup page.
    Q_INVOKABLE void openStartup();

    // The integrity card.
    QString protectionSentence() const;
    int downloadCount() const { return model() ? int(model()->quarantined().size()) : 0; }
    SecurityLumenoIntegrity::Downloads downloads() const;
    QVariantList downloadRowsValue() const;
    QString downloadsMore() const { return downloads().more; }
    QString downloadsEmpty() const;
    std::optional<QString> extensionsLine() const;
    bool hasExtensionsRow() const { return extensionsLine().has_value(); }
    QString extensionsDetail() const { return extensionsLine().value_or(QString()); }
    // A row's buttons, at once and without a dialog; a file gone meanwhile goes as it was listed.
    Q_INVOKABLE void revealDownload(const QString& id);
    Q_INVOKABLE void trashDownload(const QString& id);

    // The ports card; the guard is asked as the rows are built.
    std::vector<SecurityLumenoPortLook> portRows() const;
    QVariantList portRowsValue() const;
    QString portsEmptyDetail() const;
    // A row's stop button: only the confirmation opens.
    Q_INVOKABLE void chooseCut(const QString& id);

    // The inspection: the portal's picker, then the report of the entry or AppImage chosen.
    Q_INVOKABLE void pickAndInspect();
    QString inspectName() const { return m_inspectReport ? m_inspectReport->name : QString(); }
    QString inspectPath() const { return m_inspectReport ? m_inspectReport->path : QString(); }
    QVariantList trustRowsValue() const;
    Q_INVOKABLE void askAboutInspected();

signals:
    void hostChanged();
    void layoutChanged();
    void expertModeChanged();
    void modelChanged();
    void resetTargetChanged();
    void cutTargetChanged();
    void confirmFixAllChanged();
    void inspectReportChanged();

private:
    void bind();
    SecurityLumenoViewModel* model() const { return m_host ? m_host->setup().model : nullptr; }
    StartupViewModel* startup() const { return m_host ? m_host->setup().startup : nullptr; }
    void startupEntriesChanged();
    void takeOfferedWidth();

    QPointer<SecurityLumenoHost> m_host;
    QList<QMetaObject::Connection> m_connections;
    double m_pageW = 1200;
    double m_offeredW = 1200;                 // the last width measured, taken once no loader stands in
    std::optional<std::size_t> m_entryCount;  // the count handed over last while shown
    std::optional<SecurityLumenoResetTarget> m_resetTarget;
    std::optional<PortConnection> m_cutTarget;
    bool m_confirmFixAll = false;
    std::optional<SecurityLumenoViewModel::AppTrustReport> m_inspectReport;
};
