#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace tessaly {

class BookStudy;
struct Services;

// A new name for one of the reader's topics, everywhere it is given; a name the reader has
// given another topic already joins the two.
class FrmRenameTopic final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmRenameTopic)
public:
    FrmRenameTopic(QWidget& parent, BookStudy& study, Services& services, const QString& topic);

    QLineEdit* txtTopicName = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

Q_SIGNALS:
    // Stored: the topic is now called so.
    void renamed(const QString& name);

private:
    void save();

    BookStudy& m_study;
    Services& m_services;
    QString m_topic;
};

} // namespace tessaly
