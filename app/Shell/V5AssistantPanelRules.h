#pragma once
// What the assistant's side panel decides: the context line and icon of each destination, how a message is
// labelled and grounded by its role, when the send button may send, the assistant's green and the local badge's
// amber, the hairline, and every text the panel shows or announces. Pure.

#include "AI/AIEngine.h"
#include "AI/AIMessage.h"
#include "Design/V5/State/V5Destination.h"
#include "Design/V5/V5Color.h"
#include "Design/V5/V5Icon.h"

#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <optional>

namespace V5AssistantPanelRules {
// "Aperçu · état actuel de l’ordinateur" ... "Compte".
QString contextLine(V5Destination destination);
// The navigation icon at the destination's position.
V5Icon contextIcon(V5Destination destination);

// "Vous" for the user, "Orvanel" for the assistant and the system.
QString roleLabel(AIRole role);
// The user's bubble stands on the raised ground, every other one on the surface.
V5DynColor bubbleGround(AIRole role);
// The user's label in the shell label ink, the others in the assistant's green made readable on the surface.
V5DynColor roleLabelColour(AIRole role);
// An unknown role text reads as the assistant's.
AIRole roleFromText(const QString& role);

// The assistant's green, filling the send button; its glyph's colour; the green made readable as text on the
// surface at a contrast of 4.5; the local badge's amber.
V5Tone assistantGreen();
V5DynColor sendGlyphColour();
V5DynColor readableGreen();
V5DynColor localBadgeAmber();

// The send button takes the question once it holds more than Unicode space separators and tabs, and while no
// reply streams. Return in the field is held to neither rule.
bool canSend(const QString& question, bool isStreaming);

// What the panel says of the engine while it cannot answer: a title, a detail line, the download's progress (0...1)
// when it has one, whether it is working (a spinner), the time of a failed try, and the way on: a new try after a
// failure or a lack of space, the download resumed when it is suspended. Nothing at all while it can answer.
struct EngineStatus {
    enum class Action { none, retry, resume };
    QString title;
    QString detail;
    std::optional<double> progress;
    bool isWorking = false;
    QString attempt;
    Action action = Action::none;
    QString actionLabel;
    bool isShown() const { return !title.isEmpty(); }
    friend bool operator==(const EngineStatus&, const EngineStatus&) = default;
};
EngineStatus engineStatus(const AIEngineState& state, bool hasSession,
                          const QTimeZone& zone = QTimeZone::systemTimeZone());
// Why a question was not taken, "" when the engine could have taken it.
QString refusal(const AIEngineState& state, bool hasSession, bool isStreaming);
// "2,3 Go", "840 Mo": decimal units, a comma as decimal separator.
QString frenchBytes(std::int64_t bytes);

// One device pixel of the main screen; half a point when there is no screen.
double hairline(std::optional<double> mainScreenRatio);

QStringList suggestions();               // "Pourquoi ce résultat ?", "Que puis-je faire sans risque ?"
QString contextCaption();                // "Contexte"
QString localBadgeText();                // "Local"
QString localBadgeAccessibilityLabel();  // "Traitement local"
QString emptyTitle();                    // "Que souhaitez-vous comprendre ?"
QString emptySubtitle();                 // "Je réponds à partir des mesures visibles sur cette page."
QString thinkingText();                  // "Orvanel réfléchit"
QString sendAccessibilityLabel();        // "Envoyer"
}  // namespace V5AssistantPanelRules
