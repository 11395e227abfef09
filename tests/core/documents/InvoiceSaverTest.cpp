/*
 * Exercises InvoiceSaver through the invoice fixture: documents are saved, edited after
 * LoadInvoice, refused or removed. Each result is checked in the stored tables, in the posted
 * stock per item and store, and in mismatches(), which must stay empty when the posted stock
 * agrees with the documents. In the fixture's line() calls the arguments after the item are the
 * unit, quantity, gift, store and price, as the step names show. The gift is counted in pieces: a
 * box is 12 pieces and a carton 144, so 2 boxes + 1 free post 25.
 */
#include "core/db/DisplayFormat.h"
#include "core/documents/InvoiceLoader.h"
#include "support/InvoiceFixture.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Returns the first line holding the item, so an edit can change it in place; with no such line it
// throws, which fails the test.
InvoiceLine& lineOf(InvoiceDocument& document, const QString& item)
{
    for (InvoiceLine& line : document.lines) {
        if (line.item == item)
            return line;
    }
    throw std::logic_error("no such line");
}

} // namespace

using InvoiceSaverTest = InvoiceFixture;

// Every kind of save, edit and deletion, each followed by the posted stock it must leave and by
// the check that the posted stock still equals what the documents give.
TEST_P(InvoiceSaverTest, PostedStockFollowsEverySaveEditAndDeletion)
{
    QString purchase, sale;
    // After a step, boxes1, boxes2 and strips1 hold the posted pieces of boxes in store 1, boxes
    // in store 2 and strips in store 1.
    struct Step
    {
        const char* what;
        std::function<void()> act;
        double boxes1, boxes2, strips1;
    };
    const QList<Step> steps{
        {"opening stock: a carton, 5 pieces",
         [&] {
             // A carton of 144 pieces and 5 strip pieces start store 1.
             save(document(InvoiceMode::openingStock(), {line(boxes, 3, 1), line(strips, 1, 5)}));
         },
         144, 0, 5},
        {"purchase: 2 boxes + 1 free, 3 pieces into store 2",
         [&] {
             // 2 boxes + 1 free add 25 in store 1 (169), and the second line puts 3 pieces in
             // store 2.
             purchase = save(document(InvoiceMode::purchase(),
                                      {line(boxes, 2, 2, 1), line(boxes, 1, 3, 0, store2)}))
                            .guid;
         },
         169, 3, 5},
        {"sale: 2 boxes + 1 free, 2 strips",
         [&] {
             // The sale takes the same 25 back (144), and 2 strips take 20 pieces, 5 − 20 = −15.
             // Its next edits take 3 boxes + 1 = 37 (132), then move them to store 2: 169 there is
             // back in store 1 and 3 − 37 = −34.
             sale = save(document(InvoiceMode::sale(), {line(boxes, 2, 2, 1), line(strips, 2, 2)}))
                        .guid;
         },
         144, 3, -15},
        {"sale edited: 3 boxes",
         [&] { edit(sale, [&](InvoiceDocument& d) { lineOf(d, boxes.guid).quantity = u"3"_s; }); },
         132, 3, -15},
        {"sale edited: the boxes leave store 2 instead",
         [&] { edit(sale, [&](InvoiceDocument& d) { lineOf(d, boxes.guid).store = store2; }); },
         169, -34, -15},
        {"sale edited: pieces instead of boxes",
         [&] {
             // Pieces instead of boxes: 3 + 1 free = 4, so store 2 goes from −34 to 3 − 4 = −1.
             edit(sale,
                  [&](InvoiceDocument& d) { lineOf(d, boxes.guid).unit = boxes.units.u1guid; });
         },
         169, -1, -15},
        {"sale edited: the strips line becomes a carton of boxes",
         [&] {
             // The former strips line now takes a carton from store 1: 169 − 144 = 25, and the 20
             // strip pieces return (5).
             edit(sale, [&](InvoiceDocument& d) {
                 InvoiceLine& l = lineOf(d, strips.guid);
                 l.item = boxes.guid;
                 l.unit = boxes.units.u3guid;
                 l.quantity = u"1"_s;
             });
         },
         25, -1, 5},
        {"purchase edited: the store 2 line deleted",
         [&] {
             edit(purchase, [&](InvoiceDocument& d) {
                 // Removing the purchase's store 2 line withdraws its 3 pieces: −1 − 3 = −4.
                 d.lines.removeIf([&](const InvoiceLine& l) { return l.store == store2; });
             });
         },
         25, -4, 5},
        {"sale return: a box",
         [&] { save(document(InvoiceMode::saleReturn(), {line(boxes, 2, 1)})); }, 37, -4, 5},
        {"purchase return: a piece + 2 free",
         [&] { save(document(InvoiceMode::purchaseReturn(), {line(strips, 1, 1, 2)})); }, 37, -4,
         2},
        {"the sale deleted", [&] { InvoiceSaver::remove(*data, sale); }, 181, 0, 2},
    };
    // The last steps: the returned box adds 12 (37), the purchase return takes 1 + 2 free pieces
    // (2), and deleting the sale gives back 144 in store 1 and 4 in store 2.
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(posted(boxes, store1), step.boxes1) << step.what;
        EXPECT_EQ(posted(boxes, store2), step.boxes2) << step.what;
        EXPECT_EQ(posted(strips, store1), step.strips1) << step.what;
        EXPECT_EQ(mismatches(), QStringList()) << step.what;
    }
}

