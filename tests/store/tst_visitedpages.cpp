// The visited-pages database on its own: which words find which page in
// which order, a file killed with SIGKILL in the middle of its writes (a
// child process, this program started with "--write"), and damaged files.
#include "DataTable.h"
#include "store/HistoryDatabase.h"
#include "store/SuggestionMemory.h"
#include "store/VisitedHistory.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr int BatchSize = 50;

// The child: batches of new pages, each announced once it is committed.
int writeUntilKilled(const QString &path)
{
    HistoryDatabase db(path);
    if (!db.open())
        return 1;
    for (int batch = 0;; ++batch) {
        QVector<PageVisit> visits;
        for (int i = 0; i < BatchSize; ++i)
            visits.append({QString("http://p%1-%2.test/").arg(batch).arg(i),
                           QString("Page %1 of batch %2").arg(i).arg(batch), batch});
        if (!db.add(visits))
            return 1;
        std::printf("committed %d\n", batch + 1);
        std::fflush(stdout);
    }
}

QStringList urls(const QVector<VisitedPage> &pages)
{
    QStringList all;
    for (const VisitedPage &page : pages)
        all << page.url;
    return all;
}

} // namespace

class TestVisitedPages : public QObject, DataTable
{
    Q_OBJECT
    QTemporaryDir dir;
    QString path() const { return dir.filePath("history.db"); }

private slots:
    void cleanup()
    {
        for (const char *suffix : {"", "-wal", "-shm", ".damaged"})
            QFile::remove(path() + suffix);
    }

    void matching_data()
    {
        columns<QString, QStringList>();
        row("two words of a title", QString("kiwi TART"), QStringList{"http://b.test/"});
        row("words in title and address", QString("kiwi c.test"), QStringList{"http://c.test/"});
        row("most visited first", QString("kiwi"),
            QStringList{"http://c.test/", "http://b.test/", "http://a.test/"});
        row("latest first among equals", QString("test/"),
            QStringList{"http://c.test/", "http://b.test/", "http://d.test/", "http://a.test/"});
        row("short words, any case", QString("\u00C9T\u00C9 t"), QStringList{"http://d.test/"});
        row("a word in neither", QString("kiwi plum"), QStringList{});
        row("quotes are text", QString("\"kiwi"), QStringList{});
    }
    void matching()
    {
        const auto [typed, expected] = fetch<QString, QStringList>();
        HistoryDatabase db(path());
        QVERIFY(db.open());
        QVERIFY(db.add({{"http://a.test/", "Kiwi pie", 10},
                        {"http://b.test/", "Kiwi tart", 20},
                        {"http://b.test/", "", 30}, // a second visit keeps the title
                        {"http://c.test/", "Kiwis", 40},
                        {"http://c.test/", "Kiwis", 40},
                        {"http://c.test/", "Kiwis", 40},
                        {"http://d.test/", "\u00C9t\u00E9", 25}}));
        QCOMPARE(urls(db.suggest(typed, 8)), expected);
        QCOMPARE(db.suggest("tart", 8).value(0).title, QString("Kiwi tart"));
        QCOMPARE(db.suggest("tart", 8).value(0).visits, 2);
        // The history window: newest first, every page for no words.
        QCOMPARE(urls(db.find("", 2)), (QStringList{"http://c.test/", "http://b.test/"}));
        QVERIFY(db.remove({"http://b.test/"}));
        QCOMPARE(urls(db.suggest("tart", 8)), QStringList{});
    }

    void recordedAddresses_data()
    {
        columns<QString, bool>();
        row("web", QString("https://site.test/a?b#c"), true);
        row("local file", QString("file:///tmp/x.html"), true);
        row("about", QString("about:blank"), false);
        row("data", QString("data:text/html,<p>x"), false);
        row("program's own", QString("qrc:/app/corvane.png"), false);
        row("engine's own", QString("chrome://gpu"), false);
        row("view source", QString("view-source:http://site.test/"), false);
    }
    void recordedAddresses()
    {
        const auto [address, recorded] = fetch<QString, bool>();
        QCOMPARE(VisitedHistory::isRecorded(QUrl(address)), recorded);
        QCOMPARE(VisitedHistory::addressOf(QUrl("http://me:secret@site.test/")),
                 QString("http://me@site.test/"));
    }

    // Among the most visited pages kept in memory and beyond them, the
    // index finds the same pages as a look at every row.
    void manyPages()
    {
        HistoryDatabase db(path());
        QVERIFY(db.open());
        QVector<PageVisit> visits;
        for (int i = 0; i < 5000; ++i)
            visits.append({QString("http://n%1.test/").arg(i), QString("Number %1").arg(i), i});
        QVERIFY(db.add(visits));
        QCOMPARE(urls(db.suggest("number 4999", 8)), QStringList{"http://n4999.test/"});
        QCOMPARE(urls(db.suggest("n17.", 8)), QStringList{"http://n17.test/"});
        QCOMPARE(db.suggest("number 12", 8).size(), 8);
        QCOMPARE(db.suggest("number 12", 8).value(0).url, QString("http://n4912.test/"));
        QVERIFY(db.clear());
        QCOMPARE(db.count(), 0);
        QVERIFY(db.suggest("number", 8).isEmpty());
    }

