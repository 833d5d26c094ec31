#include "app/dispatch.h"
#include "notestore/notestore.h"
#include "plan/frmplan.h"
#include "plan/readingplanner.h"
#include "view/frmmain.h"
#include "view/readingmenus.h"

#include <QAction>

namespace tessaly {

void Dispatch::connectPlan()
{
    m_planner = new ReadingPlanner(m_main, m_state, m_services, NoteStore::defaultPath());
    connect(m_main.menus().readingPlan, &QAction::triggered, this,
        [this] { m_plan.open([this] { return new FrmPlan(*m_planner, m_services, &m_main); }); });
    m_planner->showTodayAtStart();
}

} // namespace tessaly