TEST_P(InvoiceSaverTest, BadInputIsRefusedWithItsMessageAndNothingIsWritten)
{
    // A fresh guid with no store behind it, for the checks that need an existing store.
    const QString otherStore = Guid::create();
    struct Case
    {
        std::function<void(InvoiceDocument&)> spoil;
        QString message;
    };
    const auto onLine2 = [](const std::function<void(InvoiceLine&)>& spoil) {
        return [spoil](InvoiceDocument& d) { spoil(d.lines[1]); };
    };
    // Each case spoils one field of an otherwise valid document and expects that check's refusal;
    // a supplier on a sale or an unknown store is treated like an empty field.
    const QList<Case> cases{
        {[](InvoiceDocument& d) { d.header.takeNextNumber = false; },
         u"ادخل رقم الفاتورة او اضغط على جديد ليتم اخذ رقم تسلسلي للفاتورة"_s},
        {[](InvoiceDocument& d) {
             d.header.takeNextNumber = false;
             d.header.number = u"12a"_s;
         },
         u"رقم الفاتورة يجب ان يكون عددا صحيحا موجبا"_s},
        {[](InvoiceDocument& d) {
             d.header.takeNextNumber = false;
             d.header.number = u"-4"_s;
         },
         u"رقم الفاتورة يجب ان يكون عددا صحيحا موجبا"_s},
        {[](InvoiceDocument& d) { d.header.party.clear(); }, u"ادخل اسم الشخص"_s},
        {[&](InvoiceDocument& d) { d.header.party = supplier; }, u"ادخل اسم الشخص"_s},
        {[](InvoiceDocument& d) { d.header.store.clear(); }, u"ادخل اسم المستودع"_s},
        {[&](InvoiceDocument& d) { d.header.store = otherStore; }, u"ادخل اسم المستودع"_s},
        {[](InvoiceDocument& d) {
             // With every item cleared no usable line is left, so the document counts as having no
             // lines.
             for (InvoiceLine& l : d.lines)
                 l.item.clear();
         },
         u"لا يمكن اضافة فاتورة بدون اقلام"_s},
        {[](InvoiceDocument& d) { d.lines = QList<InvoiceLine>(MaxInvoiceLines + 1, d.lines[0]); },
         u"لا يمكن ان تزيد اقلام الفاتورة عن 7999 سطرا"_s},
        {[](InvoiceDocument& d) { d.header.date = {}; }, u"تاريخ الفاتورة غير صحيح"_s},
        {[](InvoiceDocument& d) { d.header.discountPercent = u"x"_s; },
         u"القيمة في حقل حسم مئوي يجب ان تكون رقما غير سالب"_s},
        {[](InvoiceDocument& d) { d.header.downPayment = u"-5"_s; },
         u"القيمة في حقل دفعة على الحساب يجب ان تكون رقما غير سالب"_s},
        {[](InvoiceDocument& d) { d.header.insuranceNumber = u"7.5"_s; },
         u"القيمة في حقل رقم التأمين يجب ان تكون عددا صحيحا غير سالب"_s},
        {[](InvoiceDocument& d) { d.header.insurer = Guid::create(); },
         u"شركة التأمين غير موجودة"_s},
        {onLine2([](InvoiceLine& l) { l.quantity = u"2,x"_s; }),
         u"القيمة في حقل الكمية في السطر 2 يجب ان تكون رقما غير سالب"_s},
        {onLine2([](InvoiceLine& l) { l.price = u"-1"_s; }),
         u"القيمة في حقل السعر في السطر 2 يجب ان تكون رقما غير سالب"_s},
        {onLine2([](InvoiceLine& l) { l.rate = u"inf"_s; }),
         u"القيمة في حقل التعادل في السطر 2 يجب ان تكون رقما غير سالب"_s},
        {onLine2([](InvoiceLine& l) { l.gift = u"1.5"_s; }),
         u"القيمة في حقل هدية في السطر 2 يجب ان تكون عددا صحيحا غير سالب"_s},
        {onLine2([](InvoiceLine& l) { l.expiry = u"2027-02-30"_s; }),
         u"تاريخ الصلاحية في السطر 2 غير صحيح"_s},
        {onLine2([](InvoiceLine& l) { l.item = Guid::create(); }),
         u"المادة في السطر 2 غير موجودة"_s},
        {onLine2([&](InvoiceLine& l) { l.unit = boxes.units.u2guid; }),
         u"الوحدة في السطر 2 ليست من وحدات المادة"_s},
        {onLine2([&](InvoiceLine& l) { l.unit = strips.units.u3guid; }), // a unit without a name
         u"الوحدة في السطر 2 ليست من وحدات المادة"_s},
        {onLine2([&](InvoiceLine& l) { l.store = otherStore; }),
         u"المستودع في السطر 2 غير موجود"_s},
        {onLine2([](InvoiceLine& l) { l.currency = Guid::create(); }),
         u"العملة في السطر 2 غير موجودة"_s},
        {onLine2([](InvoiceLine& l) { l.guid = Guid::create(); }),
         u"السطر 2 ليس من اقلام هذه الفاتورة"_s},
        {[](InvoiceDocument& d) { d.header.guid = Guid::create(); }, u"الفاتورة غير موجودة"_s},
    };
    for (const Case& c : cases) {
        // A new valid document for each case, so only the spoiled field differs; payment type 1
        // with a down payment of 50 keeps the down-payment checks in play.
        InvoiceDocument d =
            document(InvoiceMode::sale(), {line(boxes, 2, 2, 1), line(strips, 2, 1)});
        d.header.paymentType = 1;
        d.header.downPayment = u"50"_s;
        c.spoil(d);
        EXPECT_EQ(refusal(d), c.message);
    }
    // No refused case may leave a row in the header, line, stock or payment tables.
    for (const QString& table : {u"Au00"_s, u"Pu00"_s, u"MaterialAmounts00"_s, u"payt00"_s})
        EXPECT_EQ(rows(table), 0) << table.toStdString();
}

