import QtQuick
import QtQuick.Controls.Basic

// An outlined text field with its label above and, when there is one, an error message below.
// Addresses and other machine text pass leftToRight so they read the same in either language.
Column {
    id: labeled

    property alias text: field.text
    property string label
    property alias placeholderText: field.placeholderText
    property string errorText
    property bool leftToRight: false
    property bool mono: false
    property alias field: field

    signal accepted()
    signal textEdited()

    spacing: 6

    Text {
        width: parent.width
        visible: labeled.label !== ""
        text: labeled.label
        textFormat: Text.PlainText
        // At the reading start of the interface, whatever the label begins with.
        horizontalAlignment: Text.AlignLeft
        elide: Text.ElideRight
        color: Theme.dim
        font.family: Theme.fontFamily
        font.pixelSize: 13
    }
    TextField {
        id: field
        width: parent.width
        implicitHeight: 40
        leftPadding: 12
        rightPadding: 12
        enabled: labeled.enabled
        color: Theme.text
        placeholderTextColor: Theme.dim
        selectionColor: Theme.alpha(Theme.accent, 0.4)
        selectedTextColor: Theme.text
        font.family: labeled.mono ? Theme.monoFamily : Theme.fontFamily
        font.pixelSize: 14
        LayoutMirroring.enabled: labeled.leftToRight ? false : Theme.rtl
        horizontalAlignment: TextInput.AlignLeft
        background: Rectangle {
            radius: 10
            color: Theme.field
            opacity: field.enabled ? 1 : 0.6
            border.color: labeled.errorText !== "" ? Theme.red : field.activeFocus ? Theme.accent : Theme.line
            border.width: field.activeFocus || labeled.errorText !== "" ? 1.4 : 1
        }
        Accessible.name: labeled.label !== "" ? labeled.label : placeholderText
        Accessible.description: labeled.errorText !== "" ? labeled.errorText : placeholderText
        onAccepted: labeled.accepted()
        onTextEdited: labeled.textEdited()
    }
    Text {
        width: parent.width
        visible: labeled.errorText !== ""
        text: labeled.errorText
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignLeft
        wrapMode: Text.Wrap
        color: Theme.red
        font.family: Theme.fontFamily
        font.pixelSize: 12
    }
}
