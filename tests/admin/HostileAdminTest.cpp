/*
 * Puts each text from hostileTexts() into every argument of the admin commands that takes a value,
 * and into every field of invoice and transfer documents read from standard input. Each outcome is
 * then judged. Most runs call AdminCommands::run in-process through command(), which moves into a
 * fresh numbered folder, reads standard input from a file, captures both streams and catches any
 * exception. The raw-bytes test instead forks and executes the binary through program(). judged()
 * counts a signal or an escaped exception as a problem. A refusal must leave one error line and an
 * unchanged snapshot(). An acceptance counts only where the case's Takes allows it and the written
 * file, folder or stored note checks out.
 */
#include "admin/AdminCommands.h"
#include "core/db/DbError.h"
#include "core/db/DbQuery.h"
#include "core/db/Guid.h"
#include "support/AdminFixture.h"
#include "support/HostileTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QMap>
#include <QSqlDatabase>
#include <QUuid>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <fcntl.h>
#include <memory>
#include <sys/wait.h>
#include <typeinfo>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// Gives the dynamic type of the exception that escaped, demangled when possible. The buffer from
// __cxa_demangle is freed with std::free, and when demangling fails the mangled name is shown
// instead.
QString typeName(const std::exception& e)
{
    // A non-zero status means demangling failed, and the null pointer from the call is then never
    // read.
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status), std::free);
    return QString::fromLatin1(status == 0 && name ? name.get() : typeid(e).name());
}

// Standard input read from a file while this lives, as "document save -" reads a script's pipe.
class StandardInput
{
public:
    // Saves the process's standard input descriptor with dup before replacing it, writes the
    // contents to the file and then puts that file on descriptor 0. The extra descriptor from open
    // is closed because dup2 leaves descriptor 0 pointing at the same file.
    StandardInput(const QString& file, const QByteArray& contents) : m_saved(::dup(STDIN_FILENO))
    {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(contents) != contents.size())
            ADD_FAILURE() << "cannot write " << file.toStdString();
        out.close();
        const int in = ::open(QFile::encodeName(file).constData(), O_RDONLY);
        ::dup2(in, STDIN_FILENO);
        ::close(in);
        std::rewind(stdin); // what an earlier command left buffered is dropped
    }
    // Puts the saved descriptor back and closes the copy. clearerr drops the end-of-file flag a
    // command set by reading to the end, so the next command's stdin reads are not cut short.
    ~StandardInput()
    {
        ::dup2(m_saved, STDIN_FILENO);
        ::close(m_saved);
        std::clearerr(stdin);
    }
    // Copying is forbidden because two copies would each restore and close the same saved
    // descriptor.
    StandardInput(const StandardInput&) = delete;
    StandardInput& operator=(const StandardInput&) = delete;

private:
    // The original standard input, kept open until the destructor puts it back.
    int m_saved;
};

// A JSON string holding the text: quotes and backslashes escaped, anything beyond printable ASCII
// as \uXXXX, so that a lone surrogate or a NUL reaches the parser as it is.
QByteArray jsonText(const QString& text)
{
    QByteArray literal("\"");
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'"' || u == u'\\') {
            literal += '\\';
            literal += char(u);
        } else if (u >= 0x20 && u < 0x7f) {
            literal += char(u);
        } else {
            literal += "\\u" + QByteArray::number(int(u), 16).rightJustified(4, '0');
        }
    }
    return literal + '"';
}

using Fields = QList<std::pair<QString, QByteArray>>;

// Replaces the value of a field that is already present and keeps its position; otherwise it
// appends the field. A hostile value therefore takes the place of a default instead of adding a
// second key of the same name.
void put(Fields& fields, const QString& name, const QByteArray& value)
{
    for (auto& field : fields) {
        if (field.first == name) {
            field.second = value;
            return;
        }
    }
    fields.append({name, value});
}

// Values are already JSON text and are joined as they are; only the names are quoted. For example,
// the pairs ("quantity", 2) and ("price", 5) give {"quantity": 2, "price": 5}.
QByteArray object(const Fields& fields)
{
    QByteArrayList members;
    for (const auto& [name, value] : fields)
        members << jsonText(name) + ": " + value;
    return "{" + members.join(", ") + "}";
}

// A header with one line; a field named "lines.x" is the line's.
QByteArray documentJson(Fields header, Fields line, const QString& field, const QByteArray& value)
{
    // mid(6) drops the "lines." prefix, so "lines.quantity" sets the line's "quantity" field.
    if (field.startsWith(u"lines."_s))
        put(line, field.mid(6), value);
    else
        put(header, field, value);
    // The lines array is put in after the field, so it always holds the one line as it now stands.
    put(header, u"lines"_s, "[" + object(line) + "]");
    return object(header);
}

} // namespace

