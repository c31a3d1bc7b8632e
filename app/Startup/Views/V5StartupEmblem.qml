// What stands for one startup item inside a mark, `side` points square: its application icon, its publisher's logo
// tile, a glyph tinted with `tint`, or the generic executable's icon. Decoration: hidden from accessibility.
import QtQuick
import Orvanel

Item {
    id: root
    required property v5StartupEmblem emblem
    required property real side
    required property color tint

    implicitWidth: root.side
    implicitHeight: root.side
    Accessible.ignored: true

    Loader {
        anchors.centerIn: parent
        sourceComponent: root.emblem.kind === "appIcon" ? appIcon
                       : root.emblem.kind === "publisherLogo" ? logo
                       : root.emblem.kind === "glyph" ? glyph : executable
    }
    Component {
        id: appIcon
        V5AppIcon { objectName: "emblemIcon"; source: root.emblem.iconSource; size: root.side }
    }
    Component {
        id: logo
        V5StartupLogoTile {
            objectName: "emblemLogo"
            width: root.side
            height: root.side
            identifier: root.emblem.logoIdentifier
        }
    }
    Component {
        id: glyph
        V5IconView {
            objectName: "emblemGlyph"
            icon: root.emblem.glyph
            box: root.side
            glyph: root.side * V5StartupLooks.glyphShare
            tint: root.tint
        }
    }
    Component {
        id: executable
        AppIconPicture {
            objectName: "emblemExecutable"
            width: root.side
            height: root.side
            file: V5StartupLooks.executablePicture
            fits: true
        }
    }
}
