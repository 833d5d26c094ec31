// The reference for start-up: a bare Qt window with one text box, reporting like the program does
// (the ready file is written once the event loop runs with the window shown).
#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QPlainTextEdit edit;
    edit.setPlainText(QStringLiteral("In the beginning."));
    edit.resize(1000, 700);
    edit.show();
    QTimer::singleShot(0, &app, [] {
        QFile file(qEnvironmentVariable("TESSALY_READY_FILE"));
        if (file.open(QIODevice::WriteOnly))
            file.write("ready");
    });
    return app.exec();
}
