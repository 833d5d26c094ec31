// A test run whose test function throws a BookError, for the check that such a run fails with
// the error's message rather than by std::terminate (thrownfailure.cmake).
#include "formats/booksource.h"

#include <QtTest>

class ThrowingTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void throwsABookError()
    {
        throw tessaly::BookError(QStringLiteral("orvane.mdb is damaged: thrown on purpose"));
    }
};

QTEST_GUILESS_MAIN(ThrowingTest)
#include "throwingtest.moc"
