// One fact line in a narrow window.
import QtQuick
import Orvanel

Window {
    id: root
    property string value: ""
    property bool warn: false

    width: 260
    height: 40

    StartupLumenoDot {
        objectName: "dot"
        x: 10
        y: 10
        width: 240
        label: "Propriétaire"
        value: root.value
        warn: root.warn
    }
}
