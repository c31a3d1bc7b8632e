/*
 * Exposes the statistics records to QML through small read-only values, one object that holds
 * changing data and one singleton that holds constants. V5StatisticsRecords stores the last
 * workload and the last summary; its properties are grouped under two signals, workloadChanged and
 * stabilityChanged, so one update refreshes a whole card. V5StatisticsRegisterLooks has no state
 * and needs no signals. What depends on the appearance or on a row's width is a method with an
 * argument there, so a QML binding is evaluated again when that argument changes.
 */
#pragma once
// What the statistics page's workload and incident cards draw, as QML values: the model's top processes as card
// items and ranked register rows with the state that stands in for them, and its stability as tallies, culprits and
// sentences. Follows the model it is given; a picture with no model is fed once from C++. Also the looks those cards
// share: the column table, fonts, inks and fixed texts. Main thread.

#include "Statistics/Views/V5StatisticsLooks.h"
#include "Statistics/Views/V5StatisticsRegisters.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqml.h>
#include <QtQmlIntegration>

// One top process, with its texts already formatted by V5StatisticsRegisters::workloadItems(). The
// properties are CONSTANT, so QML cannot write them; an update replaces the whole list instead of
// editing a row.
class V5WorkloadItemValue {
    Q_GADGET
    QML_VALUE_TYPE(v5WorkloadItem)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(int rank MEMBER rank CONSTANT)
    Q_PROPERTY(QString averageText MEMBER averageText CONSTANT)
    Q_PROPERTY(QString peakText MEMBER peakText CONSTANT)
    Q_PROPERTY(QString memoryText MEMBER memoryText CONSTANT)
    Q_PROPERTY(QString countText MEMBER countText CONSTANT)
    Q_PROPERTY(QString cardDetail MEMBER cardDetail CONSTANT)
    Q_PROPERTY(QString cardLabel MEMBER cardLabel CONSTANT)
    Q_PROPERTY(QString registerLabel MEMBER registerLabel CONSTANT)
public:
    // The field order is part of the contract: showWorkload() fills this value by position.
    QString name;
    // Starts at 1 in a filled item; 0 is seen only in a default value.
    int rank = 0;
    // The two percentages and the memory text may hold a dash when the figure cannot be shown as a
    // whole number. The two labels are full phrases that repeat the other texts.
    QString averageText, peakText, memoryText, countText, cardDetail, cardLabel, registerLabel;
    // showWorkload() uses this to decide whether to signal. Being defaulted, it takes in a newly
    // added field by itself.
    friend bool operator==(const V5WorkloadItemValue&, const V5WorkloadItemValue&) = default;
};

// One incident count ready to draw. A default value, with empty texts, stands for "no summary" and
// differs from a count of zero.
class V5TallyValue {
    Q_GADGET
    QML_VALUE_TYPE(v5Tally)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString unit MEMBER unit CONSTANT)
    Q_PROPERTY(int status MEMBER status CONSTANT)
    Q_PROPERTY(QString accessibilityLabel MEMBER accessibilityLabel CONSTANT)
public:
    // Number and noun are kept apart, for example "3" and "plantages", so they can be drawn in
    // different fonts.
    QString value, unit;
    int status = 0;  // a V5Status
    // Number and noun in one string, as in "3 plantages".
    QString accessibilityLabel;
    friend bool operator==(const V5TallyValue&, const V5TallyValue&) = default;
};

// One application named in the crash reports, as texts. A default value, with an empty `app`, is
// what firstCulprit() gives when there is no culprit.
class V5CulpritValue {
    Q_GADGET
    QML_VALUE_TYPE(v5Culprit)
    Q_PROPERTY(QString app MEMBER app CONSTANT)
    Q_PROPERTY(QString countText MEMBER countText CONSTANT)
    Q_PROPERTY(QString lastText MEMBER lastText CONSTANT)
    Q_PROPERTY(QString cardLabel MEMBER cardLabel CONSTANT)
    Q_PROPERTY(QString registerLabel MEMBER registerLabel CONSTANT)
public:
    // `countText` is the number followed by a multiplication sign, and `lastText` already contains
    // its lead-in "dernier le". Filled by position in culprits(), so the order matters.
    QString app, countText, lastText, cardLabel, registerLabel;
    friend bool operator==(const V5CulpritValue&, const V5CulpritValue&) = default;
};

