// The delayed quit on the page's bottom edge: the undo banner while the quit waits out its window, else the
// outcome sentence in a small card, else nothing. A new pending quit comes in from the bottom with a fade on the
// fold curve, at once under Reduce Motion.
import QtQuick
import Orvanel

Item {
    id: root
    required property V5ProcessPage page
    readonly property string kind: root.page.bannerKind

    height: shown.implicitHeight
    visible: root.kind !== "none"

    Item {
        id: shown
        objectName: "quitBanner"
        width: root.width
        implicitHeight: root.kind === "undo" ? undo.implicitHeight : (root.kind === "outcome" ? outcome.implicitHeight : 0)
        opacity: 1

        V5UndoBanner {
            id: undo
            objectName: "undoBanner"
            width: shown.width
            visible: root.kind === "undo"
            message: root.page.undoMessage
            secondsRemaining: root.page.undoSeconds
            onUndoRequested: root.page.cancelPendingQuit()
        }
        V5Card {
            id: outcome
            objectName: "outcomeCard"
            width: shown.width
            visible: root.kind === "outcome"
            implicitHeight: sentence.implicitHeight + 16
            radius: 12
            background: root.V5Env.tokens.raised
            isElevated: true

            Text {
                id: sentence
                x: 12
                y: 8
                width: outcome.width - 24
                text: root.page.outcome
                textFormat: Text.PlainText
                font: V5ProcessLooks.callout
                color: root.V5Env.tokens.ink
                wrapMode: Text.Wrap
            }
        }
    }

    // Each new pending quit slides in from below; the sentence has no animation of its own.
    function enter() {
        if (V5Motion.reduce || root.kind !== "undo") {
            entrance.stop();
            shown.opacity = 1;
            shown.y = 0;
            return;
        }
        entrance.restart();
    }
    property string key: root.kind === "undo" ? root.page.pendingQuitID : root.kind
    onKeyChanged: root.enter()

    ParallelAnimation {
        id: entrance
        NumberAnimation {
            target: shown
            property: "opacity"
            from: 0
            to: 1
            duration: V5ProcessLooks.foldDuration
            easing.type: Easing.BezierSpline
            easing.bezierCurve: V5ProcessLooks.foldCurve
        }
        NumberAnimation {
            target: shown
            property: "y"
            from: shown.implicitHeight + V5ProcessLooks.bannerBottom
            to: 0
            duration: V5ProcessLooks.foldDuration
            easing.type: Easing.BezierSpline
            easing.bezierCurve: V5ProcessLooks.foldCurve
        }
    }
}
