#pragma once

#include "domain/programme.h"

#include <QVariantMap>

// A programme as its details dialog reads it: {title, subTitle, descr, category, start, stop}, the
// missing texts empty.
QVariantMap programmeDetails(const Programme& programme);
