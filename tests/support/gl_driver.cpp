#include "gl_driver.h"

#include <cstring>
#include <dlfcn.h>
#include <link.h>

void keepGlDriverLoaded()
{
    dl_iterate_phdr(
        [](dl_phdr_info* library, size_t, void*) {
            // Mesa's drivers are named <name>_dri.so; the extra reference is never given back.
            if (std::strstr(library->dlpi_name, "_dri.so")) {
                dlopen(library->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}
