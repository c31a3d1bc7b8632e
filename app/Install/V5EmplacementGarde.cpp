/*
 * Supplies the French texts of the install guard, some fixed and some chosen from the location and
 * the running flag. It changes no state and starts nothing.
 */
#include "V5EmplacementGarde.h"

using namespace Qt::StringLiterals;

QString V5EmplacementGarde::surtitre() { return u"Avant de commencer"_s; }
QString V5EmplacementGarde::titre() { return u"Orvanel doit vivre\ndans le dossier des applications."_s; }

// cause() ends with its full stop, so the text added here begins with a space. The cause is empty
// for an installed copy, so this text suits the other cases.
QString V5EmplacementGarde::explication() const
{
    return emplacement.cause() +
           u" Le service qui relève les mesures ne peut pas démarrer depuis cet emplacement : l’application "
           u"resterait vide, sans processeur, sans mémoire, sans disque."_s;
}

QString V5EmplacementGarde::description() const
{
    // Mentions the Trash for the same case in which planifier() sets retireLaSource; the two
    // conditions must stay alike.
    if (emplacement.cas() == V5Emplacement::Cas::ailleurs)
        return u"Orvanel se copie dans le dossier des applications et se rouvre depuis là. L’exemplaire actuel part à la Corbeille."_s;
    return u"Orvanel se copie dans le dossier des applications et se rouvre depuis là."_s;
}

QString V5EmplacementGarde::boutonInstaller() const
{
    // The same flag makes peutInstaller() false, so the progress text goes with a button that does
    // not answer.
    return enCours ? u"Installation…"_s : u"Installer dans le dossier des applications"_s;
}

QString V5EmplacementGarde::messageEchec(const QString& description)
{
    return u"L’installation n’a pas abouti : "_s + description;
}

QString V5EmplacementGarde::etape(int numero)
{
    // Every number other than 1 gives the second step.
    return numero == 1 ? u"Glissez Orvanel dans le dossier des applications."_s
                       : u"Ouvrez-le depuis le dossier des applications."_s;
}

QString V5EmplacementGarde::etiquetteEtape(int numero)
{
    return u"Étape "_s + QString::number(numero) + u" : "_s + etape(numero);
}

QString V5EmplacementGarde::ouvrirApplications() { return u"Ouvrir le dossier des applications"_s; }
QString V5EmplacementGarde::montrerOuJeSuis() { return u"Montrer où je suis"_s; }
QString V5EmplacementGarde::jAiDeplace() { return u"J’ai déplacé l’application"_s; }
