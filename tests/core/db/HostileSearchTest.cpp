/*
 * Seeds every searchable table with one row per decoy name and per hostile text, then puts each
 * hostile text to each lookup over items, categories, parties, users and invoices. Each Lookup
 * pairs the call under test with a function that works out the acceptable key sets by reading the
 * seeded rows back through plain statements and matching the text literally in C++, so the
 * expected answer does not come from the code under test. expectLiteralAnswers compares the two
 * and also counts the rows of the seeded tables around every call, so a text that writes or drops
 * anything is reported. The lookups rely on the first customer, sale and user recorded while
 * seeding, so prepareDatabase has to have run first.
 */
#include "core/catalogue/CategoryStore.h"
#include "core/catalogue/ItemStore.h"
#include "core/db/DbError.h"
#include "core/db/DbQuery.h"
#include "core/db/Guid.h"
#include "core/documents/InvoiceBrowseList.h"
#include "core/documents/InvoiceEntry.h"
#include "core/documents/InvoiceLookups.h"
#include "core/money/Sundries.h"
#include "core/parties/PartyStore.h"
#include "core/references/ReferenceLists.h"
#include "core/users/UserLogin.h"
#include "core/users/UserStore.h"
#include "support/EngineTest.h"
#include "support/HostileTexts.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <functional>
#include <memory>
#include <optional>
#include <typeinfo>

using namespace Qt::Literals::StringLiterals;

namespace {

// The keys of the rows a lookup answered with.
using Keys = QSet<QString>;

// Collects the guid of each row into a set, so the comparison ignores order and duplicate rows
// collapse.
template <typename Rows> Keys keysOf(const Rows& rows)
{
    Keys keys;
    for (const auto& row : rows)
        keys.insert(row.guid);
    return keys;
}

// An absent result becomes the empty set, so a lookup that returns at most one key compares like
// one that returns a list.
Keys keysOf(const std::optional<QString>& key)
{
    return key ? Keys{*key} : Keys{};
}

// Demangles the dynamic exception type with the Itanium ABI call. The unique_ptr frees the
// returned buffer with std::free. When demangling fails (a nonzero status or a null result), the
// raw typeid name is shown instead.
QString typeName(const std::exception& e)
{
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status), std::free);
    return QString::fromLatin1(status == 0 && name ? name.get() : typeid(e).name());
}

// Latin digits for Arabic-Indic ones.
QString latinDigits(const QString& text)
{
    // Each character Qt classes as a digit is replaced by the Latin digit of its digitValue, and
    // every other character is kept. For example, an Arabic-Indic digit of value 7 becomes '7'.
    QString digits;
    for (const QChar c : text)
        digits += c.isDigit() ? QChar(u'0' + c.digitValue()) : c;
    return digits;
}

// True only for non-empty text made wholly of digits, so a sign, a decimal point or an inner space
// makes the text not a whole number.
bool isWholeNumber(const QString& text)
{
    return !text.isEmpty() &&
           std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}

// Letter case as the engines ignore it in a search: both texts here are lower-cased alike.
QString folded(const QString& text)
{
    return text.toLower();
}

// Every seeded user is saved with this password, so authenticating with it is expected to succeed
// for exactly the user of that name.
const QString Password = u"secret"_s;

// The plain names every table holds besides the hostile texts: each is what a search that took
// the user's characters as wildcards, or kept only part of the text, would wrongly find.
const QStringList Decoys{u"Panadol 500"_s, u"Pan"_s,     u"500 mg"_s, u"50% off"_s, u"axb"_s,
                         u"a_b"_s,         u"O'Brien"_s, u"بنادول"_s, u"x\\y"_s};

} // namespace

// Every table a search box or a lookup reads holds one row named after each decoy and after each
// hostile text (those its engine can store), and every lookup is asked for every hostile text.
// A lookup must answer normally, with exactly the rows the text taken literally finds, and write
// nothing.
class HostileSearchTest : public SchemaEngineTest
{
protected:
    // Any of these sets of keys is a right answer.
    using Answers = QList<Keys>;

