// Options' pronunciation list for Read Aloud: a window of its own, opened from Options, which
// edits the pending settings as the rest of Options does (Ok keeps them, Cancel drops them).
#include "platform/twips.h"
#include "view/frmoptions.h"
#include "view/pronunciationeditor.h"

#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace tessaly {

void FrmOptions::addPronunciations()
{
    cmdPronunciations = new QPushButton(tr("Read aloud &says names..."), this);
    cmdPronunciations->setObjectName(QStringLiteral("cmdPronunciations"));
    cmdPronunciations->setAutoDefault(false);
    // Under Ok and Cancel, in the room the Reading group leaves beside them.
    placeTwips(*cmdPronunciations, 120, 3600, 3855, 375);
    connect(cmdPronunciations, &QPushButton::clicked, this, [this] {
        // Options' own child: opening it is part of Options' work, not a move elsewhere.
        auto* window = new QDialog(this);
        window->setObjectName(QStringLiteral("frmPronunciations"));
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowTitle(tr("Read Aloud Says Names"));
        pronunciations = new PronunciationEditor(window);
        pronunciations->setList(m_pending.pronunciations);
        auto* close = new QPushButton(tr("&Close"), window);
        close->setObjectName(QStringLiteral("cmdClose"));
        auto* layout = new QVBoxLayout(window);
        layout->addWidget(pronunciations);
        layout->addWidget(close, 0, Qt::AlignRight);
        window->resize(twipsToPixelsX(5400), twipsToPixelsY(3600));
        connect(pronunciations, &PronunciationEditor::edited, this,
            [this] { m_pending.pronunciations = pronunciations->list(); });
        connect(close, &QPushButton::clicked, window, &QDialog::accept);
        window->setModal(true);
        window->show();
    });
    setFixedSize(width(),
        std::max(height(), cmdPronunciations->geometry().bottom() + 1 + twipsToPixelsY(120)));
}

} // namespace tessaly
