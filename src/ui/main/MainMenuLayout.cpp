#include "MainMenuLayout.h"

using namespace Qt::Literals::StringLiterals;

namespace MainMenuLayout {

namespace {

Item hidden(const QString& name, const QString& caption)
{
    return {name, caption, true};
}

QList<Menu> buildMenus()
{
    return {
        {u"N1"_s,
         u"ملف"_s,
         Module::Pharmacy,
         {{u"N40"_s, u"سماحيات المستخدمين"_s},
          {u"N41"_s, u"تسجيل الدخول"_s, false, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_M)},
          {u"N2"_s,
           u"نسخ احتياطي"_s,
           false,
           {},
           {{u"N4"_s, u"نسخ إلى القرص الصلب"_s}, {u"N5"_s, u"استرجاع من القرص الصلب"_s}}},
          {u"N3"_s, u"خروج"_s}}},
        {u"N6"_s,
         u"ادخالات اساسية"_s,
         Module::Pharmacy,
         {{u"N7"_s, u"بطاقة مورد"_s},
          {u"N39"_s, u"بطاقة زبون"_s},
          hidden(u"N53"_s, u"شجرة المواد"_s),
          {u"N8"_s, u"بطاقة مادة"_s},
          hidden(u"N9"_s, u"بطاقة صنف"_s),
          {u"N10"_s, u"بطاقة صيدلية"_s},
          {u"N34"_s, u"إضافة نثريات"_s},
          {u"N11"_s, u"العملة"_s},
          {u"N52"_s, u"معلومات المخزن"_s},
          {u"N89"_s, u"ربط حساب"_s},
          {u"N91"_s, u"شركات التأمين"_s}}},
        {u"N36"_s,
         u"عمليات"_s,
         Module::Pharmacy,
         {{u"N37"_s, u"بضاعة اول مدة"_s},
          {u"N38"_s, u"تسديد دفعات"_s},
          {u"N45"_s, u"زيادة / انقاص الصندوق"_s},
          hidden(u"N47"_s, u"حركة مناقلة"_s),
          {u"N15"_s, u"تدوير ارصدة"_s},
          {u"N69"_s, u"زيادة /انقاص اسعار المواد"_s},
          {u"N86"_s, u"تعديل اسعار حسب الدولار"_s},
          {u"N87"_s, u"بحث"_s}}},
        {u"N12"_s,
         u"فواتير"_s,
         Module::Pharmacy,
         {{u"N13"_s, u"فاتورة شراء"_s},
          {u"N14"_s, u"فاتورة مبيع"_s},
          {u"N29"_s, u"مرتجع شراء"_s},
          {u"N30"_s, u"مرتجع مبيع"_s},
          {u"N35"_s, u"فواتير نثرية"_s},
          {u"N50"_s, u"طلبية شراء"_s},
          {u"N51"_s, u"طلبية مبيع"_s}}},
        {u"N48"_s,
         u"صيانة الكترونيات"_s,
         Module::Repair,
         {{u"N49"_s, u"بحث عن بطاقة صيانة"_s},
          {u"N66"_s, u"بطاقة صيانة جديدة"_s},
          {u"N54"_s, u"بطاقة أعطال"_s},
          {u"N55"_s, u"بطاقة فني"_s},
          {u"N56"_s, u"بطاقة الاعمال"_s},
          {u"N57"_s,
           u"تقارير الصيانات"_s,
           false,
           {},
           {{u"N58"_s, u"تقرير بالاعمال حسب حالة البطاقة"_s},
            {u"N59"_s, u"مستحقات الفني"_s},
            {u"N60"_s, u"تقرير باعمال زبون"_s},
            {u"N61"_s, u"اجمالي مصروفات قطع الصيانة"_s},
            {u"N62"_s, u"تقرير بالارباح"_s}}},
          {u"N64"_s, u"اعدادات"_s},
          hidden(u"N67"_s, u"فاتورة شراء قطع صيانة"_s)}},
        {u"N70"_s,
         u"ادارة مطاعم"_s,
         Module::Restaurant,
         {{u"N72"_s, u"استعراض الطاولات"_s},
          {u"N73"_s, u"فاتورة طلبية"_s},
          {u"N74"_s, u"تصنيع مواد"_s},
          {u"N76"_s, u"ترحيل الفواتير الى المحاسبة"_s},
          {u"N71"_s, u"اعدادات"_s},
          {u"N77"_s,
           u"تقارير"_s,
           false,
           {},
           {{u"N78"_s, u"حساب المبيعات"_s}, {u"N79"_s, u"استعراض الفواتير"_s}}}}},
        {u"N80"_s,
         u"تصنيع"_s,
         Module::Manufacturing,
         {{u"N81"_s, u"تصنيع مواد"_s},
          {u"N84"_s, u"اعدادات"_s},
          {u"N83"_s, u"تقارير"_s, false, {}, {{u"N82"_s, u"عمليات التصنيع "_s}}}}},
        {u"N16"_s,
         u"تقارير"_s,
         Module::Pharmacy,
         {{u"N19"_s, u"كميات المواد"_s},
          {u"N46"_s, u"حركة مادة"_s},
          {u"N33"_s, u"حركة الصندوق"_s},
          {u"N31"_s, u"حساب زبون/مورد"_s},
          {u"N32"_s, u"فواتير اجلة"_s},
          {u"N18"_s, u"تقرير عام بالمشتريات"_s},
          {u"N20"_s, u"تقرير سنوي بالمبيعات"_s},
          hidden(u"N21"_s, u"Invetory Suplier"_s),
          hidden(u"InventoryToOrder1"_s, u"Inventory To Order"_s),
          hidden(u"N22"_s, u"حركة المادة"_s),
          hidden(u"N23"_s, u"حركة مادة واحدة"_s),
          hidden(u"N17"_s, u"تقرير شامل"_s),
          {u"N28"_s, u"تقرير بالارباح"_s},
          {u"N42"_s, u"اكثر/ اقل حركة مواد"_s},
          {u"N44"_s, u"المواد المنتهية الصلاحية"_s},
          {u"N75"_s, u"طباعة اسعار المواد"_s},
          {u"N88"_s, u"تقرير مورد زبون"_s},
          hidden(u"N90"_s, u"قيمة البضاعة الحالية"_s),
          {u"N92"_s, u"مبالغ شركات التأمين"_s},
          {u"N94"_s, u"تقرير بالمواد التالفة"_s},
          {u"N95"_s, u"تقرير بالكميات السالبة"_s},
          {u"N96"_s, u"تصدير الكميات إلى إكسل"_s}}},
        {u"N24"_s,
         u"خصائص"_s,
         Module::Pharmacy,
         {{u"N25"_s, u"اخفاء/اظهار التنبيهات"_s},
          {u"N43"_s, u"تصميم باركود"_s},
          {u"N65"_s, u"اظهار\\اخفاء تنبيهات الصيانة"_s},
          {u"N68"_s, u"اعدادات الطباعة"_s},
          {u"N85"_s, u"اعداد الوصول السريع"_s},
          {u"N93"_s, u"اعدادات عامة"_s}}},
        {u"N26"_s,
         u"حول البرنامج"_s,
         Module::Pharmacy,
         {{u"N27"_s, u"لمحة عن المنتج"_s}, {u"N63"_s, u"مساعدة"_s}}},
    };
}

} // namespace