    // One call under test. name labels its failures. find runs the lookup and returns the keys it
    // answered with. answers derives from the seeded rows the key sets that count as right.
    struct Lookup
    {
        const char* name;
        std::function<Keys(TDataMod&, const QString&)> find;
        std::function<Answers(const QString&)> answers;
    };

    struct Row
    {
        QString key;
        QString text;
    };

    // Names are trimmed and de-duplicated before seeding, so two hostile texts that differ only in
    // surrounding spaces share one row, and blank texts are never seeded. A name's position in the
    // list, counting from 1, becomes its number in every table.
    void prepareDatabase() override
    {
        applySchema();
        QStringList names;
        for (const QString& name : Decoys + hostileNames())
            if (!name.trimmed().isEmpty() && !names.contains(name.trimmed()))
                names << name.trimmed();
        for (int i = 0; i < names.size(); ++i)
            seed(names.at(i), i + 1);
        // Two sales, numbered 1 and 2, both for the first customer. Seeding has to come first
        // because it sets m_firstCustomer. The key of sale 1 is kept for the browsing tests.
        for (int number = 1; number <= 2; ++number) {
            const QString sale = Guid::create();
            data->query(u"insert into Au00(guid,ordernum,num,cguid,typef,ch,chdate)"
                        u"values(?,?,?,?,1,1,?)"_s)
                .bindAll(sale, number, number, m_firstCustomer, QDate(2026, 12, 1))
                .exec();
            if (number == 1)
                m_firstSale = sale;
        }
    }

    static QStringList hostileNames()
    {
        QStringList names;
        for (const HostileText& hostile : hostileTexts())
            names << hostile.text;
        return names;
    }

    // A row in each table for `name`, numbered `number`; a table that refuses the name (the
    // engine cannot hold it) simply has no such row.
    void seed(const QString& name, int number)
    {
        // The number goes in both as text and as an int, to the columns that hold it. The text
        // form is what sameNumber compares against.
        const QString digits = QString::number(number);
        const QString category = Guid::create();
        // The category is inserted first because the item refers to it through catguid.
        insert(category, name, u"insert into Category00(guid,cname,cnum,nnum)values(?,?,?,?)"_s,
               category, name, digits, number);
        const QString item = Guid::create();
        insert(item, name,
               u"insert into mat00(guid,matnum,matname,MatNameEng,catguid)"
               u"values(?,?,?,?,?)"_s,
               item, u"M"_s + digits, name, name, category);
        // The barcode's code is the item's own name. Its key is passed empty so that it does not
        // enter m_names, because its text is already recorded under the item's key.
        insert({}, name, u"insert into Barcode00(guid,parentGuid,Barcode)values(?,?,?)"_s,
               Guid::create(), item, name);
        const QString customer = Guid::create();
        // The first customer the engine accepts becomes the party of every supplier link and of
        // both seeded sales.
        if (insert(customer, name,
                   u"insert into Customer00(guid,Customer,cname,num,nnum)values(?,1,?,?,?)"_s,
                   customer, name, digits, number) &&
            m_firstCustomer.isEmpty())
            m_firstCustomer = customer;
        const QString supplier = Guid::create();
        // Every stored supplier gets a link to the first customer. Because of this, the expected
        // answer for the linked-supplier search can be worked out over all suppliers.
        if (insert(supplier, name,
                   u"insert into Customer00(guid,Customer,cname,num,nnum)values(?,0,?,?,?)"_s,
                   supplier, name, digits, number))
            data->query(u"insert into Connect_Table(guid,SupGuid,CoustGuid,num)values(?,?,?,?)"_s)
                .bindAll(Guid::create(), supplier, m_firstCustomer, number)
                .exec();
        const QString insurer = Guid::create();
        insert(insurer, name, u"insert into Taameen00(guid,tname,tnum)values(?,?,?)"_s, insurer,
               name, number);
        const QString kind = Guid::create();
        insert(kind, name, u"insert into Sundres00(guid,sname,snum)values(?,?,?)"_s, kind, name,
               number);
        const QString store = Guid::create();
        insert(store, name, u"insert into Depot00(guid,dname,num,nnum)values(?,?,?,?)"_s, store,
               name, digits, number);
        const QString currency = Guid::create();
        insert(currency, name, u"insert into Currency00(guid,curname,num)values(?,?,?)"_s, currency,
               name, number);
        // Users are saved through UserStore rather than a raw insert, and any exception means this
        // name cannot be a user. The name of the first user saved is kept for the password tests.
        try {
            const QString user = UserStore::save(*data, StoredUser{{}, 0, name, {}}, Password);
            m_names.insert(user, name);
            if (m_firstUser.isEmpty())
                m_firstUser = name;
        } catch (const std::exception&) {
        }
    }

