/*
 * Chooses the French text shown for a model error from its numeric fields and code alone; the
 * error's own message is never displayed. of() gives a bare phrase, and loadFailed() sets it
 * inside a full sentence.
 */
#include "AI/ModelFailureText.h"

#include "FailureText.h"

using namespace Qt::StringLiterals;

namespace ModelFailureText {

QString of(const ModelError& error)
{
    // The most specific cause wins: a transfer code, then a system error, then the general code.
    // Zero means the field is not set.
    if (error.transferCode != 0) return FailureText::ofTransfer(error.transferCode, error.httpStatus);
    if (error.systemError != 0) return FailureText::ofErrno(error.systemError);
    switch (error.code) {
    case ModelErrorCode::missingFile: return u"Fichier du modèle manquant"_s;
    case ModelErrorCode::io: return u"Fichiers du modèle incomplets ou endommagés"_s;
    case ModelErrorCode::badHeader:
    case ModelErrorCode::badConfig:
    case ModelErrorCode::shapeMismatch: return u"Fichiers du modèle illisibles"_s;
    case ModelErrorCode::unsupported: return u"Modèle non pris en charge"_s;
    case ModelErrorCode::badInput: return u"Réponse du dépôt de modèles illisible"_s;
    case ModelErrorCode::notLoaded: return u"Le modèle n’est pas encore chargé"_s;
    case ModelErrorCode::cancelled: return u"Chargement abandonné"_s;
    case ModelErrorCode::offline: return FailureText::text(FailureText::Kind::cannotConnect);
    case ModelErrorCode::timedOut: return FailureText::text(FailureText::Kind::timedOut);
    }
    // Reached only by a code value that no case above handles.
    return FailureText::text(FailureText::Kind::other);
}

QString loadFailed(const ModelError& error)
{
    QString phrase = of(error);
    // The phrase continues a sentence after a colon, so missingFile gives "Chargement du modèle
    // échoué : fichier du modèle manquant." Indexing an empty phrase would be out of range, hence
    // the test.
    if (!phrase.isEmpty()) phrase[0] = phrase[0].toLower();
    return u"Chargement du modèle échoué : "_s + phrase + u"."_s;
}

}  // namespace ModelFailureText
