// Nested cards, wells, panels and a popup, for the environment tests.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

Item {
    width: 320
    height: 240

    Item {
        objectName: "page"
        anchors.fill: parent

        Item {
            objectName: "card"
            V5Env.container: V5Env.Card

            Item {
                objectName: "outerWell"
                V5Env.container: V5Env.Well

                Item {
                    objectName: "innerWell"
                    V5Env.container: V5Env.Well

                    Item { objectName: "inTwoWells" }
                    Item {
                        objectName: "cardInWells"
                        V5Env.container: V5Env.Card

                        Item { objectName: "inCardInWells" }
                    }
                }
            }
            Item {
                objectName: "panel"
                V5Env.container: V5Env.Panel

                Item {
                    objectName: "panelInPanel"
                    V5Env.container: V5Env.Panel

                    Text { objectName: "inkText"; text: "encre"; color: V5Env.tokens.ink }
                }
            }
        }
        Item {
            objectName: "popupHost"

            Popup {
                objectName: "popup"

                Item {
                    objectName: "popupContent"

                    Item { objectName: "inPopup" }
                }
            }
        }
        Item {
            objectName: "elsewhere"
        }
    }
}
