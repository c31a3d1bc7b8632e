// The trailing commands of a list row, on faint discs: dimmed to 70 % until the row is hovered, brightened over
// 0.15 s (at once under reduced motion); still usable when dimmed. A destructive one is red. An action is
// {id, symbole, aide, destructeur, action (optional function)}; `declenchee` also names the one pressed.
import QtQuick
import Orvanel

Row {
    id: root
    property var actions: []
    property bool survolee: false
    signal declenchee(string id)

    spacing: 4
    opacity: V5HudLooks.opaciteDesActions(root.survolee)

    Behavior on opacity {
        enabled: !V5Motion.reduce
        NumberAnimation {
            duration: V5Motion.pressDuration
            easing.type: Easing.BezierSpline
            easing.bezierCurve: V5Motion.standard
        }
    }

    Repeater {
        model: Array.isArray(root.actions) ? root.actions : []

        V5PetiteCommande {
            required property var modelData
            objectName: "action_" + modelData.id
            symbole: modelData.symbole || ""
            mot: modelData.aide || ""
            avecFond: true
            teinte: V5HudLooks.teinteDAction(modelData.destructeur === true)
            onAction: {
                if (typeof modelData.action === "function")
                    modelData.action();
                root.declenchee(modelData.id);
            }
        }
    }
}