// One column of the register, placed for a given row width. It is valid for that width only: ask
// columns() again when the row is resized.
class V5RegisterColumnValue {
    Q_GADGET
    QML_VALUE_TYPE(v5RegisterColumn)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(double x MEMBER x CONSTANT)
    Q_PROPERTY(double width MEMBER width CONSTANT)
    Q_PROPERTY(bool isTrailing MEMBER isTrailing CONSTANT)
public:
    QString title;
    // Measured from the row's left edge with the row padding included, so the first column does
    // not start at 0.
    double x = 0;
    // May be 0 for the application column when the row is too narrow.
    double width = 0;
    bool isTrailing = false;
};

// Inks of the cards for one appearance.
class V5RegisterInksValue {
    Q_GADGET
    QML_VALUE_TYPE(v5RegisterInks)
    Q_PROPERTY(QColor title MEMBER title CONSTANT)
    Q_PROPERTY(QColor heading MEMBER heading CONSTANT)
    Q_PROPERTY(QColor ink MEMBER ink CONSTANT)
    Q_PROPERTY(QColor ink2 MEMBER ink2 CONSTANT)
    Q_PROPERTY(QColor ink3 MEMBER ink3 CONSTANT)
    Q_PROPERTY(QColor surface MEMBER surface CONSTANT)
    Q_PROPERTY(QColor sunken MEMBER sunken CONSTANT)
    Q_PROPERTY(QColor loadingTint MEMBER loadingTint CONSTANT)
    Q_PROPERTY(QColor ok MEMBER ok CONSTANT)
    Q_PROPERTY(QColor warning MEMBER warning CONSTANT)
public:
    // Filled by position in inks(); a new colour has to be added at the same place in both.
    QColor title, heading, ink, ink2, ink3, surface, sunken, loadingTint, ok, warning;
};

// Holds what the cards show and follows at most one model. Values reach it through showWorkload()
// and showStability(), whether the model or C++ code calls them.
class V5StatisticsRecords : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(StatisticsViewModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QString workloadState READ workloadState NOTIFY workloadChanged)
    Q_PROPERTY(QList<V5WorkloadItemValue> workloadItems READ workloadItems NOTIFY workloadChanged)
    Q_PROPERTY(QList<V5WorkloadItemValue> cardItems READ cardItems NOTIFY workloadChanged)
    Q_PROPERTY(QString cardPeriod READ cardPeriod NOTIFY workloadChanged)
    Q_PROPERTY(QString registerSummary READ registerSummary NOTIFY workloadChanged)
    Q_PROPERTY(bool hasStability READ hasStability NOTIFY stabilityChanged)
    Q_PROPERTY(V5TallyValue crashTally READ crashTally NOTIFY stabilityChanged)
    Q_PROPERTY(V5TallyValue hangTally READ hangTally NOTIFY stabilityChanged)
    Q_PROPERTY(QList<V5CulpritValue> culprits READ culprits NOTIFY stabilityChanged)
    Q_PROPERTY(V5CulpritValue firstCulprit READ firstCulprit NOTIFY stabilityChanged)
    Q_PROPERTY(QString explanation READ explanation NOTIFY stabilityChanged)
    Q_PROPERTY(QString windowText READ windowText NOTIFY stabilityChanged)
    Q_PROPERTY(QString forcedRestartLine READ forcedRestartLine NOTIFY stabilityChanged)

