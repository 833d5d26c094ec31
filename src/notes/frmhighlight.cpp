#include "notes/frmhighlight.h"

#include "model/bookstudy.h"
#include "notes/highlightcommands.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "settings/appstate.h"
#include "settings/highlightcolours.h"
#include "view/frmmain.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tessaly {

namespace {

    // Long enough for a remark, short enough to stay a comment rather than a note.
    constexpr int kCommentLength = 500;

} // namespace

FrmHighlight::FrmHighlight(FrmMain& main, BookStudy& study, AppState& state, Services& services,
    const Highlight& highlight)
    : QDialog(&main)
    , m_study(study)
    , m_state(state)
    , m_services(services)
    , m_highlight(highlight)
{
    setObjectName(QStringLiteral("frmHighlight"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Highlight"));
    auto* layout = new QVBoxLayout(this);

    QStringList quoted;
    for (const HighlightSpan& span : highlight.spans)
        quoted << span.quote;
    quote = new QLabel(this);
    quote->setObjectName(QStringLiteral("lblHighlightQuote"));
    quote->setWordWrap(true);
    quote->setTextFormat(Qt::PlainText);
    const QString all = quoted.join(QStringLiteral(" "));
    quote->setText(all.size() > 300 ? all.left(299) + QChar(0x2026) : all);
    layout->addWidget(quote);

    auto* colourBox = new QGroupBox(tr("Colour"), this);
    colourBox->setObjectName(QStringLiteral("famHighlightColour"));
    auto* colourLayout = new QVBoxLayout(colourBox);
    auto* group = new QButtonGroup(this);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const int colour = int(i);
        colours[i] = new QRadioButton(highlightCaption(state.currentSettings, colour), colourBox);
        colours[i]->setObjectName(QStringLiteral("optHighlightColour_%1").arg(i));
        QPixmap swatch(16, 16);
        swatch.fill(highlightHue(colour));
        colours[i]->setIcon(QIcon(swatch));
        group->addButton(colours[i], colour);
        colourLayout->addWidget(colours[i]);
    }
    colours[std::size_t(boundedHighlightColour(highlight.colour))]->setChecked(true);
    layout->addWidget(colourBox);

    auto* form = new QFormLayout;
    comment = new QLineEdit(highlight.comment, this);
    comment->setObjectName(QStringLiteral("txtHighlightComment"));
    comment->setMaxLength(std::max<int>(kCommentLength, int(highlight.comment.size())));
    form->addRow(tr("Co&mment:"), comment);
    layout->addLayout(form);

    auto* box = new QDialogButtonBox(this);
    buttons[0] = box->addButton(tr("&Ok"), QDialogButtonBox::AcceptRole);
    buttons[1] = box->addButton(tr("&Remove Highlight"), QDialogButtonBox::DestructiveRole);
    buttons[2] = box->addButton(tr("&Cancel"), QDialogButtonBox::RejectRole);
    for (std::size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setObjectName(QStringLiteral("cmdHighlight_%1").arg(i));
    buttons[0]->setDefault(true);
    layout->addWidget(box);
    connect(buttons[0], &QPushButton::clicked, this, &FrmHighlight::onOk);
    connect(buttons[1], &QPushButton::clicked, this, &FrmHighlight::onRemove);
    connect(buttons[2], &QPushButton::clicked, this, &QDialog::reject);
    colours[std::size_t(boundedHighlightColour(highlight.colour))]->setFocus();
}

void FrmHighlight::onOk()
{
    Highlight changed = m_highlight;
    for (std::size_t i = 0; i < colours.size(); ++i)
        if (colours[i]->isChecked())
            changed.colour = int(i);
    changed.comment = comment->text().trimmed();
    if (changed.colour == m_highlight.colour && changed.comment == m_highlight.comment) {
        accept();
        return;
    }
    // What could not be stored stays in the dialog, to be tried again or copied.
    if (!settleStudyWrite(m_services.dialogs, m_study.change(changed)))
        return;
    m_state.currentSettings.highlightColour = int16_t(changed.colour);
    accept();
}

void FrmHighlight::onRemove()
{
    if (settleStudyWrite(m_services.dialogs, m_study.remove(m_highlight.id, m_highlight.revision)))
        accept();
}

} // namespace tessaly
