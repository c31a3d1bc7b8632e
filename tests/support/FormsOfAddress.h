#pragma once
// Finds the words that address the reader in one form: the familiar "tu" form or the formal "vous" form. A page
// speaks in one form, so a text shown there holds none of the other form's words.

#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace FormsOfAddress {
// tu, ton, ta, tes, toi, te as whole words (also after a verb: "dis-toi"), and the elided t' / t’ ("t'avertit").
inline QStringList familiarWords(const QString& text)
{
    static const QRegularExpression pattern(
        QString::fromUtf8(R"((?<![\w'’])(tu|ton|ta|tes|toi|te)(?![\w'’])|(?<![\w'’-])t['’](?=\w))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    QStringList found;
    for (auto match = pattern.globalMatch(text); match.hasNext();) found << match.next().captured(0);
    return found;
}

// vous, votre, vos as whole words; "rendez-vous" is a noun.
inline QStringList formalWords(const QString& text)
{
    static const QRegularExpression pattern(QString::fromUtf8(R"((?<![\w'’-])(vous|votre|vos)(?![\w'’-]))"),
                                            QRegularExpression::CaseInsensitiveOption |
                                                QRegularExpression::UseUnicodePropertiesOption);
    QStringList found;
    for (auto match = pattern.globalMatch(text); match.hasNext();) found << match.next().captured(0);
    return found;
}
}  // namespace FormsOfAddress
