/*
 * Keeps the messages in a vector whose index is also the row number. Changes go through append,
 * replace and reset, which wrap them in the notifications Qt requires, so attached views stay in
 * step with the vector.
 */
#include "AITranscriptModel.h"

int AITranscriptModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_messages.size());
}

QVariant AITranscriptModel::data(const QModelIndex& index, int role) const
{
    // The negative test comes before the cast, which would turn -1 into a huge unsigned number.
    if (!index.isValid() || index.row() < 0 || static_cast<std::size_t>(index.row()) >= m_messages.size()) return {};
    const AIMessage& message = m_messages[static_cast<std::size_t>(index.row())];
    switch (role) {
    case IdRole: return message.id;
    case RoleRole: return toString(message.role);
    case Qt::DisplayRole:
    case ContentRole: return message.content;
    case IsAlertRole: return message.isAlert;
    case CitationsRole: {
        QVariantList citations;
        for (const CitedMetric& citation : message.citations)
            citations << QVariantMap{{QStringLiteral("label"), citation.label},
                                     {QStringLiteral("value"), citation.value}};
        return citations;
    }
    default: return {};
    }
}

QHash<int, QByteArray> AITranscriptModel::roleNames() const
{
    return {{IdRole, "id"},
            {RoleRole, "role"},
            {ContentRole, "content"},
            {IsAlertRole, "isAlert"},
            {CitationsRole, "citations"}};
}

void AITranscriptModel::append(AIMessage message)
{
    const int row = static_cast<int>(m_messages.size());
    // First and last row are both inclusive, so one added message gives the same number twice; an
    // empty model announces row 0.
    beginInsertRows({}, row, row);
    m_messages.push_back(std::move(message));
    endInsertRows();
}

bool AITranscriptModel::replace(const AIMessage& message)
{
    for (std::size_t i = 0; i < m_messages.size(); ++i) {
        if (m_messages[i].id != message.id) continue;
        m_messages[i] = message;
        const QModelIndex changed = index(static_cast<int>(i));
        // No role list is given, which tells views that every role of the row may have changed.
        emit dataChanged(changed, changed);
        return true;
    }
    return false;
}

// The pointer leads into the vector: an append or a reset can leave it dangling, so use it before
// the next change and don't store it.
const AIMessage* AITranscriptModel::find(const QString& id) const
{
    for (const AIMessage& message : m_messages)
        if (message.id == id) return &message;
    return nullptr;
}

void AITranscriptModel::reset(std::vector<AIMessage> messages)
{
    beginResetModel();
    m_messages = std::move(messages);
    endResetModel();
}

#include "moc_AITranscriptModel.cpp"