    // Runs one statement with its values bound in order. A DbError means the engine refused the
    // name, so the function returns false and records nothing. Exceptions of other types are not
    // caught here.
    template <typename... Values>
    bool insert(const QString& key, const QString& name, const QString& statement,
                const Values&... values)
    {
        try {
            data->query(statement).bindAll(values...).exec();
        } catch (const DbError&) {
            return false;
        }
        // Only a row with its own key is named in m_names. The key is used to turn found keys back
        // into names in the messages.
        if (!key.isEmpty())
            m_names.insert(key, name);
        return true;
    }

    // (key, text) of every row the statement reads; the answers are worked out from these.
    QList<Row> rowsOf(const QString& statement) const
    {
        // Each expected-answer statement must select the guid first and the matched text second.
        // Column 0 is read as the key and column 1 as the text.
        DbQuery query = data->query(statement);
        query.exec();
        QList<Row> rows;
        while (query.next())
            rows << Row{query.guid(0), query.text(1)};
        return rows;
    }

    // The keys of the seeded rows whose text the predicate accepts.
    Keys matching(const QString& statement, const std::function<bool(const QString&)>& accepts)
    {
        Keys keys;
        for (const Row& row : rowsOf(statement))
            if (accepts(row.text))
                keys.insert(row.key);
        return keys;
    }

    // The rows whose text starts with the trimmed text, any letter case. A blank text may also
    // find nothing at all.
    Answers startingWith(const QString& statement, const QString& text)
    {
        // The text is trimmed and lower-cased before matching. For example, "  PAN" finds both
        // "Panadol 500" and "Pan". An empty text would match every row, so finding no rows is
        // added as a second right answer.
        const QString wanted = folded(text.trimmed());
        Answers answers{matching(
            statement, [&](const QString& row) { return folded(row).startsWith(wanted); })};
        if (wanted.isEmpty())
            answers << Keys{};
        return answers;
    }

    Answers containing(const QString& statement, const QString& text)
    {
        // Like startingWith, but the text may occur anywhere in the row. For example, "500" finds
        // both "Panadol 500" and "500 mg" among the decoys.
        const QString wanted = folded(text.trimmed());
        Answers answers{
            matching(statement, [&](const QString& row) { return folded(row).contains(wanted); })};
        if (wanted.isEmpty())
            answers << Keys{};
        return answers;
    }

    Keys sameText(const QString& statement, const QString& text)
    {
        // A whole-text match after trimming and lower-casing, with exactly one right answer. For
        // example, "pan" finds "Pan" but not "Panadol 500".
        const QString wanted = folded(text.trimmed());
        return matching(statement, [&](const QString& row) { return folded(row) == wanted; });
    }

    // The rows whose number (as stored text) is the text, Arabic-Indic digits read as Latin.
    Keys sameNumber(const QString& statement, const QString& text)
    {
        // Only the search text is trimmed and given Latin digits. The stored number is compared
        // exactly as read.
        const QString wanted = latinDigits(text.trimmed());
        return matching(statement, [&](const QString& row) { return row == wanted; });
    }

    // A box that takes a whole number as a number may answer with the rows of that number.
    Answers orNumbered(Answers answers, const QString& statement, const QString& text)
    {
        // The matched number and the empty set are added as further right answers only for a whole
        // number. So "7" may find names starting with 7, the row numbered 7, or nothing.
        if (isWholeNumber(text.trimmed()))
            answers << sameNumber(statement, text) << Keys{};
        return answers;
    }

