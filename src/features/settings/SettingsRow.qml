import QtQuick
import QtQuick.Layouts
import Corvina.Common

// A settings line: the label takes the free width, the control sits at its end.
RowLayout {
    id: row

    property string label
    default property alias control: holder.data

    spacing: 12

    Text {
        Layout.fillWidth: true
        text: row.label
        Accessible.name: text
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignLeft
        wrapMode: Text.Wrap
        color: Theme.text
        font.family: Theme.fontFamily
        font.pixelSize: 15
    }
    Item {
        id: holder
        implicitWidth: childrenRect.width
        implicitHeight: childrenRect.height
    }
}