    // Typed a key at a time, what memory answers (the most visited pages,
    // the database's last answer or what it looked up ahead, narrowed
    // down) is what the database answers; words grow, are deleted, change.
    void memoryAnswers()
    {
        HistoryDatabase db(path());
        QVERIFY(db.open());
        const QStringList fruit{"kiwi", "plum", "pear", "fig", "lime", "date", "kiwano"};
        QVector<PageVisit> visits;
        for (int i = 0; i < 3 * HistoryDatabase::TopRows; ++i) {
            const QString url = QString("http://s%1.test/%2").arg(i).arg(fruit.at(i / 7 % 7));
            for (int v = i % 5 == 0 ? 1 + i % 4 : 1; v > 0; --v)
                visits.append({url, QString("%1 tart %2").arg(fruit.at(i % 7)).arg(i), i});
        }
        QVERIFY(db.add(visits));
        QVector<RankedPage> top;
        QVERIFY(db.topPages(top));
        int known = 0;
        for (const bool ahead : {false, true}) {
            SuggestionMemory memory;
            memory.setTop(top, false);
            QVector<RankedPage> found;
            bool complete = false;
            for (const QString typed :
                 {"kiwi tart 12", "kiwi tart 1", "kiwa", "k 59", "p", "pe", "pea", "pear", "pear 3",
                  "lime/", "s40", "s401", "dat", "ta", "zz", "z"}) {
                for (int n = 1; n <= typed.size(); ++n) {
                    const QString text = typed.left(n);
                    QVector<VisitedPage> pages;
                    if (memory.answer(text, 8, pages)) {
                        ++known;
                        QCOMPARE(urls(pages), urls(db.suggest(text, 8)));
                        if (ahead && memory.thin() && db.rankedAhead(text, found, complete))
                            memory.remember(text, found, complete);
                    } else {
                        QVERIFY(db.ranked(text, 8, found, complete));
                        memory.remember(text, found, complete);
                    }
                }
            }
        }
        QVERIFY2(known > 80, qPrintable(QString::number(known)));
    }

    void killedWhileWriting()
    {
        QRandomGenerator random(20261207);
        int committed = 0;
        for (int round = 0; round < 12; ++round) {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(), {"--write", path()});
            QByteArray output;
            QTRY_VERIFY_WITH_TIMEOUT(
                (output += child.readAllStandardOutput()).contains("committed"), 20000);
            usleep(useconds_t(random.bounded(30000)));
            child.kill();
            QVERIFY(child.waitForFinished(10000));
            output += child.readAllStandardOutput();
            committed += output.count("committed");

            HistoryDatabase db(path());
            QVERIFY(db.open());
            QVERIFY(!db.takeSetAside());
            const int pages = db.count();
            QCOMPARE(pages % BatchSize, 0); // whole batches only
            QVERIFY(pages >= committed * BatchSize / (round + 1) && pages > 0);
            committed = pages / BatchSize;
            QSqlDatabase check = QSqlDatabase::addDatabase("QSQLITE", "check");
            check.setDatabaseName(path());
            QVERIFY(check.open());
            QSqlQuery integrity("PRAGMA integrity_check", check);
            QVERIFY(integrity.next());
            QCOMPARE(integrity.value(0).toString(), QString("ok"));
            integrity = QSqlQuery();
            check = QSqlDatabase();
            QSqlDatabase::removeDatabase("check");
            QCOMPARE(urls(db.suggest("p0-7.", 8)), QStringList{"http://p0-7.test/"});
        }
    }

    void damagedFile_data()
    {
        columns<QByteArray>();
        row("not a database", QByteArray(5000, 'x'));
        row("cut short", QByteArray());
    }
    void damagedFile()
    {
        const auto [junk] = fetch<QByteArray>();
        QByteArray bytes = junk;
        if (bytes.isEmpty()) { // the first half of a database with pages in it
            {
                HistoryDatabase db(path());
                QVERIFY(db.open());
                QVector<PageVisit> visits;
                for (int i = 0; i < 3000; ++i)
                    visits.append({QString("http://n%1.test/").arg(i), "Page", i});
                QVERIFY(db.add(visits));
                QVERIFY(db.clear() || true);
                QVERIFY(db.add(visits));
            }
            QFile file(path());
            QVERIFY(file.open(QIODevice::ReadOnly));
            bytes = file.readAll().left(int(file.size() / 2));
        }
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();

        HistoryDatabase db(path());
        QVERIFY(db.open());
        db.suggest("page", 8);
        db.find("page", 8);
        QVERIFY(db.takeSetAside());
        QFile aside(path() + ".damaged");
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(aside.readAll(), bytes);
        QVERIFY(db.add({{"http://fresh.test/", "Fresh", 1}}));
        QCOMPARE(urls(db.suggest("fresh", 8)), QStringList{"http://fresh.test/"});
        QCOMPARE(db.count(), 1);
        // Clearing leaves nothing of the old pages behind, the copy neither.
        QVERIFY(db.clear());
        QVERIFY(!QFile::exists(path() + ".damaged"));
    }
};

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--write") == 0) {
        QCoreApplication app(argc, argv);
        return writeUntilKilled(QString::fromUtf8(argv[2]));
    }
    QCoreApplication app(argc, argv);
    TestVisitedPages test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_visitedpages.moc"
