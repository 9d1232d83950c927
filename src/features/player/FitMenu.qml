import QtQuick
import Corvina.Common
import Corvina.Player

// How the picture fills the screen: fit, fill or stretch.
PlayerButton {
    id: button
    objectName: "fitButton"

    // The menu is open: the display around the button stays.
    readonly property bool menuOpen: menu.visible

    iconName: "aspectRatio"
    tooltip: qsTr("Aspect ratio")
    onClicked: menu.open()

    ThemedMenu {
        id: menu
        objectName: "fitMenu"
        y: -height - 6

        Repeater {
            model: [
                { mode: "fit", label: qsTr("Fit") },
                { mode: "fill", label: qsTr("Fill") },
                { mode: "stretch", label: qsTr("Stretch") }
            ]
            delegate: ThemedMenuItem {
                required property var modelData
                objectName: "fitItem_" + modelData.mode
                checkable: true
                checked: AspectModeProvider.mode === modelData.mode
                text: modelData.label
                onTriggered: AspectModeProvider.set(modelData.mode)
            }
        }
    }
}
