import QtQuick
import QtQuick.Controls.Basic
import Corvina.Common

// The interface language: its code in capitals; a menu of the languages by their own names.
AbstractButton {
    id: button
    objectName: "languageButton"

    implicitWidth: row.implicitWidth + 16
    height: 40
    hoverEnabled: true
    // Reached with Tab, never taken by a click, so a click leaves the keyboard where it was.
    focusPolicy: Qt.TabFocus
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    Accessible.name: qsTr("Language")
    // Qt 6.4 leaves the press action of a Basic-style button without effect: a reader clicks here.
    Accessible.onPressAction: clicked()
    onClicked: menu.open()

    background: Rectangle {
        radius: 10
        color: button.hovered ? Qt.rgba(1, 1, 1, 0.06) : "transparent"
        FocusRing { shown: button.visualFocus; outset: 0 }
    }
    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 6
            Icon { anchors.verticalCenter: parent.verticalCenter; name: "language"; size: 20 }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: App.state.locale.locale.toUpperCase()
                textFormat: Text.PlainText
                color: Theme.muted
                font.family: Theme.monoFamily
                font.pixelSize: 13
            }
        }
    }

    ToolTip.visible: hovered && !menu.visible
    ToolTip.delay: 500
    ToolTip.text: qsTr("Language")

    ThemedMenu {
        id: menu
        y: button.height

        Instantiator {
            model: App.state.locale.languages
            delegate: ThemedMenuItem {
                required property var modelData
                objectName: modelData.code + "LanguageItem"
                text: modelData.name
                checkable: true
                checked: App.state.locale.locale === modelData.code
                onTriggered: App.state.locale.set(modelData.code)
            }
            onObjectAdded: (index, item) => menu.insertItem(index, item)
            onObjectRemoved: (index, item) => menu.removeItem(item)
        }
    }
}
