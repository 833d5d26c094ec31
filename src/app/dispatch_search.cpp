#include "app/dispatch.h"

#include "search/searchcontroller.h"

namespace tessaly {

void connectSearch(FrmMain& main, AppState& /*state*/, Services& /*services*/)
{
    installSearch(main);
}

} // namespace tessaly
