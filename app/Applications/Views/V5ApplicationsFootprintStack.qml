// The left column of an application's footprint (V5ApplicationsLooks.stackWidth wide where it is placed): the identity panel (icon,
// name, version), one family plate per layer when there are two or more, and the measuring note while the
// footprint is incomplete.
import QtQuick
import Orvanel

Column {
    id: root
    required property V5ApplicationsContent page
    required property string appID
    readonly property var footprint: { root.page.revision; return root.page.footprintFor(root.appID) }

    spacing: 8

    V5Panel {
        objectName: "identityPanel"
        width: root.width
        height: identity.implicitHeight + 24
        radius: 17

        Row {
            id: identity
            x: 12
            y: 12
            width: root.width - 24
            spacing: 12

            V5AppIcon {
                id: icon
                anchors.verticalCenter: parent.verticalCenter
                source: AppIconLooks.atPathNamed(root.footprint.path ?? "", root.footprint.name ?? "")
                size: 44
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, identity.width - icon.width - identity.spacing)
                spacing: 1

                Text {
                    width: parent.width
                    text: root.footprint.name ?? ""
                    font: V5ApplicationsLooks.headline
                    color: root.V5Env.tokens.ink
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Text {
                    width: parent.width
                    text: root.footprint.versionLine ?? ""
                    font: V5ApplicationsLooks.callout
                    color: root.V5Env.tokens.ink
                    opacity: 0.7
                    elide: Text.ElideRight
                }
            }
        }
    }
    Repeater {
        model: root.footprint.plates ?? []

        V5ApplicationsFamilyPlate {
            required property var modelData
            objectName: "plate-" + modelData.family
            width: root.width - V5ApplicationsLooks.plateShiftMax
            plate: modelData
            onChosen: (family) => root.page.chooseFamily(family)
        }
    }
    Text {
        objectName: "footprintMeasuring"
        visible: (root.footprint.note ?? "") !== ""
        width: root.width
        text: root.footprint.note ?? ""
        font: V5ApplicationsLooks.labelRegular
        color: root.V5Env.tokens.ink
        opacity: 0.62
        wrapMode: Text.Wrap
    }
}