    // The item whose code, or an extra barcode of which, is the text.
    Keys itemCoded(const QString& text)
    {
        // Compares exactly, case included, against the item codes and against the barcodes joined
        // to their items. The seeded codes are "M" plus the number, and each barcode is the item's
        // name, so "Pan" finds the item "Pan" through its barcode.
        const QString code = text.trimmed();
        Keys keys = matching(u"select guid,matnum from mat00"_s,
                             [&](const QString& row) { return row == code; });
        keys += matching(u"select m.guid,b.Barcode from Barcode00 b "
                         u"join mat00 m on m.guid=b.parentGuid"_s,
                         [&](const QString& row) { return row == code; });
        return keys;
    }

    // A box that scans codes may answer with the item the text is the code of.
    Answers orCoded(Answers answers, const QString& text)
    {
        // The coded items become one more right answer only when some item has this code. The
        // name-prefix answer stays right as well.
        if (const Keys coded = itemCoded(text); !coded.isEmpty())
            answers << coded;
        return answers;
    }

    // Counts the rows of every seeded table, including users and the sales. A count of -1 marks a
    // table that can no longer be read.
    QMap<QString, int> rowCounts()
    {
        static const QStringList tables{u"mat00"_s,      u"Category00"_s, u"Barcode00"_s,
                                        u"Customer00"_s, u"Taameen00"_s,  u"Connect_Table"_s,
                                        u"Sundres00"_s,  u"Depot00"_s,    u"Currency00"_s,
                                        u"users"_s,      u"Au00"_s};
        QMap<QString, int> counts;
        for (const QString& table : tables) {
            try {
                counts.insert(table, scalar(db(), u"select count(*) from "_s + table).toInt());
            } catch (const DbError&) {
                counts.insert(table, -1); // the table is gone
            }
        }
        return counts;
    }

    QString described(const Keys& keys) const
    {
        // Each key is shown by its seeded name, or by the key itself when it is unknown. The names
        // are sorted so that a message reads the same however the set iterates.
        QStringList names;
        for (const QString& key : keys)
            names << u"«"_s + shownText(m_names.value(key, key)) + u"»"_s;
        names.sort();
        return u"{"_s + names.join(u", "_s) + u"}"_s;
    }

    // Asks each lookup for each hostile text; one failure per lookup lists every wrong answer.
    void expectLiteralAnswers(const QList<Lookup>& lookups)
    {
        for (const Lookup& lookup : lookups) {
            QStringList problems;
            for (const HostileText& hostile : hostileTexts()) {
                const QString label = QString::fromLatin1(hostile.label);
                // Counts are taken before the call and after it, even when the call throws, so a
                // lookup that writes or drops a table before failing is still reported.
                const QMap<QString, int> before = rowCounts();
                try {
                    const Keys found = lookup.find(*data, hostile.text);
                    const Answers answers = lookup.answers(hostile.text);
                    // The found set must equal one of the right sets exactly. One key too many or
                    // too few fails.
                    if (!answers.contains(found)) {
                        QStringList expected;
                        for (const Keys& answer : answers)
                            expected << described(answer);
                        problems << u"%1: found %2, expected %3"_s.arg(label, described(found),
                                                                       expected.join(u" or "_s));
                    }
                } catch (const DbError& e) {
                    problems << u"%1: a database error: %2"_s.arg(label, e.message().left(200));
                } catch (const std::exception& e) {
                    problems << u"%1: threw %2: %3"_s.arg(label, typeName(e),
                                                          QString::fromUtf8(e.what()).left(200));
                }
                const QMap<QString, int> after = rowCounts();
                if (after != before)
                    problems << u"%1: the row counts changed"_s.arg(label);
                // The count of a dropped users table reads as -1, which is reported on its own
                // line.
                if (after.value(u"users"_s) < 0)
                    problems << u"%1: the users table is gone"_s.arg(label);
            }
            // Problems are gathered across all hostile texts, so each lookup fails at most once
            // and lists every wrong answer.
            EXPECT_TRUE(problems.isEmpty()) << lookup.name << " with hostile texts:\n"
                                            << problems.join(u'\n').toStdString();
        }
    }

