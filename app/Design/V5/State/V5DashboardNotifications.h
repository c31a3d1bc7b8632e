#pragma once
// In-process notifications a page posts for the window's dashboard: open the assistant, ask it a question. The
// question's object is its text, or, when what the model reads differs from what the user reads (a page's dossier
// of measured facts), both: the question the user sees in the field and the prompt the model is given. Pages post
// them without knowing the shell that receives them.

#include <QString>
#include <QStringView>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace V5DashboardNotifications {
inline constexpr QStringView openAIChat = u"com.orvanel.ui.openAIChat";
inline constexpr QStringView aiQuery = u"com.orvanel.ui.aiQuery";
inline constexpr QStringView aiQueryFromWidget = u"com.orvanel.ui.aiQueryFromWidget";

struct AIQuestion {
    QString shown;   // what the field shows while the question waits
    QString prompt;  // what the assistant is asked
    friend bool operator==(const AIQuestion&, const AIQuestion&) = default;
};

// The object of a question whose prompt is not what the user reads.
inline QVariant questionObject(const QString& shown, const QString& prompt)
{
    return QVariantMap{{QStringLiteral("question"), shown}, {QStringLiteral("prompt"), prompt}};
}

// What a question's object holds; a plain text is both. Nothing for any other object or an empty question.
inline std::optional<AIQuestion> readQuestion(const QVariant& object)
{
    if (object.metaType() == QMetaType::fromType<QString>()) return AIQuestion{object.toString(), object.toString()};
    if (object.metaType() != QMetaType::fromType<QVariantMap>()) return std::nullopt;
    const QVariantMap map = object.toMap();
    const QVariant shown = map.value(QStringLiteral("question"));
    const QVariant prompt = map.value(QStringLiteral("prompt"));
    if (shown.metaType() != QMetaType::fromType<QString>() || prompt.metaType() != QMetaType::fromType<QString>())
        return std::nullopt;
    if (prompt.toString().isEmpty()) return std::nullopt;
    return AIQuestion{shown.toString().isEmpty() ? prompt.toString() : shown.toString(), prompt.toString()};
}
}  // namespace V5DashboardNotifications
