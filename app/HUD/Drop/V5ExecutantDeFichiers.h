#pragma once
// The file-producing destinations of the drop zone: image conversion, compression, extraction, copy and move.
// Each works item by item in drop order, returns the produced paths in that order or stops at its first failure
// (what it made before stays), and never writes over anything: every output is claimed exclusively under the
// first free name (" 2" … " 999" before the extension, then the seconds since 1970). Blocking: never on the main
// thread. No shared state: two operations may run at once.

#include "Archives/ZipArchives.h"
#include "Clock.h"
#include "Result.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <variant>

// The operations' own failures.
struct V5EchecDeDepot {
    enum class Cas { lectureImpossible, ecritureImpossible, outilEnEchec };
    Cas cas = Cas::lectureImpossible;
    QString nom;
    int statut = 0;  // outilEnEchec only; travels with the failure, never shown

    QString phrase() const;
    friend bool operator==(const V5EchecDeDepot&, const V5EchecDeDepot&) = default;
};

// A failure of the system itself (a copy, a folder, a rename): its errno and its text.
struct V5ErreurSysteme {
    int code = 0;
    QString texte;
    friend bool operator==(const V5ErreurSysteme&, const V5ErreurSysteme&) = default;
};

using V5ErreurDeDepot = std::variant<V5EchecDeDepot, V5ErreurSysteme>;
// What the user reads: the failure's sentence, else the system's text.
QString texteDeLErreur(const V5ErreurDeDepot& erreur);

enum class V5FormatImage { png, jpeg, heic };

namespace V5FormatsImage {
inline constexpr V5FormatImage kTous[] = {V5FormatImage::png, V5FormatImage::jpeg, V5FormatImage::heic};
QString libelle(V5FormatImage format);    // "PNG", "JPEG", "HEIC"
QString extension(V5FormatImage format);  // "png", "jpg", "heic"
}  // namespace V5FormatsImage

class V5ExecutantDeFichiers {
public:
    using Produits = Result<QStringList, V5ErreurDeDepot>;

    V5ExecutantDeFichiers(ZipArchives& archives, const Clock& horloge) : m_archives(archives), m_horloge(horloge) {}
    static V5ExecutantDeFichiers& systeme();

    Produits convertir(const QStringList& chemins, V5FormatImage format) const;
    Produits compresser(const QStringList& chemins) const;
    Produits decompresser(const QStringList& chemins) const;
    Produits copier(const QStringList& chemins, const QString& dossier) const;
    Produits deplacer(const QStringList& chemins, const QString& dossier) const;

    // Claims the first free name of `base` + `suffixe` in `dossier` by `prendre`, which creates it exclusively and
    // answers 0, EEXIST when the name is taken (the next is tried), or another errno (returned). Past " 999" the
    // seconds name is tried once: taken, it fails with EEXIST.
    Result<QString, int> reserver(const QString& dossier, const QString& base, const QString& suffixe,
                                  const std::function<int(const QString&)>& prendre) const;

private:
    ZipArchives& m_archives;
    const Clock& m_horloge;
};
