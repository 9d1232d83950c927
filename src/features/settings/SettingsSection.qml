import QtQuick
import QtQuick.Layouts
import Corvina.Common

// A titled group of the settings: the section label above a panel holding its lines in a column.
ColumnLayout {
    id: section

    property string title
    default property alias lines: column.data

    spacing: 0

    SectionLabel {
        Layout.fillWidth: true
        label: section.title
    }
    MetalPanel {
        Layout.fillWidth: true
        inset: 16
        implicitHeight: column.implicitHeight + 2 * (inset + 1)

        ColumnLayout {
            id: column
            anchors { left: parent.left; right: parent.right; top: parent.top }
            spacing: 12
        }
    }
}
