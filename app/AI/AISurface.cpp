/*
 * Turns the assistant's navigation actions into a page to open or a French note saying why none
 * opens.
 */
#include "AISurface.h"

using namespace Qt::Literals::StringLiterals;

ResolvedAction AISurface::resolveNavigation(const QString& key)
{
    const std::optional<OrvanelModule> module = OrvanelModules::fromAIKey(key);
    if (!module) return ResolvedAction::note(u"Je ne connais pas cette page."_s);
    // These keys are known, so they get a different note from an unknown key.
    if (*module == OrvanelModule::network || *module == OrvanelModule::devCockpit)
        return ResolvedAction::note(u"Cette page n'est pas disponible pour l'instant."_s);
    return ResolvedAction::navigate(*module);
}

std::optional<ResolvedAction> AISurface::resolve(const AIAction& action) const
{
    if (action.kind == AIAction::Kind::navigate) return resolveNavigation(action.text);
    // No answer from here for the other kinds of action; the caller must handle an empty result.
    return std::nullopt;
}
