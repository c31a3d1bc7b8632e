#pragma once
// What the user reads when the local model could not be fetched, loaded or asked: a failed transfer or a refused
// file operation takes the product's failure text of its cause; a model whose files do not read takes the
// engine's own words. The runtime's message (the library's words, the file concerned) goes to the log only.

#include "ModelError.h"

#include <QString>

namespace ModelFailureText {
// A short phrase, with a capital and no full stop ("Connexion au serveur impossible").
QString of(const ModelError& error);
// The engine's load failure: "Chargement du modèle échoué : connexion au serveur impossible."
QString loadFailed(const ModelError& error);
}  // namespace ModelFailureText
