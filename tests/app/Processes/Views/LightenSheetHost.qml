// The lighten sheet in a window of its own, over a flow given by the test, with simple filled slots.
import QtQuick
import Orvanel

Window {
    id: root
    required property QtObject scan
    property bool isDark: false
    property int candidateCount: 0
    property string longText: ""
    property int closeRequests: 0

    width: 700
    height: 660
    color: root.isDark ? "#090A0D" : "#ECEBE7"

    V5LightenSheet {
        objectName: "sheet"
        x: 30
        y: 30
        V5Env.v5IsDark: root.isDark
        scan: root.scan
        candidateCount: root.candidateCount
        onCloseRequested: root.closeRequests += 1
        resultsContent: Component {
            Flickable {
                objectName: "resultsList"
                contentHeight: results.implicitHeight
                clip: true
                Text {
                    id: results
                    width: parent.width
                    text: "Résultats " + root.longText
                    wrapMode: Text.Wrap
                }
            }
        }
        emptyResultsContent: Component {
            Text {
                objectName: "emptyText"
                text: "Rien à alléger " + root.longText
                wrapMode: Text.Wrap
            }
        }
        footerContent: Component {
            Text {
                text: "Pied"
            }
        }
    }
}