    // The searches by the start of a name, each with the rows it searches.
    QList<Lookup> prefixLookups()
    {
        // Customers and suppliers share Customer00 and are told apart by the Customer column,
        // which is seeded as 1 and 0.
        const QString items = u"select guid,matname from mat00"_s;
        const QString customers = u"select guid,cname from Customer00 where Customer=1"_s;
        const QString suppliers = u"select guid,cname from Customer00 where Customer=0"_s;
        return {
            {"ItemStore::findItems",
             [](TDataMod& d, const QString& t) { return keysOf(ItemStore::findItems(d, t)); },
             [=, this](const QString& t) { return orCoded(startingWith(items, t), t); }},
            {"ItemStore::findItems by foreign name",
             [](TDataMod& d, const QString& t) {
                 // The same search over MatNameEng. The seed fills that column with the same name
                 // as matname.
                 return keysOf(ItemStore::findItems(d, t, ItemStore::NameField::ForeignName));
             },
             [this](const QString& t) {
                 return orCoded(startingWith(u"select guid,MatNameEng from mat00"_s, t), t);
             }},
            {"ItemStore::findCompanies",
             [](TDataMod& d, const QString& t) { return keysOf(ItemStore::findCompanies(d, t)); },
             [this](const QString& t) {
                 // The company search over categories may also answer with the category whose nnum
                 // is the text.
                 return orNumbered(startingWith(u"select guid,cname from Category00"_s, t),
                                   u"select guid,nnum from Category00"_s, t);
             }},
            {"PartyStore::findByName, customers",
             [](TDataMod& d, const QString& t) {
                 return keysOf(PartyStore::findByName(d, PartyKind::Customer, t));
             },
             [=, this](const QString& t) { return startingWith(customers, t); }},
            {"PartyStore::findByName, suppliers",
             [](TDataMod& d, const QString& t) {
                 return keysOf(PartyStore::findByName(d, PartyKind::Supplier, t));
             },
             [=, this](const QString& t) { return startingWith(suppliers, t); }},
            {"PartyStore::lookup, customers",
             [](TDataMod& d, const QString& t) {
                 return keysOf(PartyStore::lookup(d, PartyKind::Customer, t));
             },
             [=, this](const QString& t) {
                 // Unlike findByName, lookup may also find a customer by number, so a whole-number
                 // text has extra right answers.
                 return orNumbered(startingWith(customers, t),
                                   u"select guid,nnum from Customer00 where Customer=1"_s, t);
             }},
            {"PartyStore::findInsurers",
             [](TDataMod& d, const QString& t) { return keysOf(PartyStore::findInsurers(d, t)); },
             [this](const QString& t) {
                 return orNumbered(startingWith(u"select guid,tname from Taameen00"_s, t),
                                   u"select guid,tnum from Taameen00"_s, t);
             }},
            {"PartyStore::findLinkedSuppliers",
             [](TDataMod& d, const QString& t) {
                 return keysOf(PartyStore::findLinkedSuppliers(d, t));
             },
             [=, this](const QString& t) {
                 // Linked suppliers are every stored supplier, because the seed links each one to
                 // the first customer.
                 return orNumbered(startingWith(suppliers, t),
                                   u"select guid,nnum from Customer00 where Customer=0"_s, t);
             }},
            {"UserStore::findUsers",
             [](TDataMod& d, const QString& t) { return keysOf(UserStore::findUsers(d, t)); },
             [this](const QString& t) {
                 // Users are seeded through UserStore, so their numbers come from it and are read
                 // back from the num column.
                 return orNumbered(startingWith(u"select guid,username from users"_s, t),
                                   u"select guid,num from users"_s, t);
             }},
            {"Sundries::findKinds",
             [](TDataMod& d, const QString& t) { return keysOf(Sundries::findKinds(d, t)); },
             [this](const QString& t) {
                 return startingWith(u"select guid,sname from Sundres00"_s, t);
             }},
            {"InvoiceLookups::findStores",
             [](TDataMod& d, const QString& t) { return keysOf(InvoiceLookups::findStores(d, t)); },
             [this](const QString& t) {
                 return startingWith(u"select guid,dname from Depot00"_s, t);
             }},
            {"InvoiceLookups::findCurrencies",
             [](TDataMod& d, const QString& t) {
                 return keysOf(InvoiceLookups::findCurrencies(d, t));
             },
             [this](const QString& t) {
                 return startingWith(u"select guid,curname from Currency00"_s, t);
             }},
            {"InvoiceLookups::findLineItems",
             [](TDataMod& d, const QString& t) {
                 return keysOf(InvoiceLookups::findLineItems(d, t));
             },
             [=, this](const QString& t) { return orCoded(startingWith(items, t), t); }},
            {"InvoiceEntry::findItems",
             [](TDataMod& d, const QString& t) {
                 // The boolean chooses whether codes count. With false, only the name prefix is
                 // right. With true, a coded item is right as well.
                 return keysOf(InvoiceEntry::findItems(d, t, false));
             },
             [=, this](const QString& t) { return startingWith(items, t); }},
            {"InvoiceEntry::findItems by code",
             [](TDataMod& d, const QString& t) {
                 return keysOf(InvoiceEntry::findItems(d, t, true));
             },
             [=, this](const QString& t) { return orCoded(startingWith(items, t), t); }},
        };
    }

