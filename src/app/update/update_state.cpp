/*
 * Chooses the line to show from the status alone; the version text is used only when an update is
 * available.
 */
#include "app/update/update_state.h"

#include "l10n/bidi.h"

#include <QCoreApplication>

QString updateStatusText(const UpdateState& state)
{
    switch (state.status) {
    case UpdateStatus::checking:
        return QCoreApplication::translate("UpdateStatus", "Checking…");
    case UpdateStatus::upToDate:
        return QCoreApplication::translate("UpdateStatus", "Up to date");
    case UpdateStatus::available:
        return QCoreApplication::translate("UpdateStatus", "Version %1 is available")
            .arg(isolate(state.latest.value_or(QString())));
    case UpdateStatus::failed:
        return QCoreApplication::translate("UpdateStatus", "Couldn't check");
    case UpdateStatus::unknown:
        // Leaves the switch for the shared dash below. With no default label, a compiler can warn
        // when a new status is not handled.
        break;
    }
    return QCoreApplication::translate("UpdateStatus", "—");
}
