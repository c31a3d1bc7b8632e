/*
 * Turns the storage presentation into the texts and button states of the four cards. Both row
 * lists go through row(), which formats one decision, while the caller picks whether its button
 * measures or reviews. The headline, detail and button functions read the same presentation
 * independently and keep no state, so a card is consistent only if they are all called with the
 * same presentation.
 */
#include "V5StorageCards.h"

#include "Design/V5/V5Format.h"

using namespace Qt::StringLiterals;

namespace V5StorageCards {

Row row(const V5StorageDecision& d, RowAction action)
{
    // A known size wins over a running scan: a category measured earlier keeps its figure while it
    // is read again, and only its button is disabled. Without a size, the dash means a scan is
    // running and "non mesuré" that none is.
    Row r{.id = d.id,
          .kind = d.kind,
          .safety = d.safety,
          .title = d.title,
          .criterion = criterion(d.kind),
          .detail = d.detail,
          .sizeIsMeasured = d.bytes.has_value(),
          .sizeText = d.bytes ? v5StorageSize(*d.bytes) : (d.isScanning ? u"—"_s : u"non mesuré"_s),
          .buttonTitle = action == RowAction::measure ? u"Mesurer"_s : u"Passer en revue"_s,
          .action = action,
          .buttonEnabled = !d.isScanning && !d.foundNothing(),
          .buttonAccessibilityLabel = {}};
    // Filled after the initializer because it is built from the finished button title.
    r.buttonAccessibilityLabel = r.buttonTitle + u" : "_s + d.title;
    return r;
}

std::vector<Row> recoverableRows(const V5StoragePresentation& p)
{
    std::vector<Row> rows;
    for (const V5StorageDecision& d : p.safeCategories()) rows.push_back(row(d, RowAction::review));
    return rows;
}

std::vector<Row> decisionRows(const V5StoragePresentation& p)
{
    std::vector<Row> rows;
    for (const V5StorageDecision& d : p.decisions())
        rows.push_back(row(d, d.needsDeepScan ? RowAction::measure : RowAction::review));
    return rows;
}

QString recoverableExplanation(const V5StoragePresentation& p)
{
    return p.recoverableIsPartial()
               ? u"Seuls les éléments recréables sont présélectionnés. Le total est une borne basse : une partie du "
                 u"disque n’a pas été lue."_s
               : u"Seuls les éléments recréables sont présélectionnés. Ils repartent à la Corbeille, jamais en "
                 u"suppression directe."_s;
}

QString recoverableReadoutLabel(const V5StoragePresentation& p)
{
    return p.recoverableIsPartial() ? u"au moins"_s : u"récupérables"_s;
}

QString recoverableEmptyLine() { return u"Rien de recréable n’a été relevé."_s; }

QString decisionsHeadline(const V5StoragePresentation& p)
{
    return p.hasPendingDecision() ? u"Vos décisions"_s : u"Aucune décision en attente"_s;
}

QString decisionsExplanation() { return u"Rien n’est présélectionné ici : chaque élément demande votre arbitrage."_s; }
QString decisionsEmptyLine() { return u"Les familles relevées sont vides ou déjà traitées."_s; }

QString duplicatesHeadline(const V5StoragePresentation& p)
{
    // Tested before the count, since a search that never ran must not be announced as having found
    // no duplicates.
    if (!p.duplicatesWereSearched()) return u"Doublons non recherchés"_s;
    const std::int64_t n = p.duplicateGroupCount();
    if (n == 0) return u"Aucun doublon"_s;
    // One group gives "1 groupe à comparer", three give "3 groupes à comparer".
    return QString::number(n) + (n > 1 ? u" groupes"_s : u" groupe"_s) + u" à comparer"_s;
}

QString duplicatesDetail(const V5StoragePresentation& p)
{
    if (!p.duplicatesWereSearched())
        return u"Orvanel compare le CONTENU des fichiers de votre dossier personnel, jamais leur nom : deux copies "
               u"renommées se retrouvent. Plusieurs minutes."_s;
    if (p.duplicateGroupCount() == 0) return u"Aucun fichier n’apparaît deux fois dans votre dossier personnel."_s;
    return u"La copie recommandée est toujours conservée. "_s + v5StorageSize(p.duplicateBytes()) + u" en jeu."_s;
}

QString duplicatesButtonTitle(const V5StoragePresentation& p)
{
    return duplicatesButtonMeasures(p) ? u"Chercher les doublons"_s : u"Comparer les groupes"_s;
}

// Zero groups covers both a search never made and one that found nothing, so in the second case
// the button offers to search again. The button title relies on this same test.
bool duplicatesButtonMeasures(const V5StoragePresentation& p) { return p.duplicateGroupCount() == 0; }

QString trashHeadline(const V5StoragePresentation& p)
{
    // The order matters: a running scan hides any earlier size, and an absent size must be ruled
    // out before it is dereferenced.
    if (p.trashIsScanning()) return u"Lecture de la Corbeille"_s;
    if (!p.trashBytes()) return u"Corbeille non mesurée"_s;
    if (*p.trashBytes() < 1) return u"Corbeille vide"_s;
    return v5StorageSize(*p.trashBytes()) + u" encore restaurables"_s;
}

QString trashDetail(const V5StoragePresentation& p, Date now)
{
    const std::int64_t n = p.trashItemCount();
    if (n < 1) return u"Rien n’y attend d’être vidé."_s;
    const QString count = QString::number(n) + (n == 1 ? u" élément"_s : u" éléments"_s);
    // Without a most recent date there is no elapsed time to state, so the sentence ends on a
    // general remark instead.
    if (!p.trashMostRecent()) return count + u". Cette catégorie n’est jamais mélangée aux éléments sûrs."_s;
    return count + u", le plus récent y a été placé "_s + V5Format::elapsed(*p.trashMostRecent(), now) + u"."_s;
}

bool trashButtonsEnabled(const V5StoragePresentation& p) { return p.trashItemCount() != 0; }

}  // namespace V5StorageCards