const QList<Menu>& menus()
{
    static const QList<Menu> table = buildMenus();
    return table;
}

const QList<Button>& quickButtons()
{
    static const QList<Button> table{
        {u"tefxSpeedButton1"_s, u"بطاقة مورد"_s, u"N7"_s},
        {u"tefxSpeedButton7"_s, u"بطاقة زبون"_s, u"N39"_s},
        {u"tefxSpeedButton3"_s, u"فاتورة شراء"_s, u"N13"_s},
        {u"tefxSpeedButton2"_s, u"فاتورة مبيع"_s, u"N14"_s},
        {u"tefxSpeedButton6"_s, u"تسديد دفعات"_s, u"N38"_s},
        {u"tefxSpeedButton10"_s, u"بطاقة صيانة جديدة"_s, u"N66"_s},
    };
    return table;
}

const QList<Button>& shortcutButtons()
{
    static const QList<Button> table{
        {u"JvTransparentButton2"_s, u"كــمــيــات المـــواد"_s, u"N19"_s},
        {u"JvTransparentButton3"_s, u"الموردون والزبائن"_s, u"N31"_s},
        {u"JvTransparentButton4"_s, u"بـــحـــث"_s, u"N87"_s},
        {u"JvTransparentButton5"_s, u"تــقــريــر الأربــاح"_s, u"N28"_s},
        {u"JvTransparentButton6"_s, u"فــواتــيــر نــثــريــة"_s, u"N35"_s},
        {u"JvTransparentButton7"_s, u"نــســخ احــتــيــاطــي"_s, u"N4"_s},
        {u"JvTransparentButton8"_s, u"الـصــندوق"_s, u"N45"_s},
    };
    return table;
}

} // namespace MainMenuLayout
