// What the user reads of a model that could not be fetched or loaded: the cause below (a transfer, a file
// operation) in the product's failure texts, else the engine's words for the model's files; the runtime's own
// message, in the libraries' words, never.
#include "AI/ModelFailureText.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <cerrno>

using namespace Qt::StringLiterals;

// Runs a table of model errors through ModelFailureText and compares the result with the exact
// French wording. Each row goes through both entry points: of, which gives the bare phrase, and
// loadFailed, which sets the same phrase inside a sentence. The rows pair up codes on purpose: two
// offline errors differ only by their curl code and io errors by their errno, so the deeper cause
// has to win over the ModelErrorCode.
TEST(ModelFailureText, TheCauseBelowInTheProductsWordsElseTheModelsOwn)
{
    const struct {
        const char* name;
        // Filled by position: code, message, curl code, HTTP status, errno. A disk error therefore
        // writes 0, 0 before ENOSPC, and a row that stops after the message carries no deeper
        // cause and gets the phrase of its code.
        ModelError error;
        QString phrase;
    } cases[] = {
        {"no network",
         {ModelErrorCode::offline, "Could not resolve host: huggingface.co", CURLE_COULDNT_RESOLVE_HOST},
         u"Serveur introuvable, l’ordinateur est peut-être hors ligne"_s},
        {"refused connection",
         {ModelErrorCode::offline, "Couldn't connect to server", CURLE_COULDNT_CONNECT},
         u"Connexion au serveur impossible"_s},
        {"missing file",
         {ModelErrorCode::missingFile, "HTTP 404 : config.json", CURLE_HTTP_RETURNED_ERROR, 404},
         u"Absent du serveur"_s},
        {"full disk",
         {ModelErrorCode::io, "Écriture impossible : /x/model.safetensors.incomplete", 0, 0, ENOSPC},
         u"Plus d’espace libre sur le disque"_s},
        {"read-only folder",
         {ModelErrorCode::io, "Écriture impossible : /x", 0, 0, EROFS},
         u"Disque en lecture seule"_s},
        {"wrong digest",
         {ModelErrorCode::io, "Somme de contrôle incorrecte pour model.safetensors."},
         u"Fichiers du modèle incomplets ou endommagés"_s},
        {"file gone",
         {ModelErrorCode::missingFile, "cannot open /x/model.safetensors"},
         u"Fichier du modèle manquant"_s},
        {"bad header", {ModelErrorCode::badHeader, "header too large"}, u"Fichiers du modèle illisibles"_s},
        {"other model",
         {ModelErrorCode::unsupported, "config.json: model_type is not qwen3"},
         u"Modèle non pris en charge"_s},
        {"bad listing",
         {ModelErrorCode::badInput, "Liste des fichiers du dépôt illisible."},
         u"Réponse du dépôt de modèles illisible"_s},
        {"given up", {ModelErrorCode::cancelled, "Chargement du modèle abandonné."}, u"Chargement abandonné"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ModelFailureText::of(c.error), c.phrase);
        QString lowered = c.phrase;
        // Only the first letter changes, so a phrase may not be empty: "Connexion au serveur
        // impossible" is expected as "Chargement du modèle échoué : connexion au serveur
        // impossible."
        lowered[0] = lowered[0].toLower();
        EXPECT_EQ(ModelFailureText::loadFailed(c.error), u"Chargement du modèle échoué : "_s + lowered + u'.');
    }
}