TEST_P(InvoiceSaverTest, ARefusedEditOrADatabaseFailureLeavesTheStoredDocumentAsItWas)
{
    const QString sale =
        save(document(InvoiceMode::sale(), {line(boxes, 2, 2), line(strips, 1, 1)})).guid;
    std::optional<LoadedInvoice> loaded = LoadInvoice(*data, sale);
    ASSERT_TRUE(loaded);
    InvoiceDocument changed = loaded->document;
    changed.lines[0].quantity = u"5"_s;
    changed.lines.append(line(boxes, 1, 7));
    // The first attempt fails validation on the strips line's gift, before any write.
    changed.lines[1].gift = u"x"_s;
    EXPECT_FALSE(refusal(changed).isEmpty());

    // A failure at the very last step, the down payment, takes every earlier step back with it.
    changed.lines[1].gift.clear();
    changed.header.paymentType = 1;
    changed.header.downPayment = u"10"_s;
    // Dropping payt00 makes the down-payment write fail after the line and stock writes are done.
    DbQuery(db(), u"drop table payt00"_s).exec();
    EXPECT_EQ(refusal(changed), InvoiceSaver::SaveFailedMessage);

    // The stored sale is untouched: 2 boxes are 24 pieces, one strip piece, 2 lines and quantity
    // 2.
    EXPECT_EQ(posted(boxes, store1), -24);
    EXPECT_EQ(posted(strips, store1), -1);
    EXPECT_EQ(rows(u"Pu00"_s), 2);
    EXPECT_EQ(LoadInvoice(*data, sale)->document.lines[0].quantity, u"2"_s);
}

