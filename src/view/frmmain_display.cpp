#include "settings/settingsio.h"
#include "state/appstate.h"
#include "view/displaymenus.h"
#include "view/frmmain.h"
#include "view/textbox.h"

#include <QAction>

namespace tessaly {

namespace {

// The check mark on item n of a menu array alone.
template <std::size_t N>
void checkOnly(const std::array<QAction*, N>& items, int n)
{
    for (int i = 0; i < int(N); ++i) {
        if (QAction* item = items[std::size_t(i)])
            item->setChecked(i == n);
    }
}

} // namespace

void FrmMain::applyPaneLook()
{
    const DisplaySettings& s = m_state.currentSettings;
    const QColor fore = colorFromStored(s.foreColor);
    const QColor back = colorFromStored(s.backColor);
    for (TextBox* pane : { txtMain, txtNote }) {
        pane->applyFont(s.fontName, s.fontSize, s.fontBold, s.fontItalic);
        pane->applyColors(fore, back);
    }
}

void FrmMain::applyDisplaySettings()
{
    applyPaneLook();
    showPage();
}

void FrmMain::checkParagraphsItem(int n)
{
    checkOnly(mnuPara, n);
}

void chooseFontSizeItem(FrmMain& main, int item)
{
    if (item < 0 || item >= static_cast<int>(kFontSizeItems.size()))
        return;
    checkOnly(main.mnuFont, item);
    main.state().currentSettings.fontSize = static_cast<int16_t>(kFontSizeItems[item]);
    main.applyDisplaySettings();
}

void chooseSectionsPerPageItem(FrmMain& main, int n)
{
    if (n < 1 || n > 10)
        return;
    main.checkParagraphsItem(n);
    main.state().currentSettings.paragraphsPerPage = static_cast<int16_t>(n);
    main.applyDisplaySettings();
}

void connectDisplayMenus(FrmMain& main)
{
    for (int i = 0; i < static_cast<int>(main.mnuFont.size()); ++i) {
        if (QAction* action = main.mnuFont[i]) {
            QObject::connect(action, &QAction::triggered, &main,
                [&main, i] { chooseFontSizeItem(main, i); });
        }
    }
    for (int n = 1; n <= 10; ++n) {
        if (QAction* action = main.mnuPara[n]) {
            QObject::connect(action, &QAction::triggered, &main,
                [&main, n] { chooseSectionsPerPageItem(main, n); });
        }
    }
}

} // namespace tessaly
