/*
 * Tests writing the database to a backup archive and restoring it, on each engine. Each test
 * starts from a shop with a purchase, a sale, a sale order and a transfer, all saved after the
 * schema upgrade. Backup::write and Backup::restore both return the row count of each table. The
 * tests compare whole tables, turned by contents() and normalised() into text that reads the same
 * on either engine. A progress callback that returns false stops the work, and failures arrive as
 * Backup::Failed with a message. The last test checks InvoiceNumbers::match, after which no au00
 * row has ordernum different from num.
 */
#include "core/maintenance/Backup.h"

#include "core/documents/Transfers.h"
#include "core/maintenance/InvoiceNumbers.h"
#include "core/schema/SchemaUpgrade.h"
#include "support/InvoiceFixture.h"

#include <QDir>
#include <QFile>
#include <QSqlRecord>

using namespace Qt::Literals::StringLiterals;

// A shop with documents of every kind, backed up, changed and restored.
class BackupTest : public InvoiceFixture
{
protected:
    void prepareDatabase() override
    {
        InvoiceFixture::prepareDatabase();
        // Run before the documents are saved, so the archive holds the SchemaSteps table that
        // marks which program wrote it.
        SchemaUpgrade::run(*data);
        save(document(InvoiceMode::purchase(), {line(boxes, 3, 1), line(strips, 2, 4, 1)}));
        save(document(InvoiceMode::sale(), {line(boxes, 2, 2, 0, store2)}));
        save(document(InvoiceMode::saleOrder(), {line(strips, 1, 3)}));
        // One line of 5 boxes with an empty unit, moved from store1 to store2.
        Transfers::save(*data,
                        {{}, store1, store2, day, u"ن"_s, {{{}, boxes.guid, {}, u"5"_s, {}}}}, {});
    }

    // Archives go into the test's home folder, by default under backup.db.
    QString archive(const QString& name = u"backup.db"_s) const
    {
        return homePath() + u"/"_s + name;
    }

    // Every row of every table the archive holds, as text, in a fixed order.
    static QStringList contents(const TDataMod& database, const QStringList& tables)
    {
        // Each table's columns are read from its record and sorted, and its rows are sorted too.
        // Two engines that return columns or rows in a different order therefore give equal lists.
        // Each table becomes one string: cells joined by "|", rows by " ; ".
        QStringList rows;
        for (const QString& table : tables) {
            QStringList columns;
            const QSqlRecord record = database.db().record(table.toLower());
            for (int i = 0; i < record.count(); ++i)
                columns << record.fieldName(i).toLower();
            columns.sort();
            DbQuery query = database.query(u"select %1 from %2"_s.arg(columns.join(u','), table));
            query.exec();
            QStringList tableRows;
            while (query.next()) {
                QStringList cells;
                for (int i = 0; i < columns.size(); ++i)
                    cells << normalised(query.raw().value(i));
                tableRows << cells.join(u'|');
            }
            tableRows.sort();
            rows << table.toLower() + u": "_s + tableRows.join(u" ; "_s);
        }
        return rows;
    }

    // Dates and numbers written alike by both engines.
    static QString normalised(const QVariant& value)
    {
        // Numbers read as numbers, or as text that parses as one, print alike with 15 significant
        // digits, so the double 5.0 and the text "5" both give "5". Dates print in ISO form, and
        // any other text is kept as it is.
        if (value.isNull())
            return u"null"_s;
        if (value.metaType().id() == QMetaType::QDate)
            return value.toDate().toString(Qt::ISODate);
        bool number = false;
        const double asNumber = value.toDouble(&number);
        if (number && value.metaType().id() != QMetaType::QString)
            return QString::number(asNumber, 'g', 15);
        const QString text = value.toString();
        const double parsed = text.toDouble(&number);
        return number ? QString::number(parsed, 'g', 15) : text;
    }

    QString refusal(const std::function<void()>& work)
    {
        try {
            work();
            return {};
        } catch (const Backup::Failed& e) {
            return e.message();
        }
    }
};