TEST_P(InvoiceSaverTest, NumbersAreCheckedOnTheDocumentsSide)
{
    // Builds a one-line document with a typed number instead of the automatic one.
    const auto numbered = [&](const InvoiceMode& mode, const QString& number) {
        InvoiceDocument d = document(mode, {line(boxes, 1, 1)});
        d.header.takeNextNumber = false;
        d.header.number = number;
        return d;
    };
    const InvoiceSaver::Saved first = save(numbered(InvoiceMode::purchase(), u"5"_s));
    // An open order of the same number on the sale side.
    data->query(u"insert into au00(guid,ordernum,num,typef,ch,cguid)values(?,7,7,1,0,?)"_s)
        .bindAll(Guid::create(), customer)
        .exec();

    // A sale return shares the purchase side, where 5 is taken; a purchase return is on the sale
    // side and may use 5.
    EXPECT_EQ(refusal(numbered(InvoiceMode::saleReturn(), u"5"_s)), u"الرقم موجود مسبقا"_s);
    EXPECT_EQ(save(numbered(InvoiceMode::purchaseReturn(), u"5"_s)).number, 5);
    // Invoices and open orders share the numbers of their side.
    EXPECT_EQ(refusal(numbered(InvoiceMode::sale(), u"7"_s)), u"الرقم موجود مسبقا"_s);

    // A stored document may keep its number, but not take another document's.
    const QString second = save(numbered(InvoiceMode::purchase(), u"6"_s)).guid;
    // A stored document taking another document's number is refused with its own message, unlike a
    // new one.
    EXPECT_EQ(refusal([&] {
                  InvoiceDocument d = LoadInvoice(*data, second)->document;
                  d.header.number = u"5"_s;
                  return d;
              }()),
              u"هذا الرقم موجود"_s);
    // Editing the first purchase keeps its number 5.
    EXPECT_EQ(edit(first.guid, [](InvoiceDocument& d) { d.header.notes = u"ن"_s; }).number, 5);

    // Two purchase-side documents, numbered 5 and 6: the count proposes 3, then 4, then 5, which
    // is taken like 6, so the next free number is 7.
    for (const int expected : {3, 4, 7})
        EXPECT_EQ(save(document(InvoiceMode::saleReturn(), {line(boxes, 1, 1)})).number, expected);
}

TEST_P(InvoiceSaverTest, TheHeaderIsWrittenOnceAndKeepsItsFirstNumberAndDate)
{
    InvoiceSaver::Options options;
    options.userGuid = Guid::create();
    options.today = QDate(2026, 11, 30);
    InvoiceDocument ret = document(InvoiceMode::purchaseReturn(), {line(strips, 2, 1)});
    ret.header.party = supplier; // the mode decides the party
    const InvoiceSaver::Saved saved = save(ret, options);
    EXPECT_TRUE(Guid::isValid(saved.guid));
    // The first purchase return gets number 1.
    EXPECT_EQ(saved.number, 1);

    options.today = QDate(2026, 12, 24);
    // The edit saves later and with typed number 9.
    edit(
        saved.guid, [](InvoiceDocument& d) { d.header.number = u"9"_s; }, options);
    DbQuery header = data->query(u"select ordernum,num,typef,cguid,tdate,valdate,ch,userguid,"
                                 u"TaamGuid,TamNum,tach,chdate from au00"_s);
    header.exec();
    ASSERT_TRUE(header.next());
    // ordernum takes the new 9 while num keeps the first 1, and both dates keep the first save's
    // day instead of the later today.
    EXPECT_EQ(header.integer(0), 9);
    EXPECT_EQ(header.integer(1), 1);
    EXPECT_EQ(header.integer(2), 1);
    EXPECT_EQ(header.guid(3), PseudoParty::PurchaseReturn);
    EXPECT_EQ(header.date(4), QDate(2026, 11, 30));
    EXPECT_EQ(header.date(5), QDate(2026, 11, 30));
    EXPECT_EQ(header.integer(6), 1);
    EXPECT_EQ(header.guid(7), options.userGuid);
    // Without insurance the insurer guid is null and its number is −1.
    EXPECT_EQ(header.guid(8), Guid::Null);
    EXPECT_EQ(header.number(9), -1);
    EXPECT_EQ(header.integer(10), 0);
    EXPECT_EQ(header.date(11), day);
    EXPECT_FALSE(header.next());

    const QString opening = save(document(InvoiceMode::openingStock(), {line(boxes, 1, 1)})).guid;
    // Opening stock is stored with num −1, so a second opening-stock document collides and is
    // refused as a duplicate number.
    EXPECT_EQ(scalar(db(), u"select num from au00 where guid=?"_s, opening).toInt(), -1);
    EXPECT_EQ(refusal(document(InvoiceMode::openingStock(), {line(boxes, 1, 1)})),
              u"الرقم موجود مسبقا"_s);
}

