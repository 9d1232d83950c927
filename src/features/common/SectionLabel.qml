import QtQuick
import QtQuick.Layouts

// A section heading: an accent bar and the label in capitals, with an optional element at the end.
Item {
    id: section

    property string label
    default property alias trailing: trailingHolder.data

    implicitHeight: Math.max(labelText.implicitHeight, trailingHolder.implicitHeight) + 14 + 8
    Accessible.role: Accessible.Heading
    Accessible.name: label

    RowLayout {
        anchors { fill: parent; leftMargin: 16; rightMargin: 12; topMargin: 14; bottomMargin: 8 }
        spacing: 0

        Rectangle {
            Layout.preferredWidth: 3
            Layout.preferredHeight: 12
            radius: 2
            color: Theme.accent
        }
        Item { Layout.preferredWidth: 8 }
        Text {
            id: labelText
            Layout.fillWidth: true
            text: section.label.toUpperCase()
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.muted
            font.family: Theme.fontFamily
            font.pixelSize: 11
            font.weight: Font.DemiBold
            font.letterSpacing: 1.6
        }
        Row {
            id: trailingHolder
            Layout.alignment: Qt.AlignVCenter
            spacing: 0
        }
    }
}