    QString m_firstCustomer;
    QString m_firstSale;
    QString m_firstUser;
    QHash<QString, QString> m_names; // the seeded name of each key, for failure messages
};

TEST_P(HostileSearchTest, NameSearchesFindWhatStartsWithTheTextTakenLiterally)
{
    expectLiteralAnswers(prefixLookups());
}

TEST_P(HostileSearchTest, CategorySearchFindsWhatHoldsTheTextTakenLiterally)
{
    // Compared by item key, because each row of a category search carries the item's guid.
    const auto itemKeys = [](const CategorySearchResult& result) {
        Keys keys;
        for (const CategorySearchRow& row : result.rows)
            keys.insert(row.itemGuid);
        return keys;
    };
    // A row limit far above the number of seeded rows, so that no right answer is cut off.
    constexpr int AllRows = 5000;
    // Each item is joined to its category, so a category-name search expects every item of each
    // matching category.
    const QString joined = u" from mat00 m join Category00 c on c.guid=m.catguid"_s;
    expectLiteralAnswers({
        {"CategoryStore::searchItems by item name",
         [&](TDataMod& d, const QString& t) {
             // The category text is left empty while the item text is searched, and the reverse in
             // the next lookup, so each field is tested on its own.
             return itemKeys(CategoryStore::searchItems(d, {}, t, AllRows));
         },
         [&](const QString& t) { return containing(u"select m.guid,m.matname"_s + joined, t); }},
        {"CategoryStore::searchItems by category name",
         [&](TDataMod& d, const QString& t) {
             return itemKeys(CategoryStore::searchItems(d, t, {}, AllRows));
         },
         [&](const QString& t) { return containing(u"select m.guid,c.cname"_s + joined, t); }},
    });
}

TEST_P(HostileSearchTest, ExactLookupsFindOnlyTheRowOfThatText)
{
    expectLiteralAnswers({
        {"ResolveItemCode",
         [](TDataMod& d, const QString& t) {
             const QString key = ResolveItemCode(d, t);
             // UnknownItemCode is the result when no item matches, so it maps to the empty set.
             return key == UnknownItemCode ? Keys{} : Keys{key};
         },
         [this](const QString& t) { return Answers{itemCoded(t)}; }},
        {"CategoryStore::itemsNamed",
         [](TDataMod& d, const QString& t) { return keysOf(CategoryStore::itemsNamed(d, t)); },
         [this](const QString& t) {
             return Answers{sameText(u"select guid,matname from mat00"_s, t)};
         }},
        {"CategoryStore::findByNumber",
         [](TDataMod& d, const QString& t) { return keysOf(CategoryStore::findByNumber(d, t)); },
         [this](const QString& t) {
             // Categories are found by cnum, which the seed fills with the text form of the
             // number.
             return Answers{sameNumber(u"select guid,cnum from Category00"_s, t)};
         }},
        {"ReferenceLists::findStore",
         [](TDataMod& d, const QString& t) {
             const std::optional<StoreRecord> store = ReferenceLists::findStore(d, t);
             return store ? Keys{store->guid} : Keys{};
         },
         [this](const QString& t) {
             // Stores are found by num, which the seed fills with the text form of the number.
             return Answers{sameNumber(u"select guid,num from Depot00"_s, t)};
         }},
        {"PartyStore::byNumber",
         [](TDataMod& d, const QString& t) {
             const std::optional<Party> party = PartyStore::byNumber(d, PartyKind::Customer, t);
             return party ? Keys{party->guid} : Keys{};
         },
         [this](const QString& t) {
             return Answers{sameNumber(u"select guid,num from Customer00 where Customer=1"_s, t)};
         }},
        {"UserLogin::authenticate with the right password",
         [](TDataMod& d, const QString& t) {
             return keysOf(UserLogin::authenticate(d, t, Password));
         },
         [this](const QString& t) {
             // The login name has to be the whole name after trimming and lower-casing, so
             // sameText gives the only right answer.
             return Answers{sameText(u"select guid,username from users"_s, t)};
         }},
        {"UserLogin::authenticate with a wrong password",
         [](TDataMod& d, const QString& t) {
             // No user has this password, so every name must fail to log in.
             return keysOf(UserLogin::authenticate(d, t, u"wrong"_s));
         },
         [](const QString&) { return Answers{Keys{}}; }},
        {"UserLogin::authenticate with the text as password",
         [this](TDataMod& d, const QString& t) {
             // The first user's name with the hostile text as the password. The expected answer is
             // that nobody logs in.
             return keysOf(UserLogin::authenticate(d, m_firstUser, t));
         },
         [](const QString&) { return Answers{Keys{}}; }},
    });
}