TEST_P(InvoiceSaverTest, AStoredDocumentIsChangedOnlyInItsOwnKindOfWindow)
{
    const QString sale = save(document(InvoiceMode::sale(), {line(boxes, 1, 1)})).guid;
    const auto transfer = Guid::create();
    const auto order = Guid::create();
    // Raw headers the saver never wrote: a transfer (num −4, ch 1), then an open order (ch 0) of
    // the customer.
    data->query(u"insert into au00(guid,ordernum,num,typef,ch,cguid)values(?,-4,-4,1,1,?)"_s)
        .bindAll(transfer, Guid::create())
        .exec();
    data->query(u"insert into au00(guid,ordernum,num,typef,ch,cguid)values(?,3,3,1,0,?)"_s)
        .bindAll(order, customer)
        .exec();
    struct Case
    {
        QString guid;
        InvoiceMode mode;
        QString message;
    };
    const QList<Case> cases{
        {sale, InvoiceMode::purchaseReturn(), u"هذه الفاتورة ليست من نوع هذه النافذة"_s},
        {sale, InvoiceMode::purchase(), u"هذه الفاتورة ليست من نوع هذه النافذة"_s},
        {transfer, InvoiceMode::sale(),
         u"لا يمكن تعديل فاتورة مناقلة بين المستودعات من نافذة الفواتير"_s},
        {order, InvoiceMode::sale(), u"لا يمكن تعديل طلبية غير منفذة من نافذة الفواتير"_s},
    };
    // Each case saves a 5-piece document under an existing guid from a window of another kind.
    for (const Case& c : cases) {
        InvoiceDocument d = document(c.mode, {line(boxes, 1, 5)});
        d.header.guid = c.guid;
        EXPECT_EQ(refusal(d), c.message);
    }
    // Only the original sale's one piece is posted; no refused save moved stock.
    EXPECT_EQ(posted(boxes, store1), -1);
}

TEST_P(InvoiceSaverTest, APurchaseInvoiceRefreshesThePricesOfItsLatestItems)
{
    struct Case
    {
        const char* what;
        InvoiceMode mode;
        // followsLast and autoPublic set the two saver options; price2 and salp2 are the mat00
        // values expected after the save.
        bool followsLast, autoPublic;
        QDate date;
        double price2, salp2;
    };
    const QDate later(2026, 12, 20);
    // The sale prices 120 and 132 are 1.2 times the purchase price they follow (100 and 110); a
    // purchase dated before the opening stock and a sale return leave both prices as reset.
    const QList<Case> cases{
        {"purchase price follows", InvoiceMode::purchase(), true, false, later, 110, 130},
        {"sale price from the stored purchase price", InvoiceMode::purchase(), false, true, later,
         100, 120},
        {"both", InvoiceMode::purchase(), true, true, later, 110, 132},
        {"an older purchase", InvoiceMode::purchase(), true, true, day.addDays(-1), 100, 130},
        {"a sale return", InvoiceMode::saleReturn(), true, true, later, 100, 130},
    };
    // A purchase-side document holding the item, dated `day`.
    save(document(InvoiceMode::openingStock(), {line(boxes, 2, 1)}));
    for (const Case& c : cases) {
        // Prices are reset before each case, so no case depends on the one before.
        data->query(u"update mat00 set price2=100, salp2=130"_s).exec();
        // The box line is priced 110; the strips line gives a second item.
        InvoiceDocument d = document(c.mode, {line(boxes, 2, 1, 0, {}, 110), line(strips, 1, 1)});
        d.header.date = c.date;
        InvoiceSaver::Options options;
        options.purchasePriceFollowsLast = c.followsLast;
        options.autoPublicPrices = c.autoPublic;
        save(d, options);
        DbQuery prices = data->query(u"select price2,salp2,price1 from mat00 where guid=?"_s);
        prices.bind(boxes.guid).exec();
        ASSERT_TRUE(prices.next());
        EXPECT_EQ(prices.number(0), c.price2) << c.what;
        EXPECT_EQ(prices.number(1), c.salp2) << c.what;
        // price1 stays 0 in every case.
        EXPECT_EQ(prices.number(2), 0) << c.what;
    }
}

