/*
 * Narrows the assistant's transcript to the messages the user may see and gives each row the
 * values its bubble needs. The free rules decide from plain messages and flags; the proxy model
 * applies them to the source's rows and serves the results as extra roles. Filter and roles both
 * read the message through messageAt, so the source must be an AITranscriptModel: with another
 * model no row is accepted. The looks of the input bar are decided here too, apart from the model.
 */
#include "AIChatTranscript.h"

#include "AI/AITranscriptModel.h"
#include "AIChatRules.h"

using namespace Qt::StringLiterals;

namespace AIChatTranscriptRules {
namespace {
// Both code points must lead the text, the sign U+26A0 and the variation selector U+FE0F. The bare
// sign, or one later in the text, leaves the bubble normal.
bool isWarning(const QString& content) { return content.startsWith(u"\u26A0\uFE0F"_s); }
}  // namespace

bool isVisible(const AIMessage& message) { return message.role != AIRole::system && !message.isAlert; }

// Uses the filter's own test, so a transcript holding only system messages or alerts counts as
// empty, as does one with no message.
bool showsEmptyState(const std::vector<AIMessage>& messages)
{
    return std::none_of(messages.begin(), messages.end(), isVisible);
}

// The order matters: the role comes first, so a user's message is never shown as waiting, even
// when empty. A reply without text yet is waiting, then becomes normal or a warning as its content
// arrives.
BubbleKind bubbleKind(const AIMessage& message)
{
    if (message.role == AIRole::user) return BubbleKind::user;
    if (message.content.isEmpty()) return BubbleKind::waiting;
    return isWarning(message.content) ? BubbleKind::warning : BubbleKind::normal;
}

QString kindName(BubbleKind kind)
{
    switch (kind) {
    case BubbleKind::user: return u"user"_s;
    case BubbleKind::waiting: return u"waiting"_s;
    case BubbleKind::warning: return u"warning"_s;
    case BubbleKind::normal: return u"normal"_s;
    }
    return {};
}

// A waiting or warning reply hides its citations even when it has some.
bool showsCitations(const AIMessage& message)
{
    return message.role == AIRole::assistant && bubbleKind(message) == BubbleKind::normal && !message.citations.empty();
}

Follow onCountChanged(int count) { return count > 0 ? Follow::animated : Follow::none; }

Follow onLastMessageGrew(bool isStreaming) { return isStreaming ? Follow::immediate : Follow::none; }

ButtonLook dictationButton(bool isRecording, bool isStreaming, bool dictationAvailable)
{
    ButtonLook look =
        isRecording ? ButtonLook{u"waveform.circle.fill"_s,    u"scoreHot"_s, 1, true, u"Arrêter l'enregistrement"_s,
                                 u"Arrêter l'enregistrement"_s}
                    : ButtonLook{u"mic.circle"_s,          u"benchInkFaint"_s,      1, true,
                                 u"Dicter une question"_s, u"Dicter une question"_s};
    // A recording under way is left out, so it can still be stopped if the recogniser is no longer
    // available.
    if (!dictationAvailable && !isRecording) {
        // A button that could only fail says why it does nothing.
        look.enabled = false;
        look.opacity = 0.25;
        look.tooltip = u"Dictée indisponible : aucune reconnaissance vocale du français sur cet ordinateur"_s;
    }
    // Applied last so that its tooltip wins over the unavailable one. The symbol, tone and name
    // set above stay, so a recording keeps its red waveform while the button is disabled.
    if (isStreaming) {
        look.opacity = 0.25;
        look.enabled = false;
        look.tooltip = u"L'assistant est en train de répondre…"_s;
    }
    return look;
}

FieldLook field(bool isRecording)
{
    return isRecording ? FieldLook{u"benchInkSoft"_s, u"Parlez maintenant…"_s}
                       : FieldLook{u"benchInk"_s, u"Posez une question à Orvanel…"_s};
}

// The colours follow the text alone, while enabling also needs no reply in progress: "bonjour"
// typed during a reply keeps the ochre fill but cannot be sent.
SendLook sendButton(const QString& inputText, bool isStreaming)
{
    const bool hasText = !AIChatRules::trimHorizontal(inputText).isEmpty();
    return {hasText ? u"onOchre"_s : u"benchInkFaint"_s, hasText ? u"ochre"_s : u"benchHairlineSoft"_s,
            hasText && !isStreaming};
}

std::vector<CitationRow> citationRows(const std::vector<CitedMetric>& citations)
{
    std::vector<CitationRow> rows;
    rows.reserve(citations.size());
    // The separator flag is true for all rows but the last: three citations give true, true,
    // false.
    for (std::size_t i = 0; i < citations.size(); ++i)
        rows.push_back({citations[i].label.toUpper(), citations[i].value, i + 1 < citations.size()});
    return rows;
}

}  // namespace AIChatTranscriptRules

