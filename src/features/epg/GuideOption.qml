import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Corvina.Common

// One choice of the guide link dialog: a radio mark, the label and an optional detail below it.
AbstractButton {
    id: option

    property string label
    property string detail
    property bool selected: false

    implicitHeight: column.implicitHeight + 16
    hoverEnabled: true
    // Reached with Tab, never taken by a click, so a click leaves the keyboard where it was.
    focusPolicy: Qt.TabFocus
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    // Qt reads it as a button whatever the role asked: the chosen one is read as selected.
    Accessible.name: detail !== "" ? qsTr("%1, %2", "a guide choice read aloud: its label, its detail").arg(label).arg(detail) : label
    Accessible.selectable: true
    Accessible.selected: selected
    Accessible.onPressAction: clicked()

    background: Rectangle {
        radius: 8
        color: option.hovered ? Qt.rgba(1, 1, 1, 0.04) : "transparent"
        FocusRing { shown: option.visualFocus; outset: 0 }
    }
    contentItem: RowLayout {
        spacing: 12
        Rectangle {
            Layout.preferredWidth: 18
            Layout.preferredHeight: 18
            radius: 9
            color: "transparent"
            border.width: 2
            border.color: option.selected ? Theme.accent : Theme.muted
            Rectangle {
                anchors.centerIn: parent
                visible: option.selected
                width: 8
                height: 8
                radius: 4
                color: Theme.accent
            }
        }
        ColumnLayout {
            id: column
            Layout.fillWidth: true
            spacing: 2
            Text {
                Layout.fillWidth: true
                text: option.label
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: option.selected ? Theme.accent : Theme.text
                font.family: Theme.fontFamily
                font.pixelSize: 14
            }
            Text {
                visible: option.detail !== ""
                Layout.fillWidth: true
                text: option.detail
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.dim
                font.family: Theme.monoFamily
                font.pixelSize: 12
                LayoutMirroring.enabled: false
                horizontalAlignment: Theme.rtl ? Text.AlignRight : Text.AlignLeft
            }
        }
    }
}
