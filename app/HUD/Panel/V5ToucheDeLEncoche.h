#pragma once
// The notch panel's keyboard commands and the keys that give them: the arrows move through the modules, Return and
// the keypad's Enter confirm, Escape closes. Any other key is no command and goes on to the window's own handling.

#include <Qt>

#include <optional>

enum class V5ToucheDeLEncoche { precedent, suivant, valider, fermer };

namespace V5TouchesDeLEncoche {

// `touche` is a Qt key; the keypad's Enter arrives as Qt::Key_Enter, the main Return as Qt::Key_Return.
inline std::optional<V5ToucheDeLEncoche> depuis(int touche)
{
    switch (touche) {
    case Qt::Key_Left:
    case Qt::Key_Up: return V5ToucheDeLEncoche::precedent;
    case Qt::Key_Right:
    case Qt::Key_Down: return V5ToucheDeLEncoche::suivant;
    case Qt::Key_Return:
    case Qt::Key_Enter: return V5ToucheDeLEncoche::valider;
    case Qt::Key_Escape: return V5ToucheDeLEncoche::fermer;
    default: return std::nullopt;
    }
}

}  // namespace V5TouchesDeLEncoche
