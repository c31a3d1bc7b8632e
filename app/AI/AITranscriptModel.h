#pragma once
// The transcript the views bind to: one row per message of the current conversation, oldest first, with the
// roles id, role ("user", "assistant", "system"), content, isAlert and citations (a list of {label, value}). Main
// thread only.

#include "AI/AIMessage.h"

#include <QAbstractListModel>

#include <vector>

class AITranscriptModel final : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { IdRole = Qt::UserRole + 1, RoleRole, ContentRole, IsAlertRole, CitationsRole };
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const std::vector<AIMessage>& messages() const { return m_messages; }
    void reset(std::vector<AIMessage> messages);
    void append(AIMessage message);
    // Replaces the line with the same identifier; false when there is none.
    bool replace(const AIMessage& message);
    const AIMessage* find(const QString& id) const;

private:
    std::vector<AIMessage> m_messages;
};
