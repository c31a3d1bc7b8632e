/*
 * Appends timed lines to one file in the home folder while a settings switch is on. suivre mirrors
 * the switch from the store into an atomic flag, so ecrire can test it from any thread without
 * touching the store. Until suivre is called the flag is off and ecrire writes nothing.
 */
#include "V5Trace.h"

#include "Defaults/Defaults.h"

#include <QDir>
#include <QObject>

#include <atomic>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace {

std::atomic<bool>& interrupteur()
{
    static std::atomic<bool> actif{false};
    return actif;
}

// The store followed last; an earlier one's changes no longer count.
const Defaults* g_suivi = nullptr;

}  // namespace

namespace V5Trace {

void suivre(Defaults& reglages)
{
    const Defaults* const suivi = &reglages;
    g_suivi = suivi;
    interrupteur() = reglages.boolValue(kCle).value_or(false);
    // Following another store does not disconnect this one, so its handler still runs; the
    // comparison with g_suivi makes it do nothing.
    QObject::connect(&reglages, &Defaults::changed, &reglages, [suivi](const QString& cle) {
        if (suivi == g_suivi && cle == QLatin1String(kCle)) interrupteur() = suivi->boolValue(kCle).value_or(false);
    });
    // When destroyed is emitted the Defaults part of the object is already gone, so `suivi` is
    // only compared here, never read through.
    QObject::connect(&reglages, &QObject::destroyed, [suivi] {
        if (suivi != g_suivi) return;
        g_suivi = nullptr;
        interrupteur() = false;
    });
}

bool estActive() { return interrupteur(); }

std::string ligne(std::string_view message, const QTime& heure)
{
    std::string texte = heure.toString(QStringLiteral("HH:mm:ss.zzz")).toStdString();
    // The 2 is the space and the line break added below.
    texte.reserve(texte.size() + message.size() + 2);
    texte += ' ';
    texte += message;
    texte += '\n';
    return texte;
}

bool ajouter(const std::filesystem::path& cible, std::string_view texte)
{
    // O_APPEND keeps each line whole when several writers share the file; O_NOFOLLOW refuses a link planted there.
    const int fd = ::open(cible.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    const char* reste = texte.data();
    std::size_t restant = texte.size();
    bool complet = true;
    while (restant > 0) {
        // write may take only part of the text; the loop goes on from the first byte not taken. An
        // interrupted call is simply repeated.
        const ssize_t ecrit = ::write(fd, reste, restant);
        if (ecrit < 0 && errno == EINTR) continue;
        if (ecrit <= 0) {
            complet = false;
            break;
        }
        reste += ecrit;
        restant -= static_cast<std::size_t>(ecrit);
    }
    ::close(fd);
    return complet;
}

std::filesystem::path fichier() { return std::filesystem::path(QDir::homePath().toStdString()) / kNomDuFichier; }

void ecrire(std::string_view message)
{
    // Tested first, so a call with the switch off formats nothing and opens no file.
    if (!estActive()) return;
    ajouter(fichier(), ligne(message, QTime::currentTime()));
}

}  // namespace V5Trace
