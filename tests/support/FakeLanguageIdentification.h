#pragma once
// A language recogniser that answers a set guess and records every text it was asked about.

#include "Language/LanguageIdentification.h"

#include <QStringList>

class FakeLanguageIdentification final : public LanguageIdentification {
public:
    explicit FakeLanguageIdentification(std::optional<LanguageGuess> answer) : m_answer(std::move(answer)) {}

    std::optional<LanguageGuess> dominantLanguage(const QString& text) const override
    {
        m_asked << text;
        return m_answer;
    }
    const QStringList& asked() const { return m_asked; }

private:
    std::optional<LanguageGuess> m_answer;
    mutable QStringList m_asked;
};
