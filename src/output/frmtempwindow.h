#pragma once

#include "settings/displaysettings.h"

#include <QDialog>
#include <array>

class QPushButton;

namespace tessaly {

class FrmMain;
struct Services;
class TextBox;

// "Temporary Window": the page text as it stood when opened, in the reading font, to scroll,
// edit and copy from without touching the book.
class FrmTempWindow final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmTempWindow)
public:
    FrmTempWindow(const QString& text, const DisplaySettings& settings, Services& services,
        QWidget* parent = nullptr);

    TextBox* txtTempWindow = nullptr;
    std::array<QPushButton*, 3> buttons {}; // 0 Close, 1 Copy, 2 Select All

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadViewer(const QString& text, const DisplaySettings& settings);
    void onTemp(int index);
    void copy();
    void selectAll();

    Services& m_services;
};

} // namespace tessaly
