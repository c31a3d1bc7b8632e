// One line of text that scrolls leftwards, endlessly and without a jump, when it is allowed to (`anime`) and is
// more than a point wider than its place; otherwise it stands still, cut at its end. The caller measures the
// text (`largeurDuTexte`) and decides `anime`. Read once by screen readers.
import QtQuick
import Orvanel

Item {
    id: root
    required property string texte
    property font police
    property color teinte: V5HudLooks.forte
    required property real largeur
    required property real largeurDuTexte
    property bool anime: true
    property real phase: 0

    readonly property bool defile: V5HudLooks.defile(root.anime, root.largeurDuTexte, root.largeur)
    readonly property real dureeDuCycle: V5HudLooks.dureeDuCycle(root.largeurDuTexte)
    readonly property real ecart: V5HudLooks.ecartDuDefilement

    width: root.largeur
    implicitWidth: root.largeur
    implicitHeight: immobile.implicitHeight
    clip: true

    Accessible.role: Accessible.StaticText
    Accessible.name: root.texte

    Text {
        id: immobile
        objectName: "immobile"
        visible: !root.defile
        width: root.largeur
        text: root.texte
        textFormat: Text.PlainText
        font: root.police
        color: root.teinte
        wrapMode: Text.NoWrap
        maximumLineCount: 1
        elide: Text.ElideRight
        Accessible.ignored: true
    }

    Row {
        id: bande
        objectName: "bande"
        visible: root.defile
        x: -root.phase
        anchors.verticalCenter: parent.verticalCenter
        spacing: root.ecart
        Accessible.ignored: true

        Repeater {
            model: 2
            Text {
                text: root.texte
                textFormat: Text.PlainText
                font: root.police
                color: root.teinte
                wrapMode: Text.NoWrap
                Accessible.ignored: true
            }
        }
    }

    NumberAnimation {
        id: cycle
        target: root
        property: "phase"
        from: 0
        loops: Animation.Infinite
        easing.type: Easing.Linear
    }

    // Sets off the strip with the values of the moment; nothing when the text does not scroll.
    function lancer() {
        if (!root.defile)
            return;
        cycle.to = root.largeurDuTexte + root.ecart;
        cycle.duration = Math.round(root.dureeDuCycle * 1000);
        cycle.start();
    }
    // Snaps back to the start at once (no animated return), then sets off again.
    function relancer() {
        cycle.stop();
        root.phase = 0;
        root.lancer();
    }

    onTexteChanged: root.relancer()
    // The strip keeps its place while the still form shows, and moves on from there when it scrolls again.
    onDefileChanged: cycle.paused = cycle.running && !root.defile
    Component.onCompleted: root.lancer()
}
