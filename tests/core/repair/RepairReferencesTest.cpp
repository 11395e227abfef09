/*
 * Tests the repair counter's reference records kept by RepairReferences: technicians, works,
 * faults, the delivery-days setting, each fault's default parts and works, and a device's
 * accessories. New records take the next number and keep it when saved again by guid. Bad input
 * throws Refused and no row is written. Defaults are replaced as a whole on each save.
 */
#include "core/repair/RepairReferences.h"

#include "core/db/Guid.h"
#include "support/EngineTest.h"

#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace RepairReferences;

class RepairReferencesTest : public SchemaEngineTest
{
protected:
    // Counts the rows of a table the test names itself; the name goes into the SQL text rather
    // than being bound.
    int rows(const QString& table)
    {
        return scalar(db(), u"select count(*) from %1"_s.arg(table)).toInt();
    }
};

TEST_P(RepairReferencesTest, RecordsTakeTheNextNumberAndKeepItWhenChanged)
{
    // An empty guid and a zero number make a new record; passing an existing guid later updates
    // that record.
    const Saved first = saveTechnician(*data, {{}, 0, u"سامر"_s, u"0991234567"_s, {}, {}});
    const Saved second = saveTechnician(*data, {{}, 0, u"رامي"_s, {}, {}, {}});
    EXPECT_EQ(first.number, 1);
    EXPECT_EQ(second.number, 2);
    // Saved again by guid with the mobile left empty: the number stays 1 and the mobile comes back
    // as a null string.
    saveTechnician(*data, {first.guid, 0, u"سامر علي"_s, {}, u"حلب"_s, {}});
    const QList<Technician> stored = technicians(*data);
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].number, 1);
    EXPECT_EQ(stored[0].name, u"سامر علي"_s);
    EXPECT_EQ(stored[0].mobile, QString()) << "an emptied mobile is none";
    EXPECT_EQ(stored[0].address, u"حلب"_s);

    saveTechnician(*data, {second.guid, 0, u"رامي"_s, u"0944"_s, {}, {}});
    // The leading zero is lost: 0944 reads back as 944.
    EXPECT_EQ(technicians(*data)[1].mobile, u"944"_s) << "kept as a number";

    const QString device = Guid::create();
    const Saved fault = saveFault(*data, {{}, 0, device, u"شاشة"_s, u"الشاشة لا تضيء"_s});
    const Saved work = saveWork(*data, {{}, 0, u"تبديل شاشة"_s, {}, {}});
    // Faults and works are numbered apart from technicians, so each starts at 1.
    EXPECT_EQ(fault.number, 1);
    EXPECT_EQ(works(*data).first().item, QString()) << "no item is stored as none";
    EXPECT_EQ(faults(*data).first().device, device);
    EXPECT_EQ(work.number, 1);
}

TEST_P(RepairReferencesTest, ARecordWithoutWhatItNeedsWritesNothing)
{
    const struct
    {
        const char* name;
        std::function<void()> save;
        QString message;
    } cases[] = {
        {"a technician without name",
         [&] {
             saveTechnician(*data, {{}, 0, u" "_s, {}, {}, {}});
         },
         u"ادخل اسم الفني"_s},
        {"a mobile with a dash",
         [&] {
             saveTechnician(*data, {{}, 0, u"سامر"_s, u"099-12"_s, {}, {}});
         },
         u"رقم الموبايل «099-12» يجب ان يكون ارقاما فقط"_s},
        {"a work without name", [&] { saveWork(*data, {}); }, u"ادخل اسم العمل"_s},
        {"a fault without device",
         [&] {
             saveFault(*data, {{}, 0, {}, u"شاشة"_s, {}});
         },
         u"ادخل الجهاز"_s},
        {"a fault without its short text",
         [&] {
             saveFault(*data, {{}, 0, Guid::create(), {}, u"طويل"_s});
         },
         u"ادخل الوصف المختصر"_s},
        {"a technician removed meanwhile",
         [&] {
             // A fresh guid names no stored record, so the update has nothing to change and is
             // refused.
             saveTechnician(*data, {Guid::create(), 0, u"سامر"_s, {}, {}, {}});
         },
         u"السجل غير موجود، ربما حذف على جهاز آخر"_s},
        {"negative delivery days", [&] { setDeliveryDays(*data, -1); },
         u"عدد الايام لا يكون سالباً"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.save();
            ADD_FAILURE() << "saved";
        } catch (const Refused& e) {
            EXPECT_EQ(e.message(), c.message);
        }
    }
    // No refused case left a row in any of the three tables.
    for (const QString& table : {u"Fanie_Table00"_s, u"Work_Table00"_s, u"Problem00"_s})
        EXPECT_EQ(rows(table), 0) << table.toStdString();
    // With no option row yet, the delivery days read as 0.
    EXPECT_EQ(deliveryDays(*data), 0);
    data->query(u"insert into Option_Table(DeliveryDays)values(0)"_s).exec(); // as seeded
    setDeliveryDays(*data, 3);
    EXPECT_EQ(deliveryDays(*data), 3);
}

TEST_P(RepairReferencesTest, DefaultsAreReplacedAsAWhole)
{
    const QString fault = Guid::create();
    const QString device = Guid::create();
    const QString part1 = Guid::create();
    const QString part2 = Guid::create();
    const QString work = Guid::create();
    // The empty accessory is dropped as well, leaving two, and the part rows keep the row numbers
    // they were given, 3 for part2.
    saveDefaults(*data, fault, {{{part1, 1}, {part2, 3}, {{}, 4}}, {{work, 1}}}, device,
                 {u"شاحن"_s, u""_s, u"غطاء"_s});
    FaultDefaults stored = defaultsOf(*data, fault);
    ASSERT_EQ(stored.parts.size(), 2) << "a row without a part is no default";
    EXPECT_EQ(stored.parts[1].key, part2);
    EXPECT_EQ(stored.parts[1].row, 3);
    EXPECT_EQ(stored.works.size(), 1);
    EXPECT_EQ(accessoriesOf(*data, device), (QStringList{u"شاحن"_s, u"غطاء"_s}));

    // No parts: the fault's parts go; without a fault only the device's accessories change.
    saveDefaults(*data, fault, {{}, {{work, 2}}}, device, {u"شاحن"_s});
    EXPECT_TRUE(defaultsOf(*data, fault).parts.isEmpty());
    // With an empty fault the parts given are ignored, so the work row stays 2, while the empty
    // list clears the device's accessories.
    saveDefaults(*data, {}, {{{part1, 1}}, {}}, device, {});
    stored = defaultsOf(*data, fault);
    EXPECT_TRUE(stored.parts.isEmpty());
    ASSERT_EQ(stored.works.size(), 1);
    EXPECT_EQ(stored.works[0].row, 2);
    EXPECT_TRUE(accessoriesOf(*data, device).isEmpty());
}

VX_INSTANTIATE_ENGINE_TESTS(RepairReferencesTest);
