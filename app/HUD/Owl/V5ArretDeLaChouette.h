#pragma once
// What stopping the owl leaves as the answer's state. Cancelling the running request is the caller's part.

#include "V5Chouette.h"

#include <QString>

namespace V5ArretDeLaChouette {

inline const QString kCalculArrete = QStringLiteral("Calcul arrêté.");

// A thought with some text keeps that text as the answer; a thought without text, or a document still being read,
// fails with "Calcul arrêté."; an answer, a failure or a model not ready stays as it is.
V5EtatDeLaChouette apresArret(const V5EtatDeLaChouette& etat);

}  // namespace V5ArretDeLaChouette
