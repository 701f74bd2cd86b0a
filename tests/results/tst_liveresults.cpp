#include <QtTest>
class TestLiveResults : public QObject
{
    Q_OBJECT
};
QTEST_MAIN(TestLiveResults)
#include "tst_liveresults.moc"