TEST_P(BackupTest, ARestoreGivesBackEveryRowOfEveryTable)
{
    QList<Backup::TableRows> written;
    QList<int> steps;
    // Records each progress report and always lets the work go on.
    const auto progress = [&steps](int done, int) {
        steps << done;
        return true;
    };
    written = Backup::write(*data, archive(), progress);
    ASSERT_FALSE(written.isEmpty());
    // A finished write leaves no .partial file beside the archive.
    EXPECT_FALSE(QFile::exists(archive() + u".partial"_s));
    QStringList tables;
    for (const Backup::TableRows& table : written)
        tables << table.table;
    EXPECT_TRUE(tables.contains(u"SchemaSteps"_s, Qt::CaseInsensitive));
    // Read right after the write, so it holds what the archive holds.
    const QStringList before = contents(*data, tables);

    // Changes of every kind, then the restore.
    save(document(InvoiceMode::sale(), {line(strips, 1, 1)}));
    // Changes to invoices, transfers and users, all of which the restore must undo.
    data->query(u"delete from Au00Trans"_s).exec();
    data->query(u"update users set username='x'"_s).exec();
    const QList<Backup::TableRows> restored = Backup::restore(*data, archive());
    EXPECT_EQ(contents(*data, tables), before);
    EXPECT_EQ(mismatches(), QStringList());
    // Each table the restore reports must also have been written, with the same row count.
    for (const Backup::TableRows& table : restored) {
        const auto same = std::find_if(written.cbegin(), written.cend(), [&](const auto& w) {
            return w.table.compare(table.table, Qt::CaseInsensitive) == 0;
        });
        ASSERT_NE(same, written.cend()) << table.table.toStdString();
        EXPECT_EQ(same->rows, table.rows) << table.table.toStdString();
    }
}

// The archive is one format: a backup of either engine restores onto the other.
TEST_P(BackupTest, AnArchiveRestoresOntoTheOtherEngine)
{
    // PostgreSQL is used only when the test cluster's host is set in the environment; otherwise
    // the test is skipped.
    const Dialect::Engine otherEngine = GetParam() == Dialect::Engine::SQLite
                                            ? Dialect::Engine::PostgreSQL
                                            : Dialect::Engine::SQLite;
    if (otherEngine == Dialect::Engine::PostgreSQL &&
        qEnvironmentVariableIsEmpty("VANTORIXA_TEST_PG_HOST"))
        GTEST_SKIP() << "no PostgreSQL test cluster";
    QDir(homePath()).mkpath(u"other/data"_s);
    const ConnectionSettings otherSettings = freshDatabase(otherEngine, homePath() + u"/other"_s);
    {
        TDataMod other(u"other-engine"_s);
        other.open(otherSettings);
        const QList<Backup::TableRows> written = Backup::write(*data, archive());
        QStringList tables;
        for (const Backup::TableRows& table : written)
            tables << table.table;
        Backup::restore(other, archive());
        EXPECT_EQ(contents(other, tables), contents(*data, tables));

        // And back: the other engine's backup restores here.
        Backup::write(other, archive(u"back.db"_s));
        // This database is changed after the other engine's backup, so the restore has something
        // to undo.
        save(document(InvoiceMode::sale(), {line(strips, 1, 1)}));
        const QStringList before = contents(other, tables);
        Backup::restore(*data, archive(u"back.db"_s));
        EXPECT_EQ(contents(*data, tables), before);
    }
    dropDatabase(otherSettings);
}

