#pragma once
// Where the running install folder lives, and whether the product may run from there: the agent it registers
// from its own folder cannot start from a read-only image, from a temporary folder or from an arbitrary folder.
// This system's places: its install prefixes (/usr, /opt, ~/.local), the build folder of the start command, the
// removable media and self-mounting images it may run from, its temporary folders, and the user's folders such as
// the downloads by the names a file manager shows. No place of this system is a temporary copy made by the
// system: `translocatee` is never produced here.

#include <QString>

#include <utility>
#include <vector>

struct V5EmplacementLieux {
    QString home;                      // the home folder, no final slash
    QString buildFolder;               // the build folder the start command runs the programs from; may be empty
    QString tempFolder;                // where self-mounting program images mount (".mount_*"), no final slash
    std::vector<QString> imageMounts;  // prefixes of removable or image mounts, with their final slash
    // The user's standard folders and the French name a file manager shows for each.
    std::vector<std::pair<QString, QString>> dossiersUtilisateur;

    // This session: $HOME, the compiled-in build folder, the temporary folder, "/media/", "/run/media/" and
    // "/mnt/", and the XDG user folders (Desktop, Documents, Downloads, Music, Pictures, Videos, Templates, Public).
    static V5EmplacementLieux ofThisSession();
};

class V5Emplacement {
public:
    enum class Cas { ailleurs, installee, depuisImageDisque, translocatee };

    static V5Emplacement ailleurs(QString dossier) { return V5Emplacement(Cas::ailleurs, std::move(dossier)); }
    static V5Emplacement installee() { return V5Emplacement(Cas::installee, {}); }
    static V5Emplacement depuisImageDisque() { return V5Emplacement(Cas::depuisImageDisque, {}); }
    static V5Emplacement translocatee() { return V5Emplacement(Cas::translocatee, {}); }

    Cas cas() const { return m_cas; }
    // The folder named for the user; empty unless `ailleurs`.
    const QString& dossier() const { return m_dossier; }
    bool estInstallee() const { return m_cas == Cas::installee; }

    // The first sentence of the guard's explanation; empty for `installee`.
    QString cause() const;

    // Classifies the install folder at `bundlePath` (absolute). Reads nothing but `lieux`; changes nothing.
    static V5Emplacement sonder(const QString& bundlePath, const V5EmplacementLieux& lieux);
    // The name a file manager shows for `folder`: the French name of a standard user folder, else its last
    // component; empty for the root.
    static QString nomAffiche(const QString& folder, const V5EmplacementLieux& lieux);

    friend bool operator==(const V5Emplacement&, const V5Emplacement&) = default;

private:
    V5Emplacement(Cas cas, QString dossier) : m_cas(cas), m_dossier(std::move(dossier)) {}
    Cas m_cas;
    QString m_dossier;
};