// Every command of vantorixa-admin, each option and argument that takes a value given each
// hostile text, and documents handed over by scripts with each text in each field. A command
// must either take the text as what it is (a number in Arabic-Indic digits where a number goes, a
// file or folder name, a note stored exactly as given) or refuse it: a non-zero exit, one line on
// standard error and nothing written. Never a crash, never an exception out of the command.
class HostileAdminTest : public AdminFixture
{
protected:
    // What the value in a command line stands for.
    enum class Takes
    {
        Nothing,    // the command takes no such word
        Key,        // a GUID
        Date,       // YYYY-MM-DD
        Number,     // any number in Latin or Arabic-Indic digits
        Word,       // one of a fixed list: a report, a kind, a side
        InputFile,  // a file to read, which does not exist
        OutputFile, // a file to write
        Home,       // the home folder
        Notes,      // free text, stored
    };

    // `takes` says what the value stands for and thus whether accepting it can be right; readBack
    // is a query with one placeholder bound to the guid the command printed.
    struct Case
    {
        QStringList arguments; // "@" stands for the hostile text
        Takes takes;
        // For notes: reads the stored text by the key the command printed.
        QString readBack = {};
    };

    // A text as a command gets it: from a QString in-process, or from bytes on a real command
    // line or in a document.
    struct Given
    {
        // label names the text in failure messages. text is the form that written names and stored
        // notes are compared against. number tells a Number case it may accept the text.
        QString label;
        QString text;
        bool number = false;
    };

    struct Outcome
    {
        // code stays 0 when the process ended by a signal; judged looks at signal first.
        int code = 0;
        QString out;
        QString err;
        QString escaped; // an exception that left the command: its type and message
        int signal = 0;  // the separate process ended by a signal
        QString folder;  // where the command ran, and wrote its files

        // Blank lines are dropped, so a single message with a trailing newline gives one line.
        QStringList errorLines() const { return err.split(u'\n', Qt::SkipEmptyParts); }
        // Gives an empty object when there is no output or when the first line is not JSON, so a
        // missing guid reads as an empty key.
        QJsonObject firstJson() const
        {
            const QStringList lines = out.split(u'\n', Qt::SkipEmptyParts);
            return lines.isEmpty() ? QJsonObject()
                                   : QJsonDocument::fromJson(lines.first().toUtf8()).object();
        }
    };

    using Snapshot = QMap<QString, QString>;

    // Adds one row to Taameen00 on top of the fixture's shop, and that table's row count is part
    // of every snapshot.
    void prepareDatabase() override
    {
        AdminFixture::prepareDatabase();
        data->query(u"insert into Taameen00(guid,tname,tnum)values(?,?,1)"_s)
            .bindAll(Guid::create(), u"شركة التأمين"_s)
            .exec();
    }

    // Returns early when the base setup skipped or failed, since the init run below needs a
    // working home.
    void SetUp() override
    {
        AdminFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Standard error carries the command's own message only, as in the program's main.
        QLoggingCategory::setFilterRules(u"default.warning=false"_s);
        // init runs through the same in-process path, and its success is required before any case
        // runs.
        const Outcome first = command({u"--home"_s, homePath(), u"init"_s});
        ASSERT_EQ(first.code, 0) << first.err.toStdString() << first.escaped.toStdString();
    }

    void TearDown() override
    {
        // Clears the filter rules set in SetUp so that later suites log as usual.
        QLoggingCategory::setFilterRules(QString());
        AdminFixture::TearDown();
    }

    // Folders are runs/1, runs/2 and so on, never reused within a test, so a file written by one
    // run cannot satisfy the check of another.
    QString freshFolder()
    {
        const QString folder = homePath() + u"/runs/%1"_s.arg(++m_runs);
        QDir().mkpath(folder);
        return folder;
    }

    // Runs the command in this process, in a fresh working folder, standard input read from
    // `input`.
    Outcome command(const QStringList& arguments, const QByteArray& input = {})
    {
        // The working folder moves to the run's own folder so that relative file names given to
        // the command land there, where writtenFileProblems and the Home check look for them.
        Outcome outcome;
        outcome.folder = freshFolder();
        const QString previous = QDir::currentPath();
        QDir::setCurrent(outcome.folder);
        {
            // The inner block ends standard input's redirection before the working folder is
            // restored.
            const StandardInput standardInput(outcome.folder + u"/input"_s, input);
            testing::internal::CaptureStdout();
            testing::internal::CaptureStderr();
            // The captures start before the try and end after the catches, so the output printed
            // before an exception is kept and capture always ends.
            try {
                outcome.code = AdminCommands::run(arguments);
            } catch (const std::exception& e) {
                // The message is cut to 200 characters to keep the failure report readable.
                outcome.escaped = typeName(e) + u": "_s + QString::fromUtf8(e.what()).left(200);
            } catch (...) {
                outcome.escaped = u"an exception of no standard type"_s;
            }
            outcome.out = QString::fromStdString(testing::internal::GetCapturedStdout());
            outcome.err = QString::fromStdString(testing::internal::GetCapturedStderr());
        }
        QDir::setCurrent(previous);
        return outcome;
    }

