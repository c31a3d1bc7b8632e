#pragma once
// The end-of-timer sounds on the real audio output: each sound is played from its bytes in memory.

#include "V5Sonnerie.h"

class V5LecteurMultimedia final : public V5LecteurDeSons {
public:
    std::unique_ptr<V5Son> charger(const QByteArray& contenu) override;
};
