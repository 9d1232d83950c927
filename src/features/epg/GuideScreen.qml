import QtQuick
import QtQuick.Controls.Basic
import Corvina.Common
import Corvina.Epg

// The full-window guide: one row per channel of the list shown in the live screen, the programmes as
// blocks along 26 hours, a ruler of half hours and a red line at the guide clock. Tapping a channel
// plays it; tapping a programme shows its details, with "Watch" while it runs. The grid runs left to
// right in every language.
Item {
    id: screen
    objectName: "guideScreen"

    readonly property int columnWidth: 210
    readonly property int rulerHeight: 34
    readonly property int rowHeight: 58
    // The time line's blocks are made in stretches of this width while within reach of the view: a
    // view's width to either side, in steps, so that scrolling changes the reach now and then.
    readonly property int stretchWidth: 1200
    readonly property real reachLeft: Math.floor(programmeArea.contentX / 300) * 300 - programmeArea.width
    readonly property real reachRight: reachLeft + 3 * programmeArea.width + 300
    // Copying one scroll position to its partner; the partner's own change must not copy back.
    property bool syncing: false

    function close() {
        Navigation.closePage()
    }

    function play(row) {
        grid.play(row)
        close()
    }

    // Moves a partner to a scroll offset, within what the partner can scroll.
    function followX(to, offset) {
        if (syncing)
            return
        syncing = true
        to.contentX = Math.max(0, Math.min(offset, Math.max(0, to.contentWidth - to.width)))
        syncing = false
    }
    function followY(to, offset) {
        if (syncing)
            return
        syncing = true
        to.contentY = Math.max(0, Math.min(offset, Math.max(0, to.contentHeight - to.height)))
        syncing = false
    }

    GuideGrid {
        id: grid
        objectName: "guideGrid"
        state: App.state
        player: App.player
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.window
    }

    AppHeader {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top }

        leading: HeaderIconButton {
            objectName: "guideBackButton"
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            iconName: "back"
            tooltip: qsTr("Back")
            onClicked: screen.close()
        }
        title: Row {
            anchors.verticalCenter: parent.verticalCenter
            // The whole width, so that in Hebrew the row starts at the right, by the back button.
            width: parent.width
            spacing: 20
            BrandMark { size: 34; anchors.verticalCenter: parent.verticalCenter }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Program guide")
                Accessible.name: text
                textFormat: Text.PlainText
                color: Theme.text
                font.family: Theme.fontFamily
                font.pixelSize: 18
                font.weight: Font.DemiBold
            }
            InfoChip {
                objectName: "guideChannelCount"
                anchors.verticalCenter: parent.verticalCenter
                visible: grid.ready
                mono: true
                icon: "tv"
                text: grid.count
                Accessible.name: qsTr("%n channel(s)", "", grid.count)
            }
        }

        Rectangle {
            objectName: "onlyWithGuideChip"
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: chipRow.implicitWidth + 24
            implicitHeight: 32
            radius: 16
            color: grid.onlyWithGuide ? Theme.alpha(Theme.accent, 0.16) : "transparent"
            border.color: grid.onlyWithGuide ? Theme.alpha(Theme.accent, 0.6) : Theme.line
            Accessible.role: Accessible.CheckBox
            Accessible.name: qsTr("Only channels with a guide")
            Accessible.checked: grid.onlyWithGuide
            Accessible.checkable: true
            Accessible.onToggleAction: grid.onlyWithGuide = !grid.onlyWithGuide
            Accessible.onPressAction: grid.onlyWithGuide = !grid.onlyWithGuide
            Row {
                id: chipRow
                anchors.centerIn: parent
                spacing: 6
                Icon {
                    visible: grid.onlyWithGuide
                    anchors.verticalCenter: parent.verticalCenter
                    name: "check"
                    size: 16
                    color: Theme.accent
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Only channels with a guide")
                    textFormat: Text.PlainText
                    color: grid.onlyWithGuide ? Theme.accent : Theme.text
                    font.family: Theme.fontFamily
                    font.pixelSize: 13
                }
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: grid.onlyWithGuide = !grid.onlyWithGuide
            }
        }
        Item { width: 16; height: 1 }
        HeaderClock { fontSize: 15; anchors.verticalCenter: parent.verticalCenter }
    }

    Text {
        objectName: "noGuideMessage"
        visible: grid.ready && grid.noGuide
        anchors { centerIn: body; }
        width: Math.min(560, body.width - 48)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: qsTr("No guide data for these channels. Add a program guide (XMLTV) address in Manage sources, or link channels to the guide from their right-click menu.")
        Accessible.name: text
        textFormat: Text.PlainText
        color: Theme.muted
        font.family: Theme.fontFamily
        font.pixelSize: 15
    }

    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        visible: grid.ready && !grid.noGuide
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true

        // The ruler follows the programme area; it is not scrolled by hand.
        Flickable {
            id: ruler
            objectName: "guideRuler"
            x: screen.columnWidth
            width: parent.width - x
            height: screen.rulerHeight
            clip: true
            interactive: false
            contentWidth: grid.axisWidth
            contentHeight: height

            Repeater {
                model: grid.ruler
                delegate: Item {
                    required property var modelData
                    x: modelData.x
                    width: 150
                    height: screen.rulerHeight
                    Rectangle { width: 1; height: parent.height; color: Theme.line }
                    Text {
                        x: 6
                        anchors.verticalCenter: parent.verticalCenter
                        text: parent.modelData.label
                        textFormat: Text.PlainText
                        color: parent.modelData.midnight ? Theme.accent : Theme.muted
                        font.family: Theme.monoFamily
                        font.pixelSize: 12
                    }
                }
            }
            Rectangle {
                x: grid.nowX - 1
                width: 2
                height: parent.height
                color: Theme.red
            }
        }

        Rectangle {
            id: divider
            anchors { left: parent.left; right: parent.right; top: ruler.bottom }
            height: 1
            color: Theme.line
        }

        ListView {
            id: channelColumn
            objectName: "guideChannels"
            anchors { left: parent.left; top: divider.bottom; bottom: parent.bottom }
            width: screen.columnWidth
            clip: true
            model: grid
            boundsBehavior: Flickable.StopAtBounds
            onContentYChanged: screen.followY(programmeRows, contentY)

            delegate: Rectangle {
                id: cell
                objectName: "guideChannelCell"
                required property int index
                required property real channelId
                required property string name
                required property string logoUrl
                readonly property bool playing: channelId === grid.playingId
                width: screen.columnWidth
                height: screen.rowHeight
                color: playing ? Theme.alpha(Theme.accent, 0.12) : "transparent"
                Accessible.role: Accessible.Button
                Accessible.name: playing ? qsTr("%1, playing").arg(name) : name
                Accessible.onPressAction: screen.play(cell.index)

                Row {
                    anchors { left: parent.left; leftMargin: 10; verticalCenter: parent.verticalCenter }
                    spacing: 10
                    ChannelLogo {
                        anchors.verticalCenter: parent.verticalCenter
                        name: cell.name
                        logoUrl: cell.logoUrl
                        size: 36
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: screen.columnWidth - 66
                        text: cell.name
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        color: cell.playing ? Theme.accent : Theme.text
                        font.family: Theme.fontFamily
                        font.pixelSize: 13
                        font.weight: Font.Medium
                    }
                }
                Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.line }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: screen.play(cell.index)
                }
            }
        }

        Flickable {
            id: programmeArea
            objectName: "guideProgrammeArea"
            anchors { left: channelColumn.right; right: parent.right; top: divider.bottom; bottom: parent.bottom }
            clip: true
            contentWidth: grid.axisWidth
            contentHeight: height
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            onContentXChanged: screen.followX(ruler, contentX)
            onWidthChanged: screen.scrollToNow()
            ScrollBar.horizontal: ThemedScrollBar {}

            ListView {
                id: programmeRows
                objectName: "guideRows"
                width: grid.axisWidth
                height: programmeArea.height
                model: grid
                boundsBehavior: Flickable.StopAtBounds
                onContentYChanged: screen.followY(channelColumn, contentY)
                ScrollBar.vertical: ThemedScrollBar {}

                delegate: Item {
                    id: row
                    objectName: "guideRow"
                    required property int index
                    required property string name
                    width: grid.axisWidth
                    height: screen.rowHeight
                    // Read again at each rebuild.
                    readonly property var blocks: {
                        grid.revision
                        return grid.blocks(index)
                    }

                    // The blocks are made a stretch of the time line at a time, as the stretch comes
                    // within reach of the view: a row that scrolls in costs a few blocks, not a day
                    // of them.
                    Repeater {
                        model: Math.ceil(grid.axisWidth / screen.stretchWidth)
                        delegate: Loader {
                            id: stretch
                            required property int index
                            readonly property real begins: index * screen.stretchWidth
                            // The blocks starting in this stretch, and how far the last reaches.
                            readonly property var blocks: row.blocks.filter(
                                block => block.left >= begins && block.left < begins + screen.stretchWidth)
                            readonly property real ends: blocks.reduce(
                                (edge, block) => Math.max(edge, block.left + block.width), begins)
                            active: blocks.length > 0 && begins < screen.reachRight && ends > screen.reachLeft
                            sourceComponent: Repeater {
                                model: stretch.blocks
                                delegate: ProgrammeBlock {
                                    required property var modelData
                                    x: modelData.left + 1.5
                                    y: 4
                                    width: Math.max(0, modelData.width - 3)
                                    height: screen.rowHeight - 8
                                    programme: modelData
                                    channelName: row.name
                                    nowX: grid.nowX
                                    onTapped: screen.showDetails(row.index, modelData.index)
                                }
                            }
                        }
                    }
                    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.line }
                    Rectangle {
                        x: grid.nowX - 1
                        width: 2
                        height: parent.height
                        color: Theme.alpha(Theme.red, 0.7)
                    }
                }
            }
        }
    }

    function showDetails(row, index) {
        grid.readProgramme(row, index)
    }
    Connections {
        target: grid
        function onProgrammeRead(programme, runsNow, row) {
            details.show(programme, runsNow ? () => screen.play(row) : null)
        }
    }

    ProgrammeDetailsDialog {
        id: details
    }

    // Now 120 pixels from the left edge once the grid has its size.
    property bool scrolled: false
    function scrollToNow() {
        if (scrolled || !grid.ready || programmeArea.width <= 0)
            return
        scrolled = true
        programmeArea.contentX = Math.max(0, Math.min(grid.nowX - 120, programmeArea.contentWidth - programmeArea.width))
    }
    Connections {
        target: grid
        function onRebuilt() {
            Qt.callLater(screen.scrollToNow)
        }
    }
}