TEST_P(InvoiceSaverTest, ADeferredInvoiceRecordsItsDownPaymentOnce)
{
    InvoiceSaver::Options options;
    options.today = QDate(2026, 12, 2);
    InvoiceDocument d = document(InvoiceMode::sale(), {line(boxes, 1, 1)});
    d.header.paymentType = 1;
    d.header.downPayment = u"100"_s;
    const InvoiceSaver::Saved saved = save(d, options);
    // An edit with no changes must not record the down payment a second time.
    edit(
        saved.guid, [](InvoiceDocument&) {}, options);

    InvoiceDocument cash = document(InvoiceMode::sale(), {line(boxes, 1, 1)});
    // A cash sale with a down payment records no payment.
    cash.header.downPayment = u"100"_s;
    save(cash, options);

    DbQuery payment = data->query(u"select pguid,amount,pdate,customer,notes from payt00"_s);
    payment.exec();
    ASSERT_TRUE(payment.next());
    EXPECT_EQ(payment.guid(0), customer);
    EXPECT_EQ(payment.number(1), 100);
    EXPECT_EQ(payment.date(2), options.today);
    EXPECT_EQ(payment.integer(3), 1);
    EXPECT_EQ(payment.text(4), u"دفعة على الحساب من الفاتورة الاجله رقم  %1"_s.arg(saved.number));
    // Exactly one payment row exists in all.
    EXPECT_FALSE(payment.next());
}

TEST_P(InvoiceSaverTest, ASavedDocumentLoadsBackAndSavesUnchanged)
{
    // The box line holds 1.5 boxes with 2 free; the strips line is moved to store 2 below.
    InvoiceDocument d = document(InvoiceMode::sale(), {line(boxes, 2, 1.5, 2), line(strips, 2, 3)});
    d.lines[0].expiry = u"2027-06-30"_s;
    d.lines[0].discount = u"10"_s;
    d.lines[1].store = store2;
    d.header.insured = true;
    d.header.insuranceShare = u"20"_s;
    d.header.discountAmount = u"4"_s;
    const QString guid = save(d).guid;

    const std::optional<LoadedInvoice> loaded = LoadInvoice(*data, guid);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->document.mode, InvoiceMode::sale());
    EXPECT_EQ(loaded->partyName, u"زبون"_s);
    EXPECT_EQ(loaded->storeName, u"مستودع 1"_s);
    ASSERT_EQ(loaded->document.lines.size(), 2);
    const InvoiceLine& first = loaded->document.lines[0];
    // Quantities load in display format, and a zero gift or an unset insurance number load as
    // empty strings.
    EXPECT_EQ(first.quantity, DisplayFormat::number(1.5));
    EXPECT_EQ(first.gift, u"2"_s);
    EXPECT_EQ(first.store, store1);
    EXPECT_EQ(DisplayFormat::parseDate(first.expiry), QDate(2027, 6, 30));
    EXPECT_EQ(loaded->lineNames[0].unit, u"علبة"_s);
    EXPECT_EQ(loaded->lineNames[1].store, u"مستودع 2"_s);
    EXPECT_EQ(loaded->document.lines[1].gift, QString());
    EXPECT_EQ(loaded->document.header.insuranceNumber, QString());

    const double before = posted(boxes, store1);
    // Saving the loaded document unchanged must move no stock and keep the expiry.
    save(loaded->document);
    EXPECT_EQ(posted(boxes, store1), before);
    EXPECT_EQ(LoadInvoice(*data, guid)->document.lines[0].expiry, first.expiry);
    // The strips line has no expiry; only the first ten characters of its stored vald are
    // compared.
    EXPECT_EQ(
        scalar(db(), u"select vald from pu00 where matguid=?"_s, strips.guid).toString().left(10),
        u"1800-01-01"_s);
}

