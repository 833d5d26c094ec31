#include "app/dispatch.h"

namespace tessaly {

void connectAll(FrmMain& main, AppState& state, Services& services)
{
    connectViewDialogs(main, state, services);
    connectSearch(main, state, services);
    connectNotes(main, state, services);
    connectOutput(main, state, services);
    connectFeast(main, state, services);
}

} // namespace tessaly
