/*
 * The count rises before the signal goes out, so a slot already reads the new value.
 */
#include "app/data_version.h"

int DataVersion::bump(DataTopics topics)
{
    const int before = value_++;
    emit changed(topics);
    return before;
}
