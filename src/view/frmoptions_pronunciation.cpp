// Options' pronunciation list for Read Aloud, in a group under the Reading group.
#include "platform/twips.h"
#include "view/frmoptions.h"
#include "view/pronunciationeditor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <algorithm>

namespace tessaly {

void FrmOptions::addPronunciations()
{
    famPronunciation = new QGroupBox(tr("Read aloud says names"), this);
    famPronunciation->setObjectName(QStringLiteral("famPronunciation"));
    pronunciations = new PronunciationEditor(famPronunciation);
    auto* grid = new QGridLayout(famPronunciation);
    grid->addWidget(pronunciations, 0, 0);
    const QRect reading = famReading->geometry();
    const int height = std::max(twipsToPixelsY(1800), famPronunciation->sizeHint().height());
    famPronunciation->setGeometry(
        reading.x(), reading.bottom() + 1 + twipsToPixelsY(120), reading.width(), height);
    setFixedSize(width(),
        std::max(this->height(), famPronunciation->geometry().bottom() + 1 + twipsToPixelsY(120)));
    connect(pronunciations, &PronunciationEditor::edited, this,
        [this] { m_pending.pronunciations = pronunciations->list(); });
}

} // namespace tessaly