    // Runs vantorixa-admin as its own process with these bytes as its arguments, in a fresh
    // working folder, with an empty standard input.
    Outcome program(const QList<QByteArray>& arguments)
    {
        // Unlike command(), this passes the arguments as bytes, so texts that are not UTF-8 reach
        // the program's argv exactly as given.
        Outcome outcome;
        outcome.folder = freshFolder();
        const QByteArray admin =
            QFile::encodeName(QCoreApplication::applicationDirPath() + u"/vantorixa-admin"_s);
        const QByteArray folder = QFile::encodeName(outcome.folder);
        const QByteArray output = folder + "/stdout";
        const QByteArray errors = folder + "/stderr";
        // argv owns the bytes that `pointers` points into and lives until after execv, and execv
        // needs the list to end with a null pointer.
        QList<QByteArray> argv = QList<QByteArray>{admin} + arguments;
        std::vector<char*> pointers;
        for (QByteArray& argument : argv)
            pointers.push_back(argument.data());
        pointers.push_back(nullptr);

        // Everything the child needs is prepared before fork, so the child only opens, changes
        // folder, redirects and executes.
        const pid_t child = ::fork();
        if (child == 0) {
            // Only calls that are safe between fork and exec.
            const int in = ::open("/dev/null", O_RDONLY);
            const int out = ::open(output.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err = ::open(errors.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            // Any failure in the child's setup ends it with 126, and a failed execv with 127, the
            // codes a shell uses for cannot execute and not found.
            if (in < 0 || out < 0 || err < 0 || ::chdir(folder.constData()) != 0 ||
                ::dup2(in, STDIN_FILENO) < 0 || ::dup2(out, STDOUT_FILENO) < 0 ||
                ::dup2(err, STDERR_FILENO) < 0)
                ::_exit(126);
            ::execv(admin.constData(), pointers.data());
            ::_exit(127);
        }
        // A failed fork is reported as an escape, so judged counts it as a problem.
        if (child < 0) {
            outcome.escaped = u"the process could not be started"_s;
            return outcome;
        }
        int status = 0;
        // waitpid is retried when a signal interrupts it, so the status read is the child's.
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        if (WIFSIGNALED(status))
            outcome.signal = WTERMSIG(status);
        else
            outcome.code = WEXITSTATUS(status);
        // A file that cannot be opened reads as empty, which the check on exit codes 126 and 127
        // below relies on.
        const auto contents = [](const QByteArray& path) {
            QFile file(QFile::decodeName(path));
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        };
        outcome.out = contents(output);
        outcome.err = contents(errors);
        // The program itself would have written a line on standard error, so 126 or 127 with
        // nothing written means the setup in the child or execv failed.
        if ((outcome.code == 126 || outcome.code == 127) && outcome.err.isEmpty())
            outcome.escaped = u"vantorixa-admin could not be run"_s;
        return outcome;
    }

    // The rows a command could write, the prices it could change and the stock it could post.
    Snapshot snapshot()
    {
        // The row count of each table a command can write goes into the snapshot; a query that
        // throws is stored as "gone", so a dropped table also shows as a change.
        static const QStringList tables{u"au00"_s,          u"pu00"_s,
                                        u"payt00"_s,        u"Customer00"_s,
                                        u"mat00"_s,         u"UpBox00"_s,
                                        u"Sundres_Pay00"_s, u"Au00Trans"_s,
                                        u"Pu00Trans"_s,     u"MaterialAmounts00"_s,
                                        u"users"_s,         u"Category00"_s,
                                        u"Depot00"_s,       u"Taameen00"_s,
                                        u"Option_Table"_s};
        // The price columns are summed with NULL counted as 0, so changing a single price moves
        // the sum. The exchange rate and the total stock amount stand for what the price and stock
        // commands can alter.
        const QStringList sums{
            u"select coalesce(sum(coalesce(price1,0)+coalesce(price2,0)+coalesce(price3,0)+"
            u"coalesce(salp,0)+coalesce(salp2,0)+coalesce(salp3,0)+coalesce(priceH1,0)+"
            u"coalesce(priceH2,0)+coalesce(priceH3,0)),0) from mat00"_s,
            u"select coalesce(max(ExchangeRate),0) from Option_Table"_s,
            u"select coalesce(sum(amount),0) from MaterialAmounts00"_s};
        Snapshot values;
        const auto read = [&](const QString& name, const QString& statement) {
            try {
                values.insert(name, scalar(db(), statement).toString());
            } catch (const DbError&) {
                values.insert(name, u"gone"_s);
            }
        };
        for (const QString& table : tables)
            read(table + u" rows"_s, u"select count(*) from "_s + table);
        read(u"prices"_s, sums.at(0));
        read(u"exchange rate"_s, sums.at(1));
        read(u"stock"_s, sums.at(2));
        return values;
    }

    // Lists each key whose value differs after the command, for example "au00 rows 3 → 4"; keys
    // are taken from before, and both snapshots hold the same keys.
    static QString changes(const Snapshot& before, const Snapshot& after)
    {
        QStringList changed;
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            if (after.value(it.key()) != it.value())
                changed << u"%1 %2 → %3"_s.arg(it.key(), it.value(), after.value(it.key()));
        return changed.join(u", "_s);
    }

    // A refusal is right only when standard error holds exactly one line and no snapshot value
    // changed; both problems are reported when both occur.
    QStringList refusalProblems(const Outcome& outcome, const Snapshot& before)
    {
        QStringList problems;
        const QStringList lines = outcome.errorLines();
        if (lines.size() != 1)
            problems << u"refused (exit %1) with %2 lines on standard error: %3"_s.arg(
                QString::number(outcome.code), QString::number(lines.size()),
                shownText(outcome.err));
        // The second snapshot is taken now, after the command, and compared with the one taken
        // just before it.
        if (const QString changed = changes(before, snapshot()); !changed.isEmpty())
            problems << u"refused (exit %1), yet wrote: %2"_s.arg(outcome.code).arg(changed);
        return problems;
    }

    // The items a backup file holds; -1 when it holds no items table.
    static int archivedItems(const QString& path)
    {
        const QString name = u"hostile-archive-"_s + QUuid::createUuid().toString();
        int items = -1;
        {
            QSqlDatabase archive = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
            archive.setDatabaseName(path);
            archive.setConnectOptions(u"QSQLITE_OPEN_READONLY"_s);
            if (archive.open()) {
                try {
                    items = scalar(archive, u"select count(*) from mat00"_s).toInt();
                } catch (const DbError&) {
                }
            }
        }
        QSqlDatabase::removeDatabase(name);
        return items;
    }

    // A file written under the name given: the backup holds every item, the report is not empty.
    QStringList writtenFileProblems(const Case& c, const QString& given, const Outcome& outcome)
    {
        QString name;
        for (const QString& argument : c.arguments)
            if (argument.contains(u'@'))
                name = QString(argument).replace(u'@', given);
        const QFileInfo file(QDir(outcome.folder).filePath(name));
        if (!file.isFile())
            return {u"exit 0, but no file «%1» was written"_s.arg(shownText(name))};
        if (c.arguments.first() == u"backup"_s) {
            const int items = scalar(db(), u"select count(*) from mat00"_s).toInt();
            const int archived = archivedItems(file.filePath());
            if (archived < 0)
                return {u"exit 0, but the backup «%1» holds no items table"_s.arg(shownText(name))};
            if (archived != items)
                return {u"exit 0, but the backup «%1» holds %2 items of %3"_s.arg(
                    shownText(name), QString::number(archived), QString::number(items))};
        } else if (file.size() == 0) {
            return {u"exit 0, but «%1» is empty"_s.arg(shownText(name))};
        }
        return {};
    }

    // Accepting a text with a lone surrogate is a problem in itself, because no column can hold
    // it. The stored value is read back by the guid the command printed. Both sides are trimmed,
    // so a command may strip surrounding white space but nothing else.
    QStringList storedTextProblems(const Case& c, const QString& given, const Outcome& outcome)
    {
        QStringList problems;
        if (!given.isValidUtf16())
            problems << u"exit 0 for a text with a lone surrogate, which no column can hold"_s;
        const QString key = outcome.firstJson().value(u"guid"_s).toString();
        const QVariant stored = scalar(db(), c.readBack, key);
        // An invalid value means the read-back query found nothing under that key.
        if (!stored.isValid())
            problems << u"exit 0, but nothing stored under «%1»"_s.arg(key);
        else if (stored.toString().trimmed() != given.trimmed())
            problems << u"stored «%1» for «%2»"_s.arg(shownText(stored.toString().trimmed()),
                                                      shownText(given.trimmed()));
        return problems;
    }

    // What is wrong with how the command took the text; nothing when it took it well.
    QStringList judged(const Case& c, const Given& given, const Outcome& outcome,
                       const Snapshot& before)
    {
        // A signal or an escaped exception is judged before the exit code, since either is a
        // problem whatever code was left.
        if (outcome.signal != 0)
            return {u"crashed (signal %1): %2"_s.arg(outcome.signal).arg(shownText(outcome.err))};
        if (!outcome.escaped.isEmpty())
            return {u"an exception left the command: "_s + outcome.escaped};
        if (outcome.code != 0)
            return refusalProblems(outcome, before);
        // A zero exit is acceptable only where the value can be right: a real number, a file or
        // folder that was made, or a note stored as given. Every other kind falls through to the
        // problem at the end.
        switch (c.takes) {
        case Takes::Number:
            if (given.number)
                return {};
            break;
        case Takes::OutputFile:
            return writtenFileProblems(c, given.text, outcome);
        case Takes::Home:
            if (QFileInfo(QDir(outcome.folder).filePath(given.text)).isDir())
                return {};
            return {u"exit 0, but no folder «%1» was made"_s.arg(shownText(given.text))};
        case Takes::Notes:
            return storedTextProblems(c, given.text, outcome);
        case Takes::Nothing:
        case Takes::Key:
        case Takes::Date:
        case Takes::Word:
        case Takes::InputFile:
            break;
        }
        const QString changed = changes(before, snapshot());
        // Every acceptance that reaches this point is one problem, and any writes it made are
        // named.
        return {changed.isEmpty() ? u"accepted (exit 0)"_s
                                  : u"accepted (exit 0) and wrote: "_s + changed};
    }

    // Replaces every "@" in every argument, so "@.pdf" keeps its suffix around the text.
    static QStringList filledIn(const QStringList& arguments, const QString& text)
    {
        QStringList filled;
        for (const QString& argument : arguments)
            filled << QString(argument).replace(u'@', text);
        return filled;
    }

    // Each argument is encoded as UTF-8 before "@" is replaced by the raw bytes, so the result may
    // hold bytes that are not UTF-8.
    static QList<QByteArray> filledIn(const QStringList& arguments, const QByteArray& bytes)
    {
        QList<QByteArray> filled;
        for (const QString& argument : arguments)
            filled << argument.toUtf8().replace('@', bytes);
        return filled;
    }

    QStringList homeArguments(const Case& c) const
    {
        // Home cases give their own --home, so the fixture's is left out of them.
        return c.takes == Takes::Home ? QStringList() : QStringList{u"--home"_s, homePath()};
    }

    static void expectNoProblems(const QString& what, const QStringList& problems)
    {
        // All problems of one case go into a single failure message, one per line under the case's
        // arguments.
        EXPECT_TRUE(problems.isEmpty())
            << what.toStdString() << "\n  " << problems.join(u"\n  "_s).toStdString();
    }

    // Runs each case with each hostile text, in this process; one failure per case lists every
    // text it took badly.
    void expectCalm(const QList<Case>& cases)
    {
        // Each run is judged against a snapshot taken just before it, so writes accepted for an
        // earlier text do not count against a later one.
        for (const Case& c : cases) {
            QStringList problems;
            for (const HostileText& hostile : hostileTexts()) {
                const Snapshot before = snapshot();
                const Outcome outcome =
                    command(homeArguments(c) + filledIn(c.arguments, hostile.text));
                const Given given{QString::fromLatin1(hostile.label), hostile.text, hostile.number};
                for (const QString& problem : judged(c, given, outcome, before))
                    problems << given.label + u": "_s + problem;
            }
            expectNoProblems(c.arguments.join(u' '), problems);
        }
    }

    QList<Case> strayWords() const
    {
        // A hostile word is placed after each of these commands, as a bare command, and after
        // report --list; no command takes such a stray word.
        const QStringList commands{u"init"_s,       u"check"_s,    u"upgrade"_s, u"match-numbers"_s,
                                   u"sundries"_s,   u"cash-box"_s, u"profit"_s,  u"statement"_s,
                                   u"balance"_s,    u"orders"_s,   u"stock"_s,   u"demo"_s,
                                   u"document"_s,   u"transfer"_s, u"prices"_s,  u"import"_s,
                                   u"carry-over"_s, u"restore"_s};
        QList<Case> cases{{{u"@"_s}, Takes::Nothing},
                          {{u"report"_s, u"--list"_s, u"@"_s}, Takes::Nothing}};
        for (const QString& name : commands)
            cases.append({{name, u"@"_s}, Takes::Nothing});
        return cases;
    }

    // These are options that take a GUID. Report cases add --out r.pdf or --json so that only the
    // key can make them fail.
    QList<Case> keys() const
    {
        const QString dayText = day.toString(Qt::ISODate);
        QList<Case> cases{
            {{u"document"_s, u"delete"_s, u"@"_s}, Takes::Key},
            {{u"document"_s, u"execute"_s, u"@"_s}, Takes::Key},
            {{u"transfer"_s, u"show"_s, u"@"_s}, Takes::Key},
            {{u"stock"_s, u"--item"_s, u"@"_s}, Takes::Key},
            {{u"stock"_s, u"--store"_s, u"@"_s}, Takes::Key},
            {{u"balance"_s, u"--party"_s, u"@"_s}, Takes::Key},
            {{u"statement"_s, u"--party"_s, u"@"_s}, Takes::Key},
            {{u"prices"_s, u"change"_s, u"--increase"_s, u"--percent"_s, u"10"_s, u"--kinds"_s,
              u"retail"_s, u"--item"_s, u"@"_s},
             Takes::Key},
            {{u"prices"_s, u"change"_s, u"--increase"_s, u"--percent"_s, u"10"_s, u"--kinds"_s,
              u"retail"_s, u"--category"_s, u"@"_s},
             Takes::Key},
            {{u"prices"_s, u"rescale"_s, u"--old"_s, u"1"_s, u"--new"_s, u"2"_s,
              u"--except-category"_s, u"@"_s},
             Takes::Key},
            {{u"report"_s, u"insurers"_s, u"--insurer"_s, u"@"_s, u"--from"_s, dayText, u"--to"_s,
              dayText, u"--out"_s, u"r.pdf"_s},
             Takes::Key},
            {{u"report"_s, u"supplier-customer"_s, u"--supplier"_s, u"@"_s, u"--out"_s, u"r.pdf"_s},
             Takes::Key},
            {{u"report"_s, u"invoice"_s, u"--guid"_s, u"@"_s, u"--out"_s, u"r.pdf"_s}, Takes::Key},
            {{u"report"_s, u"statement"_s, u"--party"_s, u"@"_s, u"--out"_s, u"r.pdf"_s},
             Takes::Key},
            {{u"report"_s, u"yearly-sales"_s, u"--year"_s, u"2026"_s, u"--store"_s, u"@"_s,
              u"--json"_s},
             Takes::Key},
            {{u"report"_s, u"supplier-inventory"_s, u"--supplier"_s, u"@"_s, u"--json"_s},
             Takes::Key},
            {{u"report"_s, u"stock-card"_s, u"--item"_s, u"@"_s, u"--json"_s}, Takes::Key},
        };
        // Each report is paired with the key options it takes, giving one case per option.
        const QList<std::pair<QString, QStringList>> reportKeys{
            {u"quantities"_s, {u"store"_s, u"item"_s, u"category"_s}},
            {u"item-movement"_s, {u"item"_s, u"store"_s, u"user"_s}},
            {u"damaged"_s, {u"item"_s, u"store"_s}},
        };
        for (const auto& [report, options] : reportKeys)
            for (const QString& option : options)
                cases.append(
                    {{u"report"_s, report, u"--"_s + option, u"@"_s, u"--json"_s}, Takes::Key});
        return cases;
    }

    QList<Case> dates() const
    {
        const QString dayText = day.toString(Qt::ISODate);
        QList<Case> cases{
            {{u"cash-box"_s, u"adjust"_s, u"--increase"_s, u"5"_s, u"--date"_s, u"@"_s},
             Takes::Date},
            {{u"carry-over"_s, u"--date"_s, u"@"_s, u"--yes"_s}, Takes::Date},
        };
        // Both ends of each date range are tried, with the same commands, printed reports and
        // listed reports each time.
        for (const QString& end : {u"--from"_s, u"--to"_s}) {
            for (const QString& name : {u"cash-box"_s, u"sundries"_s, u"profit"_s})
                cases.append({{name, end, u"@"_s}, Takes::Date});
            cases.append({{u"statement"_s, u"--party"_s, supplier, end, u"@"_s}, Takes::Date});
            // The insurers report gets a valid date for the other end, so only the hostile end can
            // be wrong.
            const QString other = end == u"--from"_s ? u"--to"_s : u"--from"_s;
            const QList<QStringList> printed{
                {u"insurers"_s, other, dayText},
                {u"supplier-customer"_s, u"--supplier"_s, supplier},
                {u"cash-box"_s},
                {u"statement"_s, u"--party"_s, supplier},
                {u"profit"_s},
            };
            for (const QStringList& report : printed)
                cases.append({QStringList{u"report"_s} + report +
                                  QStringList{end, u"@"_s, u"--out"_s, u"r.pdf"_s},
                              Takes::Date});
            const QList<QStringList> listed{
                {u"item-movement"_s},  {u"damaged"_s},
                {u"most-sold"_s},      {u"general-purchases"_s},
                {u"items-movement"_s}, {u"stock-card"_s, u"--item"_s, strips.guid},
            };
            for (const QStringList& report : listed)
                cases.append(
                    {QStringList{u"report"_s} + report + QStringList{end, u"@"_s, u"--json"_s},
                     Takes::Date});
        }
        return cases;
    }

    // Only the cash-box, price and yearly-sales cases may accept a text, and only one that
    // hostileTexts() marks as a number.
    QList<Case> numbers() const
    {
        return {
            {{u"cash-box"_s, u"adjust"_s, u"--increase"_s, u"@"_s}, Takes::Number},
            {{u"cash-box"_s, u"adjust"_s, u"--decrease"_s, u"@"_s}, Takes::Number},
            {{u"prices"_s, u"change"_s, u"--increase"_s, u"--percent"_s, u"@"_s, u"--kinds"_s,
              u"retail"_s},
             Takes::Number},
            {{u"prices"_s, u"change"_s, u"--decrease"_s, u"--amount"_s, u"@"_s, u"--kinds"_s,
              u"retail"_s},
             Takes::Number},
            {{u"prices"_s, u"rescale"_s, u"--old"_s, u"@"_s, u"--new"_s, u"2"_s}, Takes::Number},
            {{u"prices"_s, u"rescale"_s, u"--old"_s, u"1"_s, u"--new"_s, u"@"_s}, Takes::Number},
            {{u"report"_s, u"yearly-sales"_s, u"--year"_s, u"@"_s, u"--store"_s, store1,
              u"--json"_s},
             Takes::Number},
            // The database is not empty: demo refuses whatever the numbers.
            {{u"demo"_s, u"--items"_s, u"@"_s, u"--parties"_s, u"2"_s, u"--invoices"_s, u"0"_s},
             Takes::Nothing},
            {{u"demo"_s, u"--items"_s, u"1"_s, u"--parties"_s, u"@"_s, u"--invoices"_s, u"0"_s},
             Takes::Nothing},
            {{u"demo"_s, u"--items"_s, u"1"_s, u"--parties"_s, u"2"_s, u"--invoices"_s, u"@"_s},
             Takes::Nothing},
            {{u"demo"_s, u"--items"_s, u"1"_s, u"--parties"_s, u"2"_s, u"--invoices"_s, u"0"_s,
              u"--seed"_s, u"@"_s},
             Takes::Nothing},
        };
    }

    // These cover report names, classifications, price kinds, order sides and the subcommands of
    // document and transfer. The last two are outputs with no suffix the reports can write, which
    // makes them words that must be refused.
    QList<Case> words() const
    {
        return {
            {{u"report"_s, u"@"_s, u"--json"_s}, Takes::Word},
            {{u"report"_s, u"@"_s, u"--out"_s, u"r.pdf"_s}, Takes::Word},
            {{u"report"_s, u"to-order"_s, u"--classification"_s, u"@"_s, u"--json"_s}, Takes::Word},
            {{u"report"_s, u"general-purchases"_s, u"--classification"_s, u"@"_s, u"--json"_s},
             Takes::Word},
            {{u"prices"_s, u"change"_s, u"--increase"_s, u"--percent"_s, u"10"_s, u"--kinds"_s,
              u"@"_s},
             Takes::Word},
            {{u"orders"_s, u"--side"_s, u"@"_s}, Takes::Word},
            {{u"document"_s, u"@"_s, u"-"_s}, Takes::Word},
            {{u"transfer"_s, u"@"_s, u"-"_s}, Takes::Word},
            // Neither a PDF nor a workbook: the report has nowhere to go.
            {{u"report"_s, u"price-list"_s, u"--out"_s, u"@"_s}, Takes::Word},
            {{u"report"_s, u"negative-quantities"_s, u"--out"_s, u"@"_s}, Takes::Word},
        };
    }

    // Input files never exist, so accepting one is a problem. Output files must then exist in the
    // run folder, with the suffix added for the report cases. The Home case must make its folder.
    QList<Case> files() const
    {
        return {
            {{u"document"_s, u"save"_s, u"@"_s}, Takes::InputFile},
            {{u"transfer"_s, u"save"_s, u"@"_s}, Takes::InputFile},
            {{u"restore"_s, u"@"_s, u"--yes"_s}, Takes::InputFile},
            {{u"import"_s, u"--items"_s, u"@"_s, u"--yes"_s}, Takes::InputFile},
            {{u"import"_s, u"--customers"_s, u"@"_s, u"--yes"_s}, Takes::InputFile},
            {{u"import"_s, u"--suppliers"_s, u"@"_s, u"--yes"_s}, Takes::InputFile},
            {{u"backup"_s, u"@"_s}, Takes::OutputFile},
            {{u"report"_s, u"price-list"_s, u"--out"_s, u"@.pdf"_s}, Takes::OutputFile},
            {{u"report"_s, u"negative-quantities"_s, u"--out"_s, u"@.xlsx"_s}, Takes::OutputFile},
            {{u"--home"_s, u"@"_s, u"init"_s}, Takes::Home},
        };
    }

    // The note is read back from UpBox00 by the guid the cash-box command prints.
    QList<Case> notes() const
    {
        return {{{u"cash-box"_s, u"adjust"_s, u"--increase"_s, u"5"_s, u"--notes"_s, u"@"_s},
                 Takes::Notes,
                 u"select Notes from UpBox00 where guid=?"_s}};
    }

    // Each hostile text as a JSON string, and those that are not UTF-8 also as their raw bytes.
    static QList<std::pair<Given, QByteArray>> jsonTexts()
    {
        QList<std::pair<Given, QByteArray>> texts;
        for (const HostileText& hostile : hostileTexts()) {
            const QString label = QString::fromLatin1(hostile.label);
            texts.append({{label, hostile.text}, jsonText(hostile.text)});
            if (hostile.hasRaw())
                texts.append({{label + u" as raw bytes"_s, QString::fromUtf8(hostile.raw)},
                              "\"" + hostile.raw + "\""});
        }
        return texts;
    }

    struct FieldCase
    {
        QString field;
        Takes takes;
        QString readBack = {};
    };

    // `command` save - with each field of the document holding each hostile text in turn.
    void expectCalmDocuments(const QString& kind, const Fields& header, const Fields& line,
                             const QList<FieldCase>& cases)
    {
        // Each field case saves a document read from standard input ("-"), with that one field
        // holding the hostile value and every other field valid.
        for (const FieldCase& fieldCase : cases) {
            const Case c{{kind, u"save"_s, u"-"_s}, fieldCase.takes, fieldCase.readBack};
            QStringList problems;
            for (const auto& [given, literal] : jsonTexts()) {
                const Snapshot before = snapshot();
                const Outcome outcome =
                    command(homeArguments(c) + c.arguments,
                            documentJson(header, line, fieldCase.field, literal));
                for (const QString& problem : judged(c, given, outcome, before))
                    problems << given.label + u": "_s + problem;
            }
            expectNoProblems(kind + u" save - with the text in \""_s + fieldCase.field + u'"',
                             problems);
        }
    }

    int m_runs = 0;
};

TEST_P(HostileAdminTest, StrayWordsAreRefused)
{
    expectCalm(strayWords());
}

TEST_P(HostileAdminTest, KeysThatAreNoKeysAreRefused)
{
    expectCalm(keys());
}

TEST_P(HostileAdminTest, DatesThatAreNoDatesAreRefused)
{
    expectCalm(dates());
}

TEST_P(HostileAdminTest, NumbersThatAreNoNumbersAreRefused)
{
    expectCalm(numbers());
}

TEST_P(HostileAdminTest, WordsOutsideTheirListAreRefused)
{
    expectCalm(words());
}

TEST_P(HostileAdminTest, FileNamesAreUsedAsGivenOrRefused)
{
    expectCalm(files());
}

TEST_P(HostileAdminTest, NotesAreStoredAsGivenOrRefused)
{
    expectCalm(notes());
}

TEST_P(HostileAdminTest, InvoicesFromScriptsStoreTheirTextsAsGivenOrAreRefused)
{
    // These are the valid defaults of a cash purchase from the supplier into store1; notes starts
    // as "n" so the field already exists.
    const Fields header{
        {u"kind"_s, jsonText(u"purchase"_s)}, {u"party"_s, jsonText(supplier)},
        {u"store"_s, jsonText(store1)},       {u"date"_s, jsonText(u"2026-12-01"_s)},
        {u"payment"_s, jsonText(u"cash"_s)},  {u"notes"_s, jsonText(u"n"_s)}};
    // quantity and price are bare JSON numbers, not strings.
    const Fields line{{u"item"_s, jsonText(strips.guid)},
                      {u"unit"_s, jsonText(strips.units.u1guid)},
                      {u"quantity"_s, "2"},
                      {u"price"_s, "5"}};
    expectCalmDocuments(u"document"_s, header, line,
                        {
                            {u"notes"_s, Takes::Notes, u"select notes from Au00 where guid=?"_s},
                            {u"kind"_s, Takes::Word},
                            {u"payment"_s, Takes::Word},
                            {u"party"_s, Takes::Key},
                            {u"store"_s, Takes::Key},
                            {u"guid"_s, Takes::Key},
                            {u"insurer"_s, Takes::Key},
                            {u"date"_s, Takes::Date},
                            {u"lines.item"_s, Takes::Key},
                            {u"lines.unit"_s, Takes::Key},
                            {u"lines.store"_s, Takes::Key},
                            {u"lines.currency"_s, Takes::Key},
                            {u"lines.guid"_s, Takes::Key},
                            {u"lines.expiry"_s, Takes::Date},
                            // A text where a number goes.
                            {u"lines.quantity"_s, Takes::Word},
                        });
}

TEST_P(HostileAdminTest, TransfersFromScriptsStoreTheirTextsAsGivenOrAreRefused)
{
    // These are the valid defaults of a transfer from store1 to store2; both the header and the
    // line carry notes, each read back from its own table.
    const Fields header{{u"from"_s, jsonText(store1)},
                        {u"to"_s, jsonText(store2)},
                        {u"date"_s, jsonText(u"2026-12-01"_s)},
                        {u"notes"_s, jsonText(u"n"_s)}};
    const Fields line{{u"item"_s, jsonText(strips.guid)},
                      {u"unit"_s, jsonText(strips.units.u1guid)},
                      {u"quantity"_s, "1"},
                      {u"notes"_s, jsonText(u"n"_s)}};
    expectCalmDocuments(
        u"transfer"_s, header, line,
        {
            {u"notes"_s, Takes::Notes, u"select notes from Au00Trans where guid=?"_s},
            {u"lines.notes"_s, Takes::Notes, u"select notes from Pu00Trans where PGuid=?"_s},
            {u"from"_s, Takes::Key},
            {u"to"_s, Takes::Key},
            {u"guid"_s, Takes::Key},
            {u"date"_s, Takes::Date},
            {u"lines.item"_s, Takes::Key},
            {u"lines.unit"_s, Takes::Key},
            {u"lines.guid"_s, Takes::Key},
        });
}

// The same command lines as a script runs them, with the texts whose bytes are not UTF-8 handed
// over as those bytes: the program reads them as replacement characters.
TEST_P(HostileAdminTest, BytesThatAreNotUtf8OnTheCommandLineAreTakenCalmly)
{
    // All command-line cases are run again through a real process, for the texts that come with
    // raw bytes.
    const QList<Case> cases =
        strayWords() + keys() + dates() + numbers() + words() + files() + notes();
    for (const HostileText& hostile : hostileTexts()) {
        if (!hostile.hasRaw())
            continue;
        // given.text is hostile.asArgument(), the form that written names and stored notes are
        // judged against.
        const Given given{QString::fromLatin1(hostile.label), hostile.asArgument(), hostile.number};
        QStringList problems;
        for (const Case& c : cases) {
            QList<QByteArray> arguments;
            // The fixture's home is encoded with encodeName, the form a script's argv would carry.
            for (const QString& argument : homeArguments(c))
                arguments << QFile::encodeName(argument);
            const Snapshot before = snapshot();
            // Each run goes to a separate process because AdminCommands::run takes a QStringList,
            // which cannot carry bytes that are not UTF-8.
            const Outcome outcome = program(arguments + filledIn(c.arguments, hostile.raw));
            for (const QString& problem : judged(c, given, outcome, before))
                problems << c.arguments.join(u' ') + u": "_s + problem;
        }
        // All cases' problems for one text go into one failure, each prefixed by its arguments.
        expectNoProblems(given.label + u" as command-line bytes"_s, problems);
    }
}

// The suite runs on every engine the shared macro instantiates.
VX_INSTANTIATE_ENGINE_TESTS(HostileAdminTest);
