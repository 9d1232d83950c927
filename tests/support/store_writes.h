#pragma once

#include "data/db/store_writer.h"
#include "event_timeout.h"

#include <QtTest>

// Runs the event loop until every write handed to the writer has landed.
inline void waitForWrites(StoreWriter& writer)
{
    QTRY_VERIFY_WITH_TIMEOUT(writer.idle(), eventTimeout);
}
