#pragma once
// Which language a text is written in: the dominant language of a text with the share of the text it holds. The
// system recogniser is Compact Language Detector 2, whose only likelihood is the share of the text's letters in its
// top language; that share, 0 to 1, stands for the probability of the best hypothesis.

#include <QString>

#include <memory>
#include <optional>

struct LanguageGuess {
    QString code;      // ISO 639-1 where one exists ("fr", "en"), else the recogniser's own code
    double share = 0;  // 0-1: part of the text's letters in this language
};

class LanguageIdentification {
public:
    virtual ~LanguageIdentification() = default;
    // The top hypothesis, or none when the recogniser knows no language for the text. Any thread.
    virtual std::optional<LanguageGuess> dominantLanguage(const QString& text) const = 0;
};

// This system's recogniser; stateless, shared by every caller.
const LanguageIdentification& systemLanguageIdentification();
