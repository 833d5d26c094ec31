#include "app/dispatch.h"

#include "feast/frmfeast.h"
#include "notes/notescommands.h"
#include "output/frmabout.h"
#include "output/frmtempwindow.h"
#include "search/searchcontroller.h"
#include "view/frmgoto.h"
#include "view/frmmain.h"
#include "view/frmoptions.h"

namespace tessaly {

Dispatch::Dispatch(FrmMain& main, AppState& state, Services& services)
    : QObject(&main)
    , m_main(main)
    , m_data(main.data())
    , m_state(state)
    , m_services(services)
{
    setObjectName(QStringLiteral("dispatch"));
    connectViewDialogs();
    connectSearch();
    connectNotes();
    connectOutput();
    connectFeast();
    connectHighlights();
}

Dispatch::~Dispatch() = default;

Dispatch& connectAll(FrmMain& main, AppState& state, Services& services)
{
    return *new Dispatch(main, state, services);
}

} // namespace tessaly
