#include "base/freedmemory.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace tessaly {

void returnFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace tessaly
