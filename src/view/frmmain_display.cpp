#include "settings/settingsio.h"
#include "state/appstate.h"
#include "view/displaymenus.h"
#include "view/frmmain.h"
#include "view/textbox.h"

#include <QAction>

namespace tessaly {

void FrmMain::applyDisplaySettings()
{
    const DisplaySettings& s = m_state.currentSettings;
    const QColor fore = colorFromStored(s.foreColor);
    const QColor back = colorFromStored(s.backColor);
    for (TextBox* pane : { txtMain, txtNote }) {
        pane->applyFont(s.fontName, s.fontSize, s.fontBold, s.fontItalic);
        pane->applyColors(fore, back);
    }
    showPage();
}

void FrmMain::checkParagraphsItem(int n)
{
    for (int i = 1; i <= 10; ++i) {
        if (QAction* item = mnuPara[i]) {
            item->setCheckable(true);
            item->setChecked(i == n);
        }
    }
}

void chooseFontSizeItem(FrmMain& main, int item)
{
    if (item < 0 || item >= static_cast<int>(kFontSizeItems.size()))
        return;
    for (int i = 0; i < static_cast<int>(main.mnuFont.size()); ++i) {
        if (QAction* action = main.mnuFont[i]) {
            action->setCheckable(true);
            action->setChecked(i == item);
        }
    }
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
            action->setCheckable(true);
            QObject::connect(action, &QAction::triggered, &main,
                [&main, i] { chooseFontSizeItem(main, i); });
        }
    }
    for (int n = 1; n <= 10; ++n) {
        if (QAction* action = main.mnuPara[n]) {
            action->setCheckable(true);
            QObject::connect(action, &QAction::triggered, &main,
                [&main, n] { chooseSectionsPerPageItem(main, n); });
        }
    }
}

} // namespace tessaly
