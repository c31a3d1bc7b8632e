/*
 * Supplies the pictures a countdown can end on and draws one of them. Two fixed lists are built
 * once and shared by reference, while siennes reads the user's images from disk again on each
 * call. A caller joins these lists into one pool and passes it to choisir with a number and the id
 * shown last. The id is what ties one draw to the next, so it has to stay the same for the same
 * picture.
 */
#include "V5MemeDeFin.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <system_error>

namespace {

V5Meme symbole(std::string id, std::string chute, std::string glyphe, V5HumeurChouette humeur)
{
    return {.id = std::move(id), .chute = std::move(chute), .glyphe = std::move(glyphe), .humeur = humeur};
}

// The prefix keeps a guest's id apart from a symbol's: "trophee" is in both lists, and choisir
// must rule out just the one that was shown.
V5Meme illustration(const std::string& nom, std::string chute)
{
    return {.id = "invitee:" + nom, .chute = std::move(chute), .invitee = nom};
}

std::string enMinuscules(std::string texte)
{
    // Changes ASCII letters alone, whatever the locale: "JPG" becomes "jpg", and the bytes of a
    // UTF-8 accented letter pass unchanged.
    std::transform(texte.begin(), texte.end(), texte.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c); });
    return texte;
}

}  // namespace

std::string_view V5HumeursChouette::rawValue(V5HumeurChouette humeur)
{
    switch (humeur) {
    case V5HumeurChouette::normale: return "normale";
    case V5HumeurChouette::calme: return "calme";
    case V5HumeurChouette::ecarquillee: return "ecarquillee";
    }
    return {};
}

// Their captions address the user as "vous", as the rest of the product does.
const std::vector<V5Meme>& V5MemeDeFin::troupe()
{
    using enum V5HumeurChouette;
    // Built on the first call, after which the reference stays valid. Changing an id makes a
    // stored last id match nothing, so that picture could come twice in a row.
    static const std::vector<V5Meme> memes = {
        symbole("lever", "Voilà. Vous pouvez vous lever maintenant.", "figure.walk", normale),
        symbole("compte", "J’ai compté. Toutes les secondes.", "eye", ecarquillee),
        symbole("cafe", "Le café a refroidi.", "cup.and.saucer.fill", calme),
        symbole("trophee", "Personne d’autre ne le saura.", "trophy.fill", normale),
        symbole("long", "C’était long. Pour moi aussi.", "hourglass", calme),
        symbole("tenu", "Vous avez tenu. C’est déjà ça.", "hand.thumbsup.fill", normale),
        symbole("dodo", "J’allais m’endormir.", "zzz", calme),
        symbole("generique", "Fin. Générique.", "film.fill", normale),
        symbole("bravo", "Bravo. Enfin, je suppose.", "hands.clap.fill", calme),
        symbole("macmuet", "L’ordinateur n’a rien remarqué.", "desktopcomputer", normale),
        symbole("encore", "Encore un ? Vraiment ?", "arrow.clockwise", ecarquillee),
        symbole("yeux", "Reposez vos yeux. J’ai les miens.", "eyes", ecarquillee),
        symbole("intact", "Rien n’a explosé.", "checkmark.seal.fill", normale),
        symbole("eau", "Allez boire de l’eau.", "drop.fill", calme),
    };
    return memes;
}

const std::vector<V5Meme>& V5MemeDeFin::invitees()
{
    static const std::vector<V5Meme> memes = {
        illustration("trophee", "Le trophée est symbolique."),
        illustration("calendrier", "Coché. Ça compte."),
        illustration("gateau", "On fête quoi, au juste ?"),
        illustration("sieste", "Ne vous endormez pas maintenant."),
        illustration("soucoupe", "Revenez sur Terre."),
        illustration("bombe", "C’était moins une."),
        illustration("crayon", "Notez-le quelque part."),
        illustration("enveloppe", "Vous avez des messages. Plus tard."),
        illustration("oiseau", "Quelqu’un vous attend."),
        illustration("reperes", "Vous pouvez bouger, maintenant."),
        illustration("tirelire", "Du temps de gagné."),
        illustration("baleine", "Allez prendre l’air."),
        illustration("peche", "Belle prise."),
        illustration("courbe", "En hausse. C’est vous."),
    };
    return memes;
}

std::filesystem::path V5MemeDeFin::dossier()
{
    return std::filesystem::path(QDir::homePath().toStdString()) / "Pictures" / std::string(dossierNom);
}

std::vector<V5Meme> V5MemeDeFin::siennes(const std::optional<std::filesystem::path>& dans)
{
    const std::filesystem::path dossierLu = dans ? *dans : dossier();
    std::vector<V5Meme> memes;
    // With an error_code, a missing folder is reported here instead of being thrown by the
    // iterator.
    std::error_code erreur;
    std::filesystem::directory_iterator entree(dossierLu, erreur);
    if (erreur) return memes;
    for (; entree != std::filesystem::directory_iterator(); entree.increment(erreur)) {
        if (erreur) return {};  // a folder that fails while being read counts as unreadable
        const std::string nom = entree->path().filename().string();
        if (nom.empty() || nom.front() == '.') continue;
        std::string extension = entree->path().extension().string();
        // Below two characters there is no extension or just a dot, as in "photo" or "photo.";
        // past this test, substr(1) can drop the dot before the comparison.
        if (extension.size() < 2) continue;
        extension = enMinuscules(extension.substr(1));
        if (std::find(extensions.begin(), extensions.end(), extension) == extensions.end()) continue;
        memes.push_back({.id = "perso:" + nom, .image = entree->path()});
    }
    // A failed increment turns the iterator into the end one, so the loop stops and the error
    // shows up here; the partial list is then dropped.
    if (erreur) return {};
    // Plain byte order of UTF-8 names is code-point order.
    std::stable_sort(memes.begin(), memes.end(),
                     [](const V5Meme& a, const V5Meme& b) { return a.image->filename() < b.image->filename(); });
    return memes;
}

std::optional<V5Meme> V5MemeDeFin::choisir(const std::vector<V5Meme>& dans, double tirage,
                                           const std::optional<std::string>& derniere)
{
    if (dans.empty()) return std::nullopt;
    // Comes before the last id is ruled out, or a pool of one would have no candidate left on its
    // second draw.
    if (dans.size() == 1) return dans.front();
    std::vector<const V5Meme*> candidats;
    for (const V5Meme& meme : dans)
        if (!derniere || meme.id != *derniere) candidats.push_back(&meme);
    // Happens when several entries all carry the last id.
    if (candidats.empty()) return std::nullopt;
    const double n = static_cast<double>(candidats.size());
    // With the 28 built-in pictures, "lever" shown last and a tirage of 0.5, 27 candidates remain,
    // position is 13.5 and index 13 is the first guest, "invitee:trophee".
    const double position = tirage * n;
    std::size_t index = 0;
    // Compared as doubles before any conversion: NaN and anything below 0 pick the first, anything at or past the
    // end the last.
    if (position >= n)
        index = candidats.size() - 1;
    else if (position > 0)
        index = static_cast<std::size_t>(position);
    return *candidats[index];
}