// An edit writes the columns it changed and keeps every other one as stored.
TEST_P(InvoiceSaverTest, EachChangedFieldOfAStoredLineIsWrittenAndTheRestKept)
{
    // The ten fields a user sees on a line, compared between what was submitted and what reloads.
    const auto visible = [](const InvoiceLine& l) {
        return QStringList{l.item,  l.unit,     l.store, l.currency, l.quantity,
                           l.price, l.discount, l.rate,  l.expiry,   l.gift};
    };
    // The changes build on each other on the same stored line; the item change also sets a strips
    // unit, because the box unit is not one of the strip's units.
    const std::vector<std::pair<const char*, std::function<void(InvoiceLine&)>>> changes{
        {"quantity", [](InvoiceLine& l) { l.quantity = u"4"_s; }},
        {"price", [](InvoiceLine& l) { l.price = u"7.5"_s; }},
        {"discount", [](InvoiceLine& l) { l.discount = u"5"_s; }},
        {"expiry", [](InvoiceLine& l) { l.expiry = DisplayFormat::date(QDate(2028, 1, 31)); }},
        {"gift", [](InvoiceLine& l) { l.gift = u"3"_s; }},
        {"store", [this](InvoiceLine& l) { l.store = store2; }},
        {"unit", [this](InvoiceLine& l) { l.unit = boxes.units.u3guid; }},
        {"item", [this](InvoiceLine& l) { l.item = strips.guid, l.unit = strips.units.u1guid; }},
    };
    InvoiceDocument d = document(InvoiceMode::sale(), {line(boxes, 2, 2, 1), line(strips, 1, 3)});
    d.lines[0].expiry = DisplayFormat::date(QDate(2027, 6, 30));
    const QString guid = save(d).guid;

    for (const auto& [field, change] : changes) {
        QStringList expected;
        edit(guid, [&](InvoiceDocument& stored) {
            change(stored.lines[0]);
            // expected is taken inside the edit callback after the change, so it holds exactly
            // what was submitted.
            expected = visible(stored.lines[0]);
        });
        const InvoiceLine reloaded = LoadInvoice(*data, guid)->document.lines[0];
        EXPECT_EQ(visible(reloaded), expected) << field;
        EXPECT_TRUE(mismatches().isEmpty()) << field;
    }
}

TEST_P(InvoiceSaverTest, DeletingADocumentGivesItsStockBack)
{
    const QString purchase = save(document(InvoiceMode::purchase(),
                                           {line(boxes, 2, 2, 1), line(strips, 1, 4, 0, store2)}))
                                 .guid;
    // The sale takes 5 pieces from store 1.
    save(document(InvoiceMode::sale(), {line(boxes, 1, 5)}));
    InvoiceSaver::remove(*data, purchase);
    // With the purchase deleted only the sale's −5 remains, and the strips in store 2 go back to
    // 0.
    EXPECT_EQ(posted(boxes, store1), -5);
    EXPECT_EQ(posted(strips, store2), 0);
    EXPECT_EQ(rows(u"Au00"_s), 1);
    EXPECT_EQ(rows(u"Pu00"_s), 1);
    EXPECT_EQ(mismatches(), QStringList());
    // A second remove of the same guid is refused.
    EXPECT_THROW(InvoiceSaver::remove(*data, purchase), InvoiceSaver::Refused);
}

// More lines and items than one statement writes: every line and every stock move still lands.
TEST_P(InvoiceSaverTest, ALongDocumentIsWrittenWhole)
{
    QList<InvoiceLine> lines;
    for (int n = 0; n < 150; ++n) {
        // Each item gets three new unit guids, factors 12 and 144 and its three unit names.
        Item item{Guid::create(),
                  {Guid::create(), Guid::create(), Guid::create(), 12, 144, u"حبة"_s, u"علبة"_s,
                   u"كرتونة"_s}};
        addItem(item, 1, 10, 12);
        // Odd n goes to store 2; each line takes n + 1 of unit 2.
        lines.append(line(item, 2, n + 1, 0, n % 2 ? store2 : QString()));
    }
    const QString purchase = save(document(InvoiceMode::purchase(), lines)).guid;
    EXPECT_EQ(rows(u"Pu00"_s), 150);
    EXPECT_EQ(mismatches(), QStringList());

    // Dropping the first 70 lines leaves 80, and a copy of the new first line with its guid
    // cleared is saved as an added line, making 81.
    edit(purchase, [](InvoiceDocument& d) {
        d.lines.remove(0, 70);
        d.lines.append(d.lines.first());
        d.lines.last().guid.clear();
    });
    EXPECT_EQ(rows(u"Pu00"_s), 81);
    EXPECT_EQ(mismatches(), QStringList());

    InvoiceSaver::remove(*data, purchase);
    EXPECT_EQ(rows(u"Pu00"_s), 0);
    EXPECT_EQ(mismatches(), QStringList());
}

