#include "app/dispatch.h"
#include "notes/highlightcommands.h"

namespace tessaly {

void Dispatch::connectHighlights()
{
    m_highlights = new HighlightCommands(m_main, m_state, m_services);
}

} // namespace tessaly
