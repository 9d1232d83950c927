import QtQuick
import QtQuick.Controls.Basic

// A text field with a search icon and, while it holds text, a button that empties it.
TextField {
    id: field

    property string iconName: "search"
    signal cleared()

    leftPadding: 38
    rightPadding: text !== "" ? 36 : 12
    implicitHeight: 40
    color: Theme.text
    placeholderTextColor: Theme.dim
    selectionColor: Theme.alpha(Theme.accent, 0.4)
    font.family: Theme.fontFamily
    font.pixelSize: 14
    // Named by what it searches; Qt reads the hint as the description only.
    Accessible.name: placeholderText

    background: Rectangle {
        radius: 10
        color: Theme.field
        border.color: field.activeFocus ? Theme.accent : Theme.line
        border.width: field.activeFocus ? 1.4 : 1
    }

    Icon {
        anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
        name: field.iconName
        size: 18
    }

    AbstractButton {
        objectName: "clearButton"
        visible: field.text !== ""
        anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
        width: 24
        height: 24
        // Escape and selecting the text do the same from the keyboard.
        focusPolicy: Qt.NoFocus
        Accessible.name: qsTr("Clear the search")
        Accessible.onPressAction: clicked()
        onClicked: {
            field.clear()
            field.cleared()
        }
        contentItem: Item { Icon { anchors.centerIn: parent; name: "close"; size: 18 } }
        background: null
    }
}
