pragma Singleton
import QtQuick

// Opens the file and folder choosers. Where the desktop offers no chooser of its own, Qt Quick
// Dialogs draws one from modules of its own; when those cannot be loaded, opening it would take
// the program down, so the person is told instead and the reason is logged.
QtObject {
    id: choosers

    property var _loadable: undefined

    function open(chooser) {
        if (_loadable === undefined)
            _loadable = _canLoadBuiltInChoosers()
        if (_loadable)
            chooser.open()
        else
            Snack.show(qsTr("This isn't available"))
    }

    function _canLoadBuiltInChoosers() {
        try {
            Qt.createQmlObject("import Qt.labs.folderlistmodel\nimport QtQuick.Dialogs.quickimpl\n"
                               + "import QtQuick\nQtObject {}", choosers, "chooserCheck").destroy()
            return true
        } catch (error) {
            console.warn("file choosers unavailable: " + error.message)
            return false
        }
    }
}
