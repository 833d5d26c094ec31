#include "platform/dialogs.h"
#include "platform/services.h"
#include "platform/twips.h"
#include "state/appstate.h"
#include "view/frmmain.h"
#include "view/pageview.h"
#include "view/placehistory.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <exception>

namespace tessaly {

void FrmMain::onRepositioned()
{
    const Recordset& r = m_data.recordset();
    if (r.eof() && r.bof()) {
        // The whole book itself without rows: resetting to it would only land here again.
        if (m_data.recordSource().isTable())
            return;
        notify(m_services.dialogs,
            tr("There were no paragraphs with the text you chose. Try other text, or less text."));
        try {
            showWholeBook();
        } catch (const BookError& e) {
            m_services.dialogs.message(
                e.message(), QString(), MessageIcon::Critical, MessageButtons::Ok);
        }
        return;
    }
}

void FrmMain::notifyFindFailed()
{
    m_pageView->notifyFindFailed();
}

void FrmMain::showWholeBook()
{
    m_state.queryActive = false;
    m_data.setRecordSource(RecordSource::table());
    m_data.refresh();
}

} // namespace tessaly