public:
    using QObject::QObject;

    // Becomes null by itself when the model is destroyed, without a modelChanged.
    StatisticsViewModel* model() const { return m_model; }
    // Does not take ownership. Setting the model already held does nothing.
    void setModel(StatisticsViewModel* model);

    // For a picture without a model: the records in their order, the period and the load's state.
    void showWorkload(const std::vector<TopProcessRecord>& records, int selectedDays, bool isLoading,
                      bool isUnreadable);
    // Passing no summary clears the tallies, culprits and sentences. A summary with zero counts is
    // different: it gives real tallies of "0".
    void showStability(const std::optional<CrashReportReader::Summary>& stability);

    // One of "records", "loading", "unreadable" or "empty"; QML compares these exact strings, so
    // renaming one breaks its bindings silently.
    QString workloadState() const;
    QList<V5WorkloadItemValue> workloadItems() const { return m_items; }
    // The first rows in the order received. mid() stops at the end of the list, so fewer records
    // than kCardItems simply give a shorter list.
    QList<V5WorkloadItemValue> cardItems() const { return m_items.mid(0, V5StatisticsRegisters::kCardItems); }
    QString cardPeriod() const { return V5StatisticsRegisters::cardPeriod(m_selectedDays); }
    QString registerSummary() const;
    // Check this before drawing a tally: without a summary the tallies are blank values, not
    // zeros.
    bool hasStability() const { return m_stability.has_value(); }
    V5TallyValue crashTally() const;
    V5TallyValue hangTally() const;
    // Built anew on each read, so a binding that uses it several times does better to keep the
    // result.
    QList<V5CulpritValue> culprits() const;
    V5CulpritValue firstCulprit() const;  // the one with the most crashes; empty when none
    QString explanation() const;
    QString windowText() const;
    QString forcedRestartLine() const;

signals:
    void modelChanged();
    // One signal for every workload property, sent after items, period and state are all stored.
    void workloadChanged();
    void stabilityChanged();

private:
    // Both read functions dereference the model without a check, so they must not be called while
    // it is null.
    void readWorkload();
    void readStability();

    // Not owned. QPointer clears itself when the model dies, so setModel() never disconnects from
    // a dangling pointer.
    QPointer<StatisticsViewModel> m_model;
    QList<V5WorkloadItemValue> m_items;
    // Stays 0 until the first showWorkload().
    int m_selectedDays = 0;
    // Starts as loading, not empty, so that a card drawn before the first data does not claim
    // there are no records.
    V5StatisticsRegisters::WorkloadState m_state = V5StatisticsRegisters::WorkloadState::loading;
    // The raw summary is kept, not its texts, because several properties derive different
    // sentences from it.
    std::optional<CrashReportReader::Summary> m_stability;
};

// Fixed looks and texts for the cards, shared through one instance per QML engine. Its properties
// are CONSTANT, so QML reads them without expecting a change.
class V5StatisticsRegisterLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double padding READ padding CONSTANT)
    Q_PROPERTY(double spacing READ spacing CONSTANT)
    Q_PROPERTY(double radius READ radius CONSTANT)
    Q_PROPERTY(double columnSpacing READ columnSpacing CONSTANT)
    Q_PROPERTY(double rowPadding READ rowPadding CONSTANT)
    Q_PROPERTY(double rowHeight READ rowHeight CONSTANT)
    Q_PROPERTY(QFont titleFont READ titleFont CONSTANT)
    Q_PROPERTY(QFont noteFont READ noteFont CONSTANT)
    Q_PROPERTY(QFont bodyFont READ bodyFont CONSTANT)
    Q_PROPERTY(QFont bodyStrongFont READ bodyStrongFont CONSTANT)
    Q_PROPERTY(QFont calloutFont READ calloutFont CONSTANT)
    Q_PROPERTY(QFont metricFont READ metricFont CONSTANT)
    Q_PROPERTY(QFont tallyFont READ tallyFont CONSTANT)
    Q_PROPERTY(int emptyIcon READ emptyIcon CONSTANT)
    Q_PROPERTY(int unreadableIcon READ unreadableIcon CONSTANT)
    Q_PROPERTY(QString workloadTitle READ workloadTitle CONSTANT)
    Q_PROPERTY(QString registerTitle READ registerTitle CONSTANT)
    Q_PROPERTY(QString loadingText READ loadingText CONSTANT)
    Q_PROPERTY(QString cardEmptyText READ cardEmptyText CONSTANT)
    Q_PROPERTY(QString unreadableText READ unreadableText CONSTANT)
    Q_PROPERTY(QString registerEmptyTitle READ registerEmptyTitle CONSTANT)
    Q_PROPERTY(QString registerEmptyMessage READ registerEmptyMessage CONSTANT)
    Q_PROPERTY(QString crashTitle READ crashTitle CONSTANT)
    Q_PROPERTY(QString sourcesLabel READ sourcesLabel CONSTANT)
    Q_PROPERTY(QString reportsUnreadable READ reportsUnreadable CONSTANT)
    Q_PROPERTY(QString whyNothingLabel READ whyNothingLabel CONSTANT)
    Q_PROPERTY(QString whyNothingNote READ whyNothingNote CONSTANT)
    Q_PROPERTY(QString incidentTitle READ incidentTitle CONSTANT)
    Q_PROPERTY(QString noCulpritText READ noCulpritText CONSTANT)
    Q_PROPERTY(QString culpritsHeading READ culpritsHeading CONSTANT)
    Q_PROPERTY(QString incidentEmptyMessage READ incidentEmptyMessage CONSTANT)