TEST_P(HostileSearchTest, InvoiceBrowsingTakesTheTextAsNoPartyAndNoNumber)
{
    expectLiteralAnswers({
        {"InvoiceBrowse::findByNumber",
         [](TDataMod& d, const QString& t) {
             return keysOf(InvoiceBrowse::findByNumber(d, InvoiceMode::sale(), t));
         },
         [this](const QString& t) {
             // Sales are the Au00 rows with typef 1. The text is compared with the order number as
             // the engine returns it as text.
             return Answers{sameNumber(u"select guid,ordernum from Au00 where typef=1"_s, t)};
         }},
        // A blank party is every party's list, as a cleared box is.
        {"InvoiceBrowseList::setParty, then first",
         [](TDataMod& d, const QString& t) {
             InvoiceBrowseList list(d, InvoiceMode::sale());
             list.setParty(t);
             return keysOf(list.first());
         },
         [this](const QString& t) {
             // Blank text stands for every party, so sale 1 comes first. Any other text must be
             // taken as no party and find no sale.
             return Answers{t.trimmed().isEmpty() ? Keys{m_firstSale} : Keys{}};
         }},
        // Standing on no stored document, "next" goes to the first.
        {"InvoiceBrowseList::standOn, then next",
         [](TDataMod& d, const QString& t) {
             InvoiceBrowseList list(d, InvoiceMode::sale());
             list.standOn(t);
             return keysOf(list.next());
         },
         [this](const QString&) { return Answers{Keys{m_firstSale}}; }},
    });
}

// The names with a percent sign or an underscore are found by exactly those characters, and the
// names those characters would match as wildcards are not.
TEST_P(HostileSearchTest, PercentAndUnderscoreInANameFindThatNameOnly)
{
    // Each text and the only names it may find. Read as wildcards, "50%" would also find "500 mg",
    // "a_b" would also find "axb", and a leading "_" would find every name.
    const struct
    {
        QString text;
        QStringList names;
    } cases[]{
        {u"50%"_s, {u"50% off"_s}},
        {u"a_b"_s, {u"a_b"_s}},
        {u"%_%"_s, {u"%_%"_s}},
        {u"_"_s, {u"_"_s}},
    };
    for (const Lookup& lookup : prefixLookups()) {
        for (const auto& c : cases) {
            QStringList found;
            try {
                // Found keys are turned into seeded names and sorted, so the order of the results
                // does not matter. A throw is recorded as an entry, so it shows in the mismatch
                // message.
                for (const QString& key : lookup.find(*data, c.text))
                    found << m_names.value(key, key);
            } catch (const std::exception& e) {
                found << u"threw: "_s + QString::fromUtf8(e.what());
            }
            found.sort();
            EXPECT_EQ(found, c.names) << lookup.name << " for " << c.text.toStdString();
        }
    }
}

VX_INSTANTIATE_ENGINE_TESTS(HostileSearchTest);
