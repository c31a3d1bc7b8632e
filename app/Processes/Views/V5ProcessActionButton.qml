// The one gesture offered for a program: "Fermer" asks the page's confirmation, "Inspecter" selects the program.
import QtQuick
import Orvanel

V5Button {
    id: root
    required property V5ProcessPage page
    required property string rankId
    required property var gesture  // isQuit, title, role, accessibilityLabel

    role: root.gesture.role ?? "quiet"
    accent: V5ProcessLooks.amber
    text: root.gesture.title ?? ""
    Accessible.name: root.gesture.accessibilityLabel ?? ""
    onClicked: root.page.actOn(root.rankId)
}
