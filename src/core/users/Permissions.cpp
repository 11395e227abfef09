#include "Permissions.h"

#include "core/db/DbQuery.h"
#include "core/db/TDataMod.h"

#include <QSqlRecord>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace Permissions {

const QList<Flag>& flags()
{
    static const QList<Flag> table{
        {1, u"النسخ الاحتياطي"_s, {u"N2"_s, u"N4"_s, u"N5"_s}},
        {2, u"بطاقة مورد"_s, {u"N7"_s, PartyChevron}},
        {3, u"بطاقة زبون"_s, {u"N39"_s, PartyChevron}},
        {4, u"بطاقة مادة"_s, {u"N8"_s}},
        {5, u"بطاقة صنف"_s, {u"N9"_s}},
        {6, u"بطاقة مستودع"_s, {u"N10"_s, StoreChevron}},
        {7, u"اضافة نثريات"_s, {u"N34"_s}},
        {8, u"العملة"_s, {u"N11"_s}},
        {9, u"بضاعة اول مدة"_s, {u"N37"_s}},
        {10, u"تسديد دفعات"_s, {u"N38"_s}},
        {11, u"تدوير ارصدة"_s, {u"N15"_s}},
        {12, u"فاتورة شراء"_s, {u"N13"_s}},
        {13, u"فاتورة مبيع"_s, {u"N14"_s}},
        {14, u"مرتجع مبيع"_s, {u"N30"_s}},
        {15, u"مرتجع شراء"_s, {u"N29"_s}},
        {16, u"فواتير نثرية"_s, {u"N35"_s}},
        {17, u"كميات مواد"_s, {u"N19"_s}},
        {18, u"حسابات"_s, {u"N31"_s}},
        {19, u"فواتير آجلة"_s, {u"N32"_s}},
        {20, u"حركة الصندوق"_s, {u"N33"_s}},
        {21, u"تقرير مبيعات"_s, {u"N20"_s}},
        {22, u"تقرير مشتريات"_s, {u"N18"_s}},
        {23, u"تقرير الارباح"_s, {u"N28"_s}},
        {24, u"تنبيهات"_s, {u"N25"_s}},
        {25, u"سماحيات المستخدمين"_s, {u"N40"_s, u"AboutMaintenance"_s, u"AboutDataTransfer"_s}},
        {26, u"اكثر/اقل مبيع"_s, {u"N42"_s}},
        {27, u"المواد المنتهية الصلاحية"_s, {u"N44"_s}},
        {28, u"زيادة/انقاص رأس المل"_s, {u"N45"_s}},
        {29, u"حركة المادة"_s, {u"N46"_s}},
        {30, u"حركة مناقلة"_s, {u"N47"_s}},
        {31, u"طلبية شراء"_s, {u"N50"_s}},
        {32, u"طلبية مبيع"_s, {u"N51"_s}},
        {33, u"شجرة المواد"_s, {u"N53"_s}},
        {34, u"معلومات المخزن"_s, {u"N52"_s}},
        {35, u"بحث عن بطاقة صيانة"_s, {u"N49"_s}},
        {36, u"بطاقة اعطال"_s, {u"N54"_s}},
        {37, u"بطاقة فني"_s, {u"N55"_s}},
        {38, u"بطاقة اعمال"_s, {u"N56"_s}},
        {39, u"تقارير صيانات"_s, {u"N57"_s}},
        {40, u"اعدادات"_s, {u"N64"_s}},
        {41, u"التنبيهات"_s, {u"N65"_s}},
        {42, u"بطاقة صيانة جديدية"_s, {u"N66"_s}},
        {43, u"زيادة/انقاص اسعار المواد"_s, {u"N69"_s}},
        {44, u"تصنيع"_s, {u"N80"_s}},
        {45, u"ربط حساب"_s, {u"N89"_s}},
        {46, u"شركات التأمين"_s, {u"N91"_s}},
        {47, u"تعديل اسعار حسب الدولار"_s, {u"N86"_s}},
        {48, u"بحث"_s, {u"N87"_s}},
        {49, u"طباعة اسعار المواد"_s, {u"N75"_s}},
        {50, u"تقرير مورد زبون"_s, {u"N88"_s}},
        {51, u"قيمة البضاعة الحالية"_s, {u"N90"_s}},
        {52, u"مبالغ شركات التأمين"_s, {u"N92"_s}},
        {53, u"اعدادات عامة"_s, {u"N93"_s}},
        {54, u"مواد تالفة"_s, {u"N94"_s}},
        {55, u"تقرير بالكميات السالبة"_s, {u"N95"_s}},
        {56, u"تصدير كميات اكسل"_s, {u"N96"_s}},
    };
    return table;
}

const Flag& flag(int number)
{
    if (number < 1 || number > FlagCount)
        throw std::out_of_range("no such permission flag");
    return flags().at(number - 1);
}

QStringList governedEntries()
{
    QStringList entries;
    for (const Flag& f : flags())
        for (const QString& entry : f.entries)
            if (!entries.contains(entry))
                entries << entry;
    return entries;
}

} // namespace Permissions

bool UserFlags::allows(int flag) const
{
    return flag >= 1 && flag <= Permissions::FlagCount && m_bits.test(static_cast<size_t>(flag));
}

void UserFlags::set(int flag, bool allowed)
{
    if (flag >= 1 && flag <= Permissions::FlagCount)
        m_bits.set(static_cast<size_t>(flag), allowed);
}

bool UserFlags::enables(const QString& entry) const
{
    bool governed = false;
    for (const Permissions::Flag& f : Permissions::flags()) {
        if (!f.entries.contains(entry))
            continue;
        governed = true;
        if (!allows(f.number))
            return false;
    }
    return governed;
}

UserFlags readUserFlags(TDataMod& data, const QString& userGuid)
{
    UserFlags flags;
    DbQuery user = data.query(u"select * from users where guid=?"_s);
    user.bind(userGuid).exec();
    if (!user.next())
        return flags;
    const QSqlRecord record = user.raw().record();
    for (int n = 1; n <= Permissions::FlagCount; ++n) {
        const int column = record.indexOf(u"ch%1"_s.arg(n));
        flags.set(n, column >= 0 && user.integer(column) != 0);
    }
    return flags;
}
