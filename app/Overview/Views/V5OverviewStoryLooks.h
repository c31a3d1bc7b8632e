#pragma once
// What the overview's episode and assistant cards draw: their texts as QML values, built from the rules of
// V5OverviewStory and V5OverviewAssistant, and the faces and tones of the two cards. Main thread.

#include "Overview/V5OverviewFrame.h"
#include "Overview/Views/V5OverviewStory.h"
#include "Design/V5/V5QmlValues.h"

#include <QFont>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration>

#include <optional>

// One milestone row of the episode card.
class V5OverviewMilestoneLook {
    Q_GADGET
    QML_VALUE_TYPE(v5OverviewMilestone)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(bool hasDayLabel MEMBER hasDayLabel CONSTANT)
    Q_PROPERTY(QString dayLabel MEMBER dayLabel CONSTANT)
    Q_PROPERTY(QString time MEMBER time CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString evidence MEMBER evidence CONSTANT)
    Q_PROPERTY(bool isLast MEMBER isLast CONSTANT)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName CONSTANT)
public:
    QString id;
    bool hasDayLabel = false;
    QString dayLabel, time, title, evidence;
    bool isLast = false;
    QString accessibleName;
    static V5OverviewMilestoneLook of(const V5OverviewStory::MilestoneRow& row);
    friend bool operator==(const V5OverviewMilestoneLook&, const V5OverviewMilestoneLook&) = default;
};

// The episode card in one of its four forms: loading, the episode, or one of the two empty states.
class V5OverviewEpisodeLook {
    Q_GADGET
    QML_VALUE_TYPE(v5OverviewEpisode)
    Q_PROPERTY(bool isLoading MEMBER isLoading CONSTANT)
    Q_PROPERTY(bool hasEpisode MEMBER hasEpisode CONSTANT)
    Q_PROPERTY(bool isEmpty MEMBER isEmpty CONSTANT)
    Q_PROPERTY(QString heading MEMBER heading CONSTANT)
    Q_PROPERTY(QString windowLabel MEMBER windowLabel CONSTANT)
    Q_PROPERTY(QString loadingText MEMBER loadingText CONSTANT)
    Q_PROPERTY(int emptyIcon MEMBER emptyIcon CONSTANT)
    Q_PROPERTY(QString emptyTitle MEMBER emptyTitle CONSTANT)
    Q_PROPERTY(QString emptyMessage MEMBER emptyMessage CONSTANT)
    Q_PROPERTY(bool hasCausality MEMBER hasCausality CONSTANT)
    Q_PROPERTY(QString causality MEMBER causality CONSTANT)
    Q_PROPERTY(QList<V5OverviewMilestoneLook> milestones MEMBER milestones CONSTANT)
    Q_PROPERTY(bool hasTopProcesses MEMBER hasTopProcesses CONSTANT)
    Q_PROPERTY(QString topProcesses MEMBER topProcesses CONSTANT)
    Q_PROPERTY(QString topProcessNote MEMBER topProcessNote CONSTANT)
public:
    bool isLoading = true;
    bool hasEpisode = false;
    bool isEmpty = false;
    QString heading;
    QString windowLabel;  // empty without an episode
    QString loadingText;
    int emptyIcon = 0;
    QString emptyTitle, emptyMessage;
    bool hasCausality = false;
    QString causality;
    QList<V5OverviewMilestoneLook> milestones;
    bool hasTopProcesses = false;
    QString topProcesses;  // plain text: names of other programs
    QString topProcessNote;

    // `now`: the page clock, for the window label.
    static V5OverviewEpisodeLook of(const std::optional<V5Episode>& episode, bool didLoadEpisode,
                                    bool episodeIsReadable, Date now, const V5Episode::Calendar& calendar);
    friend bool operator==(const V5OverviewEpisodeLook&, const V5OverviewEpisodeLook&) = default;
};

// The assistant card: its header texts, its sentence and its question.
class V5OverviewAssistantLook {
    Q_GADGET
    QML_VALUE_TYPE(v5OverviewAssistant)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString badge MEMBER badge CONSTANT)
    Q_PROPERTY(QString line MEMBER line CONSTANT)
    Q_PROPERTY(QString question MEMBER question CONSTANT)
public:
    QString title, badge, line, question;
    static V5OverviewAssistantLook of(const TrancheAssistant& tranche, bool hasEpisode);
    friend bool operator==(const V5OverviewAssistantLook&, const V5OverviewAssistantLook&) = default;
};

class V5OverviewStoryLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QFont matterLabelFont READ matterLabelFont CONSTANT)
    Q_PROPERTY(QFont labelFont READ labelFont CONSTANT)
    Q_PROPERTY(QFont calloutFont READ calloutFont CONSTANT)
    Q_PROPERTY(QFont headlineFont READ headlineFont CONSTANT)
    Q_PROPERTY(QFont bodyFont READ bodyFont CONSTANT)
    Q_PROPERTY(QFont bodyStrongFont READ bodyStrongFont CONSTANT)
    Q_PROPERTY(double sentenceLineHeight READ sentenceLineHeight CONSTANT)
    Q_PROPERTY(V5ToneValue amber READ amber CONSTANT)
    Q_PROPERTY(int episodeSurface READ episodeSurface CONSTANT)
    Q_PROPERTY(int assistantSurface READ assistantSurface CONSTANT)
public:
    QFont matterLabelFont() const;  // the label face, upper case, tracked 1.1
    QFont labelFont() const;
    QFont calloutFont() const;
    QFont headlineFont() const;
    QFont bodyFont() const;
    QFont bodyStrongFont() const;
    // The body face's line with 5.85 points more between lines.
    double sentenceLineHeight() const;
    V5ToneValue amber() const { return {V5OverviewStory::kAmber}; }
    int episodeSurface() const;
    int assistantSurface() const;
    // The assistant card for the slice a card holder was given (a TrancheAssistant); an empty card for anything
    // else. `hasEpisode` is read apart from the slice, so that a new episode changes the calm sentence at once.
    Q_INVOKABLE V5OverviewAssistantLook assistantCard(const QVariant& tranche, bool hasEpisode) const;
};