TEST_P(BackupTest, AFileThatIsNoBackupOrANewerOneIsRefusedAndNothingChanges)
{
    Backup::write(*data, archive());
    // A few tables are enough to see whether a refused restore touched anything.
    const QStringList tables{u"Au00"_s, u"Pu00"_s, u"MaterialAmounts00"_s, u"users"_s};
    const QStringList before = contents(*data, tables);

    QFile text(archive(u"notes.txt"_s));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a database at all");
    text.close();
    {
        // A database, but not one of this program.
        TDataMod other(u"foreign-db"_s);
        ConnectionSettings foreign;
        foreign.sqliteFile = archive(u"foreign.db"_s);
        other.open(foreign);
        // A valid SQLite file holding one unrelated table.
        other.query(u"create table t(x integer)"_s).exec();
    }
    {
        // A backup written by a newer program.
        QFile::copy(archive(), archive(u"newer.db"_s));
        TDataMod newer(u"newer-db"_s);
        ConnectionSettings settingsOfNewer;
        settingsOfNewer.sqliteFile = archive(u"newer.db"_s);
        newer.open(settingsOfNewer);
        // A step number beyond any the program applies marks the copy as written by a newer
        // program.
        newer.query(u"insert into SchemaSteps(step,applied)values(999,'2030-01-01')"_s).exec();
    }
    const struct
    {
        QString file;
        QString message;
    } cases[] = {
        {archive(u"notes.txt"_s), u"الملف ليس نسخة احتياطية من هذا البرنامج"_s},
        {archive(u"foreign.db"_s), u"الملف ليس نسخة احتياطية من هذا البرنامج"_s},
        {archive(u"newer.db"_s),
         u"النسخة الاحتياطية من اصدار احدث من البرنامج، حدث البرنامج اولا"_s},
    };
    // Saved after the backup, so every refused restore must leave this sale in place.
    save(document(InvoiceMode::sale(), {line(strips, 1, 1)}));
    const QStringList changed = contents(*data, tables);
    for (const auto& c : cases) {
        EXPECT_EQ(refusal([&] { Backup::restore(*data, c.file); }), c.message)
            << c.file.toStdString();
        EXPECT_EQ(contents(*data, tables), changed);
    }
    // Stopped part-way, the restore leaves the database as it was.
    EXPECT_EQ(
        refusal([&] { Backup::restore(*data, archive(), [](int done, int) { return done < 5; }); }),
        Backup::CancelledMessage);
    // The callback stops the restore at its fifth report. The sale saved after the backup is still
    // there, and changed differs from before, so a restore that had gone through would show.
    EXPECT_EQ(contents(*data, tables), changed);
    EXPECT_NE(changed, before);
}

TEST_P(BackupTest, AFailedBackupLeavesTheEarlierFileAsItWas)
{
    Backup::write(*data, archive());
    // The earlier archive's bytes, kept to compare after the cancelled write.
    const QByteArray earlier = [&] {
        QFile file(archive());
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    // A callback that always returns false cancels at its first report. The earlier archive must
    // keep its bytes, and no .partial file may be left.
    EXPECT_EQ(refusal([&] { Backup::write(*data, archive(), [](int, int) { return false; }); }),
              Backup::CancelledMessage);
    QFile file(archive());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), earlier);
    EXPECT_FALSE(QFile::exists(archive() + u".partial"_s));
    // A folder that does not exist makes the write fail with a message.
    EXPECT_FALSE(
        refusal([&] { Backup::write(*data, homePath() + u"/missing/backup.db"_s); }).isEmpty());
    // The proposed name is the day, month and year joined by dashes, without leading zeros.
    EXPECT_EQ(Backup::proposedName(QDate(2027, 1, 3)), u"3-1-2027"_s);
}

TEST_P(BackupTest, InvoiceNumbersMatchUnlessTwoDocumentsOfASideWouldShareOne)
{
    // The first purchase keeps its number; a renumbered sale gets its first number back.
    data->query(u"update au00 set ordernum=77 where typef=1 and ch=1 and num>0"_s).exec();
    // One au00 row matched the update; match returns 1 for it and sets it right. A second run
    // finds nothing left and returns 0.
    EXPECT_EQ(InvoiceNumbers::match(*data), 1);
    EXPECT_EQ(scalar(db(), u"select count(*) from au00 where ordernum<>num"_s).toInt(), 0);
    EXPECT_EQ(InvoiceNumbers::match(*data), 0);

    // Giving the open sale order num 1 makes two typef 1 documents share that number. match then
    // throws InvoiceNumbers::Refused, naming the number and how many documents hold it.
    data->query(u"update au00 set num=1 where typef=1 and ch=0"_s).exec(); // the order
    try {
        InvoiceNumbers::match(*data);
        ADD_FAILURE() << "two sale-side documents numbered 1 were accepted";
    } catch (const InvoiceNumbers::Refused& e) {
        EXPECT_TRUE(e.message().contains(u"المبيع رقم 1: 2 فواتير"_s)) << e.what();
    }
}

VX_INSTANTIATE_ENGINE_TESTS(BackupTest);
