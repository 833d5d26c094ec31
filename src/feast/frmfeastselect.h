#pragma once

#include <QWidget>
#include <array>
#include <optional>
#include <vector>

class QGroupBox;
class QKeyEvent;
class QListWidget;
class QPushButton;

namespace tessaly {

class FrmFeast;

// Lists the sections found for the theme; the reader ticks those to use.
class FrmFeastSelect final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmFeastSelect)
public:
    explicit FrmFeastSelect(FrmFeast& wizard);

    static constexpr int kMaxRows = 500;

    void fillSelectionList();
    const std::vector<qint64>& listIds() const { return m_listIds; }

    QGroupBox* famFeastSelect = nullptr;
    QListWidget* feastList = nullptr;
    std::array<QPushButton*, 2> cancelOkButtons {}; // 0 Cancel, 1 Ok

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onCancel();
    void onOk();

    FrmFeast& m_wizard;
    std::vector<qint64> m_listIds;
};

// The writing for one section: community and feast, the heading and text, the page line.
QString composeFeastWriting(const QString& communityName, const QString& feastText,
    const std::optional<QString>& roman, const std::optional<QString>& body, qint64 page);

} // namespace tessaly
