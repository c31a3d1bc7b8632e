#pragma once
// The chat view's rules: which messages the transcript shows (no system message, no alert of any role), how each
// is drawn, when it follows the conversation, and the looks of the input bar's dictation, field and send controls
// and of the citations panel's rows. AIChatTranscript is the engine's transcript as the view lists it, with the
// kind of each bubble and whether its citations panel shows. Colours are workbench palette roles. Main thread for
// the model; the rules are pure.

#include "AI/AIMessage.h"

#include <QSortFilterProxyModel>
#include <QString>

#include <vector>

namespace AIChatTranscriptRules {

bool isVisible(const AIMessage& message);
// True while no message is visible: the empty state shows.
bool showsEmptyState(const std::vector<AIMessage>& messages);

enum class BubbleKind { user, waiting, warning, normal };
BubbleKind bubbleKind(const AIMessage& message);  // for a visible message
QString kindName(BubbleKind kind);                // "user", "waiting", "warning", "normal"
// Only under a written reply that is not a warning, and only with citations.
bool showsCitations(const AIMessage& message);

// How the transcript follows the conversation: scroll to the last message, animated or not; none: stay.
enum class Follow { none, animated, immediate };
// The number of messages changed to `count`.
Follow onCountChanged(int count);
// The last message's text grew.
Follow onLastMessageGrew(bool isStreaming);

struct ButtonLook {
    QString symbol;  // a V5Symbols name
    QString tone;
    double opacity = 1;
    bool enabled = true;
    QString tooltip;
    QString accessibleName;
    friend bool operator==(const ButtonLook&, const ButtonLook&) = default;
};
// The dictation button; without an on-device French recogniser it says so and does nothing.
ButtonLook dictationButton(bool isRecording, bool isStreaming, bool dictationAvailable);

struct FieldLook {
    QString tone;
    QString placeholder;
    friend bool operator==(const FieldLook&, const FieldLook&) = default;
};
FieldLook field(bool isRecording);

struct SendLook {
    QString glyphTone;
    QString fillTone;
    bool enabled = false;
    friend bool operator==(const SendLook&, const SendLook&) = default;
};
// Horizontal white space alone is no text; a line break is.
SendLook sendButton(const QString& inputText, bool isStreaming);

struct CitationRow {
    QString label;  // in capitals
    QString value;  // as stored
    bool separatorAfter = false;
    friend bool operator==(const CitationRow&, const CitationRow&) = default;
};
std::vector<CitationRow> citationRows(const std::vector<CitedMetric>& citations);

}  // namespace AIChatTranscriptRules

// The visible messages of a transcript model (an AITranscriptModel), with the roles kind and showsCitations.
class AIChatTranscript : public QSortFilterProxyModel {
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Role { KindRole = Qt::UserRole + 100, ShowsCitationsRole, CitationRowsRole };
    explicit AIChatTranscript(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override { return QSortFilterProxyModel::rowCount(parent); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    const AIMessage* messageAt(int sourceRow) const;
};