TEST_P(InvoiceSaverTest, AStoredInvoiceWithEveryLineDeletedKeepsItsHeader)
{
    const QString sale =
        save(document(InvoiceMode::sale(), {line(boxes, 2, 1), line(strips, 1, 3)})).guid;
    // An empty reason means the window may edit the sale.
    EXPECT_EQ(InvoiceSaver::readOnlyReason(*data, sale), QString());
    edit(sale, [](InvoiceDocument& d) { d.lines.clear(); });
    EXPECT_EQ(rows(u"Au00"_s), 1);
    EXPECT_EQ(rows(u"Pu00"_s), 0);
    EXPECT_EQ(posted(boxes, store1), 0);
    EXPECT_EQ(posted(strips, store1), 0);
    EXPECT_EQ(mismatches(), QStringList());
}

TEST_P(InvoiceSaverTest, DocumentsOfOtherWindowsAndModulesAreNotDeletedOrChanged)
{
    struct Case
    {
        // num and ch go into the raw header with the party and notes; message is the refusal
        // remove must give.
        int num, ch;
        QString party, notes, message;
    };
    const QList<Case> cases{
        {-4,
         1,
         Guid::create(),
         {},
         u"لا يمكن حذف فاتورة مناقلة بين المستودعات من نافذة الفواتير"_s},
        {3, 0, customer, {}, u"لا يمكن حذف طلبية غير منفذة من نافذة الفواتير"_s},
        {4, 1, PseudoParty::Restaurant, u"فاتورة مرحلة من المطعم"_s,
         u"لا يمكن حذف فاتورة مرحلة من المطعم من نافذة الفواتير"_s},
        {5, 1, customer, u"فاتورة من بطاقة الصيانة رقم 12"_s,
         u"لا يمكن حذف فاتورة من بطاقة الصيانة من نافذة الفواتير"_s},
        {6, 1, PseudoParty::PurchaseReturn, u"فاتورة من بطاقة تصنيع"_s,
         u"لا يمكن حذف فاتورة من بطاقة تصنيع من نافذة الفواتير"_s},
    };
    for (const Case& c : cases) {
        const QString guid = Guid::create();
        // Raw inserts that bypass the saver, each with one line in store 1.
        data->query(u"insert into au00(guid,ordernum,num,typef,ch,cguid,notes,depguid,chdate)"
                    u"values(?,?,?,1,?,?,?,?,?)"_s)
            .bindAll(guid, c.num, c.num, c.ch, c.party, c.notes, store1, day)
            .exec();
        data->query(
                u"insert into pu00(guid,pguid,matguid,unitguid,depguid,amount)values(?,?,?,?,?,1)"_s)
            .bindAll(Guid::create(), guid, boxes.guid, boxes.units.u1guid, store1)
            .exec();
        try {
            InvoiceSaver::remove(*data, guid);
            ADD_FAILURE() << "deleted: " << c.message.toStdString();
        } catch (const InvoiceSaver::Refused& e) {
            EXPECT_EQ(e.message(), c.message);
        }
        // Nor changed: the window shows them read-only.
        EXPECT_FALSE(InvoiceSaver::readOnlyReason(*data, guid).isEmpty());
        // Only the cases with ch 1 and a positive num load as invoices; their edit must be refused
        // with the cannot-edit wording.
        if (c.ch == 1 && c.num > 0) {
            std::optional<LoadedInvoice> loaded = LoadInvoice(*data, guid);
            ASSERT_TRUE(loaded);
            loaded->document.lines[0].quantity = u"7"_s;
            EXPECT_TRUE(refusal(loaded->document).startsWith(u"لا يمكن تعديل"_s))
                << refusal(loaded->document).toStdString();
        }
    }
    // A repair card that posted an ordinary-looking sale still owns it.
    const QString repaired = save(document(InvoiceMode::sale(), {line(boxes, 1, 1)})).guid;
    // A Conserving00 row pointing at the sale makes it belong to a repair card.
    data->query(u"insert into Conserving00(guid,GuidBill)values(?,?)"_s)
        .bindAll(Guid::create(), repaired)
        .exec();
    EXPECT_THROW(InvoiceSaver::remove(*data, repaired), InvoiceSaver::Refused);
    EXPECT_EQ(InvoiceSaver::readOnlyReason(*data, repaired), u"فاتورة من بطاقة الصيانة"_s);
    // Nothing was deleted: every raw case and the repaired sale keep their header and one line.
    EXPECT_EQ(rows(u"Au00"_s), cases.size() + 1);
    EXPECT_EQ(rows(u"Pu00"_s), cases.size() + 1);
    // Only the saved sale's one piece shows in the posted stock.
    EXPECT_EQ(posted(boxes, store1), -1);
}

VX_INSTANTIATE_ENGINE_TESTS(InvoiceSaverTest);