public:
    using QObject::QObject;

    double padding() const { return 16; }
    double spacing() const { return 12; }
    double radius() const { return 22; }
    // The register's columns placed in a row that wide.
    Q_INVOKABLE QList<V5RegisterColumnValue> columns(double rowWidth) const;
    // These three forward the constants columnFrames() computes with, so that rows laid out in QML
    // line up with the frames from columns().
    double columnSpacing() const { return V5StatisticsRegisters::kColumnSpacing; }
    double rowPadding() const { return V5StatisticsRegisters::kRowPadding; }
    double rowHeight() const { return V5StatisticsRegisters::kRowHeight; }
    QFont titleFont() const;  // the card label: tracking 1.1, upper case
    QFont noteFont() const;   // the label at regular weight
    QFont bodyFont() const;
    QFont bodyStrongFont() const;
    QFont calloutFont() const;
    QFont metricFont() const;
    QFont tallyFont() const;  // 34 points, semibold
    // A V5Icon passed as its number, as is the one below.
    int emptyIcon() const;
    int unreadableIcon() const;

    QString workloadTitle() const { return QStringLiteral("Ce qui a occupé l’ordinateur"); }
    QString registerTitle() const { return QStringLiteral("Applications sur la période"); }
    QString loadingText() const { return QStringLiteral("Cumul des applications sur la période."); }
    QString cardEmptyText() const;
    QString unreadableText() const;
    QString registerEmptyTitle() const;
    QString registerEmptyMessage() const
    {
        return QStringLiteral("Le collecteur enregistre les applications en tête au fil des jours.");
    }
    QString crashTitle() const { return QStringLiteral("Plantages et blocages"); }
    QString sourcesLabel() const;
    QString reportsUnreadable() const { return QStringLiteral("Rapports illisibles"); }
    QString whyNothingLabel() const { return QStringLiteral("Pourquoi rien ici"); }
    QString whyNothingNote() const;
    QString incidentTitle() const { return QStringLiteral("Incidents datés"); }
    QString noCulpritText() const { return QStringLiteral("Aucune application mise en cause sur la fenêtre."); }
    QString culpritsHeading() const { return QStringLiteral("Applications en cause"); }
    QString incidentEmptyMessage() const;

    // All the colours for one appearance in a single call. The appearance is an argument so that a
    // binding follows a switch between light and dark.
    Q_INVOKABLE V5RegisterInksValue inks(bool isDark) const;
    // The figure colour of a tally's status.
    Q_INVOKABLE QColor tallyColor(int status, bool isDark) const;
};
