#include "app/data_version.h"

int DataVersion::bump()
{
    const int before = value_++;
    emit changed();
    return before;
}
