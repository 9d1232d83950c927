import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Corvina.Common

// The details of one programme; "Watch" only when there is something to watch.
ThemedDialog {
    id: dialog
    objectName: "programmeDetails"

    property string subTitle
    property string description
    property string category
    property date start
    property date stop
    property var onWatch: null

    // programme: an object with title, subTitle, descr, category, start and stop; onWatch optional.
    function show(programme, watch) {
        title = TextTools.isolate(programme.title)
        subTitle = programme.subTitle ? TextTools.isolate(programme.subTitle) : ""
        description = programme.descr ? TextTools.isolate(programme.descr) : ""
        category = programme.category || ""
        start = programme.start
        stop = programme.stop
        onWatch = watch || null
        open()
    }

    width: 460 + leftPadding + rightPadding
    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        background: null
        TextButton {
            objectName: "detailsCloseButton"
            text: qsTr("Close")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        PrimaryButton {
            objectName: "watchButton"
            visible: dialog.onWatch !== null
            iconName: "play"
            text: qsTr("Watch")
            onClicked: {
                const watch = dialog.onWatch
                dialog.close()
                watch()
            }
        }
    }

    contentItem: ColumnLayout {
        LayoutMirroring.enabled: Theme.rtl
        LayoutMirroring.childrenInherit: true
        implicitWidth: 460
        spacing: 8

        Text {
            Layout.fillWidth: true
            text: TextTools.monthDay(dialog.start, App.state.locale.locale) + " · "
                  + TextTools.programmeTimes(dialog.start, dialog.stop, App.state.locale.locale)
            textFormat: Text.PlainText
            color: Theme.accent
            font.family: Theme.monoFamily
            font.pixelSize: 13
        }
        Text {
            visible: dialog.category !== ""
            Layout.fillWidth: true
            text: dialog.category
            textFormat: Text.PlainText
            color: Theme.muted
            font.family: Theme.fontFamily
            font.pixelSize: 12
        }
        Text {
            visible: dialog.subTitle !== ""
            Layout.fillWidth: true
            text: dialog.subTitle
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.text
            font.family: Theme.fontFamily
            font.pixelSize: 14
            font.weight: Font.DemiBold
        }
        Text {
            visible: dialog.description !== ""
            Layout.fillWidth: true
            text: dialog.description
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.text
            font.family: Theme.fontFamily
            font.pixelSize: 14
        }
    }
}
