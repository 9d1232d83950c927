pragma Singleton
import QtQuick

// The way any view asks for a snack bar; the application root shows it.
QtObject {
    // content: the message text; name: an optional leading name in weight 600; actionText and action:
    // an optional action, which keeps the message until it is taken, dismissed or replaced.
    signal requested(string content, string name, string actionText, var action)

    function show(content, actionText, action) {
        requested(content, "", actionText || "", action || null)
    }
    function showNamed(name, content, actionText, action) {
        requested(content, name, actionText || "", action || null)
    }

    // How a playlist import ended, in the same words wherever one was started.
    function showImported(channels, skipped) {
        show(qsTr("%1 (%2)", "import report: what was loaded (what was skipped)")
             .arg(qsTr("Loaded %n channel(s)", "", channels)).arg(qsTr("%n line(s) skipped", "", skipped)))
    }
    function showImportFailed(message) {
        show(qsTr("Failed to load playlist: %1").arg(FailureText.describe(message)))
    }
    // A change the store could not take; failure is a StoreWriter.Failure.
    function showNotSaved(failure, detail) {
        if (failure === StoreWriter.DiskFull)
            show(qsTr("Couldn't save: the disk is full"))
        else if (failure === StoreWriter.ReadOnly)
            show(qsTr("Couldn't save: the data folder is read-only"))
        else
            show(qsTr("Couldn't save: %1").arg(detail))
    }
}