AIChatTranscript::AIChatTranscript(QObject* parent) : QSortFilterProxyModel(parent)
{
    // A streamed reply changes its row's content: the filter and the derived roles follow it.
    setDynamicSortFilter(true);
    // These are the proxy's own signals, after filtering. A message whose change makes it visible
    // or hidden therefore arrives as an inserted or removed row.
    connect(this, &QAbstractItemModel::rowsInserted, this, &AIChatTranscript::countChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &AIChatTranscript::countChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &AIChatTranscript::countChanged);
    connect(this, &QAbstractItemModel::layoutChanged, this, &AIChatTranscript::countChanged);
}

// Takes a row of the source, not of the proxy. The negative test must come before the cast, which
// would turn -1 into a huge index. The pointer leads into the model's messages, so use it at once
// and do not keep it across a change.
const AIMessage* AIChatTranscript::messageAt(int sourceRow) const
{
    const auto* transcript = qobject_cast<const AITranscriptModel*>(sourceModel());
    if (!transcript || sourceRow < 0 || static_cast<std::size_t>(sourceRow) >= transcript->messages().size())
        return nullptr;
    return &transcript->messages()[static_cast<std::size_t>(sourceRow)];
}

bool AIChatTranscript::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    const AIMessage* message = messageAt(sourceRow);
    return message && AIChatTranscriptRules::isVisible(*message);
}

QVariant AIChatTranscript::data(const QModelIndex& index, int role) const
{
    // Relies on the added roles being numbered from KindRole upwards, above the source's; a source
    // role at or past it would not be forwarded.
    if (role < KindRole) return QSortFilterProxyModel::data(index, role);
    // An invalid index maps to row -1, for which messageAt returns null and the value is empty.
    const AIMessage* message = messageAt(mapToSource(index).row());
    if (!message) return {};
    switch (role) {
    case KindRole: return AIChatTranscriptRules::kindName(AIChatTranscriptRules::bubbleKind(*message));
    case ShowsCitationsRole: return AIChatTranscriptRules::showsCitations(*message);
    case CitationRowsRole: {
        QVariantList rows;
        for (const AIChatTranscriptRules::CitationRow& row : AIChatTranscriptRules::citationRows(message->citations))
            rows << QVariantMap{
                {u"label"_s, row.label}, {u"value"_s, row.value}, {u"separatorAfter"_s, row.separatorAfter}};
        return rows;
    }
    default: return {};
    }
}

QHash<int, QByteArray> AIChatTranscript::roleNames() const
{
    // Starts from the source's names, so delegates keep the original roles beside the three added
    // ones.
    QHash<int, QByteArray> names = QSortFilterProxyModel::roleNames();
    names.insert(KindRole, "kind");
    names.insert(ShowsCitationsRole, "showsCitations");
    names.insert(CitationRowsRole, "citationRows");
    return names;
}

#include "moc_AIChatTranscript.cpp"
